"""maskfield-prompt --plain: answers piped in with no terminal at all, and a person at a real
terminal asked a line a field, with the very bytes the prompt sends checked for escapes.

Run by run.py, which starts PROGRAM from the build directory.
"""

import os
import re
import shlex
import subprocess
import tempfile
import unittest

import harness
from harness import Terminal

PROGRAM = "prompt/maskfield-prompt"

RESULT = re.compile(r"^RC=(\d+) \[(.*)\]\s*$")


def without_terminal(args, answers, env=None):
    """Runs the prompt in a session of its own, so with no controlling terminal, the answers on
    standard input. Returns (exit code, standard output, standard error)."""
    process = subprocess.run([harness.BINARY, *args], input=answers.encode(),
                             capture_output=True, start_new_session=True, timeout=20,
                             env=dict(os.environ, LC_ALL="C.UTF-8", **(env or {})))
    return process.returncode, process.stdout.decode(), process.stderr.decode()


class WithoutATerminal(unittest.TestCase):
    def test_answers_piped_in(self):
        cases = [
            # what, arguments, answers, environment, exit code, output
            ("a phone number", ["--plain", "--mask", "(999) 999-9999"], "4155550123\n", None,
             0, "4155550123\n"),
            ("the plain mode asked by the environment", ["--mask", "(999) 999-9999"],
             "415-555-0123\n", {"MASKFIELD_PROMPT_PLAIN": "1"}, 0, "4155550123\n"),
            ("a form in JSON", ["--plain", "--json", "--field", "name|Name|##########",
                                "--number-field", "qty|Quantity|999",
                                "--choice-field", "size|Size|S,M,L"],
             "Zo\u00eb\n12\n3\n", None, 0, '{"name":"Zo\u00eb","qty":12,"size":"L"}\n'),
            ("the input ends before the last field", ["--plain", "--field", "a|A|99",
                                                      "--field", "b|B|99"],
             "1\n", None, 1, ""),
        ]
        for what, args, answers, env, status, output in cases:
            with self.subTest(what):
                code, out, err = without_terminal(args, answers, env)
                self.assertEqual((code, out), (status, output), err)

    def test_a_refused_answer_exits_65_with_its_message(self):
        code, out, err = without_terminal(
            ["--plain", "--mask", "(999) 999-9999", "--validate", "complete"], "12\n")
        self.assertEqual((code, out), (65, ""))
        self.assertEqual(err, "maskfield-prompt: This field must be filled in completely.\n")

    def test_shell_output_says_false_when_refused(self):
        code, out, _ = without_terminal(
            ["--plain", "--shell", "--field", "a|A|999", "--validate", "a=range:1..5"], "9\n")
        self.assertEqual((code, out), (65, "false\n"))


class AtATerminal(unittest.TestCase):
    def setUp(self):
        self.t = Terminal()
        self.addCleanup(self.t.close)
        self.bytes_file = os.path.join(self.t.directory, "sent")
        self.t.run(f"P={shlex.quote(harness.BINARY)}")
        self.t.wait_for(lambda rows: sum(r.startswith("$") for r in rows) >= 2, "the shell")

    def record(self):
        """From now on, everything written to the pane goes to `bytes_file` too."""
        self.t.tmux("pipe-pane", "-O", "-t", "e2e", f"cat >> {shlex.quote(self.bytes_file)}")

    def sent(self):
        with open(self.bytes_file, "rb") as f:
            return f.read()

    def result(self):
        rows = self.t.wait_for(lambda rows: any(RESULT.match(r) for r in rows), "RC=<n> [...]")
        match = next(RESULT.match(r) for r in rows if RESULT.match(r))
        return int(match.group(1)), match.group(2)

    def test_asked_again_after_a_refusal_with_no_escape_sent(self):
        self.record()
        self.t.run('out=$("$P" --plain --label Phone: --mask "(999) 999-9999" '
                   '--validate complete); echo "RC=$? [$out]"')
        self.t.wait_for(lambda rows: any(r.startswith("Phone (999) 999-9999: ") for r in rows),
                        "the question")
        self.t.type("12")
        self.t.send("Enter")
        self.t.wait_for(lambda rows: sum(r.startswith("Phone (999) 999-9999: ") for r in rows) == 2,
                        "the question asked again")
        rows = [r.rstrip() for r in self.t.screen()]
        self.assertIn("Phone must be filled in completely.", rows, harness.numbered(rows))
        # The terminal's own line editing: Backspace takes back a typed character.
        self.t.type("41555501239")
        self.t.send("BSpace")
        self.t.send("Enter")
        self.assertEqual(self.result(), (0, "4155550123"))
        rows = [r.rstrip() for r in self.t.screen()]
        self.assertIn("  (415) 555-0123", rows, harness.numbered(rows))
        sent = self.sent()
        self.assertIn(b"Phone (999) 999-9999: ", sent)
        # No cursor move, no colour, no mode: no escape at all. The terminal's own echo of the
        # Backspace is a backspace, a blank and a backspace.
        self.assertNotIn(b"\x1b", sent)

    def test_a_secret_is_not_echoed_and_the_terminal_echoes_again_after(self):
        self.t.run('out=$("$P" --plain --label PIN --mask 9999 --secret); echo "RC=$? [$out]"')
        self.t.wait_for(lambda rows: any(r.startswith("PIN 9999, not shown: ") for r in rows),
                        "the question")
        self.t.type("1234")
        self.t.send("Enter")
        self.assertEqual(self.result(), (0, "1234"))
        rows = [r.rstrip() for r in self.t.screen()]
        self.assertFalse(any("1234" in r for r in rows if not r.startswith("RC=")),
                         harness.numbered(rows))
        self.assertIn("  ****", rows, harness.numbered(rows))
        self.t.run("echo typed-visible")
        self.t.wait_for(lambda rows: any(r.startswith("$ echo typed-visible") for r in rows),
                        "the shell's echo back")

    def test_ctrl_c_gives_the_echo_back_prints_false_and_ends_with_130(self):
        # The shell stops at a command that Ctrl-C ended: the status is asked for on its own.
        self.t.run('"$P" --plain --shell --secret-field "pin|PIN|9999" > out')
        self.t.wait_for(lambda rows: any(r.startswith("PIN 9999, not shown: ") for r in rows),
                        "the question")
        self.t.type("12")
        self.t.send("C-c")
        self.t.wait_for(lambda rows: [r.rstrip() for r in rows if r.strip()][-1] == "$",
                        "the shell's prompt")
        self.t.run("echo RC=$?")
        self.t.wait_for(lambda rows: any(r.startswith("RC=130") for r in rows), "RC=130")
        with open(os.path.join(self.t.directory, "out")) as f:
            self.assertEqual(f.read(), "false\n")
        modes = subprocess.run(["stty", "-F", self.t.pane_tty, "-a"], capture_output=True,
                               text=True, check=True).stdout.split()
        self.assertIn("echo", modes)  # not "-echo"

    def test_ctrl_d_cancels_with_status_1(self):
        self.t.run('out=$("$P" --plain --mask 999); echo "RC=$? [$out]"')
        self.t.wait_for(lambda rows: any(r.startswith("999: ") for r in rows), "the question")
        self.t.send("C-d")
        self.assertEqual(self.result(), (1, ""))


if __name__ == "__main__":
    unittest.main()
