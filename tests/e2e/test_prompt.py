"""maskfield-prompt in a shell in a real terminal: its fields drawn inline below the shell's
earlier output, typed into and submitted, the result captured through $(...) or eval, and the
exit status of each way it can end. The pane's rows are read back after each step.

Run by run.py, which starts PROGRAM from the build directory.
"""

import json
import re
import shlex
import time
import unittest

import harness
from harness import Terminal

# The program this module drives, in the build directory (run.py starts it from there).
PROGRAM = "prompt/maskfield-prompt"

RESULT = re.compile(r"^RC=(\d+) \[(.*)\]\s*$")


def cleared(rows):
    """The shell's prompt alone on the first row."""
    return rows[0].rstrip() == "$" and not any(r.strip() for r in rows[1:])


def shell(**kwargs):
    """A terminal whose shell has the prompt's path in $P, with a clear screen: the command
    lines stay short, one row each."""
    t = Terminal(**kwargs)
    # The shell names the pane once it has cleared the screen: a clear screen seen before that
    # may be the one before the command was even echoed, and a command typed then would be
    # echoed ahead of the shell's next prompt.
    t.run(f"P={shlex.quote(harness.BINARY)}; clear; printf '\\033]2;cleared\\033\\\\'")
    t.wait_until(lambda: t.pane("#{pane_title}") == "cleared" and cleared(t.screen()),
                 "a clear screen")
    return t


def prompt(*args):
    """The command line that runs the prompt with `args`."""
    return " ".join(['"$P"', *(shlex.quote(a) for a in args)])


def captured(*args):
    """A command line that captures the prompt's output with $(...), then shows its exit status
    and the output in brackets, one line."""
    return f'out=$({prompt(*args)}); echo "RC=$? [$out]"'


def captured_lines(*args):
    """captured(...) for an output of several lines, which are joined with blanks."""
    return f'out=$({prompt(*args)}); echo "RC=$? [$(printf %s "$out" | tr "\\n" " ")]"'


def wait_for_row(t, start):
    """Waits for a row that begins with `start`, such as a prompt's label (a command line that
    holds the label begins with the shell's prompt); returns the rows."""
    return t.wait_for(lambda rows: any(r.startswith(start) for r in rows), f"a row {start!r}...")


def gone(t, start):
    """Waits until no row begins with `start`."""
    t.wait_until(lambda: not any(r.startswith(start) for r in t.screen()), f"{start!r} gone")


def wait_for_shell_prompt(t):
    """Waits until the shell shows its prompt below everything else: a command typed sooner
    would be echoed by the terminal before the prompt, out of place."""
    t.wait_for(lambda rows: [r.rstrip() for r in rows if r.strip()][-1:] == ["$"],
               "the shell's prompt on the last row")


def logical_lines(t):
    """The pane's lines with wrapped rows joined, blank ones left out."""
    text = t.tmux("capture-pane", "-p", "-J", "-t", "e2e")
    return [line.rstrip() for line in text.split("\n") if line.strip()]


def wait_for_result(t):
    """(exit status, output) from the RC=<n> [<output>] line."""
    rows = t.wait_for(lambda rows: any(RESULT.match(r) for r in rows), "RC=<n> [<output>]")
    match = next(RESULT.match(r) for r in rows if RESULT.match(r))
    return int(match.group(1)), match.group(2)


def wait_for_status(t):
    """The exit status from an RC=<n> line."""
    pattern = re.compile(r"^RC=(\d+)\s*$")
    rows = t.wait_for(lambda rows: any(pattern.match(r) for r in rows), "RC=<n>")
    return int(next(pattern.match(r).group(1) for r in rows if pattern.match(r)))


def check_typed_and_submitted(test, cases):
    """Each case: what, the prompt's arguments, keys typed before Enter, the label to wait for,
    and what it must print; each in a shell of its own, exit status 0."""
    for what, args, keys, label, output in cases:
        with test.subTest(what), shell() as t:
            t.run(captured(*args))
            wait_for_row(t, label)
            if keys:
                t.type(keys)
            t.send("Enter")
            test.assertEqual(wait_for_result(t), (0, output))


