"""maskfield-prompt with a time limit that the user can see: the seconds left on the message line
during the last ten seconds, and what happens when the time is up.
"""

import re
import time
import unittest

from test_prompt import captured, prompt, shell, wait_for_row, wait_for_status

PROGRAM = "prompt/maskfield-prompt"


def seconds_left_shown(t):
    """The seconds left that a row of the pane shows now, or None."""
    for row in t.screen():
        found = re.search(r"(\d+) seconds? left", row)
        if found:
            return int(found.group(1))
    return None


class SecondsLeft(unittest.TestCase):
    def test_the_last_seconds_count_down_then_the_prompt_gives_up(self):
        with shell() as t:
            started = time.monotonic()
            t.run(f"{prompt('--timeout', '3', '--label', 'Code:', '--mask', '999')} "
                  "2>/dev/null; echo RC=$?")
            wait_for_row(t, "Code:")
            seen = set()
            t.wait_until(lambda: seen.add(seconds_left_shown(t)) or 1 in seen or 2 in seen,
                         "the seconds left counting down")
            self.assertEqual(wait_for_status(t), 124)
            self.assertGreater(time.monotonic() - started, 2.5)
            self.assertTrue(seen & {1, 2, 3}, seen)
            # The prompt's rows are given back: no count is left on the screen.
            self.assertIsNone(seconds_left_shown(t))

    def test_submit_takes_what_stands_once_the_time_is_up(self):
        with shell() as t:
            started = time.monotonic()
            t.run(captured("--timeout", "3", "--on-timeout", "submit", "--mask", "999",
                           "--value", "123"))
            seen = set()
            t.wait_until(lambda: seen.add(seconds_left_shown(t)) or
                         any(r.startswith("RC=") for r in t.screen()), "the prompt's end")
            self.assertTrue(any(r.startswith("RC=0 [123]") for r in t.screen()), t.screen())
            self.assertGreater(time.monotonic() - started, 2.5)
            self.assertTrue(seen & {1, 2, 3}, seen)

    def test_submit_takes_the_date_the_field_holds_while_its_calendar_is_open(self):
        with shell() as t:
            t.run(captured("--timeout", "3", "--on-timeout", "submit", "--label", "Due:",
                           "--date", "dd.mm.yyyy", "--value", "31.01.2027"))
            wait_for_row(t, "Due: 31.01.2027")
            t.send("F4")
            t.wait_for(lambda rows: any("Mo Tu We" in r for r in rows), "the calendar")
            t.send("Right")  # moved in the calendar, not taken
            t.wait_for(lambda rows: any("February 2027" in r for r in rows), "February")
            t.wait_for(lambda rows: any(r.startswith("RC=") for r in rows), "the prompt's end")
            self.assertTrue(any(r.startswith("RC=0 [2027-01-31]") for r in t.screen()),
                            t.screen())

    def test_submit_gives_up_when_a_check_fails(self):
        with shell() as t:
            command = prompt("--timeout", "1", "--on-timeout", "submit", "--mask", "999",
                             "--validate", "required")
            t.run(f"{command} 2>/dev/null; echo RC=$?")
            self.assertEqual(wait_for_status(t), 124)

    def test_countdown_shows_every_second_left(self):
        with shell() as t:
            command = prompt("--timeout", "30", "--countdown", "--label", "Code:", "--mask", "9")
            t.run(f"{command}; echo RC=$?")
            wait_for_row(t, "Code:")
            t.wait_until(lambda: (seconds_left_shown(t) or 0) > 20, "more than 20 seconds left")
            t.send("Escape")
            self.assertEqual(wait_for_status(t), 1)


if __name__ == "__main__":
    unittest.main()
