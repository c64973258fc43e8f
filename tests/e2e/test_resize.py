"""A terminal smaller than 80x25 shows a notice of the size needed; the program goes on under
it, and the whole screen is back once the terminal is big enough again."""

import unittest

from harness import Terminal

FIELD_ROW = 11
# The first field once "1" is typed into it: the first key replaces the preset value.
TYPED_ONE = "(1  )-(  )-(    )"


def notice_of(width, height):
    return lambda rows: any("80x25" in r and f"{width}x{height}" in r for r in rows)


class Resize(unittest.TestCase):
    def test_shrunk_and_grown_back(self):
        with Terminal() as t:
            pid = t.start_program()
            full = t.wait_for_text("Version 2.00", row=2)

            t.resize(60, 20)
            t.wait_for(notice_of(60, 20), "the notice of the size needed and the size now")
            t.resize(80, 25)
            t.wait_for_rows(full)

            # Keys typed while the terminal is too small still reach the program.
            t.resize(60, 20)
            t.wait_for(notice_of(60, 20), "the notice again")
            t.type("1")
            t.resize(80, 25)
            grown = t.wait_for(lambda rows: TYPED_ONE in rows[FIELD_ROW - 1],
                               "the key typed meanwhile")
            self.assertEqual(grown[: FIELD_ROW - 1], full[: FIELD_ROW - 1])
            self.assertIsNotNone(t.process_state(pid))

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

    def test_many_quick_resizes(self):
        with Terminal() as t:
            t.start_program()
            full = t.wait_for_text("Version 2.00", row=2)
            for width, height in [(79, 25), (80, 24), (1, 1), (120, 40), (40, 10)] * 4:
                t.tmux("resize-window", "-t", "e2e", "-x", str(width), "-y", str(height))
            t.resize(80, 25)
            t.wait_for_rows(full)
            t.send("Tab")
            self.assertEqual(t.wait_for_exit_status(), 0)


if __name__ == "__main__":
    unittest.main()
