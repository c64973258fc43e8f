"""The program's life: it starts, draws its screen, takes keys and ends, giving the terminal
back; what it sends its terminal on the way (printable glyphs and escape sequences only, just
the changes for a key, the cursor's shapes, and the terminal's own cursor back at the end); and
--help and --version answered to a pipe, without a terminal at all."""

import os
import subprocess
import unittest

import harness
from harness import Terminal
from pty_program import PtyProgram, run_once
from terminal_checks import FIELD_ROW, fixture, shown_date, today

# The program this module drives, in the build directory (run.py starts it from there).
PROGRAM = "demo/maskfield"

HELP_LINE = "ESC restores CTRL-E Clears, all other edit keys function normal"

TAB, INS = b"\t", b"\x1b[2~"
# The terminal's own shape is DECSCUSR 0, whatever the user has set it to.
UNDERLINE, BLOCK, DEFAULT_SHAPE = b"\x1b[3 q", b"\x1b[1 q", b"\x1b[0 q"
# Controls a terminal program may send: BS, HT, LF, CR, SO, SI (the line set), ESC.
ALLOWED_CONTROLS = set(b"\x08\x09\x0a\x0d\x0e\x0f\x1b")


def environment(locale):
    return {"TERM": "xterm-256color", "LC_ALL": locale,
            "PATH": os.environ.get("PATH", "/usr/bin:/bin")}


def on_pty(locale):
    return PtyProgram([harness.BINARY], env=environment(locale))


def started(program):
    program.read_until(lambda out: b"Version 2.00" in out, "the title frame")
    program.settle()
    return len(program.output)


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
            date_before = today()
            t.start_program()
            t.wait_for_rows(fixture("preset_01", shown_date(t, date_before)))
            coloured = t.screen_with_colours()
            # Bright white on blue for the screen, blue on light grey for the field (ANSI
            # numbers: PC blue is ANSI 4).
            self.assertIn("\x1b[97m\x1b[44m", coloured[0])
            self.assertIn("\x1b[34m\x1b[47m", coloured[FIELD_ROW - 1])
            t.send("Tab")
            self.assertEqual(t.wait_for_exit_status(), 0)


class Output(unittest.TestCase):
    def check_controls(self, text):
        for control in sorted({c for c in text if c < 0x20 or c == 0x7f}):
            self.assertIn(control, ALLOWED_CONTROLS, f"control byte {control:#04x} was sent")

    def test_without_unicode_only_ascii_is_sent(self):
        with on_pty("C") as program:
            started(program)
            program.send(TAB)
            self.assertEqual(os.waitstatus_to_exitcode(program.wait()), 0)
            output = bytes(program.output)
            self.assertEqual([b for b in output if b >= 0x80], [])
            self.check_controls(output)

    def test_in_unicode_no_c1_control_is_sent(self):
        with on_pty("C.UTF-8") as program:
            started(program)
            program.send(TAB)
            program.wait()
            text = bytes(program.output).decode("utf-8")
            self.assertEqual([c for c in text if 0x80 <= ord(c) <= 0x9f], [])
            self.check_controls(text.encode("ascii", "replace"))
            self.assertIn("╔═", text)

    def test_a_key_sends_only_what_changed_and_the_shapes_follow_the_mode(self):
        with on_pty("C.UTF-8") as program:
            first_frame = started(program)
            self.assertIn(UNDERLINE, program.output, "overtype shows a line")
            program.send(b"1")
            program.settle()
            one_key = len(program.output) - first_frame
            self.assertLess(one_key, first_frame // 10,
                            f"one key sent {one_key} bytes, the first frame {first_frame}")

            program.send(INS)
            program.read_until(lambda out: out.rfind(BLOCK) > out.rfind(UNDERLINE),
                               "the block cursor of insert mode")
            program.send(INS)
            program.read_until(lambda out: out.rfind(UNDERLINE) > out.rfind(BLOCK),
                               "the line cursor of overtype again")

            program.send(TAB)
            program.wait()
            output = bytes(program.output)
            last_shape = max(output.rfind(UNDERLINE), output.rfind(BLOCK))
            self.assertGreater(output.rfind(DEFAULT_SHAPE), last_shape,
                               "the terminal's own cursor shape comes back at the end")
            self.assertIn(b"\x1b[?1049l", output[-64:], "the shell's screen comes back")

    def test_a_typed_key_costs_at_most_twice_the_fewest_bytes_that_show_it(self):
        # The first field, "(999)-(99)-(9999) SS number": its first key clears it and leaves the
        # cursor on the second digit. Then each digit is its own byte, and the cursor either
        # advances by itself or passes over ")-(" (rewritten in 3 bytes, or moved in 4).
        with on_pty("C.UTF-8") as program:
            started(program)
            program.send(b"1")
            program.settle()
            for digit, fewest in ((b"2", 1), (b"3", 1 + 3), (b"4", 1)):
                before = len(program.output)
                program.send(digit)
                program.settle()
                sent = bytes(program.output[before:])
                self.assertLessEqual(len(sent), 2 * fewest, f"{digit!r} sent {sent!r}")
            program.send(TAB)
            self.assertEqual(os.waitstatus_to_exitcode(program.wait()), 0)


ENV = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LC_ALL": "C.UTF-8",
       "TERM": "xterm-256color"}


def project_version():
    """The version that project() gave the build, as its cache holds it."""
    with open(os.path.join(harness.BUILD, "CMakeCache.txt"), encoding="utf-8") as cache:
        for line in cache:
            if line.startswith("CMAKE_PROJECT_VERSION:"):
                return line.split("=", 1)[1].strip()
    raise AssertionError("the build's cache names no project version")


class WithoutATerminal(unittest.TestCase):
    def test_help_and_version_are_answered_to_a_pipe(self):
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LC_ALL": "C.UTF-8",
               "TERM": "xterm-256color"}
        code, output, _ = run_once([harness.BINARY, "--help"], env, stdin_tty=False,
                                   stdout_tty=False)
        self.assertEqual(code, 0)
        self.assertIn(b"usage: maskfield", output)
        code, output, _ = run_once([harness.BINARY, "--version"], env, stdin_tty=False,
                                   stdout_tty=False)
        self.assertEqual((code, output), (0, f"maskfield {project_version()}\n".encode()))

    def test_help_fits_80_columns_and_names_the_tab_that_ends_the_program(self):
        for option in ("--help", "-h"):
            code, output, _ = run_once([harness.BINARY, option], ENV, stdin_tty=False,
                                       stdout_tty=False)
            self.assertEqual(code, 0, option)
            lines = output.decode().splitlines()
            self.assertEqual([line for line in lines if len(line) > 80], [], option)
            text = " ".join(lines)
            self.assertIn("TAB in a field of a test screen", text)
            self.assertIn("ends the program", text)
            self.assertIn("TAB takes the format", text)

    def test_a_failed_write_of_help_or_version_is_an_error(self):
        for option in ("--help", "-h", "--version"):
            with self.subTest(option), open("/dev/full", "wb") as full:
                process = subprocess.run([harness.BINARY, option], env=ENV, stdout=full,
                                         stderr=subprocess.PIPE, stdin=subprocess.DEVNULL,
                                         timeout=10)
                self.assertNotEqual(process.returncode, 0)
                self.assertIn(b"No space left on device", process.stderr)


if __name__ == "__main__":
    unittest.main()
