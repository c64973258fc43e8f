"""maskfield-prompt's regex: checks in a real terminal: a pattern on which a backtracking engine
would spin for ever answers Enter at once with its message, and patterns the engine does not
take are refused with one line before anything is drawn.
"""

import os
import re
import sys
import time
import unittest

from test_prompt import prompt, shell, wait_for_row, wait_for_status

PROGRAM = "prompt/maskfield-prompt"

REPORT = re.compile(r"^RC=(\d+) LINES=(\d+) SAID=(\d+)\s*$")


class Backtracking(unittest.TestCase):
    def test_enter_answers_with_the_message_and_esc_then_ends(self):
        with shell() as t:
            t.run(prompt("--timeout", "60", "--label", "T:", "--mask", "#" * 40,
                         "--validate", "regex:(a+)+$") + "; echo RC=$?")
            wait_for_row(t, "T:")
            typed = "a" * 39 + "b"
            t.type(typed)
            t.wait_for(lambda rows: any(r.startswith("T:") and typed in r for r in rows),
                       "the 40 characters typed")
            sent = time.monotonic()
            t.send("Enter")
            wait_for_row(t, "T must match the pattern (a+)+$.")
            # Seen through tmux's polling, so an upper bound; shown, not asserted.
            print(f"\nEnter to the message: {(time.monotonic() - sent) * 1000:.0f} ms",
                  file=sys.stderr)
            t.send("Escape")
            self.assertEqual(wait_for_status(t), 1)


class Refused(unittest.TestCase):
    def test_what_the_engine_does_not_take_is_one_line_and_status_2(self):
        # what, the rule (a shell word), what the line says
        cases = [
            ("a backreference", "'regex:(a)\\1'", "backreferences (\\1) are not supported"),
            ("lookahead", "'regex:a(?=b)'", "lookahead and lookbehind"),
            ("65,000 nested groups",
             "\"regex:$(printf '(%.0s' {1..65000})a$(printf ')%.0s' {1..65000})\"",
             "its groups nest more than 1000 deep"),
        ]
        for what, rule, said in cases:
            with self.subTest(what), shell() as t:
                with open(os.path.join(t.directory, "said.txt"), "w", encoding="utf-8") as f:
                    f.write(said + "\n")
                t.run(f"{prompt('--label', 'T:', '--mask', '###')} --validate {rule} 2>err.txt; "
                      'rc=$?; echo "RC=$rc LINES=$(wc -l <err.txt) SAID=$(grep -cFf said.txt '
                      'err.txt)"')
                rows = t.wait_for(lambda rows: any(REPORT.match(r) for r in rows),
                                  "RC=<n> LINES=<n> SAID=<n>")
                report = next(REPORT.match(r) for r in rows if REPORT.match(r))
                self.assertEqual(report.groups(), ("2", "1", "1"), said)
                self.assertFalse(any(r.startswith("T:") for r in rows))


if __name__ == "__main__":
    unittest.main()
