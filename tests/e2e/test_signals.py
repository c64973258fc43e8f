"""Every way the program can be ended or stopped from outside gives the terminal back, and the
shell sees how it ended. Ends that come at awkward moments as well: while the program is
suspended it has already given the terminal back, so a signal that ends it then must end it
without taking the terminal again or moving the shell's cursor; and when the terminal itself
goes away, the program must end rather than linger or spin."""

import fcntl
import os
import re
import shutil
import signal
import struct
import sys
import tempfile
import termios
import time
import unittest

import harness
from harness import Terminal
from pty_program import PtyProgram
from terminal_checks import FIELD_ROW, TYPED_ONE, cpu_ticks

# The program this module drives, in the build directory (run.py starts it from there).
PROGRAM = "demo/maskfield"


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


# Every signal whose default action ends the program, by name: those that the terminal layer
# relays to the program's wait for a key, those whose handler restores the terminal at once
# (crashes, traps, limits), and real-time ones.
ENDING_SIGNALS = [
    "SIGHUP", "SIGINT", "SIGQUIT", "SIGILL", "SIGTRAP", "SIGABRT", "SIGBUS", "SIGFPE", "SIGUSR1",
    "SIGSEGV", "SIGUSR2", "SIGPIPE", "SIGALRM", "SIGTERM", "SIGSTKFLT", "SIGXCPU", "SIGXFSZ",
    "SIGVTALRM", "SIGPROF", "SIGIO", "SIGPWR", "SIGSYS",
]
REAL_TIME_SIGNALS = [signal.SIGRTMIN, signal.SIGRTMIN + 7, signal.SIGRTMAX]


class EveryEndingSignal(unittest.TestCase):
    def test_each_gives_the_terminal_back_and_ends_the_program_by_that_signal(self):
        numbers = [(name, harness.signal_number(name)) for name in ENDING_SIGNALS
                   if hasattr(signal, name)]
        numbers += [(f"real-time {number}", number) for number in REAL_TIME_SIGNALS]
        with Terminal() as t:
            before = t.stty()
            # No core files: the shell that starts the program allows none.
            t.run("ulimit -c 0")
            for name, number in numbers:
                with self.subTest(name):
                    t.run("clear")
                    t.wait_until(lambda: t.screen()[1].strip() == "", "a cleared screen")
                    pid = t.start_program()
                    t.wait_for_text("Version 2.00", row=2)
                    os.kill(pid, number)
                    self.assertEqual(t.wait_for_exit_status(), 128 + number)
                    self.assertEqual(t.stty(), before, "the terminal's modes")
                    self.assertFalse(t.alternate_screen(), "the shell's screen")
                    self.assertTrue(t.cursor()[1], "the cursor is shown again")
            t.wait_for_shell()

    def test_each_puts_the_modes_back_itself(self):
        # On a terminal of its own, with no shell to put its modes back after it: the program
        # must have done so, and its last bytes leave the alternate screen with the cursor on.
        env = {"TERM": "xterm-256color", "LC_ALL": "C.UTF-8",
               "PATH": os.environ.get("PATH", "/usr/bin:/bin")}
        numbers = [(name, harness.signal_number(name)) for name in ENDING_SIGNALS
                   if hasattr(signal, name)]
        numbers += [(f"real-time {number}", number) for number in REAL_TIME_SIGNALS]
        for name, number in numbers:
            # Started with every signal at its default (this test runner ignores some), no core
            # files.
            command = ["env", "--default-signal", "sh", "-c", 'ulimit -c 0; exec "$0"',
                       harness.BINARY]
            with self.subTest(name), PtyProgram(command, env=env) as program:
                program.read_until(lambda out: b"Version 2.00" in out, "the first screen")
                os.kill(program.pid, number)
                status = program.wait()
                self.assertTrue(os.WIFSIGNALED(status) and os.WTERMSIG(status) == number,
                                f"wait status {status}")
                local_modes = termios.tcgetattr(program.fd)[3]
                self.assertEqual(local_modes & (termios.ICANON | termios.ECHO),
                                 termios.ICANON | termios.ECHO, "the terminal's modes")
                output = bytes(program.output)
                self.assertGreater(output.rfind(b"\x1b[?1049l"), output.rfind(b"\x1b[?1049h"),
                                   "the shell's screen")
                self.assertGreater(output.rfind(b"\x1b[?25h"), output.rfind(b"\x1b[?25l"),
                                   "the cursor shown")