class OneField(unittest.TestCase):
    def test_each_kind_typed_and_submitted(self):
        cases = [
            # what, arguments, keys typed before Enter, the label to wait for, the output
            ("a phone number", ["--label", "Phone:", "--mask", "(999) 999-9999"],
             "4155550123", "Phone:", "4155550123"),
            ("an amount", ["--number", "--label", "Amount:", "--mask", "99999.99"],
             "4995", "Amount:", "49.95"),
            ("upper case", ["--upper", "--label", "Code:", "--mask", "@@@-999"],
             "abc123", "Code:", "ABC123"),
            ("a preset kept", ["--label", "Name:", "--mask", "##########", "--value", "Jos\u00e9"],
             "", "Name:", "Jos\u00e9"),
        ]
        check_typed_and_submitted(self, cases)

    def test_esc_cancels_with_status_1_and_no_output(self):
        with shell() as t:
            t.run(captured("--label", "Phone:", "--mask", "(999) 999-9999"))
            wait_for_row(t, "Phone:")
            t.type("415")
            t.send("Escape")
            self.assertEqual(wait_for_result(t), (1, ""))

    def test_ctrl_c_ends_with_status_130(self):
        with shell() as t:
            t.run(prompt("--label", "Phone:", "--mask", "(999) 999-9999"))
            wait_for_row(t, "Phone:")
            t.send("C-c")
            gone(t, "Phone:")
            wait_for_shell_prompt(t)
            t.run("echo RC=$?")
            self.assertEqual(wait_for_status(t), 130)
            t.wait_for_shell()


class AnyScriptAnySize(unittest.TestCase):
    def test_text_in_any_script_comes_out_exact(self):
        cases = [
            # what, arguments, keys typed before Enter, the label to wait for, the output
            ("a CJK label and a Cyrillic preset", ["--label", "名前:", "--mask", "##########",
                                                   "--value", "Иван"], "", "名前:", "Иван"),
            ("CJK typed", ["--label", "名前:", "--mask", "######"], "李小龍", "名前:", "李小龍"),
            ("Greek typed", ["--label", "Όνομα:", "--mask", "@@@@@@@@"], "Ιωάννης", "Όνομα:",
             "Ιωάννης"),
            ("an emoji typed", ["--label", "Mood:", "--mask", "#####"], "😀 ok", "Mood:",
             "😀 ok"),
            ("a number after a euro sign", ["--number", "--label", "Sum:", "--mask",
                                            "€ 99999.99"], "1234", "Sum:", "12.34"),
        ]
        check_typed_and_submitted(self, cases)

    def test_a_number_grouped_with_a_narrow_no_break_space(self):
        with shell() as t:
            t.run(captured("--number", "--label", "Sum:", "--mask", "99999.99", "--decimal-point",
                           ",", "--group-separator", "\u202f"))
            wait_for_row(t, "Sum:")
            t.type("123450")
            t.wait_for(lambda rows: any("1\u202f234,50" in r for r in rows), "1\u202f234,50")
            t.send("Enter")
            self.assertEqual(wait_for_result(t), (0, "1234.50"))

    def test_a_field_wider_than_80_columns_on_a_wide_terminal(self):
        with shell(width=132, height=43) as t:
            t.run(captured("--label", "Note:", "--mask", "#" * 110))
            wait_for_row(t, "Note:")
            typed = "a" * 100 + "0123456789"
            t.type(typed)
            t.send("Enter")
            self.assertEqual(wait_for_result(t), (0, typed))

    def test_a_form_on_rows_below_25(self):
        fields = []
        for i in range(1, 31):
            fields += ["--field", f"f{i}|F{i}:|###"]
        with shell(width=132, height=43) as t:
            t.run(f'out=$({prompt(*fields)}); echo "RC=$? [$(printf %s "$out" | tail -n 1)]"')
            wait_for_row(t, "F30:")
            for _ in range(29):
                t.send("Enter")
            t.type("李x")
            t.wait_for(lambda rows: any(r.startswith("F30: 李x") for r in rows), "F30 typed")
            t.send("Enter")
            self.assertEqual(wait_for_result(t), (0, "f30=李x"))


