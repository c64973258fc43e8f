"""The program starts, draws its screen, takes keys and ends, giving the terminal back."""

import unittest

from harness import Terminal, load_screen

HELP_LINE = "ESC restores CTRL-E Clears, all other edit keys function normal"
FIELD_ROW = 11


class Lifecycle(unittest.TestCase):
    def test_starts_takes_keys_and_ends_with_tab_giving_the_terminal_back(self):
        with Terminal() as t:
            before = t.stty()
            pid = t.start_program()
            self.assertIn(t.process_state(pid), ("R", "S"))
            t.wait_for_text("Version 2.00", row=2)
            t.wait_for_text(HELP_LINE, row=3)
            (row, column), visible = t.cursor()
            self.assertEqual(row, FIELD_ROW)
            self.assertTrue(visible)

            # Ctrl-S must not freeze the screen: the key after it still shows.
            field = t.screen()[FIELD_ROW - 1]
            t.send("C-s")
            t.type("1")
            t.wait_for(lambda rows: rows[FIELD_ROW - 1] != field, "the typed key in the field")
            self.assertEqual(t.cursor(), ((FIELD_ROW, column + 1), True))
            # A lone Esc restores the field.
            t.send("Escape")
            t.wait_for(lambda rows: rows[FIELD_ROW - 1] == field, "the field restored by Esc")

            t.send("Tab")
            self.assertEqual(t.wait_for_exit_status(), 0)
            self.assertFalse(t.alternate_screen())
            self.assertEqual(t.stty(), before)
            self.assertTrue(t.cursor()[1], "the cursor is shown again")
            t.wait_for_shell()

    def test_first_screen_is_drawn_exactly_in_its_colours(self):
        with Terminal() as t:
            t.start_program()
            t.wait_for_rows(load_screen("first_test_screen"))
            coloured = t.screen_with_colours()
            # Bright white on blue for the screen, blue on light grey for the field (ANSI
            # numbers: PC blue is ANSI 4).
            self.assertIn("\x1b[97m\x1b[44m", coloured[0])
            self.assertIn("\x1b[34m\x1b[47m", coloured[FIELD_ROW - 1])
            t.send("Tab")
            self.assertEqual(t.wait_for_exit_status(), 0)


if __name__ == "__main__":
    unittest.main()
