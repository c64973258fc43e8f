"""The whole demonstration cycle in a real terminal: the thirteen presets, the string and numeric
format trials, back to the first preset, and Tab out, with full screens compared against the
fixtures in tests/e2e/fixtures."""

import collections
import contextlib
import unittest

from harness import Terminal
from terminal_checks import FIELD_ROW, expect_field, fixture, shown_date, today

# The program this module drives, in the build directory (run.py starts it from there).
PROGRAM = "demo/maskfield"

ENTRY_PROMPT = " Enter Your Format String (no quotes): "

Step = collections.namedtuple(
    "Step", "title value mask field edits returned picture result_screen next_key")
# edits: (key, is_text, the field afterwards) in order; picture: row 16 of a numeric step;
# result_screen: the fixture the screen must equal after Enter; next_key: ends the key wait.


def presets(date):
    """The preset sequence as a user walks it here: a few real edits, Enter everywhere."""
    date_preset = date[0:2] + date[3:5] + date[8:10]
    date_field = f" {date[0:2]}/{date[3:5]}/{date[8:10]} "
    lower = "morgan t sample"
    return [
        Step("TEST VARLOSTR", "900551234", "(999)-(99)-(9999) SS number",
             "(900)-(55)-(1234) SS number", [], "900551234", None, None, "Space"),
        Step("TEST VARLOSTR", "409", "before:>999<:after", "before:>409<:after", [], "409",
             None, None, "Space"),
        # An extended key ends the key wait as well as any other.
        Step("TEST VARLONUM", "123456789", "9999999", "3456789", [], "3456789", "  3456789.00",
             "preset_03_result", "Up"),
        Step("TEST VARLONUM", "123.4500", "99999.99", "  123.45", [], "123.45",
             "      123.45", None, "Space"),
        Step("TEST VARLONUM", "44.00", "99999.999", "   44.000", [], "44.000", "       44.00",
             None, "Space"),
        Step("TEST VARLOSTR", "5550199", " 999-9999  seven digit phone",
             " 555-0199  seven digit phone",
             [("8675309", True, " 867-5309  seven digit phone")], "8675309", None,
             "preset_06_result", "Space"),
        # Cleared here, so that the next step starts empty.
        Step("TEST VARLOSTR", "5550142233", "(999) 999-9999", "(555) 014-2233",
             [("C-e", False, "(   )    -    ")], "", None, None, "Space"),
        Step("TEST VARLOSTR", "", "Area Code: (999) Phone: 999-9999",
             "Area Code: (   ) Phone:    -    ", [], "", None, None, "Space"),
        Step("TEST VARLOSTR", date_preset, " 19/39/99 ", date_field, [], date_preset, None,
             None, "Space"),
        Step("TEST VARLOSTR", "M", "Enter Male or Female ? (M/F):|",
             "Enter Male or Female ? (M/F):M", [], "M", None, None, "Space"),
        # Esc takes back what was typed; the preset comes back out.
        Step("TEST VARLOSTR", "A124444", "ACC NO: @99-9999", "ACC NO: A12-4444",
             [("z", True, "ACC NO: Z  -    "), ("Escape", False, "ACC NO: A12-4444")],
             "A124444", None, None, "Space"),
        Step("TEST VARLOSTR", lower, ">" + "@" * 23 + "<", ">" + lower.ljust(23) + "<", [],
             lower, None, None, "Space"),
        Step("TEST VARLOSTR", "", " Press ENTER key to Continue ~",
             " Press ENTER key to Continue  ", [], "", None, None, "Enter"),
    ]


@contextlib.contextmanager
def at_step(name):
    try:
        yield
    except AssertionError as failure:
        failure.args = (f"at {name}: {failure.args[0] if failure.args else ''}",
                        *failure.args[1:])
        raise


