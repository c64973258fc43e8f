"""maskfield-prompt's text areas in a real terminal: lines typed with Enter between them, wrapped
at spaces on the rows below the label, submitted with Ctrl-D, and the value's newlines kept in
the plain and the JSON output.

Run by run.py, which starts PROGRAM from the build directory.
"""

import json
import os
import re
import shlex
import unittest

import harness
from harness import Terminal

PROGRAM = "prompt/maskfield-prompt"

STATUS = re.compile(r"^RC=(\d+)\s*$")


class TextArea(unittest.TestCase):
    def setUp(self):
        self.t = Terminal()
        self.addCleanup(self.t.close)
        self.t.run(f"P={shlex.quote(harness.BINARY)}; clear")
        self.t.wait_for(lambda rows: rows[0].rstrip() == "$", "a clear screen")

    def run_prompt(self, *args):
        """Starts the prompt with its output into a file of the terminal's directory."""
        line = " ".join(['"$P"', *(shlex.quote(a) for a in args)])
        self.t.run(f"{line} > out; echo RC=$?")

    def result(self):
        """(exit status, what the prompt wrote on standard output)."""
        rows = self.t.wait_for(lambda rows: any(STATUS.match(r) for r in rows), "RC=<n>")
        status = int(next(STATUS.match(r).group(1) for r in rows if STATUS.match(r)))
        with open(os.path.join(self.t.directory, "out"), encoding="utf-8") as f:
            return status, f.read()

    def test_lines_typed_and_submitted_with_ctrl_d(self):
        self.run_prompt("--label", "Note:", "--text", "3x20")
        self.t.wait_for(lambda rows: any(r.startswith("Note:") for r in rows), "the label")
        self.t.type("one")
        self.t.send("Enter")
        self.t.type("two")
        rows = self.t.wait_for(lambda rows: any(r.startswith("Note: one") for r in rows),
                               "the first line")
        first = next(i for i, r in enumerate(rows) if r.startswith("Note: one"))
        self.t.wait_for(lambda rows: rows[first + 1].startswith("      two"), "the second line")
        self.t.send("C-d")
        self.assertEqual(self.result(), (0, "one\ntwo\n"))

    def test_json_keeps_the_newline(self):
        self.run_prompt("--json", "--text-field", "n|Note|3x20")
        self.t.wait_for(lambda rows: any(r.startswith("Note") for r in rows), "the label")
        self.t.type("one")
        self.t.send("Enter")
        self.t.type("two")
        self.t.send("PageDown")  # submits, as in any form
        status, out = self.result()
        self.assertEqual((status, out), (0, '{"n":"one\\ntwo"}\n'))
        self.assertEqual(json.loads(out), {"n": "one\ntwo"})

    def test_words_wrap_at_spaces_and_tab_goes_on(self):
        self.run_prompt("--shell", "--text-field", "n|Note|3x12", "--field", "a|After|###")
        self.t.wait_for(lambda rows: any(r.startswith("After") for r in rows), "the labels")
        self.t.type("the quick brown fox jumps")
        rows = self.t.wait_for(lambda rows: any(r.startswith("Note  the quick") for r in rows),
                               "the first row")
        first = next(i for i, r in enumerate(rows) if r.startswith("Note  the quick"))
        self.t.wait_for(lambda rows: rows[first + 1].startswith("      brown fox") and
                        rows[first + 2].startswith("      jumps"), "the words wrapped")
        # Tab goes on to the next field, below the text area's three rows.
        self.t.send("Tab")
        self.t.type("xyz")
        self.t.wait_for(lambda rows: rows[first + 3].startswith("After xyz"), "the next field")
        self.t.send("Enter")
        self.assertEqual(self.result(), (0, "n='the quick brown fox jumps'\na='xyz'\n"))


if __name__ == "__main__":
    unittest.main()
