"""The program on a pseudo-terminal of our own, for looking at the very bytes it sends."""

import fcntl
import os
import pty
import select
import struct
import termios
import time

DEFAULT_TIMEOUT = 15.0


class PtyProgram:
    def __init__(self, binary, args=(), env=None, width=80, height=25):
        self.output = bytearray()
        self.status = None
        pid, fd = pty.fork()
        if pid == 0:  # the child: its terminal is the pty
            fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", height, width, 0, 0))
            os.execve(binary, [binary, *args], env or {"TERM": "xterm-256color"})
        self.pid, self.fd = pid, fd

    def _read(self, timeout):
        if not select.select([self.fd], [], [], timeout)[0]:
            return False
        try:
            chunk = os.read(self.fd, 65536)
        except OSError:  # the program has closed its terminal
            chunk = b""
        if not chunk:
            raise EOFError
        self.output += chunk
        return True

    def read_until(self, predicate, what, timeout=DEFAULT_TIMEOUT):
        deadline = time.monotonic() + timeout
        while not predicate(self.output):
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

    def send(self, data):
        os.write(self.fd, data)

    def wait(self, timeout=DEFAULT_TIMEOUT):
        """Reads everything up to the program's end; returns its wait status."""
        deadline = time.monotonic() + timeout
        while self.status is None:
            try:
                self._read(0.05)
            except EOFError:
                pass
            done, status = os.waitpid(self.pid, os.WNOHANG)
            if done:
                self.status = status
            elif time.monotonic() > deadline:
                raise AssertionError("the program did not end")
        try:
            while self._read(0):
                pass
        except EOFError:
            pass
        return self.status

    def close(self):
        if self.status is None:
            try:
                os.kill(self.pid, 9)
                os.waitpid(self.pid, 0)
            except OSError:
                pass
        os.close(self.fd)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