class Inline(unittest.TestCase):
    def test_earlier_lines_stay_and_the_prompt_rows_go(self):
        with shell() as t:
            t.run("echo first-line; echo second-line")
            wait_for_row(t, "second-line")
            wait_for_shell_prompt(t)
            t.run(captured("--label", "Phone:", "--mask", "(999) 999-9999"))
            rows = wait_for_row(t, "Phone:")
            command_row = next(i for i, r in enumerate(rows) if "out=$(" in r)
            prompt_row = next(i for i, r in enumerate(rows) if r.startswith("Phone:"))
            self.assertEqual(prompt_row, command_row + 1, harness.numbered(rows))
            self.assertTrue(any(r.startswith("first-line") for r in rows[:command_row]))
            self.assertTrue(any(r.startswith("second-line") for r in rows[:command_row]))
            t.type("4155550123")
            t.send("Enter")
            self.assertEqual(wait_for_result(t), (0, "4155550123"))
            wait_for_shell_prompt(t)  # which may come a little after the result
            rows = t.screen()
            self.assertFalse(any(r.startswith("Phone:") for r in rows), harness.numbered(rows))
            # The shell's next output takes the row where the prompt was.
            self.assertTrue(RESULT.match(rows[prompt_row]), harness.numbered(rows))
            self.assertTrue(rows[prompt_row + 1].startswith("$"), harness.numbered(rows))

    def test_at_the_bottom_the_terminal_makes_room(self):
        with shell() as t:
            t.run("for i in $(seq 1 30); do echo line-$i; done")
            wait_for_row(t, "line-30")
            wait_for_shell_prompt(t)
            t.run(captured("--field", "a|One|9999", "--field", "b|Two|9999"))
            rows = t.wait_for(lambda rows: rows[-1].startswith("Two"), "both rows at the foot")
            self.assertTrue(rows[-2].startswith("One"), harness.numbered(rows))
            self.assertIn("line-30", rows[-4])
            t.type("12")
            t.send("Enter")
            t.type("34")
            t.send("Enter")
            rows = wait_for_row(t, "b=34]")  # $out holds two lines
            status_row = next(i for i, r in enumerate(rows) if r.startswith("RC="))
            self.assertEqual(rows[status_row].rstrip(), "RC=0 [a=12", harness.numbered(rows))
            self.assertEqual(rows[status_row + 1].rstrip(), "b=34]")
            self.assertFalse(any(r.startswith(("One", "Two")) for r in rows),
                             harness.numbered(rows))

    def test_ctrl_z_and_fg_draw_the_prompt_again(self):
        with shell() as t:
            t.run(prompt("--label", "Phone:", "--mask", "(999) 999-9999"))
            wait_for_row(t, "Phone:")
            t.type("415")
            wait_for_row(t, "Phone: (415)")
            t.send("C-z")
            wait_for_row(t, "[1]+")  # the shell's "Stopped" line
            t.run("fg")
            wait_for_row(t, "Phone: (415)")
            t.type("5550123")
            t.send("Enter")
            wait_for_row(t, "4155550123")
            wait_for_shell_prompt(t)
            t.run("echo RC=$?")
            self.assertEqual(wait_for_status(t), 0)

    def test_a_prompt_larger_than_the_terminal_is_refused(self):
        cases = [
            # the pane, the arguments, the one line on standard error
            ((40, 25), ["--label", "Name:", "--mask", "#" * 40],
             "the prompt is 46 columns wide; the terminal has 40"),
            ((80, 4), [arg for i in range(4) for arg in ("--field", f"f{i}|F|99")] +
             ["--validate", "f0=required"], "the prompt takes 5 rows; the terminal has 4"),
        ]
        for (width, height), args, said in cases:
            with self.subTest(said), shell(width=width, height=height) as t:
                t.run(prompt(*args) + " 2>&1; echo RC=$?")
                self.assertEqual(wait_for_status(t), 3)
                lines = [line for line in logical_lines(t) if line.startswith("maskfield-prompt:")]
                self.assertEqual(lines, ["maskfield-prompt: " + said])


