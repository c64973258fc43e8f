"""Every way the program can be ended or stopped from outside gives the terminal back, and the
shell sees how it ended."""

import os
import signal
import unittest

from harness import Terminal

FIELD_ROW = 11
# The first field once "1" is typed into it: the first key replaces the preset value.
TYPED_ONE = "(1  )-(  )-(    )"


class EndedBySignal(unittest.TestCase):
    def check_ends(self, end, status, prefix=""):
        with Terminal() as t:
            before = t.stty()
            pid = t.start_program(prefix=prefix)
            t.wait_for_text("Version 2.00", row=2)
            end(t, pid)
            self.assertEqual(t.wait_for_exit_status(), status)
            self.assertFalse(t.alternate_screen())
            self.assertTrue(t.cursor()[1], "the cursor is shown again")
            self.assertEqual(t.stty(), before)
            t.wait_for_shell()

    def test_ctrl_c(self):
        self.check_ends(lambda t, pid: t.send("C-c"), 128 + signal.SIGINT)

    def test_sigterm(self):
        self.check_ends(lambda t, pid: os.kill(pid, signal.SIGTERM), 128 + signal.SIGTERM)

    def test_sighup(self):
        self.check_ends(lambda t, pid: os.kill(pid, signal.SIGHUP), 128 + signal.SIGHUP)

    def test_crash_signal(self):
        # No core file: the shell that starts the program allows none.
        self.check_ends(lambda t, pid: os.kill(pid, signal.SIGSEGV), 128 + signal.SIGSEGV,
                        prefix="ulimit -c 0; ")


class Suspended(unittest.TestCase):
    def suspend(self, t, pid, before):
        t.send("C-z")
        t.wait_until(lambda: t.process_state(pid) == "T", "the program to stop")
        t.wait_until(lambda: not t.alternate_screen(), "the shell's screen while stopped")
        self.assertEqual(t.stty(), before, "the shell's modes while the program is stopped")

    def test_ctrl_z_then_fg_brings_the_whole_screen_back(self):
        with Terminal() as t:
            before = t.stty()
            pid = t.start_program()
            t.type("1")
            shown = t.wait_for(lambda rows: TYPED_ONE in rows[FIELD_ROW - 1], "the typed key")
            cursor = t.cursor()

            self.suspend(t, pid, before)
            t.run("fg")
            t.wait_for_rows(shown)
            self.assertEqual(t.cursor(), cursor)
            # The keys decode as before: Esc at once, not as the start of a sequence.
            t.send("Escape")
            t.wait_for_text("(900)", row=FIELD_ROW)

            t.send("Tab")
            self.assertEqual(t.wait_for_exit_status(), 0)
            self.assertEqual(t.stty(), before)

    def test_resized_while_stopped(self):
        with Terminal() as t:
            before = t.stty()
            pid = t.start_program()
            shown = t.wait_for_text("Version 2.00", row=2)
            self.suspend(t, pid, before)
            t.resize(60, 20)
            t.run("fg")
            t.wait_for_text("80x25")
            t.resize(80, 25)
            t.wait_for_rows(shown)
            t.send("Tab")
            self.assertEqual(t.wait_for_exit_status(), 0)

    def test_stopped_from_outside_gets_its_modes_back_on_continuing(self):
        with Terminal() as t:
            before = t.stty()
            pid = t.start_program()
            shown = t.wait_for_text("Version 2.00", row=2)
            program_modes = t.stty()
            os.kill(pid, signal.SIGSTOP)
            t.wait_until(lambda: t.process_state(pid) == "T", "the program to stop")
            t.wait_until(lambda: t.stty() == before, "the shell to take its modes back")
            t.run("fg")
            t.wait_until(lambda: t.stty() == program_modes, "the program's modes again")
            t.wait_for_rows(shown)
            t.send("Tab")
            self.assertEqual(t.wait_for_exit_status(), 0)
            self.assertEqual(t.stty(), before)


if __name__ == "__main__":
    unittest.main()
