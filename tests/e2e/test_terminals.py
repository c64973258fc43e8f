"""The program on terminals of other kinds: 8 colours, no colours, no alternate screen, and a
locale without Unicode, where the terminal's own line set draws the boxes."""

import re
import unittest

from harness import Terminal

FIELD_ROW = 11
UNICODE_TOP = "╔" + "═" * 78 + "╗"
# The line set as tmux keeps it: l, q and k are the corners and the line. Double lines are
# drawn single.
LINE_SET_TOP = "l" + "q" * 78 + "k"
REVERSE = re.compile(r"\x1b\[(?:[0-9]+;)*7m")

CASES = [
    # TERM, locale, has an alternate screen, row 1, what row 1's or the field's colours contain
    ("screen", "C.UTF-8", True, UNICODE_TOP, ("\x1b[1m\x1b[37m\x1b[44m", 1)),
    ("xterm-256color", "C", True, LINE_SET_TOP, ("\x1b[97m\x1b[44m", 1)),
    ("vt100", "C", False, LINE_SET_TOP, (REVERSE, FIELD_ROW)),
    ("linux", "C.UTF-8", False, UNICODE_TOP, ("\x1b[34m\x1b[47m", FIELD_ROW)),
]


class OtherTerminals(unittest.TestCase):
    def test_each_kind_draws_takes_keys_and_ends(self):
        for term, locale, alternate, top, (colours, colour_row) in CASES:
            with self.subTest(term=term, locale=locale), Terminal() as t:
                before = t.stty()
                t.start_program(prefix=f"env TERM={term} LC_ALL={locale} ", alternate=alternate)
                rows = t.wait_for_text("Version 2.00", row=2)
                self.assertEqual(rows[0], top)
                coloured = t.screen_with_colours()[colour_row - 1]
                if isinstance(colours, str):
                    self.assertIn(colours, coloured)
                else:
                    self.assertRegex(coloured, colours)

                field = rows[FIELD_ROW - 1]
                t.type("1")
                t.wait_for(lambda rows: rows[FIELD_ROW - 1] != field, "the typed key")
                t.send("Home")
                t.send("Escape")
                t.wait_for(lambda rows: rows[FIELD_ROW - 1] == field, "the field restored")
                t.send("Tab")
                self.assertEqual(t.wait_for_exit_status(), 0)
                self.assertEqual(t.stty(), before)


if __name__ == "__main__":
    unittest.main()
