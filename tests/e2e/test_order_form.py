"""The order form example in a real terminal: every field typed, a date that fails its check and
its correction, PgDn, and the name=text lines printed once the terminal is given back; Esc
cancels with status 1 and prints nothing. And one UTF-8 text field: a preset with é shows as é
and comes back as it was, and é can be typed."""

import os
import unittest

import harness
from harness import Terminal
from pty_program import PtyProgram

# The program this module drives, in the build directory (run.py starts it from there).
PROGRAM = "examples/order_form"

MESSAGE_ROW = 15


def printed_after(rows, command_row_text):
    """The rows that follow the row where the command was typed."""
    start = next(i for i, row in enumerate(rows) if command_row_text in row)
    return [row.rstrip() for row in rows[start + 1:]]


class OrderForm(unittest.TestCase):
    def setUp(self):
        self.t = Terminal()
        self.addCleanup(self.t.close)
        self.t.start_program()
        self.t.wait_for_text("Customer")

    def test_typed_checked_corrected_and_submitted(self):
        t = self.t
        t.type("Ann")
        t.send("Enter")
        t.type("4155550123")
        t.send("Tab")
        t.type("143426")  # no 14th month, no 34th day
        t.send("Enter")
        t.wait_for_text("Date must be a real date (month/day/year).", row=MESSAGE_ROW)
        rows = t.screen()
        self.assertIn("Date       14/34/26", rows[9], "the user stays in the date field")
        self.assertIn("Amount          .  ", rows[11], "every field is drawn from the start")

        t.send("C-e")
        t.type("022826")
        t.send("Down")
        t.wait_for(lambda rows: "must be" not in rows[MESSAGE_ROW - 1], "the message to go")
        t.type("12")
        t.send("Enter")
        t.type("4995")
        t.send("PgDn")
        self.assertEqual(t.wait_for_exit_status(), 0)
        lines = printed_after(t.screen(), os.path.basename(harness.BINARY))
        self.assertEqual(lines[:5], ["customer=Ann", "phone=4155550123", "date=022826",
                                     "quantity=12", "amount=49.95"])

    def test_a_click_on_the_second_field_moves_there(self):
        t = self.t
        t.type("Ann")
        # A press of the first button on the phone's first digit (row 9, column 32), as an
        # xterm-like terminal reports it in the SGR form.
        t.type("\x1b[<0;32;9M\x1b[<0;32;9m")
        t.type("4155550123")
        t.wait_for(lambda rows: "Phone      (415) 555-0123" in rows[8], "the phone typed")
        t.send("Escape")
        self.assertEqual(t.wait_for_exit_status(), 1)

    def test_a_value_out_of_range_is_refused_on_submit(self):
        t = self.t
        t.type("Bo")
        t.send("Enter")
        t.type("4155550123")
        t.send("Enter")
        t.type("010126")
        t.send("Enter")
        t.type("900")
        t.send("PgDn")
        t.wait_for_text("Quantity must be a number from 1 to 500.", row=MESSAGE_ROW)
        t.send("BSpace", "DC")  # Del takes the last digit off: 90
        t.send("PgDn")
        self.assertEqual(t.wait_for_exit_status(), 0)
        self.assertIn("quantity=90", printed_after(t.screen(), os.path.basename(harness.BINARY)))

    def test_esc_cancels_with_status_1_and_prints_nothing(self):
        t = self.t
        t.type("Ann")
        t.send("Enter")
        t.send("Escape")
        self.assertEqual(t.wait_for_exit_status(), 1)
        lines = printed_after(t.screen(), os.path.basename(harness.BINARY))
        self.assertTrue(lines[0].startswith("$ echo RC="), lines)


class OneBellPerRefusal(unittest.TestCase):
    """The order form on a pseudo-terminal of its own, its bytes counted: each refused key, a
    full insert included, and each value that fails its check sends exactly one bell."""

    def test_each_refusal_rings_once(self):
        env = {"TERM": "xterm-256color", "LC_ALL": "C.UTF-8"}
        with PtyProgram([harness.BINARY], env=env) as program:
            program.read_until(lambda out: b"Customer" in out, "the form")
            program.settle()
            for keys, what in [(b"7", "a digit in a letter field"),
                               (b"\r", "a blank customer, which is required"),
                               (b"Anna" * 5 + b"\x1b[Hx", "typing into a full insert")]:
                program.send(keys)
                response, _ = program.read_response(quiet=0.3)
                self.assertEqual(response.count(b"\x07"), 1, f"{what}: {response!r}")
            program.send(b"\x1b")
            self.assertEqual(os.waitstatus_to_exitcode(program.wait()), 1)


class Utf8Field(unittest.TestCase):
    """name_field, built beside order_form: a "#" field with the preset from its argument."""

    def run_name_field(self, preset):
        t = Terminal()  # LC_ALL=C.UTF-8
        self.addCleanup(t.close)
        program = os.path.join(os.path.dirname(harness.BINARY), "name_field")
        saved, harness.BINARY = harness.BINARY, program
        self.addCleanup(setattr, harness, "BINARY", saved)
        t.start_program(preset)
        t.wait_for_text("Name: José", row=10)
        return t

    def test_a_preset_shows_and_comes_back_as_it_was(self):
        t = self.run_name_field("José")
        t.send("Enter")
        self.assertEqual(t.wait_for_exit_status(), 0)
        self.assertEqual(printed_after(t.screen(), "name_field")[0], "José")

    def test_typing_e_acute(self):
        t = self.run_name_field("José")
        t.send("Right", "Right", "Right", "Right")
        t.type("é")
        t.wait_for_text("Name: Joséé", row=10)
        t.send("Enter")
        self.assertEqual(t.wait_for_exit_status(), 0)
        self.assertEqual(printed_after(t.screen(), "name_field")[0], "Joséé")


if __name__ == "__main__":
    unittest.main()
