"""A terminal smaller than 80x25 shows a notice of the size needed; the program goes on under
it, keys typed meanwhile still reach the edit, nothing spins, and the whole screen is back once
the terminal is big enough again. A larger terminal shows the screen at its top left."""

import unittest

from harness import Terminal
from terminal_checks import (FIELD_COLUMN, FIELD_ROW, IDLE_TICKS_LIMIT, TYPED_ONE, fixture,
                             replace_row, shown_date, ticks_while_idle, today)

# The program this module drives, in the build directory (run.py starts it from there).
PROGRAM = "demo/maskfield"


def notice_of(width, height):
    return lambda rows: any("80x25" in r and f"{width}x{height}" in r for r in rows)


class Resize(unittest.TestCase):
    def test_shrunk_and_grown_back_mid_edit_the_edit_goes_on_and_nothing_spins(self):
        with Terminal() as t:
            date_before = today()
            pid = t.start_program()
            start = fixture("preset_01", shown_date(t, date_before))
            t.wait_for_rows(start)

            def field_shows(text):
                t.wait_for_rows(replace_row(start, FIELD_ROW, text, FIELD_COLUMN))

            # The first key of the edit, typed while the terminal is too small, reaches it.
            t.resize(60, 20)
            t.wait_for(notice_of(60, 20), "the notice of the size needed and the size now")
            t.type("1")
            t.resize(80, 25)
            field_shows(TYPED_ONE)
            t.type("2")
            field_shows("(12 )-(  )-(    )")

            # And so does a later one.
            t.resize(60, 20)
            t.wait_for(notice_of(60, 20), "the notice again")
            t.type("3")
            t.resize(80, 25)
            field_shows("(123)-(  )-(    )")
            t.type("4")
            # Sizes in quick succession, some of them tiny, and back.
            for width, height in [(40, 10), (1, 1), (79, 25), (120, 40), (80, 24)] * 3:
                t.tmux("resize-window", "-t", "e2e", "-x", str(width), "-y", str(height))
            t.resize(80, 25)
            field_shows("(123)-(4 )-(    )")
            self.assertLessEqual(ticks_while_idle(pid), IDLE_TICKS_LIMIT)

            t.send("Enter")
            t.wait_for_text("String as returned: 1234", row=14)
            t.send("Space")
            t.wait_for_text('"before:>999<:after"', row=8)
            t.send("Tab")
            self.assertEqual(t.wait_for_exit_status(), 0)

    def test_started_in_the_common_80x24(self):
        with Terminal(height=24) as t:
            t.start_program()
            t.wait_for(notice_of(80, 24), "the notice on a terminal one row short")
            t.resize(80, 25)
            t.wait_for_text("Version 2.00", row=2)
            t.wait_for(lambda rows: rows[24].startswith("╚"), "the frame's last row")
            t.send("Tab")
            self.assertEqual(t.wait_for_exit_status(), 0)

    def test_a_larger_terminal_shows_the_screen_at_its_top_left_and_nothing_else(self):
        with Terminal(width=120, height=40) as t:
            date_before = today()
            t.start_program()
            date = shown_date(t, date_before)
            # Rows are compared across the whole pane width: the rest must stay blank.
            t.wait_for_rows(fixture("preset_01", date) + [""] * (40 - 25))
            t.type("1")
            t.wait_for_rows(replace_row(fixture("preset_01", date), FIELD_ROW, TYPED_ONE,
                                        FIELD_COLUMN))
            self.assertEqual(t.cursor(), ((FIELD_ROW, FIELD_COLUMN + 2), True))
            t.send("Tab")
            self.assertEqual(t.wait_for_exit_status(), 0)


if __name__ == "__main__":
    unittest.main()
