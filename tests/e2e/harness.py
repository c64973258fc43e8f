"""The real maskfield in a real terminal: a private tmux server whose one pane runs an
interactive bash, keys sent with send-keys and the screen read back with capture-pane.

Every wait polls for a condition with a deadline; when one fails, the message shows what was
expected and the screen as it was. The server is always killed, whatever happens.
"""

import atexit
import difflib
import os
import re
import signal
import shutil
import subprocess
import tempfile
import time

BINARY = None  # set by run.py: the PROGRAM of the module that runs, in the build directory
BUILD = None  # set by run.py: the build directory

WIDTH, HEIGHT = 80, 25
DEFAULT_TIMEOUT = 15.0
POLL_INTERVAL = 0.02

# What the pane's shell is started with: a plain prompt, no history, a known locale.
SHELL_ENV = {
    "PS1": "$ ",
    "HISTFILE": "/dev/null",
    "LC_ALL": "C.UTF-8",
    "HOME": os.environ.get("HOME", "/tmp"),
    "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
}
for name in ("TZ", "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"):
    if name in os.environ:
        SHELL_ENV[name] = os.environ[name]

_servers = set()


def kill_all_servers():
    for socket in list(_servers):
        _kill_server(socket)


def _kill_server(socket):
    """Ends the server on `socket` and removes the socket file, which tmux leaves behind."""
    path = os.path.join(os.environ.get("TMUX_TMPDIR", "/tmp"), f"tmux-{os.getuid()}", socket)
    subprocess.run(["tmux", "-L", socket, "kill-server"], capture_output=True)
    try:
        os.unlink(path)
    except OSError:
        pass
    _servers.discard(socket)


atexit.register(kill_all_servers)


class WaitTimeout(AssertionError):
    pass


def numbered(rows):
    return "\n".join(f"{i + 1:2}|{row}" for i, row in enumerate(rows))


