"""maskfield-prompt --form: the manual page's example form, which examples/ holds too, drawn in a
real terminal with its checks and submitted; and a file with a mistake refused before anything is
drawn, naming the place.

Run by run.py, which starts PROGRAM from the build directory.
"""

import json
import os
import re
import shlex
import subprocess
import unittest

import harness
from harness import Terminal
from test_prompt import cleared

PROGRAM = "prompt/maskfield-prompt"

SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
EXAMPLE = os.path.join(SOURCE, "examples", "order.json")
MANUAL = os.path.join(SOURCE, "docs", "man", "maskfield-prompt.1.in")

RESULT = re.compile(r"^RC=(\d+) \[(.*)\]\s*$")


def manual_example():
    """The form in the manual page's FORM FILES section, its roff escapes undone."""
    with open(MANUAL, encoding="utf-8") as f:
        page = f.read()
    section = page[page.index(".SH FORM FILES"):]
    block = section[section.index(".EX\n") + 4:section.index("\n.EE")]
    return block.replace("\\-", "-").replace("\\e", "\\") + "\n"


def run_without_terminal(*args, stdin=b""):
    process = subprocess.run([harness.BINARY, *args], input=stdin, capture_output=True,
                             start_new_session=True, timeout=20,
                             env=dict(os.environ, LC_ALL="C.UTF-8"))
    return process.returncode, process.stdout.decode(), process.stderr.decode()


class TheManualsExample(unittest.TestCase):
    def test_is_the_example_file(self):
        with open(EXAMPLE, encoding="utf-8") as f:
            self.assertEqual(manual_example(), f.read())

    def test_drawn_with_its_checks_and_submitted(self):
        with Terminal() as t:
            # The next command is typed once the shell has cleared the screen and named its
            # pane: typed sooner, it would be echoed and then cleared, and the result would
            # follow the shell's prompt on its row.
            t.run(f"P={shlex.quote(harness.BINARY)}; E={shlex.quote(EXAMPLE)}; clear; "
                  "printf '\\033]2;cleared\\033\\\\'")
            t.wait_until(lambda: t.pane("#{pane_title}") == "cleared" and cleared(t.screen()),
                         "a clear screen")
            t.run('out=$("$P" --form "$E" --json); echo "RC=$? [$out]"')
            rows = t.wait_for(lambda rows: any(r.startswith("Gift wrap") for r in rows),
                              "the form's last label")
            labels = [r.split()[0] for r in rows if r.strip() and not r.startswith("$")]
            self.assertEqual(labels[:6], ["Customer", "Phone", "Date", "Quantity", "Size", "Gift"],
                             harness.numbered(rows))
            t.wait_for(lambda rows: any("Letters only" in r for r in rows), "the hint")
            # The customer is required: Enter alone shows the check's message.
            t.send("Enter")
            t.wait_for(lambda rows: any("Whom is the order for?" in r for r in rows),
                       "the check's message")
            t.type("Ann")
            t.send("Enter")  # to the phone, which may stay blank
            t.send("Enter")
            t.type("13")  # no month 13: the date's check keeps the user there
            t.type("022027")
            t.send("Enter")
            t.wait_for(lambda rows: any("real date" in r for r in rows), "the date's message")
            t.send("C-e")
            t.type("01022027")
            for _ in range(3):  # the date, the preset quantity, the preset size
                t.send("Enter")
            t.send("Space")  # the gift wrap on
            t.send("Enter")
            # The result is wider than the pane: its rows joined again.
            lines = lambda: t.tmux("capture-pane", "-p", "-J", "-t", "e2e").split("\n")
            t.wait_until(lambda: any(RESULT.match(line) for line in lines()), "RC=<n> [...]")
            match = next(RESULT.match(line) for line in lines() if RESULT.match(line))
            self.assertEqual(match.group(1), "0", match.group(0))
            result = json.loads(match.group(2))
            self.assertEqual(result["customer"], "Ann")
            self.assertEqual(result["phone"], "")
            self.assertEqual(result["date"], "01022027")
            self.assertEqual(result["qty"], 1)
            self.assertEqual(result["size"], "Medium")
            self.assertIn(result["gift"], ("1", True))  # a toggle may become a JSON boolean


class Mistakes(unittest.TestCase):
    def test_exit_2_naming_the_place_before_drawing(self):
        cases = [
            # what, the document, what standard error names
            ("a trailing comma", '{"fields": [\n  {"name": "a", "mask": "99"},\n]}\n',
             "--form '-': line 3, column 1: syntax error"),
            ("an unknown key", '{"fields": [{"name": "a", "mask": "99", "colour": 1}]}',
             "--form '-': field \"a\": unknown key \"colour\""),
        ]
        for what, document, named in cases:
            with self.subTest(what):
                code, out, err = run_without_terminal("--form", "-", stdin=document.encode())
                self.assertEqual((code, out), (2, ""), err)
                self.assertIn(named, err)


if __name__ == "__main__":
    unittest.main()
