"""The program on other terminal types and locales, refused where it cannot work, and resized in
the middle of an edit: the screen is exact or clearly explained, every key still decodes, and
the terminal's modes come back."""

import os
import re
import shutil
import tempfile
import unittest

import harness
from harness import Terminal
from terminal_checks import (IDLE_TICKS_LIMIT, fixture, frame_mismatches, replace_row,
                             shown_date, ticks_while_idle, today)

FIELD_ROW = 11
FIELD_COLUMN = 21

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


class TerminalTypes(unittest.TestCase):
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


class Refusals(unittest.TestCase):
    def test_refused_in_one_line_with_status_1_and_the_terminal_untouched(self):
        scratch = tempfile.mkdtemp(prefix="maskfield-e2e-")
        self.addCleanup(shutil.rmtree, scratch)
        output_file = os.path.join(scratch, "out")
        cases = [
            # what is wrong, the command line around the program, a word of the reason
            ("TERM=dumb", "env TERM=dumb {}", "TERM"),
            ("no input terminal", "{} </dev/null", "standard input"),
            ("output to a file", "{} >" + output_file, "standard output"),
            ("output to a pipe", "{} | cat", "standard output"),
        ]
        for what, command, reason in cases:
            with self.subTest(what), Terminal() as t:
                modes_before = t.stty()
                t.run(command.format(harness.BINARY) + "; echo RC=${PIPESTATUS[0]}")
                # Wrapped rows joined: one message is one line however long it is.
                lines = t.wait_until(lambda: _lines_up_to_status(t), "the status RC=<n>")
                self.assertEqual(lines[-1], "RC=1")
                said = lines[1:-1]
                self.assertEqual(len(said), 1, f"one line of explanation: {said}")
                self.assertTrue(said[0].startswith("maskfield: "), said)
                self.assertIn(reason, said[0])
                self.assertEqual(t.stty(), modes_before)
                self.assertFalse(t.alternate_screen())
        self.assertEqual(os.path.getsize(output_file), 0, "nothing written to the file")


def _lines_up_to_status(t):
    """The pane's logical lines up to the RC=<n> line, or None before it shows."""
    text = t.tmux("capture-pane", "-p", "-J", "-t", "e2e")
    lines = [line.rstrip() for line in text.split("\n") if line.strip()]
    for i, line in enumerate(lines):
        if re.fullmatch(r"RC=\d+", line):
            return lines[: i + 1]
    return None


class Resize(unittest.TestCase):
    def test_a_larger_terminal_shows_the_screen_at_its_top_left_and_nothing_else(self):
        with Terminal(width=120, height=40) as t:
            date_before = today()
            t.start_program()
            date = shown_date(t, date_before)
            # Rows are compared across the whole pane width: the rest must stay blank.
            t.wait_for_rows(fixture("preset_01", date) + [""] * (40 - 25))
            t.type("1")
            t.wait_for_rows(replace_row(fixture("preset_01", date), FIELD_ROW,
                                        "(1  )-(  )-(    )", FIELD_COLUMN))
            self.assertEqual(t.cursor(), ((FIELD_ROW, FIELD_COLUMN + 2), True))
            t.send("Tab")
            self.assertEqual(t.wait_for_exit_status(), 0)

    def test_resized_mid_edit_the_edit_goes_on_and_nothing_spins(self):
        with Terminal() as t:
            date_before = today()
            pid = t.start_program()
            date = shown_date(t, date_before)
            start = fixture("preset_01", date)
            t.type("12")
            t.wait_for_rows(replace_row(start, FIELD_ROW, "(12 )-(  )-(    )", FIELD_COLUMN))

            t.resize(60, 20)
            t.wait_for(lambda rows: any("80x25" in row for row in rows), "the size notice")
            t.type("3")
            t.resize(80, 25)
            t.wait_for_rows(replace_row(start, FIELD_ROW, "(123)-(  )-(    )", FIELD_COLUMN))
            t.type("4")
            # Sizes in quick succession, some of them tiny, and back.
            for width, height in [(40, 10), (1, 1), (79, 25), (120, 40), (80, 24)] * 3:
                t.tmux("resize-window", "-t", "e2e", "-x", str(width), "-y", str(height))
            t.resize(80, 25)
            t.wait_for_rows(replace_row(start, FIELD_ROW, "(123)-(4 )-(    )", FIELD_COLUMN))
            self.assertLessEqual(ticks_while_idle(pid), IDLE_TICKS_LIMIT)

            t.send("Enter")
            t.wait_for_text("String as returned: 1234", row=14)
            t.send("Space")
            t.wait_for_text('"before:>999<:after"', row=8)
            t.send("Tab")
            self.assertEqual(t.wait_for_exit_status(), 0)


if __name__ == "__main__":
    unittest.main()