class Form(unittest.TestCase):
    FIELDS = ["--field", "name|Name|@@@@@@@@@@@@", "--field", "date|Date|19/39/99",
              "--number-field", "qty|Quantity|9999", "--validate", "name=required",
              "--validate", "date=date-mdy", "--validate", "qty=range:1..500"]

    def test_read_with_eval_after_a_failing_date_is_corrected(self):
        with shell() as t:
            t.run(f'eval "$({prompt("--shell", *self.FIELDS)})"; '
                  'echo "RC=$? [$name|$date|$qty]"')
            rows = wait_for_row(t, "Quantity")
            labels = [i for i, r in enumerate(rows) if r.startswith(("Name", "Date", "Quantity"))]
            self.assertEqual(labels, [labels[0], labels[0] + 1, labels[0] + 2])
            t.type("O Brien")
            t.send("Enter")
            t.type("023026")  # 30 February
            t.send("Enter")
            message = t.wait_for(lambda rows: any("Date" in r for r in rows[labels[2] + 1:]),
                                 "the date's message below the fields")
            self.assertTrue(any("Date" in r for r in message[labels[2] + 1:]))
            t.send("C-e")
            t.type("022826")
            t.send("Enter")
            t.type("12")
            t.send("Enter")
            self.assertEqual(wait_for_result(t), (0, "O Brien|022826|12"))

    def test_json_is_one_object(self):
        with shell() as t:
            t.run(f'out=$({prompt("--json", *self.FIELDS)}); echo "RC=$? [$out]"')
            wait_for_row(t, "Quantity")
            t.type('Ada "Q"')  # a letter field: the quotes are refused
            t.send("Enter")
            t.type("010226")
            t.send("Tab")
            t.type("500")
            t.send("PPage")  # back to the first field: PgUp never validates
            t.send("NPage")  # PgDn submits from anywhere
            status, output = wait_for_result(t)
            self.assertEqual(status, 0)
            self.assertEqual(json.loads(output), {"name": "Ada Q", "date": "010226", "qty": 500})

    def test_plain_lines(self):
        with shell() as t:
            t.run(f'{prompt("--field", "a|A|99", "--number-field", "b|B|9.9")} > out.txt; '
                  'echo RC=$?; tr "\\n" " " < out.txt; echo; rm -f out.txt')
            wait_for_row(t, "B ")
            t.type("7")
            t.send("Enter")
            t.type("25")
            t.send("Enter")
            self.assertEqual(wait_for_status(t), 0)
            t.wait_for(lambda rows: any(r.startswith("a=7 b=2.5") for r in rows), "a=7 b=2.5")


