"""A program on a pseudo-terminal of our own, for looking at the very bytes it sends and timing
its answers: interactively (PtyProgram), or run once with standard input or output elsewhere
(run_once).

Standard library only: the end-to-end tests, the example's test and the terminal meter all
use it.
"""

import fcntl
import os
import pty
import select
import signal
import struct
import subprocess
import termios
import time

DEFAULT_TIMEOUT = 15.0


def _set_size(fd, width, height):
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", height, width, 0, 0))


class PtyProgram:
    """`argv` on a new pseudo-terminal of `width` x `height`, with `env` as its whole
    environment. Everything it writes is kept in `output`; `last_output` is the time of the
    last byte read, and `closed` says the program has closed its terminal."""

    def __init__(self, argv, env=None, width=80, height=25):
        self.started = time.monotonic()
        self.output = bytearray()
        self.last_output = None
        self.closed = False
        self.status = None
        pid, fd = pty.fork()
        if pid == 0:  # the child: its terminal is the pty
            try:
                _set_size(0, width, height)
                os.execvpe(argv[0], list(argv), env or {"TERM": "xterm-256color"})
            finally:
                os._exit(127)
        self.pid, self.fd = pid, fd

    # -- reading ----------------------------------------------------------------------------

    def _read(self, timeout):
        """Waits up to `timeout` seconds for output and keeps what came; returns it (b"" when
        nothing came or the terminal was closed)."""
        if self.closed or not select.select([self.fd], [], [], timeout)[0]:
            return b""
        try:
            chunk = os.read(self.fd, 65536)
        except OSError:  # EIO: the program has closed its terminal
            chunk = b""
        if not chunk:
            self.closed = True
            return b""
        self.output += chunk
        self.last_output = time.monotonic()
        return chunk

    def read_response(self, quiet, limit=5.0):
        """Reads until `quiet` seconds pass without output once some came, `limit` seconds
        pass in all, or the program closes its terminal. Returns the bytes and the time of the
        last one (None when none came)."""
        data, last = bytearray(), None
        deadline = time.monotonic() + limit
        while not self.closed:
            now = time.monotonic()
            wait = deadline - now if last is None else min(deadline, last + quiet) - now
            if wait <= 0:
                break
            chunk = self._read(wait)
            if chunk:
                data += chunk
                last = self.last_output
        return bytes(data), last

    def read_until(self, predicate, what, timeout=DEFAULT_TIMEOUT):
        """Reads until predicate(everything sent so far) holds."""
        deadline = time.monotonic() + timeout
        while not predicate(self.output):
            if self.closed:
                raise AssertionError(f"the program closed its terminal before {what}; it sent "
                                     f"{bytes(self.output[-400:])!r}")
            if time.monotonic() > deadline:
                raise AssertionError(f"waited {timeout:.0f} s for {what}; the program sent "
                                     f"{bytes(self.output[-400:])!r}")
            self._read(0.05)

    def settle(self, quiet=0.3, timeout=DEFAULT_TIMEOUT):
        """Reads until the program has sent nothing for `quiet` seconds."""
        deadline = time.monotonic() + timeout
        while self._read(quiet):
            if time.monotonic() > deadline:
                raise AssertionError("the program never stopped sending")

    # -- writing ----------------------------------------------------------------------------

    def send(self, data):
        """Writes `data` to the program's terminal; returns the time it was written."""
        sent = time.monotonic()
        os.write(self.fd, data)
        return sent

    def exchange(self, data, quiet):
        """Sends `data` and reads the response: (its bytes, seconds from the write to its last
        byte, or None when nothing came)."""
        sent = self.send(data)
        response, last = self.read_response(quiet)
        return response, (last - sent) if last is not None else None

    # -- the end ----------------------------------------------------------------------------

    def wait(self, timeout=DEFAULT_TIMEOUT):
        """Reads everything up to the program's end; returns its wait status."""
        deadline = time.monotonic() + timeout
        while self.status is None:
            if not self._read(0.05) and self.closed:
                time.sleep(0.01)  # the terminal is closed: the program is on its way out
            done, status = os.waitpid(self.pid, os.WNOHANG)
            if done:
                self.status = status
            elif time.monotonic() > deadline:
                raise AssertionError("the program did not end")
        while self._read(0):
            pass
        return self.status

    def finish(self, data=None, timeout=5.0):
        """Sends `data` (the program's way out), waits for the end, kills the program if it
        does not come, and closes the terminal; returns the wait status."""
        if data and not self.closed:
            try:
                self.send(data)
            except OSError:
                pass
        try:
            self.wait(timeout)
        except AssertionError:
            os.kill(self.pid, signal.SIGKILL)
            _, self.status = os.waitpid(self.pid, 0)
        self.close()
        return self.status

    def close(self):
        if self.status is None:
            try:
                os.kill(self.pid, signal.SIGKILL)
                _, self.status = os.waitpid(self.pid, 0)
            except OSError:
                pass
        if self.fd is not None:
            os.close(self.fd)
            self.fd = None

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


def run_once(argv, env, stdin_tty=True, stdout_tty=True, width=80, height=25, timeout=10):
    """Runs `argv` to its end with standard input and output on a pseudo-terminal of
    `width` x `height`, or standard input from /dev/null and standard output to a pipe.
    Returns (exit code, what reached the pipe or the terminal, standard error as text)."""
    master, slave = os.openpty()
    _set_size(slave, width, height)
    with open(os.devnull, "rb") as devnull:
        process = subprocess.Popen(
            list(argv), env=env, start_new_session=True,
            stdin=slave if stdin_tty else devnull,
            stdout=slave if stdout_tty else subprocess.PIPE, stderr=subprocess.PIPE)
        os.close(slave)
        try:
            piped, err = process.communicate(timeout=timeout)
        except subprocess.TimeoutExpired:
            process.kill()
            process.communicate()
            os.close(master)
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
