"""The program refuses, before it touches the terminal, to run where it cannot work: one line on
standard error and status 1. Run directly, it sends nothing to standard output or the terminal;
run from an interactive shell, it leaves the terminal's modes and screen as they were. Wrong
arguments are refused with status 2 and the usage, without a terminal at all."""

import os
import re
import shutil
import tempfile
import unittest

import harness
from harness import Terminal
from pty_program import run_once

# The program this module drives, in the build directory (run.py starts it from there).
PROGRAM = "demo/maskfield"


def run(args=(), term="xterm-256color", stdin_tty=True, stdout_tty=True):
    """The program run once on a pseudo-terminal of 80x25, standard input and output there (or
    not); returns (exit code, what reached standard output or the terminal, standard error)."""
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LC_ALL": "C.UTF-8"}
    if term is not None:
        env["TERM"] = term
    return run_once([harness.BINARY, *args], env, stdin_tty=stdin_tty, stdout_tty=stdout_tty)


class Refusals(unittest.TestCase):
    def assertRefused(self, result, reason):
        code, output, err = result
        self.assertEqual(code, 1, err)
        self.assertEqual(output, b"", "nothing may reach standard output")
        self.assertEqual(err.count("\n"), 1, f"one line on standard error: {err!r}")
        self.assertIn(reason, err)

    def test_not_a_terminal(self):
        self.assertRefused(run(stdin_tty=False), "standard input is not a terminal")
        self.assertRefused(run(stdout_tty=False), "standard output is not a terminal")

    def test_unusable_terminal_types(self):
        self.assertRefused(run(term="dumb"), "'dumb'")
        self.assertRefused(run(term="no-such-terminal"), "'no-such-terminal'")
        self.assertRefused(run(term=None), "TERM")
        self.assertRefused(run(term=""), "TERM")


class RefusalsFromAShell(unittest.TestCase):
    def test_refused_in_one_line_with_status_1_and_the_terminal_untouched(self):
        scratch = tempfile.mkdtemp(prefix="maskfield-e2e-")
        self.addCleanup(shutil.rmtree, scratch)
        output_file = os.path.join(scratch, "out")
        cases = [
            # what is wrong, the command line around the program, a word of the reason
            ("TERM=dumb", "env TERM=dumb {}", "TERM"),
            ("no input terminal", "{} </dev/null", "standard input"),
            ("output to a file", "{} >" + output_file, "standard output"),
            ("output to a pipe", "{} | cat", "standard output"),
        ]
        for what, command, reason in cases:
            with self.subTest(what), Terminal() as t:
                modes_before = t.stty()
                t.run(command.format(harness.BINARY) + "; echo RC=${PIPESTATUS[0]}")
                # Wrapped rows joined: one message is one line however long it is.
                lines = t.wait_until(lambda: _lines_up_to_status(t), "the status RC=<n>")
                self.assertEqual(lines[-1], "RC=1")
                said = lines[1:-1]
                self.assertEqual(len(said), 1, f"one line of explanation: {said}")
                self.assertTrue(said[0].startswith("maskfield: "), said)
                self.assertIn(reason, said[0])
                self.assertEqual(t.stty(), modes_before)
                self.assertFalse(t.alternate_screen())
        self.assertEqual(os.path.getsize(output_file), 0, "nothing written to the file")


def _lines_up_to_status(t):
    """The pane's logical lines up to the RC=<n> line, or None before it shows."""
    text = t.tmux("capture-pane", "-p", "-J", "-t", "e2e")
    lines = [line.rstrip() for line in text.split("\n") if line.strip()]
    for i, line in enumerate(lines):
        if re.fullmatch(r"RC=\d+", line):
            return lines[: i + 1]
    return None


# Escape sequences that would set the window's title, clear the screen and turn everything red.
INJECTED = "\x1b]2;INJECTED\x07\x1b[2J\x1b[31m"


class OutsideTextInMessages(unittest.TestCase):
    """TERM and the arguments are quoted in messages with their control characters made
    visible: none of them reaches the terminal as a control."""

    def assertQuotedVisibly(self, err):
        self.assertNotIn("\x1b", err, f"an ESC reached standard error: {err!r}")
        self.assertNotIn("\x07", err)
        self.assertIn("\\x1b]2;INJECTED\\x07\\x1b[2J\\x1b[31m", err)

    def test_an_unusable_term_with_escape_sequences(self):
        for term in (INJECTED, "xterm" + INJECTED):
            code, _, err = run(term=term)
            self.assertEqual(code, 1, err)
            self.assertQuotedVisibly(err)

    def test_an_argument_with_escape_sequences(self):
        for args in ([INJECTED], ["--help", INJECTED]):
            code, _, err = run(args, stdin_tty=False, stdout_tty=False)
            self.assertEqual(code, 2, err)
            self.assertQuotedVisibly(err)

    def test_other_characters_stay_readable(self):
        code, _, err = run(["naïve-€"], stdin_tty=False, stdout_tty=False)
        self.assertEqual(code, 2)
        self.assertIn("'naïve-€'", err)


class Arguments(unittest.TestCase):
    def test_wrong_arguments(self):
        for args in (["--bogus"], ["file"], ["--help", "extra"]):
            code, output, err = run(args, stdin_tty=False, stdout_tty=False)
            self.assertEqual(code, 2, args)
            self.assertEqual(output, b"", args)
            self.assertIn("usage: maskfield", err, args)
            self.assertIn(args[-1], err, args)


if __name__ == "__main__":
    unittest.main()
