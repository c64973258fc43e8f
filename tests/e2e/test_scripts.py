"""maskfield-prompt as a script writer uses it: the README's own script copied from the README and
run in a shell, stopped by Esc and carried on by a submit; a time limit; NO_COLOR, with the bytes
the prompt sends read from the pane; a light-themed pane; numbers read by $(( )) and JSON read by
python3 -m json.tool.
"""

import os
import re
import shlex
import unittest

import harness
from test_prompt import logical_lines, prompt, shell, wait_for_row, wait_for_status

PROGRAM = "prompt/maskfield-prompt"

README = os.path.join(os.path.dirname(__file__), "..", "..", "README.md")


def readme_script():
    """The first sh block of the README's section for script writers, as the README has it."""
    with open(README, encoding="utf-8") as f:
        text = f.read()
    section = text[text.index("### For script writers"):]
    return re.search(r"```sh\n(.*?)```", section, re.S).group(1)


def with_script(t, script):
    """Writes `script` into script.sh of the terminal's own directory, beside bin/ with
    maskfield-prompt in it; returns the command line that runs it with bin/ on the PATH. The
    files are written from here, not typed into the shell, so that nothing but that command line
    goes through the terminal."""
    os.mkdir(os.path.join(t.directory, "bin"))
    os.symlink(harness.BINARY, os.path.join(t.directory, "bin", "maskfield-prompt"))
    with open(os.path.join(t.directory, "script.sh"), "w", encoding="utf-8") as f:
        f.write(script)
    return 'PATH="$PWD/bin:$PATH" sh script.sh'


# A colour in an SGR sequence: 30-38, 40-48, 90-107 (39 and 49 are the terminal's own colours).
def colours_sent(data):
    found = []
    for codes in re.findall(rb"\x1b\[([0-9;]*)m", data):
        for code in codes.split(b";"):
            n = int(code or b"0")
            if 30 <= n <= 38 or 40 <= n <= 48 or 90 <= n <= 107:
                found.append(n)
    return found


class ReadmeScript(unittest.TestCase):
    def test_esc_stops_the_script(self):
        with shell() as t:
            t.run(with_script(t, readme_script()) + "; echo RC=$?")
            wait_for_row(t, "Customer")
            t.type("Ada")
            t.send("Escape")
            self.assertEqual(wait_for_status(t), 1)
            # The script's echo, had it run with nothing read, would begin " ordered".
            self.assertFalse(any(line.startswith(" ordered") for line in logical_lines(t)))

    def test_a_submit_carries_on_with_numbers_the_shell_reads(self):
        with shell() as t:
            t.run(with_script(t, readme_script()) + "; echo RC=$?")
            wait_for_row(t, "Customer")
            t.type("Ada")
            t.send("Enter")
            t.type("012")  # no octal 10 in $(( )) afterwards
            t.send("Enter")
            t.type("1234")
            # Waited for, not read at once: the row is there before the keys have been taken.
            t.wait_for(lambda rows: any(r.startswith("Price") and "12,34" in r for r in rows),
                       "the digits typed right to left")
            t.type(",5")
            t.wait_for(lambda rows: any(r.startswith("Price") and "1.234,50" in r for r in rows),
                       "the price in groups with a decimal comma")
            t.send("Enter")
            self.assertEqual(wait_for_status(t), 0)
            self.assertIn("Ada ordered 12 at 1234.50, 24 for two", logical_lines(t))

    def test_eval_of_the_output_alone_fails_on_esc(self):
        with shell() as t:
            t.run(f'eval "$({prompt("--shell", "--field", "a|A|99")})"; echo RC=$?')
            wait_for_row(t, "A")
            t.send("Escape")
            self.assertEqual(wait_for_status(t), 1)


class TimeLimit(unittest.TestCase):
    def test_no_answer_in_time_is_124_with_one_line(self):
        with shell() as t:
            t.run(f"{prompt('--timeout', '0.5', '--label', 'Code:', '--mask', '99')} "
                  "2>err.txt; echo RC=$?; cat err.txt")
            self.assertEqual(wait_for_status(t), 124)
            wait_for_row(t, "maskfield-prompt:")
            self.assertIn("maskfield-prompt: no answer within 0.5 seconds", logical_lines(t))
            self.assertFalse(any(line.startswith("Code:") for line in t.screen()))

    def test_an_answer_in_time_is_taken(self):
        with shell() as t:
            t.run(f"out=$({prompt('--timeout', '30', '--label', 'Code:', '--mask', '99')}); "
                  "echo RC=$? [$out]")
            # Keys typed before the prompt has the terminal would be the shell's.
            wait_for_row(t, "Code:")
            t.type("42")
            t.send("Enter")
            t.wait_for(lambda rows: any(r.startswith("RC=0 [42]") for r in rows), "RC=0 [42]")


