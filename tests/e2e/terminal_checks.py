"""Checks on top of the harness: the first field, expected screens kept as fixture files,
screens drawn through the terminal's line-drawing set, raw bytes written into the pane, and the
program's CPU use read from /proc.
"""

import fcntl
import os
import re
import struct
import tempfile
import termios
import time

import harness

FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fixtures")

# Where a test screen's field is (the label "Test Varlostr : " ends in column 18, the box opens
# in 20), what the first preset's field shows, and what it shows once "1" is typed into it: the
# first key replaces the preset value.
FIELD_ROW, FIELD_COLUMN = 11, 21
PRESET_FIELD = "(900)-(55)-(1234) SS number"
TYPED_ONE = "(1  )-(  )-(    )"

# The frame's glyphs in a UTF-8 locale, and what stands for each one in the DEC line-drawing
# set (double lines fall back to single ones there) and in plain ASCII.
LINE_SET = {"╔": "l", "┌": "l", "╗": "k", "┐": "k", "╚": "m", "└": "m", "╝": "j", "┘": "j",
            "═": "q", "─": "q", "║": "x", "│": "x"}
ASCII_LINES = {"╔": "+", "┌": "+", "╗": "+", "┐": "+", "╚": "+", "└": "+", "╝": "+", "┘": "+",
               "═": "-", "─": "-", "║": "|", "│": "|"}

_SGR_OR_CONTROL = re.compile(r"\x1b\[[0-9;:]*[A-Za-z]|[\x0e\x0f]")


def today():
    """Today's date as the program shows it."""
    return time.strftime("%m-%d-%Y")


def fixture(name, date):
    """The 25 rows of tests/e2e/fixtures/<name>.txt, with {DATE} replaced by `date`
    (mm-dd-yyyy). A fixture that is not 25 rows of 80 columns is a broken fixture."""
    with open(os.path.join(FIXTURES, name + ".txt"), encoding="utf-8") as source:
        rows = source.read().replace("{DATE}", date).rstrip("\n").split("\n")
    widths = [len(row) for row in rows]
    if len(rows) != harness.HEIGHT or any(w != harness.WIDTH for w in widths):
        raise ValueError(f"fixture {name}: {len(rows)} rows of widths {sorted(set(widths))}, "
                         f"not {harness.HEIGHT} rows of {harness.WIDTH}")
    return rows


def expect_field(terminal, text, timeout=harness.DEFAULT_TIMEOUT):
    """Waits until the field shows `text` from its first column on; returns the rows."""
    where = slice(FIELD_COLUMN - 1, FIELD_COLUMN - 1 + len(text))
    return terminal.wait_for(lambda rows: rows[FIELD_ROW - 1][where] == text,
                             f"the field showing {text!r}", timeout)


def shown_date(terminal, date_before):
    """The date on row 2, once it shows; it must be today's, as read before the program
    started or now (a run across midnight may show either)."""
    candidates = {date_before, today()}
    rows = terminal.wait_for(lambda rows: rows[1][3:13] in candidates,
                             f"today's date {' or '.join(sorted(candidates))} at row 2, "
                             "column 4")
    return rows[1][3:13]


def replace_row(rows, row, text, column=1):
    """A copy of `rows` with `text` written over row `row` (1-based) from `column` on."""
    changed = list(rows)
    line = changed[row - 1]
    changed[row - 1] = line[: column - 1] + text + line[column - 1 + len(text):]
    return changed


def cells_with_charset(coloured_rows):
    """The characters of the rows of one `capture-pane -e`, each with whether it was drawn
    in the line-drawing set (shifted out with SO, back with SI; the shift carries over from
    one row to the next)."""
    screen, line_set = [], False
    for row in coloured_rows:
        cells, position = [], 0
        for match in _SGR_OR_CONTROL.finditer(row + "\x1b[m"):
            cells += [(ch, line_set) for ch in row[position:match.start()]]
            if match.group() == "\x0e":
                line_set = True
            elif match.group() == "\x0f":
                line_set = False
            position = match.end()
        screen.append(cells)
    return screen


def frame_mismatches(expected, coloured_rows):
    """Where a screen captured with colours differs from `expected` (UTF-8 glyphs), when
    every box glyph may come through the line-drawing set or as ASCII and everything else must
    be exact. Returns a list of "row r, column c: ..." texts, empty when they agree."""
    problems = []
    captured = cells_with_charset(coloured_rows)
    for r, (want_row, got) in enumerate(zip(expected, captured), start=1):
        got = got + [(" ", False)] * (len(want_row) - len(got))
        if len(got) != len(want_row):
            problems.append(f"row {r}: {len(got)} columns instead of {len(want_row)}")
            continue
        for c, (want, (have, in_line_set)) in enumerate(zip(want_row, got), start=1):
            if want in LINE_SET:
                ok = (have == LINE_SET[want] and in_line_set) or (
                    have == ASCII_LINES[want] and not in_line_set)
            else:
                ok = have == want and not (in_line_set and want != " ")
            if not ok:
                problems.append(f"row {r}, column {c}: {have!r}"
                                f"{' (line set)' if in_line_set else ''} for {want!r}")
    if len(captured) < len(expected):
        problems.append(f"{len(captured)} rows instead of {len(expected)}")
    return problems


def send_bytes(terminal, data):
    """Writes `data` into the pane exactly as given, as a terminal would deliver a paste: no
    key names, no newline translation."""
    handle, path = tempfile.mkstemp(prefix="maskfield-e2e-")
    try:
        os.write(handle, data)
        os.close(handle)
        terminal.tmux("load-buffer", "-b", "raw", path)
        terminal.tmux("paste-buffer", "-d", "-r", "-b", "raw", "-t", "e2e")
    finally:
        os.unlink(path)


def unread_input(terminal):
    """How many bytes wait in the pane's terminal for the program to read them."""
    # Opened without becoming anyone's controlling terminal, and only to ask.
    handle = os.open(terminal.pane_tty, os.O_RDONLY | os.O_NOCTTY | os.O_NONBLOCK)
    try:
        return struct.unpack("i", fcntl.ioctl(handle, termios.FIONREAD, b"\0" * 4))[0]
    finally:
        os.close(handle)


def wait_until_read(terminal):
    """Waits until the program has read everything sent to its terminal."""
    terminal.wait_until(lambda: unread_input(terminal) == 0, "the program to read its input")


def cpu_ticks(pid):
    """The user and system clock ticks `pid` has used so far."""
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime and stime


def ticks_while_idle(pid, seconds=1.5):
    """The clock ticks `pid` uses over `seconds` in which nothing is sent to it."""
    start = cpu_ticks(pid)
    time.sleep(seconds)
    return cpu_ticks(pid) - start


# Over 1.5 s an idle program uses no ticks; a spinning one about 150. The bound leaves room for
# a busy machine and a sanitizer build.
IDLE_TICKS_LIMIT = 20
