"""maskfield-prompt's date fields and rows of several choices as a script writer uses them: a date
stepped with + and taken from the month's calendar, printed in ISO 8601 or a layout of the
script's own; several colours chosen and printed as JSON, as lines and for the shell.
"""

import json
import re
import unittest

from test_prompt import (captured, captured_lines, prompt, shell, wait_for_result,
                         wait_for_row)

PROGRAM = "prompt/maskfield-prompt"


class DateField(unittest.TestCase):
    def test_plus_steps_the_day_into_the_next_month(self):
        with shell() as t:
            t.run(captured("--label", "Due:", "--date", "dd.mm.yyyy", "--value", "31.01.2027"))
            wait_for_row(t, "Due: 31.01.2027")
            t.type("+")
            wait_for_row(t, "Due: 01.02.2027")
            t.send("Enter")
            self.assertEqual(wait_for_result(t), (0, "2027-02-01"))

    def test_the_calendar_shows_the_month_and_takes_the_next_day(self):
        with shell() as t:
            t.run(captured("--label", "Due:", "--date", "dd.mm.yyyy", "--value", "31.01.2027"))
            wait_for_row(t, "Due: 31.01.2027")
            t.send("F4")
            rows = t.wait_for(lambda rows: any("Mo Tu We Th Fr Sa Su" in r for r in rows),
                              "the weekday initials")
            self.assertTrue(any("January 2027" in r for r in rows), rows)
            weeks = [r for r in rows if re.search(r"\b25 26 27 28 29 30\[31\]", r)]
            self.assertEqual(len(weeks), 1, rows)
            t.send("Right")
            t.wait_for(lambda rows: any("February 2027" in r for r in rows), "February")
            t.send("Enter")
            wait_for_row(t, "Due: 01.02.2027")
            # The calendar is gone and the rows it covered are blank again.
            self.assertFalse(any("Mo Tu" in r for r in t.screen()))
            t.send("Enter")
            self.assertEqual(wait_for_result(t), (0, "2027-02-01"))

    def test_alt_down_opens_the_calendar_as_f4_does(self):
        with shell() as t:
            t.run(captured("--label", "Due:", "--date", "dd.mm.yyyy", "--value", "31.01.2027"))
            wait_for_row(t, "Due: 31.01.2027")
            t.send("M-Down")
            t.wait_for(lambda rows: any("January 2027" in r for r in rows), "the calendar")
            t.send("Right")
            t.send("Enter")
            wait_for_row(t, "Due: 01.02.2027")
            t.send("Enter")
            self.assertEqual(wait_for_result(t), (0, "2027-02-01"))

    def test_a_form_writes_its_dates_in_the_layout_asked_for(self):
        with shell() as t:
            t.run(captured_lines("--shell", "--date-output", "mm/dd/yyyy", "--date-field",
                                 "due|Due|yyyy-mm-dd|2027-12-31", "--field", "n|Note|###"))
            wait_for_row(t, "Due  2027-12-31")
            t.type("+")  # the year, under the cursor
            t.send("Enter")
            t.send("Enter")
            self.assertEqual(wait_for_result(t), (0, "due='12/31/2028' n=''"))

    def test_no_real_date_is_refused_with_a_message(self):
        with shell() as t:
            t.run(captured("--label", "Due:", "--date", "dd.mm.yyyy"))
            wait_for_row(t, "Due:")
            t.type("30022027")
            t.send("Enter")
            wait_for_row(t, "Due: must be a real date (dd.mm.yyyy).")
            t.send("Home")
            t.type("28")
            t.send("Enter")
            self.assertEqual(wait_for_result(t), (0, "2027-02-28"))


class MultipleChoice(unittest.TestCase):
    def test_json_gives_the_chosen_ones_as_an_array(self):
        with shell() as t:
            t.run(captured("--json", "--multi-choice-field", "c|Colours|Red,Green,Blue|Red"))
            wait_for_row(t, "Colours [x] Red  [ ] Green  [ ] Blue")
            t.send("Right")
            t.send("Right")
            t.send("Space")
            wait_for_row(t, "Colours [x] Red  [ ] Green  [x] Blue")
            t.send("Enter")
            status, out = wait_for_result(t)
            self.assertEqual(status, 0)
            self.assertEqual(out, '{"c":["Red","Blue"]}')
            self.assertEqual(json.loads(out), {"c": ["Red", "Blue"]})

    def test_one_field_prints_a_chosen_one_a_line_and_the_shell_joins_them(self):
        with shell() as t:
            command = prompt("--choices", "a\\,b,c,d", "--multiple", "--value", "d")
            t.run(f"{command} > out.txt; echo RC=$?; cat -A out.txt")
            wait_for_row(t, "[ ] a,b  [ ] c  [x] d")
            t.send("Space")
            t.send("Enter")
            t.wait_for(lambda rows: any(r.startswith("RC=0") for r in rows), "RC=0")
            rows = t.wait_for(lambda rows: any(r.startswith("d$") for r in rows), "the lines")
            self.assertIn("a,b$", [r.rstrip() for r in rows])
        with shell() as t:
            t.run(captured("--shell", "--multi-choice-field", "c|C|a\\,b,c,d|a\\,b,d"))
            wait_for_row(t, "C [x] a,b  [ ] c  [x] d")
            t.send("Enter")
            self.assertEqual(wait_for_result(t), (0, "c='a\\,b,d'"))


if __name__ == "__main__":
    unittest.main()
