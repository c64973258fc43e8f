"""What the program sends its terminal: printable glyphs and escape sequences only, just the
changes for a key, the cursor's shapes, and the terminal's own cursor back at the end."""

import os
import unittest

import harness
from pty_program import PtyProgram

TAB, INS = b"\t", b"\x1b[2~"
UNDERLINE, BLOCK, DEFAULT_SHAPE = b"\x1b[3 q", b"\x1b[1 q", b"\x1b[2 q"
# Controls a terminal program may send: BS, HT, LF, CR, SO, SI (the line set), ESC.
ALLOWED_CONTROLS = set(b"\x08\x09\x0a\x0d\x0e\x0f\x1b")


def environment(locale):
    return {"TERM": "xterm-256color", "LC_ALL": locale,
            "PATH": os.environ.get("PATH", "/usr/bin:/bin")}


def started(program):
    program.read_until(lambda out: b"Version 2.00" in out, "the title frame")
    program.settle()
    return len(program.output)


class Output(unittest.TestCase):
    def check_controls(self, text):
        for control in sorted({c for c in text if c < 0x20 or c == 0x7f}):
            self.assertIn(control, ALLOWED_CONTROLS, f"control byte {control:#04x} was sent")

    def test_without_unicode_only_ascii_is_sent(self):
        with PtyProgram(harness.BINARY, env=environment("C")) as program:
            started(program)
            program.send(TAB)
            self.assertEqual(os.waitstatus_to_exitcode(program.wait()), 0)
            output = bytes(program.output)
            self.assertEqual([b for b in output if b >= 0x80], [])
            self.check_controls(output)

    def test_in_unicode_no_c1_control_is_sent(self):
        with PtyProgram(harness.BINARY, env=environment("C.UTF-8")) as program:
            started(program)
            program.send(TAB)
            program.wait()
            text = bytes(program.output).decode("utf-8")
            self.assertEqual([c for c in text if 0x80 <= ord(c) <= 0x9f], [])
            self.check_controls(text.encode("ascii", "replace"))
            self.assertIn("╔═", text)

    def test_a_key_sends_only_what_changed_and_the_shapes_follow_the_mode(self):
        with PtyProgram(harness.BINARY, env=environment("C.UTF-8")) as program:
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
        with PtyProgram(harness.BINARY, env=environment("C.UTF-8")) as program:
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


if __name__ == "__main__":
    unittest.main()
