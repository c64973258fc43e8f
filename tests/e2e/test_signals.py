"""Every way the program can be ended or stopped from outside gives the terminal back, and the
shell sees how it ended. Ends that come at awkward moments as well: while the program is
suspended it has already given the terminal back, so a signal that ends it then must end it
without taking the terminal again or moving the shell's cursor; and when the terminal itself
goes away, the program must end rather than linger or spin."""

import os
import signal
import time
import unittest

from harness import Terminal
from terminal_checks import FIELD_ROW, TYPED_ONE, cpu_ticks


def suspend(test, t, pid, before):
    """Stops the program with Ctrl-Z and checks that the shell has its screen and its modes
    back while the program is stopped."""
    t.send("C-z")
    t.wait_until(lambda: t.process_state(pid) == "T", "the program to stop")
    t.wait_until(lambda: not t.alternate_screen(), "the shell's screen while stopped")
    t.wait_for_text("Stopped")
    test.assertEqual(t.stty(), before, "the shell's modes while the program is stopped")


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
    def test_ctrl_z_then_fg_brings_the_whole_screen_back(self):
        with Terminal() as t:
            before = t.stty()
            pid = t.start_program()
            t.type("1")
            shown = t.wait_for(lambda rows: TYPED_ONE in rows[FIELD_ROW - 1], "the typed key")
            cursor = t.cursor()

            suspend(self, t, pid, before)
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
            suspend(self, t, pid, before)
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


class EndedWhileStopped(unittest.TestCase):
    def suspended_mid_edit(self, t):
        """Starts the program, types into its first field and stops it with Ctrl-Z; returns its
        pid and the modes read before it started."""
        modes_before = t.stty()
        pid = t.start_program()
        t.type("12")
        t.wait_for(lambda rows: "(12 )-(  )-(    )" in rows[FIELD_ROW - 1], "the typed digits")
        suspend(self, t, pid, modes_before)
        return pid, modes_before

    def assertShellScreenKept(self, kept, command, now):
        """The shell's rows from before `command` was typed at its last prompt are still
        there, with the command on the prompt's row."""
        prompt = max(i for i, row in enumerate(kept) if row.strip())
        self.assertEqual(now[:prompt] + [now[prompt].rstrip()],
                         kept[:prompt] + [kept[prompt].rstrip() + command],
                         "the shell's screen was overwritten:\n" + "\n".join(now))

    # The shell's kill sends SIGTERM and then SIGCONT: the program is continued in the
    # background, where taking the terminal's modes again would only stop it once more.
    def test_kill_from_the_shell_ends_the_suspended_program(self):
        with Terminal() as t:
            pid, modes_before = self.suspended_mid_edit(t)
            t.run("kill %1")
            # Ended: gone, or a zombie until the shell gets round to collecting it.
            t.wait_until(lambda: t.process_state(pid) in (None, "Z"), "the program to end",
                         timeout=5)
            self.assertEqual(t.stty(), modes_before)
            self.assertFalse(t.alternate_screen())
            t.wait_for_shell()

    # A SIGTERM that reaches the stopped program is acted on as soon as `fg` continues it,
    # before the screen is taken again: leaving the program's screen a second time would put
    # the cursor back where the program was first started, over the shell's later lines.
    def test_terminated_while_stopped_ends_on_fg_leaving_the_shell_screen_alone(self):
        with Terminal() as t:
            pid, modes_before = self.suspended_mid_edit(t)
            os.kill(pid, signal.SIGTERM)
            kept = t.screen()
            t.run("fg")
            self.assertEqual(t.wait_for_exit_status(), 128 + signal.SIGTERM)
            self.assertEqual(t.stty(), modes_before)
            self.assertShellScreenKept(kept, " fg", t.screen())


class TerminalGone(unittest.TestCase):
    CASES = [
        # how the program is started: as usual, or with SIGHUP ignored (as under nohup), so
        # that only the terminal's end of input tells it
        ("", "hangup"),
        ("trap '' HUP; ", "end of input"),
    ]

    def test_closing_the_terminal_ends_the_program(self):
        for prefix, what in self.CASES:
            with self.subTest(what):
                t = Terminal()
                try:
                    pid = t.start_program(prefix=prefix)
                    t.wait_for_text("Version 2.00", row=2)
                finally:
                    t.close()  # the pane's terminal goes with its server
                deadline = time.monotonic() + 5
                while t.process_state(pid) not in (None, "Z") and time.monotonic() < deadline:
                    time.sleep(0.02)
                state = t.process_state(pid)
                if state not in (None, "Z"):
                    ticks = cpu_ticks(pid)
                    time.sleep(1)
                    ticks = cpu_ticks(pid) - ticks
                    os.kill(pid, signal.SIGKILL)
                    self.fail(f"still running 5 s after its terminal closed (state {state}, "
                              f"{ticks} clock ticks in the last second)")


if __name__ == "__main__":
    unittest.main()
