"""The phone-and-amount example in a real terminal, as a user runs it: it must give the terminal
back as it found it however it ends, and print its answers only once the terminal is back (read
on a pseudo-terminal of our own, for the bytes it sends)."""

import os
import re
import unittest

import harness
from harness import Terminal
from pty_program import PtyProgram

# The program this module drives, in the build directory (run.py starts it from there).
PROGRAM = "examples/phone_and_amount"

LEAVE_ALTERNATE_SCREEN = b"\x1b[?1049l"  # as xterm-256color gives the shell's screen back
_CONTROL_SEQUENCE = re.compile(rb"\x1b\[[0-9;?]*[ -/]*[@-~]")


class PhoneAndAmount(unittest.TestCase):
    def start(self):
        """A terminal with the form on it, and the terminal's modes from before the start."""
        t = Terminal()
        self.addCleanup(t.close)
        modes = t.stty()
        t.start_program()
        t.wait_for_text("Phone and amount")
        return t, modes

    def assert_restored(self, t, modes_before):
        self.assertFalse(t.alternate_screen(), "the alternate screen is still on")
        self.assertEqual(t.stty(), modes_before, "the terminal's modes changed")
        t.wait_for_shell()

    def test_the_form_prints_both_answers(self):
        t, modes = self.start()
        t.type("4155550123")
        t.send("Enter")
        t.wait_for_text("Phone  : (415) 555-0123", row=11)
        t.type("4995")
        t.wait_for_text("Amount :    49.95", row=12)
        # Up goes back to the phone, which keeps its number; Enter twice ends the form.
        t.send("Up")
        t.send("Enter")
        t.send("Enter")
        self.assertEqual(t.wait_for_exit_status(), 0)
        rows = [row.rstrip() for row in t.screen()]
        self.assertIn("phone:  4155550123  (415) 555-0123", rows, harness.numbered(rows))
        self.assertIn("amount: 49.95", rows, harness.numbered(rows))
        self.assert_restored(t, modes)

    def test_the_answers_follow_the_terminal_given_back(self):
        env = {"TERM": "xterm-256color", "LC_ALL": "C.UTF-8"}
        with PtyProgram([harness.BINARY], env=env) as program:
            program.read_until(lambda out: b"Phone and amount" in out, "the form")
            program.send(b"4155550123\r")
            program.read_until(lambda out: b"(415) 555-0123" in out, "the phone number")
            program.send(b"4995\r")
            self.assertEqual(os.waitstatus_to_exitcode(program.wait()), 0)
            output = bytes(program.output)
        given_back = output.rfind(LEAVE_ALTERNATE_SCREEN)
        self.assertGreaterEqual(given_back, 0,
                                f"the shell's screen never came back: {output[-200:]!r}")
        self.assertNotIn(b"phone:", output[:given_back],
                         "an answer came before the terminal was back")
        after = _CONTROL_SEQUENCE.sub(b"", output[given_back:])
        self.assertEqual(after, b"phone:  4155550123  (415) 555-0123\r\namount: 49.95\r\n")

    def test_esc_cancels(self):
        t, modes = self.start()
        t.type("41")
        t.send("Escape")
        self.assertEqual(t.wait_for_exit_status(), 1)
        self.assertTrue(any(row.rstrip() == "cancelled" for row in t.screen()))
        self.assert_restored(t, modes)

    def test_ctrl_c_ends_by_the_signal(self):
        t, modes = self.start()
        t.send("C-c")
        t.wait_until(lambda: not t.alternate_screen(), "the shell's screen")
        self.assertEqual(t.wait_for_exit_status(), 128 + harness.signal_number("SIGINT"))
        self.assert_restored(t, modes)


if __name__ == "__main__":
    unittest.main()