class InlineThroughResizes(unittest.TestCase):
    FIELDS = ["--number-field", "qty|Quantity|9999", "--number-field", "amt|Amount|99999.99",
              "--validate", "qty=range:1..500"]

    def history(self, t):
        """The pane's lines with its history, wrapped rows joined, blank ones left out."""
        text = t.tmux("capture-pane", "-p", "-J", "-S", "-", "-t", "e2e")
        return [line.rstrip() for line in text.split("\n") if line.strip()]

    def test_the_shells_lines_stay_and_no_row_is_left_behind(self):
        self.check_sizes([
            ("shorter than the prompt's rows", [(80, 4)]),
            ("one cell", [(1, 1)]),
            ("fifty sizes", [(40, 10), (1, 1), (79, 25), (120, 40), (80, 24), (80, 4),
                             (30, 2), (80, 25), (60, 3), (100, 25)] * 5),
        ])

    # Narrower than the prompt's rows: tmux rewraps them, and joins them again as it widens.
    def test_narrower_than_the_rows_as_drawn(self):
        self.check_sizes([("narrow", [(12, 25)])])

    # Left narrower than its rows were drawn: the prompt is drawn again at the new width, its
    # field scrolled to the cursor, and what is typed shows there.
    def test_typing_after_the_terminal_narrows_below_the_rows(self):
        with shell(width=100) as t:
            t.run("echo PRE")
            t.run(f'out=$({prompt("--field", "a|A|" + "#" * 60, "--field", "b|B|999")}); '
                  'echo "RC=$? [$out]" | tr "\\n" " "; echo')
            wait_for_row(t, "B ")
            t.type("abcdefghij" * 4)
            t.wait_for(lambda rows: any("abcdefghij" * 4 in r for r in rows), "the typed text")
            t.resize(50, 25)
            time.sleep(0.3)  # longer than tmux takes to tell the program its new size
            t.type("XYZ")
            t.wait_for(lambda rows: any(r.startswith("A ") and "hijXYZ" in r for r in rows),
                       "the characters typed at 50 columns on the field's row")
            lines = self.history(t)
            self.assertEqual(lines[:2], ["$ echo PRE", "PRE"], "\n".join(lines))
            t.send("Enter")
            t.type("7")
            t.send("Enter")
            # The result's line is wrapped at this width.
            t.wait_until(lambda: any(RESULT.match(line) for line in logical_lines(t)),
                         "RC=<n> [<output>]")
            self.assertIn("RC=0 [a=" + "abcdefghij" * 4 + "XYZ b=7]", logical_lines(t))

    # Narrowed below a row with a long label: the label is cut first, to "Del…" at the least,
    # and only then the field, which keeps what is typed in sight.
    def test_the_label_is_cut_before_the_field(self):
        with shell(width=80) as t:
            t.run(f'out=$({prompt("--field", "a|Delivery address|" + "#" * 30, "--field", "b|B|9")}); '
                  'echo "RC=$? [$out]" | tr "\\n" " "; echo')
            wait_for_row(t, "Delivery address ")
            t.type("abc")
            t.resize(40, 25)
            t.wait_for(lambda rows: any(r.startswith("Delivery… abc") for r in rows),
                       "the label cut at 40 columns, the field whole")
            t.resize(20, 25)
            t.wait_for(lambda rows: any(r.startswith("Del… abc") and r.rstrip().endswith(">")
                                        for r in rows), "the label at its shortest at 20 columns")
            time.sleep(0.3)  # longer than tmux takes to tell the program its new size
            t.type("defghijklmnopq")  # past the 15 columns the field has: its end shows
            t.wait_for(lambda rows: any(r.startswith("Del… <q ") for r in rows),
                       "the characters typed at 20 columns on the field's row")
            t.send("Enter")
            t.type("7")
            t.send("Enter")
            t.wait_until(lambda: any(RESULT.match(line) for line in logical_lines(t)),
                         "RC=<n> [<output>]")
            self.assertIn("RC=0 [a=abcdefghijklmnopq b=7]", logical_lines(t))

    # Submitted while narrower than its rows as drawn, which the terminal has rewrapped onto more
    # lines: all of them are cleared, whichever row the cursor was on as it narrowed.
    def test_submitted_while_narrower_than_its_rows(self):
        for what, typed_before in [("the cursor on the first row", False),
                                   ("the cursor on the second row", True)]:
            self.check_sizes([(what, [(12, 25)])], submit_at=(12, 25),
                             first_typed_before=typed_before)

    def check_sizes(self, cases, submit_at=(80, 25), first_typed_before=False):
        for what, sizes in cases:
            with self.subTest(what), shell() as t:
                t.run("for i in $(seq 1 8); do echo PRE-$i; done")
                wait_for_row(t, "PRE-8")
                wait_for_shell_prompt(t)
                t.run(f'out=$({prompt(*self.FIELDS)}); echo "RC=$? [$out]" | tr "\\n" " "; '
                      "echo")
                wait_for_row(t, "Amount")
                before = self.history(t)[:-2]  # the shell's lines, then the prompt's two
                if first_typed_before:
                    t.type("12")
                    t.send("Enter")
                    t.wait_for(lambda rows: any(r.startswith("Quantity") and "12" in r
                                                for r in rows), "12 in the first field")
                # Each size is held long enough for the prompt to serve it, as a user's would:
                # longer than tmux takes to tell the program its new size (up to a quarter of a
                # second after it has reflowed the pane), which nothing inside can hurry.
                for width, height in sizes:
                    t.resize(width, height)
                    time.sleep(0.3)
                t.resize(*submit_at)
                if submit_at == (80, 25):
                    wait_for_row(t, "Amount")
                if not first_typed_before:
                    t.type("12")
                    t.send("Enter")
                t.type("345")
                t.send("Enter")
                # Read from the lines joined again: on a narrow terminal the result wraps.
                t.wait_until(lambda: any(RESULT.match(line) for line in self.history(t)),
                             "RC=<n> [<output>]")
                lines = self.history(t)
                self.assertIn("RC=0 [qty=12 amt=3.45]", lines, "\n".join(lines))
                self.assertEqual(lines[:len(before)], before, "\n".join(lines))
                self.assertFalse(any(line.startswith(("Quantity", "Amount")) for line in lines),
                                 "\n".join(lines))