def make_parent(scratch, binary):
    """Command lines that run the program under a parent process in the same process group,
    which Ctrl-Z stops too and often first: a subshell, a small parent of our own, and make.
    The program runs on the shell's processor at the lowest priority where it can, so that the
    shell, seeing the parent stopped, mostly takes the terminal back before the program acts."""
    if shutil.which("taskset") and shutil.which("nice"):
        binary = f"taskset -c 0 nice -n 19 {binary}"
    parents = [
        ("a subshell", f"( {binary}; echo parent-done )"),
        ("a parent of our own",
         f"{sys.executable} -c 'import subprocess, sys; sys.exit(subprocess.call(sys.argv[1:]))' "
         f"{binary}"),
    ]
    if shutil.which("make"):
        makefile = os.path.join(scratch, "Makefile")
        with open(makefile, "w") as out:
            out.write(f"run:\n\t@{binary}\n")
        parents.append(("make", f"make -s -f {makefile}"))
    return parents


class SuspendedUnderAParent(unittest.TestCase):
    ROUNDS = 20

    def stopped_count(self, t):
        """How often the shell has said "Stopped" on the screen that shows (with its history)."""
        history = t.tmux("capture-pane", "-p", "-S", "-", "-t", "e2e")
        return history.count("Stopped")

    def test_ctrl_z_and_fg_twenty_times_in_a_row(self):
        scratch = tempfile.mkdtemp(prefix="maskfield-e2e-")
        self.addCleanup(shutil.rmtree, scratch)
        for what, command in make_parent(scratch, harness.BINARY):
            with self.subTest(what), Terminal() as t:
                if shutil.which("taskset"):
                    t.run("taskset -cp 0 $$ >/dev/null")
                before = t.stty()
                t.run(command)
                pid = t.wait_for_program()
                shown = t.wait_for_text("Version 2.00", row=2)
                for round_number in range(1, self.ROUNDS + 1):
                    stopped = self.stopped_count(t)
                    t.send("C-z")
                    t.wait_until(lambda: t.process_state(pid) == "T",
                                 f"the program to stop (round {round_number})", timeout=5)
                    # When the shell took the terminal back before the program could give it
                    # back, the shell has written on the program's screen, and that screen stays
                    # so that its prompt shows; else the shell's own screen is back.
                    t.wait_until(lambda: self.stopped_count(t) > stopped,
                                 f"the shell's prompt (round {round_number})", timeout=5)
                    t.wait_until(lambda: t.cursor()[1], "the cursor shown", timeout=5)
                    self.assertEqual(t.stty(), before, f"round {round_number}")
                    t.run("fg")
                    t.wait_until(lambda: t.process_state(pid) not in ("T", None),
                                 f"the program to run again (round {round_number})", timeout=5)
                    t.wait_for_rows(shown, timeout=5)
                t.send("Tab")
                t.wait_until(lambda: t.process_state(pid) in (None, "Z"), "the program to end")
                t.wait_for_shell()
                self.assertEqual(t.stty(), before)


class ContinuedInTheBackground(unittest.TestCase):
    def test_it_waits_for_the_foreground_before_it_draws(self):
        with Terminal() as t:
            before = t.stty()
            pid = t.start_program()
            shown = t.wait_for_text("Version 2.00", row=2)
            t.send("C-z")
            t.wait_until(lambda: t.process_state(pid) == "T", "the program to stop")
            t.run("bg")
            # Continued, it finds the terminal the shell's, and stops again until fg.
            t.wait_for_text(" &")
            time.sleep(0.5)
            t.wait_until(lambda: t.process_state(pid) == "T", "the program to wait, stopped")
            self.assertFalse(t.alternate_screen())
            self.assertFalse(any("Version 2.00" in row for row in t.screen()),
                             "drawn from the background")
            self.assertEqual(t.stty(), before)
            t.run("fg")
            t.wait_for_rows(shown)
            t.send("Tab")
            self.assertEqual(t.wait_for_exit_status(), 0)
            self.assertEqual(t.stty(), before)


