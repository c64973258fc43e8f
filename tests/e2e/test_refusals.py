"""The program refuses, before it touches the terminal, to run where it cannot work; and it
answers --help, --version and wrong arguments without a terminal at all."""

import fcntl
import os
import select
import struct
import subprocess
import termios
import unittest

import harness


def run(args=(), term="xterm-256color", stdin_tty=True, stdout_tty=True):
    """Runs the program with standard input and output on a pseudo-terminal of 80x25 (or not);
    returns (exit code, what reached standard output or the terminal, standard error)."""
    master, slave = os.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LC_ALL": "C.UTF-8"}
    if term is not None:
        env["TERM"] = term
    with open(os.devnull, "rb") as devnull:
        process = subprocess.Popen(
            [harness.BINARY, *args], env=env, start_new_session=True,
            stdin=slave if stdin_tty else devnull,
            stdout=slave if stdout_tty else subprocess.PIPE, stderr=subprocess.PIPE)
        os.close(slave)
        try:
            piped, err = process.communicate(timeout=10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.communicate()
            raise
    shown = b""
    while select.select([master], [], [], 0.05)[0]:
        try:
            chunk = os.read(master, 4096)
        except OSError:  # no writer left
            break
        if not chunk:
            break
        shown += chunk
    os.close(master)
    return process.returncode, (piped or b"") + shown, err.decode()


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


class Arguments(unittest.TestCase):
    def test_help_and_version_need_no_terminal(self):
        code, output, _ = run(["--help"], stdin_tty=False, stdout_tty=False)
        self.assertEqual(code, 0)
        self.assertIn(b"usage: maskfield", output)
        code, output, _ = run(["--version"], stdin_tty=False, stdout_tty=False)
        self.assertEqual((code, output), (0, b"maskfield 2.00\n"))

    def test_wrong_arguments(self):
        for args in (["--bogus"], ["file"], ["--help", "extra"]):
            code, output, err = run(args, stdin_tty=False, stdout_tty=False)
            self.assertEqual(code, 2, args)
            self.assertEqual(output, b"", args)
            self.assertIn("usage: maskfield", err, args)
            self.assertIn(args[-1], err, args)


if __name__ == "__main__":
    unittest.main()
