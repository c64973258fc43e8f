"""maskfield-prompt's looks in the very bytes it sends: NO_COLOR sends no colour at all, a
placeholder keeps the field's marks, colours are taken by name.

Run by run.py, which starts PROGRAM from the build directory.
"""

import re
import unittest

import harness
from pty_program import PtyProgram

PROGRAM = "prompt/maskfield-prompt"

SGR = re.compile(rb"\x1b\[([0-9;:]*)m")
ENV = {"PATH": "/usr/bin:/bin", "TERM": "xterm-256color", "LC_ALL": "C.UTF-8"}


def colour_parameters(output):
    """Every SGR parameter that sets a colour: 30-49 (39 and 49 the terminal's own), 90-107,
    and the 38/48 forms."""
    found = []
    for match in SGR.finditer(output):
        for parameter in re.split(rb"[;:]", match.group(1)):
            if parameter and (30 <= int(parameter) <= 49 or 90 <= int(parameter) <= 107):
                found.append(int(parameter))
    return found


def marks_at(output, index):
    """The reverse, underline and dim attributes in force at `index` of `output`."""
    marks = set()
    for match in SGR.finditer(output[:index]):
        for parameter in (match.group(1) or b"0").split(b";"):
            number = int(parameter or b"0")
            if number == 0:
                marks.clear()
            elif number in (2, 4, 7):
                marks.add({2: "dim", 4: "underline", 7: "reverse"}[number])
            elif number in (22, 24, 27):
                marks.discard({22: "dim", 24: "underline", 27: "reverse"}[number])
    return marks


def shown(args, env, until):
    """The bytes the prompt sends until `until` has shown and the screen is still; then Esc."""
    with PtyProgram([harness.BINARY, *args], env=env) as program:
        program.read_until(lambda out: until in out, repr(until))
        program.settle()
        output = bytes(program.output)
        program.finish(b"\x1b")
    return output


class Looks(unittest.TestCase):
    ARGS = ["--label", "Name:", "--mask", "##########", "--placeholder", "your name"]

    def test_no_color_sends_no_colour_and_the_placeholder_keeps_the_marks(self):
        for env, colours in (({**ENV, "NO_COLOR": "1"}, False), (ENV, True)):
            with self.subTest(no_color="NO_COLOR" in env):
                output = shown(self.ARGS, env, b"your name")
                self.assertEqual(bool(colour_parameters(output)), colours, output)
                # The field being edited is drawn reversed, placeholder and all.
                marks = marks_at(output, output.index(b"your name"))
                self.assertIn("reverse", marks)
                # Without colours, dim sets the placeholder apart from a value.
                self.assertEqual("dim" in marks, not colours, output)

    def test_colours_by_name(self):
        # PC blue is 1 and white 7: the terminal's blue (34) on its white (47).
        output = shown(["--label", "Name:", "--mask", "####", "--colours", "field=blue/white"],
                       ENV, b"Name:")
        self.assertIn(34, colour_parameters(output))
        self.assertIn(47, colour_parameters(output))


if __name__ == "__main__":
    unittest.main()