class Terminal:
    """A pane of `width` x `height` with an interactive bash, TERM set to `term`."""

    _count = 0

    def __init__(self, width=WIDTH, height=HEIGHT, term="tmux-256color", env=None):
        Terminal._count += 1
        self.socket = f"maskfield-e2e-{os.getpid()}-{Terminal._count}"
        self.width, self.height = width, height
        shell_env = dict(SHELL_ENV, TERM=term, **(env or {}))
        assignments = [f"{k}={v}" for k, v in shell_env.items()]
        # Without line editing the shell reads in the terminal's own cooked mode, so the modes
        # read at its prompt are the ones a program must give back.
        command = ["env", "-i", *assignments, "bash", "--norc", "--noprofile", "--noediting",
                   "-i"]
        # A directory of its own, so that files a test's commands write never meet another's.
        self.directory = tempfile.mkdtemp(prefix="maskfield-e2e-")
        _servers.add(self.socket)
        self.tmux("new-session", "-d", "-s", "e2e", "-c", self.directory, "-x", str(width), "-y", str(height),
                  " ".join(_quote(part) for part in command))
        # No status line, so that the pane is the whole window; and no wait after Esc, whose
        # 500 ms default would hide the program's own timing.
        self.tmux("set", "-g", "status", "off")
        self.tmux("set", "-s", "escape-time", "0")
        self.resize(width, height)
        self.program = None
        self.pane_tty = self.tmux("display", "-p", "-t", "e2e", "#{pane_tty}").strip()
        self.shell_pid = int(self.tmux("display", "-p", "-t", "e2e", "#{pane_pid}"))
        self.wait_for(lambda rows: any(row.startswith("$") for row in rows), "the shell's prompt")

    # -- plumbing ---------------------------------------------------------------------------

    def tmux(self, *args, check=True):
        result = subprocess.run(["tmux", "-L", self.socket, "-f", "/dev/null", *args],
                                capture_output=True, text=True,
                                env=dict(os.environ, LC_ALL="C.UTF-8", TERM="xterm"))
        if check and result.returncode != 0:
            raise RuntimeError(f"tmux {' '.join(args)}: {result.stderr.strip()}")
        return result.stdout

    def close(self):
        _kill_server(self.socket)
        shutil.rmtree(self.directory, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    # -- driving ----------------------------------------------------------------------------

    def send(self, *keys):
        """Keys by tmux name: 'Tab', 'Escape', 'C-c', 'Up', 'BSpace' ..."""
        self.tmux("send-keys", "-t", "e2e", *keys)

    def type(self, text):
        """Characters exactly as given."""
        self.tmux("send-keys", "-t", "e2e", "-l", "--", text)

    def run(self, command_line):
        """Types a command line into the shell and presses Enter."""
        self.type(command_line)
        self.send("Enter")

    def start_program(self, *args, prefix="", alternate=True):
        """Starts maskfield from the shell and returns its pid once it has drawn. `prefix`
        goes before the program (such as "env TERM=vt100 "); `alternate`: the terminal type
        has an alternate screen to wait for."""
        self.run(prefix + " ".join(_quote(a) for a in (BINARY, *args)))
        self.program = self.wait_for_program(alternate=alternate)
        return self.program

    def resize(self, width, height):
        self.tmux("resize-window", "-t", "e2e", "-x", str(width), "-y", str(height))
        self.width, self.height = width, height
        self.wait_until(lambda: self.pane_size() == (width, height), f"a pane of {width}x{height}")

    # -- reading ----------------------------------------------------------------------------

    def screen(self):
        """The pane's rows as text, each padded to the pane's width."""
        text = self.tmux("capture-pane", "-p", "-t", "e2e")
        rows = text.split("\n")[: self.height]
        rows += [""] * (self.height - len(rows))
        return [row.ljust(self.width) for row in rows]

    def screen_with_colours(self):
        return self.tmux("capture-pane", "-p", "-e", "-t", "e2e").split("\n")[: self.height]

    def pane(self, fmt):
        return self.tmux("display", "-p", "-t", "e2e", fmt).strip()

    def pane_size(self):
        width, height = self.pane("#{pane_width} #{pane_height}").split()
        return int(width), int(height)

    def cursor(self):
        """(row, column), 1-based, and whether the cursor is visible."""
        x, y, shown = self.pane("#{cursor_x} #{cursor_y} #{cursor_flag}").split()
        return (int(y) + 1, int(x) + 1), shown == "1"

    def alternate_screen(self):
        return self.pane("#{alternate_on}") == "1"

    def stty(self):
        """The pane's terminal modes, read from outside so that no signal reaches the reader."""
        result = subprocess.run(["stty", "-F", self.pane_tty, "-g"], capture_output=True,
                                text=True, check=True)
        return result.stdout.strip()

    def program_pid(self):
        """The pid of the program the shell runs, or None."""
        for pid in _descendants(self.shell_pid):
            try:
                if os.path.samefile(f"/proc/{pid}/exe", BINARY):
                    return pid
            except OSError:
                pass
        return None

    def process_state(self, pid):
        """The kernel's one-letter state of `pid` (R, S, T ...), or None once it is gone."""
        try:
            with open(f"/proc/{pid}/stat") as stat:
                return stat.read().rsplit(")", 1)[1].split()[0]
        except OSError:
            return None

    # -- waiting ----------------------------------------------------------------------------

    def wait_until(self, predicate, what, timeout=DEFAULT_TIMEOUT):
        deadline = time.monotonic() + timeout
        while True:
            value = predicate()
            if value:
                return value
            if time.monotonic() > deadline:
                raise WaitTimeout(f"waited {timeout:.0f} s for {what}\n"
                                  f"screen:\n{numbered(self.screen())}")
            time.sleep(POLL_INTERVAL)

    def wait_for(self, condition, what, timeout=DEFAULT_TIMEOUT):
        """Waits until condition(rows) holds; returns the rows."""
        holder = []

        def check():
            rows = self.screen()
            if condition(rows):
                holder.append(rows)
                return True
            return False

        self.wait_until(check, what, timeout)
        return holder[0]

    def wait_for_text(self, text, row=None, timeout=DEFAULT_TIMEOUT):
        """Waits until `text` shows, on `row` (1-based) if given."""
        where = f" on row {row}" if row else ""
        return self.wait_for(
            lambda rows: text in rows[row - 1] if row else any(text in r for r in rows),
            f"{text!r}{where}", timeout)

    def wait_for_rows(self, expected, timeout=DEFAULT_TIMEOUT):
        """Waits until rows 1.. of the screen are exactly `expected` (a list of rows); on
        failure shows both screens and their difference."""
        expected = [row.ljust(self.width) for row in expected]
        try:
            return self.wait_for(lambda rows: rows[: len(expected)] == expected,
                                 "the expected screen", timeout)
        except WaitTimeout:
            actual = self.screen()[: len(expected)]
            diff = "\n".join(difflib.unified_diff(expected, actual, "expected", "actual",
                                                  lineterm=""))
            raise WaitTimeout(f"the screen did not become the expected one\nexpected:\n"
                              f"{numbered(expected)}\nactual:\n{numbered(actual)}\n{diff}")

    def wait_for_program(self, timeout=DEFAULT_TIMEOUT, alternate=True):
        """Waits until the program runs and has drawn on its screen; returns its pid."""
        pid = self.wait_until(self.program_pid, "the program to start", timeout)
        if alternate:
            self.wait_until(self.alternate_screen, "the program's screen", timeout)
        self.wait_for(lambda rows: any(row.strip() for row in rows), "a drawn screen", timeout)
        return pid

    def wait_for_exit_status(self, timeout=DEFAULT_TIMEOUT):
        """Waits for the program to end, then has the shell report its exit status; returns it.
        (Asked for afterwards, not chained after the program's command: bash drops the rest of
        a command line whose program Ctrl-C ended.)"""
        self.wait_until(lambda: self.process_state(self.program) is None,
                        "the program to end", timeout)
        self.run("echo RC=$?")
        pattern = re.compile(r"^RC=(\d+)")
        rows = self.wait_for(lambda rows: any(pattern.match(r) for r in rows),
                             "the program's exit status (RC=<n>)", timeout)
        return int(next(pattern.match(r).group(1) for r in rows if pattern.match(r)))

    def wait_for_shell(self, timeout=DEFAULT_TIMEOUT):
        """Proves the shell works again: a command typed now runs and shows its output."""
        marker = f"shell-ok-{os.getpid()}-{time.monotonic_ns()}"
        self.run(f"echo {marker} | tr a-z A-Z")
        self.wait_for_text(marker.upper(), timeout=timeout)


def _descendants(pid):
    found = []
    for child in _children(pid):
        found += [child, *_descendants(child)]
    return found


def _children(pid):
    try:
        with open(f"/proc/{pid}/task/{pid}/children") as children:
            return [int(c) for c in children.read().split()]
    except OSError:
        return []


def _quote(text):
    if re.fullmatch(r"[A-Za-z0-9_@%+=:,./-]+", text):
        return text
    return "'" + text.replace("'", "'\\''") + "'"


def signal_number(name):
    """The number of the signal called `name` ("SIGINT"): 128 plus it is the exit status a
    shell reports for a program the signal ended."""
    return int(getattr(signal, name))