class ResultNowhere(unittest.TestCase):
    def test_closed_or_failing_standard_output_is_an_error(self):
        cases = [
            # what, the redirection, keys typed, what standard error says
            ("closed", ">&-", None, "cannot write the result: standard output is closed"),
            ("full", ">/dev/full", "12", "cannot write the result: No space left on device"),
        ]
        for what, redirection, keys, said in cases:
            with self.subTest(what), shell() as t:
                t.run(f"{prompt('--label', 'Code:', '--mask', '99')} {redirection} 2>err.txt; "
                      "echo RC=$?; wc -l < err.txt; cat err.txt; rm -f err.txt")
                if keys:
                    wait_for_row(t, "Code:")
                    t.type(keys)
                    t.send("Enter")
                self.assertEqual(wait_for_status(t), 3)
                wait_for_row(t, "maskfield-prompt:")
                lines = logical_lines(t)
                status_line = lines.index("RC=3")
                self.assertEqual(lines[status_line + 1:status_line + 3],
                                 ["1", "maskfield-prompt: " + said])


class Refusals(unittest.TestCase):
    def test_bad_argument_exit_2_with_one_line_naming_it(self):
        with shell() as t:
            t.run(f'out=$({prompt("--mask", "99", "--bogus")} 2>err.txt); echo "RC=$? [$out]"; '
                  "wc -l < err.txt; cat err.txt; rm -f err.txt")
            self.assertEqual(wait_for_result(t), (2, ""))
            # The shell's next prompt, after the last line asserted on, may come a little later.
            wait_for_shell_prompt(t)
            lines = logical_lines(t)
            status_line = next(i for i, line in enumerate(lines) if RESULT.match(line))
            self.assertEqual(lines[status_line + 1:], [
                "1", "maskfield-prompt: unknown argument '--bogus' (see maskfield-prompt --help)",
                "$"])

    def test_no_usable_terminal_exit_3_with_one_line(self):
        cases = [
            # setsid: a new session without a controlling terminal, so /dev/tty cannot open.
            ("no /dev/tty", "setsid -w " + prompt("--mask", "99") + " </dev/null", "/dev/tty"),
            ("TERM=dumb", "TERM=dumb " + prompt("--mask", "99"), "dumb"),
            ("TERM unset", "env -u TERM " + prompt("--mask", "99"), "TERM"),
        ]
        for what, command, reason in cases:
            with self.subTest(what), shell() as t:
                t.run(f"{command} >out.txt 2>err.txt; echo RC=$?; wc -c < out.txt; "
                      "wc -l < err.txt; cat err.txt; rm -f out.txt err.txt")
                self.assertEqual(wait_for_status(t), 3)
                wait_for_row(t, "maskfield-prompt:")
                lines = logical_lines(t)
                status_line = lines.index("RC=3")
                # Nothing on standard output, one line on standard error.
                self.assertEqual(lines[status_line + 1: status_line + 3], ["0", "1"])
                self.assertIn(reason, lines[status_line + 3])


if __name__ == "__main__":
    unittest.main()