class DemonstrationCycle(unittest.TestCase):
    def setUp(self):
        self.t = Terminal()
        self.addCleanup(self.t.close)

    # -- steps of the walk ----------------------------------------------------------------

    def expect_screen(self, name):
        return self.t.wait_for_rows(fixture(name, self.date))

    def expect_field(self, text):
        expect_field(self.t, text)

    def expect_test_screen(self, title, value, mask):
        self.t.wait_for(
            lambda rows: rows[1][27:40] == title
            and rows[5].startswith(f'║ User String$ = "{value}"')
            and rows[7].startswith(f'║ User format$ = "{mask}"')
            and "Press ENTER key to Continue (TAB to exit)" in rows[21],
            f"{title} with the value {value!r} under the mask {mask!r}")

    def expect_entry_field(self, typed):
        shown = (ENTRY_PROMPT + typed).ljust(64)
        self.t.wait_for(lambda rows: rows[21][2:66] == shown,
                        f"the format-entry field showing {typed!r}")

    def enter_and_expect_result(self, returned, picture=None):
        self.t.send("Enter")
        rows = self.t.wait_for(lambda rows: "Anykey to Continue" in rows[21],
                               "the key wait after Enter")
        self.assertEqual(rows[13][7:].rstrip(" ║"), f"String as returned: {returned}".rstrip())
        self.assertEqual(rows[16][7:21], "ExitCode :  5 ")
        if picture is not None:
            self.assertEqual(rows[15][7:43], "Print using #########.##" + picture)
        return rows

    def type_mask(self, typed, shown):
        self.t.type(typed)
        self.expect_entry_field(shown)
        self.t.send("Enter")

    # -- the walk -------------------------------------------------------------------------

    def test_whole_cycle_presets_trials_and_back_to_the_start_then_tab_ends_it(self):
        t = self.t
        modes_before = t.stty()
        date_before = today()
        t.start_program()
        self.date = shown_date(t, date_before)
        start_screen = self.expect_screen("preset_01")

        for number, step in enumerate(presets(self.date), start=1):
            # The walk cannot go on past a step that failed: the failure names the step.
            with at_step(f"preset {number}"):
                self.expect_test_screen(step.title, step.value, step.mask)
                self.expect_field(step.field)
                if number == 8:
                    # Started with what step 7's cleared field returned: nothing.
                    self.expect_screen("preset_08_empty")
                if number == 13:
                    # A mask with a message position keeps the cursor hidden.
                    t.wait_until(lambda: not t.cursor()[1], "the cursor hidden")
                for key, is_text, field_after in step.edits:
                    t.type(key) if is_text else t.send(key)
                    self.expect_field(field_after)
                self.enter_and_expect_result(step.returned, step.picture)
                if step.result_screen:
                    self.expect_screen(step.result_screen)
                if number == 3:
                    # The edited field goes back to the screen's colours, out of the field's.
                    field_row = t.screen_with_colours()[FIELD_ROW - 1]
                    self.assertNotIn("\x1b[47m", field_row)
                t.send(step.next_key)

        # String format trials: a typed mask comes back upper-cased and is tried.
        self.expect_screen("string_format_entry")
        self.assertEqual(t.cursor(), ((22, 3 + len(ENTRY_PROMPT)), True))
        self.type_mask("acc no: @99", "ACC NO: @99")
        self.expect_test_screen("TEST VARLOSTR", "", "ACC NO: @99")
        self.expect_field("ACC NO:    ")
        t.type("b42")
        self.expect_field("ACC NO: B42")
        self.enter_and_expect_result("B42")
        self.expect_screen("string_trial_result")
        t.send("Space")
        question = "TEST another STRING format? (Y/N):*"
        self.expect_test_screen("TEST VARLOSTR", "Y", question)
        self.expect_field(question[:-1] + "Y")
        self.enter_and_expect_result("Y")
        t.send("Space")

        # "Y" brings the entry back; a mask whose only placeholder is "|" is not taken.
        self.expect_screen("string_format_entry")
        self.type_mask("m/f:|", "M/F:|")
        self.expect_screen("string_format_entry")
        self.type_mask("y/n:*", "Y/N:*")
        self.expect_test_screen("TEST VARLOSTR", "", "Y/N:*")
        t.type("y")
        self.expect_field("Y/N:Y")
        self.enter_and_expect_result("Y")
        t.send("Space")
        self.expect_test_screen("TEST VARLOSTR", "Y", question)
        t.type("n")
        self.expect_field(question[:-1] + "N")
        self.enter_and_expect_result("N")
        t.send("Space")

        # Numeric format trials: digits come in from the right against the fixed point.
        self.expect_screen("numeric_format_entry")
        self.type_mask("9999.99", "9999.99")
        self.expect_test_screen("TEST VARLONUM", "", "9999.99")
        self.expect_field("    .00")
        t.type("12345")
        self.expect_field(" 123.45")
        self.enter_and_expect_result("123.45", "      123.45")
        self.expect_screen("numeric_trial_result")
        t.send("Space")
        question = "TEST another NUMERIC format? (Y/N):*"
        self.expect_test_screen("TEST VARLOSTR", "Y", question)
        t.type("n")
        self.expect_field(question[:-1] + "N")
        self.enter_and_expect_result("N")
        t.send("Space")

        # Back at the first preset: the frame and the help line as they were at the start.
        self.assertEqual(self.expect_screen("preset_01"), start_screen)
        t.send("Tab")
        self.assertEqual(t.wait_for_exit_status(), 0)
        self.assertFalse(t.alternate_screen())
        self.assertTrue(t.cursor()[1], "the cursor is shown again")
        self.assertEqual(t.stty(), modes_before)
        t.wait_for_shell()


if __name__ == "__main__":
    unittest.main()