class OutputBlocked(unittest.TestCase):
    def test_a_signal_ends_the_program_within_a_second_while_nobody_reads_its_terminal(self):
        env = {"TERM": "xterm-256color", "LC_ALL": "C.UTF-8",
               "PATH": os.environ.get("PATH", "/usr/bin:/bin")}
        for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            with self.subTest(signal.Signals(number).name), \
                    PtyProgram(["env", "--default-signal", harness.BINARY], env=env) as program:
                self.check_ends_while_blocked(program, number)

    def check_ends_while_blocked(self, program, number):
        program.read_until(lambda out: b"Version 2.00" in out, "the first screen")
        # From now on nobody reads: every resize asks for a whole screen again, until the
        # terminal's buffers are full and the program's output waits.
        for i in range(120):
            width, height = (100, 30) if i % 2 == 0 else (80, 25)
            fcntl.ioctl(program.fd, termios.TIOCSWINSZ,
                        struct.pack("HHHH", height, width, 0, 0))
            time.sleep(0.01)
        unread = struct.unpack("i", fcntl.ioctl(program.fd, termios.FIONREAD, b"\0" * 4))[0]
        self.assertGreater(unread, 2000, "the terminal's buffer should be full by now")
        sent = time.monotonic()
        os.kill(program.pid, number)
        deadline = sent + 1.0
        status = None
        while status is None and time.monotonic() < deadline:
            done, wait_status = os.waitpid(program.pid, os.WNOHANG)
            if done:
                status = wait_status
            else:
                time.sleep(0.01)
        self.assertIsNotNone(status, "still running a second after the signal")
        program.status = status
        self.assertTrue(os.WIFSIGNALED(status) and os.WTERMSIG(status) == number,
                        f"ended with wait status {status}")
        modes_after = termios.tcgetattr(program.fd)
        self.assertTrue(modes_after[3] & termios.ICANON, "the terminal's modes came back")
        self.assertTrue(modes_after[3] & termios.ECHO, "the terminal's modes came back")
        # Someone reads the terminal at last: it has left the alternate screen, and the last
        # attributes it was given are the plain ones.
        program.wait()
        output = bytes(program.output)
        self.assertGreater(output.rfind(b"\x1b[?1049l"), output.rfind(b"\x1b[?1049h"),
                           f"the shell's screen; the output ends {output[-200:]!r}")
        attributes = re.findall(rb"\x1b\[[0-9;]*m", output)
        self.assertIn(attributes[-1], (b"\x1b[m", b"\x1b[0m"), "the attributes reset")
        self.assertGreater(output.rfind(b"\x1b[?25h"), output.rfind(b"\x1b[?25l"),
                           "the cursor shown")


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


def busy_program():
    """The test program whose work never ends once it has a key, in the build directory."""
    return os.path.join(os.path.dirname(os.path.dirname(harness.BINARY)), "tests", "busy_program")


class BusyInItsOwnWork(unittest.TestCase):
    """A program that its own work keeps from its keys for good (a check that loops for ever)
    is ended all the same: a signal that ends it does so within half a second, and so does a
    deadline of its own, the terminal given back from the signal handler."""

    ENV = {"TERM": "xterm-256color", "LC_ALL": "C.UTF-8",
           "PATH": os.environ.get("PATH", "/usr/bin:/bin")}

    def busy(self, *args):
        program = PtyProgram(["env", "--default-signal", busy_program(), *args], env=self.ENV)
        program.read_until(lambda out: b"ready" in out, "the first screen")
        program.send(b"x")
        program.read_until(lambda out: b"busy for ever" in out, "the program busy")
        return program

    def ended_within(self, program, seconds):
        """The wait status once the program has ended, failing when it takes longer."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            done, status = os.waitpid(program.pid, os.WNOHANG)
            if done:
                program.status = status
                program.wait()  # the bytes it sent last
                return status
            time.sleep(0.005)
        self.fail(f"still running {seconds} s later")

    def assertGivenBack(self, program, whole_screen):
        local_modes = termios.tcgetattr(program.fd)[3]
        self.assertEqual(local_modes & (termios.ICANON | termios.ECHO),
                         termios.ICANON | termios.ECHO, "the terminal's modes")
        output = bytes(program.output)
        if whole_screen:
            self.assertGreater(output.rfind(b"\x1b[?1049l"), output.rfind(b"\x1b[?1049h"),
                               "the shell's screen")
        self.assertGreater(output.rfind(b"\x1b[?25h"), output.rfind(b"\x1b[?25l"),
                           "the cursor shown")

    def test_a_signal_ends_it_within_half_a_second(self):
        for where in ([], ["--inline"]):
            for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
                with self.subTest(f"{signal.Signals(number).name} {' '.join(where)}"), \
                        self.busy(*where) as program:
                    time.sleep(0.1)  # well inside its loop
                    os.kill(program.pid, number)
                    status = self.ended_within(program, 0.5)
                    self.assertTrue(os.WIFSIGNALED(status) and os.WTERMSIG(status) == number,
                                    f"wait status {status}")
                    self.assertGivenBack(program, whole_screen=not where)

    def test_its_deadline_ends_it_with_status_124_and_its_message(self):
        with self.busy("--deadline", "300") as program:
            status = self.ended_within(program, 0.3 + 0.5)
            self.assertTrue(os.WIFEXITED(status) and os.WEXITSTATUS(status) == 124,
                            f"wait status {status}")
            self.assertGivenBack(program, whole_screen=True)
            self.assertIn(b"busy_program: no answer in time", bytes(program.output))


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
