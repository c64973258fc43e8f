"""The program on terminals of other kinds and in other locales: 8 colours, no colours, no
alternate screen, and a locale without Unicode, where the terminal's own line set draws the
boxes. The screen is exact or drawn through the line set, every key still decodes, and the
terminal's modes come back."""

import re
import unittest

import harness
from harness import Terminal
from terminal_checks import (FIELD_COLUMN, FIELD_ROW, fixture, frame_mismatches, replace_row,
                             shown_date, today)

# The program this module drives, in the build directory (run.py starts it from there).
PROGRAM = "demo/maskfield"

UNICODE_TOP = "╔" + "═" * 78 + "╗"
# The line set as tmux keeps it: l, q and k are the corners and the line. Double lines are
# drawn single.
LINE_SET_TOP = "l" + "q" * 78 + "k"
REVERSE = re.compile(r"\x1b\[(?:[0-9]+;)*7m")

# Keys of every kind on the first preset's field "(900)-(55)-(1234) SS number", and what the
# field and the cursor must show afterwards. Up and PgDn are exit keys that the field does not
# enable: a mis-decoded one would show as an Esc (the preset back) and stray characters.
KEYS = [("Right",), "7", ("Up",), ("End",), "8", ("BSpace",), ("Home",), ("DC",), ("PgDn",),
        ("IC",), "1", ("Left",), "9"]
FIELD_AFTER_KEYS = "(917)-(05)-(5123) SS number"
CURSOR_AFTER_KEYS = (FIELD_ROW, FIELD_COLUMN + 2)

_SGR = re.compile(r"\x1b\[([0-9;]*)m")


def sgr_parameters(coloured_rows):
    return {int(p) for row in coloured_rows for match in _SGR.finditer(row)
            for p in match.group(1).split(";") if p}


class TerminalKinds(unittest.TestCase):
    """Started with TERM and the locale set for the program alone, from a tmux-256color
    shell."""

    CASES = [
        # TERM, locale, has an alternate screen, row 1, what row 1's or the field's colours
        # contain
        ("screen", "C.UTF-8", True, UNICODE_TOP, ("\x1b[1m\x1b[37m\x1b[44m", 1)),
        ("xterm-256color", "C", True, LINE_SET_TOP, ("\x1b[97m\x1b[44m", 1)),
        ("vt100", "C", False, LINE_SET_TOP, (REVERSE, FIELD_ROW)),
        ("linux", "C.UTF-8", False, UNICODE_TOP, ("\x1b[34m\x1b[47m", FIELD_ROW)),
    ]

    def test_each_kind_draws_in_its_colours_takes_keys_and_ends(self):
        for term, locale, alternate, top, (colours, colour_row) in self.CASES:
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


class TerminalTypes(unittest.TestCase):
    """The whole pane's terminal of the type, in a UTF-8 locale."""

    CASES = [
        # TERM, whether it has an alternate screen
        ("tmux-256color", True),
        ("xterm", True),
        ("linux", False),
        ("vt100", False),
    ]

    def test_each_type_draws_the_exact_screen_and_decodes_every_editing_key(self):
        for term, alternate in self.CASES:
            with self.subTest(term=term), Terminal(term=term) as t:
                modes_before = t.stty()
                date_before = today()
                t.start_program(alternate=alternate)
                date = shown_date(t, date_before)
                t.wait_for_rows(fixture("preset_01", date))
                if term == "xterm":
                    # Eight colours: bright white is bold white, never a colour number above 7.
                    parameters = sgr_parameters(t.screen_with_colours())
                    self.assertTrue({1, 37, 44} <= parameters, sorted(parameters))
                    self.assertFalse({38, 48, *range(90, 108)} & parameters, sorted(parameters))

                for key in KEYS:
                    t.send(*key) if isinstance(key, tuple) else t.type(key)
                t.wait_for_rows(replace_row(fixture("preset_01", date), FIELD_ROW,
                                            FIELD_AFTER_KEYS, FIELD_COLUMN))
                self.assertEqual(t.cursor(), (CURSOR_AFTER_KEYS, True))
                t.send("Enter")
                t.wait_for_text("String as returned: 917055123", row=14)
                t.send("Tab")  # ends the key wait; the next preset's field takes the next one
                t.wait_for_text('"before:>999<:after"', row=8)
                t.send("Tab")
                self.assertEqual(t.wait_for_exit_status(), 0)
                self.assertEqual(t.stty(), modes_before)


class WithoutAnAlternateScreen(unittest.TestCase):
    """A terminal without an alternate screen keeps what the program drew: the end clears it,
    in the terminal's own colours, so that the shell goes on on a clean screen."""

    def test_the_end_leaves_the_screen_cleared_in_the_terminals_own_colours(self):
        for term in ("linux", "vt100", "ansi"):
            with self.subTest(term=term), Terminal(term=term) as t:
                t.run("echo before")
                t.start_program(alternate=False)
                t.wait_for_text("Version 2.00", row=2)
                t.send("Tab")
                self.assertEqual(t.wait_for_exit_status(), 0)
                rows = t.screen()
                left = [row.rstrip() for row in rows
                        if row.strip() and not row.startswith("$")]
                self.assertEqual(left, ["RC=0"], "the program's screen stayed:\n" +
                                 harness.numbered(rows))
                coloured = "".join(t.screen_with_colours())
                self.assertNotRegex(coloured, r"\x1b\[[0-9;]*4[0-7]m",
                                    "a background colour stayed on the screen")


class Locales(unittest.TestCase):
    def test_without_unicode_the_frame_comes_through_the_line_set_on_80_full_columns(self):
        for locale in ("C", "POSIX"):
            with self.subTest(locale=locale), Terminal(env={"LC_ALL": locale,
                                                            "LANG": locale}) as t:
                modes_before = t.stty()
                date_before = today()
                t.start_program()
                date = shown_date(t, date_before)
                expected = fixture("preset_01", date)
                mismatches = []

                def drawn():
                    mismatches[:] = frame_mismatches(expected, t.screen_with_colours())
                    return not mismatches

                try:
                    t.wait_until(drawn, "the first screen, boxes in the line set or ASCII")
                except harness.WaitTimeout as timeout:
                    self.fail(f"{timeout}\nfirst mismatches: {mismatches[:20]}")
                t.send("Tab")
                self.assertEqual(t.wait_for_exit_status(), 0)
                self.assertEqual(t.stty(), modes_before)


if __name__ == "__main__":
    unittest.main()