class Colours(unittest.TestCase):
    def capture(self, env_prefix):
        """What the prompt sends to the pane, and the pane's rows with their colours."""
        with shell() as t:
            sent = os.path.join(os.environ.get("TMPDIR", "/tmp"),
                                f"maskfield-e2e-sent-{os.getpid()}-{t.socket}")
            t.tmux("pipe-pane", "-t", "e2e", "-o", f"cat > {shlex.quote(sent)}")
            t.run(env_prefix + prompt("--field", "name|Name|@@@@@@", "--number-field",
                                      "qty|Quantity|9999", "--validate", "name=required"))
            wait_for_row(t, "Quantity")
            coloured = t.screen_with_colours()
            t.send("Enter")  # the check's message
            wait_for_row(t, "Name is required")
            t.send("Escape")
            t.wait_until(lambda: not any(r.startswith("Quantity") for r in t.screen()),
                         "the prompt gone")
            t.tmux("pipe-pane", "-t", "e2e")
            with open(sent, "rb") as f:
                data = f.read()
            os.unlink(sent)
            return data, coloured

    def test_no_color_sends_no_colour_only_attributes(self):
        data, _ = self.capture("NO_COLOR=1 ")
        self.assertIn(b"Quantity", data)
        self.assertEqual(colours_sent(data), [])
        self.assertIn(b"\x1b[7m", data)  # the field being edited, in reverse

    def test_by_default_the_prompt_takes_the_terminals_own_colours(self):
        data, coloured = self.capture("")
        self.assertEqual(colours_sent(data), [])
        label = next(r for r in coloured if "Quantity" in r and not r.startswith("$"))
        self.assertTrue(label.startswith("Quantity"), repr(label))  # no colour before it

    def test_colours_chosen_are_sent(self):
        data, _ = self.capture("MASKFIELD_PROMPT_COLOURS=field=15/1 ")
        self.assertTrue(colours_sent(data))

    def test_a_light_themed_pane_shows_the_prompt_in_its_own_colours(self):
        with shell() as t:
            t.tmux("set", "-g", "window-style", "fg=black,bg=white")
            t.run(prompt("--field", "name|Name|@@@@@@", "--field", "city|City|@@@@@@"))
            wait_for_row(t, "City")

            def name_row():
                rows = t.screen_with_colours()
                name = next((r for r in rows if "Name" in r and not r.startswith("$")), "")
                return (rows, name) if "\x1b[7m" in name else None

            # The field marked in reverse, once the pane has taken the whole first frame.
            rows, name = t.wait_until(name_row, "the field being edited in reverse")
            # The label in the pane's own colours, and no colour set anywhere.
            self.assertTrue(name.startswith("Name "), repr(name))
            self.assertNotRegex("".join(rows), r"\x1b\[(3|4|9|10)[0-7]m")
            t.send("Escape")


class Results(unittest.TestCase):
    def test_numbers_in_json_and_in_arithmetic(self):
        with shell() as t:
            t.run(prompt("--json", "--field", "name|Name|@@@@", "--number-field",
                         "qty|Qty|9999", "--number-field", "cost|Cost|999.99") +
                  " | python3 -m json.tool --compact; echo RC=$?")
            wait_for_row(t, "Cost")
            t.type("Bo")
            t.send("Enter")
            t.type("08")
            t.send("Enter")
            t.type("50")
            t.send("Enter")
            self.assertEqual(wait_for_status(t), 0)
            self.assertIn('{"name":"Bo","qty":8,"cost":0.5}', logical_lines(t))

    def test_a_number_the_shell_reads_without_octal(self):
        with shell() as t:
            t.run(f"n=$({prompt('--number', '--label', 'N:', '--mask', '9999')}) && "
                  "echo SUM=$((n + 1))")
            # Keys typed before the prompt has the terminal would be the shell's.
            wait_for_row(t, "N:")
            t.type("0")
            t.type("08")
            t.send("Enter")
            t.wait_for(lambda rows: any(r.startswith("SUM=9") for r in rows), "SUM=9")


if __name__ == "__main__":
    unittest.main()
