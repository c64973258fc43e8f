#!/usr/bin/env python3
"""Measures the demonstration program in a real pseudo-terminal of 80x25, and dialog --inputbox
beside it when dialog is installed; then maskfield-prompt asking for a phone number, beside
dialog --inputbox and whiptail --inputbox (each when installed) on the same keys; then
maskfield-prompt asking for a name typed in CJK, beside dialog --inputbox when installed; last,
the prompt's start and peak memory, and the demonstration's, as ratios to those of a floor
program (bench/floor_program.cpp: raw mode, the same field, nothing more) and of dialog and
whiptail, all started in turn.

For each program it reports: the bytes written to the terminal per typed key in a field (median
and maximum, next to the fewest bytes that could show that key), the latency from a key to the
last byte of its response, the time a lone Esc takes to act, the CPU used over 3 s without input,
the peak resident memory and the time to the first full frame.

    python3 bench/terminal_meter.py [--binary build/demo/maskfield]
        [--prompt build/prompt/maskfield-prompt] [--floor build/bench/maskfield_floor]
        [--rounds 4] [--starts 5] [--ratio-starts 15] [--no-dialog]

Standard library only. A response is taken to be complete when the program has written nothing
for QUIET seconds; its latency runs from the key's write to the response's last byte.
"""

import argparse
import datetime
import os
import platform
import shutil
import statistics
import sys

# The pseudo-terminal helper of the end-to-end tests; nothing is written into the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from pty_program import PtyProgram  # noqa: E402

ROWS, COLUMNS = 25, 80
QUIET = 0.12
FIRST_FRAME_QUIET = 0.5
IDLE_SECONDS = 3.0
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")
ENVIRONMENT = {"TERM": "xterm-256color", "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8",
               "PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": os.environ.get("HOME", "/")}

HOME = b"\x1b[1~"
INS = b"\x1b[2~"
ESC = b"\x1b"
TAB = b"\t"

# The demonstration's first field: the mask of its first preset, whose data positions the cursor
# visits in this order; after the last one it stays where it is.
FIRST_MASK = "(999)-(99)-(9999) SS number"
DATA_POSITIONS = [i + 1 for i, c in enumerate(FIRST_MASK) if c in "~@0123456789#*|"]

# The prompt's job, and the same job for dialog and whiptail: a phone number of ten digits.
PHONE_MASK = "(999) 999-9999"
PHONE_POSITIONS = [i + 1 for i, c in enumerate(PHONE_MASK) if c in "~@0123456789#*|"]
PHONE_DIGITS = b"4155550123"

# A name in CJK: five wide characters of three bytes each fill a field of ten positions.
CJK_MASK = "#" * 10
CJK_NAME = ["李", "小", "龍", "名", "前"]


class Session(PtyProgram):
    """One program on a pseudo-terminal of ROWS x COLUMNS, and what /proc tells of it."""

    def __init__(self, argv):
        super().__init__(argv, env=ENVIRONMENT, width=COLUMNS, height=ROWS)

    def _read(self, timeout):
        # A program that draws inline asks where the cursor stands (CSI 6n); a terminal answers
        # at once, so the meter does: the cursor is at the top-left, as on a fresh terminal.
        chunk = super()._read(timeout)
        if b"\x1b[6n" in chunk:
            self.send(b"\x1b[1;1R")
        return chunk

    def read_response(self, quiet=QUIET, limit=5.0):
        return super().read_response(quiet, limit)

    def exchange(self, keys, quiet=QUIET):
        return super().exchange(keys, quiet)

    def cpu_seconds(self):
        with open("/proc/%d/stat" % self.pid) as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS  # utime + stime

    def peak_memory_kib(self):
        with open("/proc/%d/status" % self.pid) as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
        return None

    def idle(self):
        """CPU fraction and bytes written over IDLE_SECONDS without input."""
        before = self.cpu_seconds()
        data, _ = self.read_response(quiet=IDLE_SECONDS + 1, limit=IDLE_SECONDS)
        return (self.cpu_seconds() - before) / IDLE_SECONDS, len(data)


def fewest_bytes(position, next_position):
    """The character itself, plus the shortest way from after it to the next position: nothing,
    a backspace, or a cursor move forward or writing the literals passed over, whichever is
    shorter."""
    after = position + 1
    if next_position == after:
        return 1
    if next_position == position:
        return 2
    step = next_position - after
    move = len("\x1b[%d%s" % (abs(step), "C" if step > 0 else "D"))
    return 1 + (min(step, move) if step > 0 else move)


def first_frame(argv, way_out):
    session = Session(argv)
    data, last = session.read_response(quiet=FIRST_FRAME_QUIET, limit=10.0)
    session.finish(way_out)
    return (last - session.started) if last is not None else None, len(data)


def measure_maskfield(binary, rounds, starts):
    figures = {}
    frames = [first_frame([binary], TAB) for _ in range(starts)]
    figures["first_frame"] = [t for t, _ in frames if t is not None]
    figures["first_frame_bytes"] = [n for _, n in frames]

    session = Session([binary])
    session.read_response(quiet=FIRST_FRAME_QUIET, limit=10.0)
    figures["idle_cpu"], figures["idle_bytes"] = session.idle()

    # The first key of an edit clears the whole field: shown on its own, not among the others.
    data, latency = session.exchange(b"1")
    figures["clearing_key_bytes"] = len(data)
    keys, latencies = [], []
    for round_number in range(rounds):
        session.exchange(HOME)
        for index, position in enumerate(DATA_POSITIONS):
            following = DATA_POSITIONS[min(index + 1, len(DATA_POSITIONS) - 1)]
            digit = str((round_number + index) % 10).encode()
            data, latency = session.exchange(digit)
            keys.append((len(data), fewest_bytes(position, following)))
            if latency is not None:
                latencies.append(latency)
    figures["keys"], figures["latency"] = keys, latencies

    escapes = []
    for _ in range(5):
        session.exchange(b"7")  # the field now differs from the value Esc restores
        data, latency = session.exchange(ESC, quiet=0.3)
        if latency is not None:
            escapes.append(latency)
    figures["esc"] = escapes
    figures["peak_kib"] = session.peak_memory_kib()
    status = session.finish(TAB)
    figures["exit"] = os.waitstatus_to_exitcode(status)
    return figures


def measure_inputbox(argv, rounds, starts, round_start=None, first_key_apart=False, setup=None):
    """A program that asks for one line and ends on Esc (dialog, whiptail, maskfield-prompt).
    `rounds` is a list of rounds of typed keys, each a list of (key, fewest bytes that show it);
    `round_start`, when given, is sent before each round and not counted, and `setup` once before
    the first; `first_key_apart` counts the first typed key on its own row."""
    figures = {}
    session = Session(argv)
    session.read_response(quiet=FIRST_FRAME_QUIET, limit=10.0)
    figures["idle_cpu"], figures["idle_bytes"] = session.idle()
    if setup:
        session.exchange(setup)
    keys, latencies = [], []
    figures["clearing_key_bytes"] = None
    for typed in rounds:
        if round_start:
            session.exchange(round_start)
        for key, fewest in typed:
            data, latency = session.exchange(key)
            # The first key of the edit is shown on its own, as for the demonstration: it may
            # clear the field, and it sets the field's colours.
            if first_key_apart and figures["clearing_key_bytes"] is None:
                figures["clearing_key_bytes"] = len(data)
                continue
            keys.append((len(data), fewest))
            if latency is not None:
                latencies.append(latency)
    figures["keys"], figures["latency"] = keys, latencies
    figures["peak_kib"] = session.peak_memory_kib()
    session.finish(ESC)

    # Esc ends the program, so each start gives one first frame and one Esc.
    figures["first_frame"], figures["first_frame_bytes"], figures["esc"] = [], [], []
    exits = []
    for _ in range(starts):
        session = Session(argv)
        data, last = session.read_response(quiet=FIRST_FRAME_QUIET, limit=10.0)
        if last is not None:
            figures["first_frame"].append(last - session.started)
        figures["first_frame_bytes"].append(len(data))
        _, latency = session.exchange(ESC, quiet=0.3)
        if latency is not None:
            figures["esc"].append(latency)
        exits.append(os.waitstatus_to_exitcode(session.finish()))
    figures["exit"] = exits
    return figures


def measure_dialog(dialog, rounds, starts):
    letters = [(b"abcdefghij"[i % 10:i % 10 + 1], 1) for i in range(len(DATA_POSITIONS))]
    return measure_inputbox([dialog, "--inputbox", "Type a value:", "8", "60"],
                            [letters] * rounds, starts)


def phone_keys(rounds, in_mask):
    """The phone number typed `rounds` times: with the fewest bytes of each digit in the mask's
    field, or (in_mask False) in a free text line, where each digit takes one byte."""
    typed = []
    for index in range(len(PHONE_DIGITS)):
        if in_mask:
            following = PHONE_POSITIONS[min(index + 1, len(PHONE_POSITIONS) - 1)]
            fewest = fewest_bytes(PHONE_POSITIONS[index], following)
        else:
            fewest = 1
        typed.append((PHONE_DIGITS[index:index + 1], fewest))
    return [typed] * rounds


def cjk_keys(rounds, in_mask):
    """The CJK name typed `rounds` times, its characters turned by one place each pass so that
    every key changes its cell. Each character costs at least its three bytes; in the mask's
    field the last one also sends the cursor back two columns onto it ("\b\b"), where the cursor
    stays at the last position."""
    passes = []
    for turn in range(rounds):
        name = CJK_NAME[turn % len(CJK_NAME):] + CJK_NAME[:turn % len(CJK_NAME)]
        typed = []
        for index, character in enumerate(name):
            last = in_mask and index == len(name) - 1
            typed.append((character.encode(), 3 + (2 if last else 0)))
        passes.append(typed)
    return passes


def milliseconds(values):
    if not values:
        return "-"
    return "%.1f ms / %.1f ms" % (statistics.median(values) * 1000, max(values) * 1000)


def rows_of(figures):
    keys = figures["keys"]
    written = [n for n, _ in keys]
    fewest = [f for _, f in keys]
    rows = [
        ("bytes per typed key, median / max",
         "%g / %d" % (statistics.median(written), max(written)) if keys else "-"),
        ("  fewest that show it, median / max",
         "%g / %d" % (statistics.median(fewest), max(fewest)) if keys else "-"),
        ("  first key of an edit (clears the field)",
         "-" if figures["clearing_key_bytes"] is None else "%d" % figures["clearing_key_bytes"]),
        ("key to last byte, median / max", milliseconds(figures["latency"])),
        ("lone Esc to last byte, median / max", milliseconds(figures["esc"])),
        ("idle CPU over 3 s (bytes written)",
         "%.2f %% (%d)" % (figures["idle_cpu"] * 100, figures["idle_bytes"])),
        ("peak resident memory (VmHWM)",
         "%.1f MiB" % (figures["peak_kib"] / 1024) if figures["peak_kib"] else "-"),
        ("start to first full frame, median / max", milliseconds(figures["first_frame"])),
        ("  bytes of the first frame, median",
         "%g" % statistics.median(figures["first_frame_bytes"])),
    ]
    return rows


def print_table(columns):
    tables = [rows_of(figures) for _, figures in columns]
    width = max(len(label) for label, _ in tables[0])
    cells = [max(len(name), *(len(v) for _, v in table)) for (name, _), table in
             zip(columns, tables)]
    print()
    print("  ".join([" " * width] + [name.rjust(w) for (name, _), w in zip(columns, cells)]))
    for i, (label, _) in enumerate(tables[0]):
        print("  ".join([label.ljust(width)] + [t[i][1].rjust(w) for t, w in zip(tables, cells)]))


def compared(name, leave_out):
    """The path of the program `name` to compare with, or None with a note why not."""
    path = shutil.which(name)
    if leave_out:
        print("%s left out (--no-dialog)" % name)
    elif path is None:
        print("%s is not installed: it is left out (apt-get install %s to compare)" % (name, name))
    return None if leave_out else path


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--binary", default="build/demo/maskfield")
    parser.add_argument("--prompt", help="maskfield-prompt (default: beside --binary, "
                        "build/prompt/maskfield-prompt)")
    parser.add_argument("--rounds", type=int, default=4,
                        help="passes over the first field's data positions (default 4)")
    parser.add_argument("--starts", type=int, default=5,
                        help="program starts for the first-frame figure (default 5)")
    parser.add_argument("--no-dialog", action="store_true", help="leave dialog and whiptail out")
    parser.add_argument("--floor", help="the floor program (default: beside --binary, "
                        "build/bench/maskfield_floor)")
    parser.add_argument("--ratio-starts", type=int, default=15,
                        help="starts of each program for the ratios (default 15)")
    args = parser.parse_args()
    if not os.access(args.binary, os.X_OK):
        sys.exit("terminal_meter: %s is not an executable; run `make build` first" % args.binary)
    prompt = args.prompt or os.path.join(os.path.dirname(os.path.dirname(args.binary)), "prompt",
                                         "maskfield-prompt")

    print("terminal meter: %s, %s, %d cores, Python %s, %s" % (
        datetime.date.today().isoformat(), platform.platform(), os.cpu_count(),
        platform.python_version(), cpu_model()))
    print("pseudo-terminal %dx%d, TERM=%s, responses end after %d ms of silence, %d keys typed"
          % (COLUMNS, ROWS, ENVIRONMENT["TERM"], QUIET * 1000, args.rounds * len(DATA_POSITIONS)))
    columns = [("maskfield", measure_maskfield(args.binary, args.rounds, args.starts))]
    dialog = compared("dialog", args.no_dialog)
    if dialog:
        columns.append(("dialog --inputbox", measure_dialog(dialog, args.rounds, args.starts)))
    print_table(columns)
    exit_code = columns[0][1]["exit"]
    print("\nmaskfield ended with exit code %s after Tab" % exit_code)
    if exit_code != 0:
        return 1

    print("\nA phone number, %d times its %d digits: maskfield-prompt --mask '%s' (Home before"
          " each pass), the same digits into --inputbox" % (args.rounds, len(PHONE_DIGITS),
                                                             PHONE_MASK))
    if not os.access(prompt, os.X_OK):
        print("%s is not an executable: the prompt is left out" % prompt)
        return 0
    columns = [("maskfield-prompt",
                measure_inputbox([prompt, "--label", "Phone:", "--mask", PHONE_MASK],
                                 phone_keys(args.rounds, True), args.starts, round_start=HOME,
                                 first_key_apart=True))]
    for name in ("dialog", "whiptail"):
        path = dialog if name == "dialog" else compared(name, args.no_dialog)
        if path:
            columns.append(("%s --inputbox" % name,
                            measure_inputbox([path, "--inputbox", "Phone:", "8", "40"],
                                             phone_keys(args.rounds, False), args.starts,
                                             first_key_apart=True)))
    print_table(columns)
    exits = columns[0][1]["exit"]
    print("\nmaskfield-prompt ended with exit codes %s after Esc" % sorted(set(exits)))
    if set(exits) != {1}:
        return 1

    # A free-text field starts in insert mode, where a full field takes no more: Ins once, so
    # that every pass types over the name before.
    print("\nA name in CJK, %d times its %d wide characters: maskfield-prompt --label '名前:'"
          " --mask '%s' (Ins once, Home before each pass), the same characters into --inputbox"
          % (args.rounds, len(CJK_NAME), CJK_MASK))
    columns = [("maskfield-prompt",
                measure_inputbox([prompt, "--label", "名前:", "--mask", CJK_MASK],
                                 cjk_keys(args.rounds, True), args.starts, round_start=HOME,
                                 first_key_apart=True, setup=INS))]
    if dialog:
        columns.append(("dialog --inputbox",
                        measure_inputbox([dialog, "--inputbox", "名前:", "8", "40"],
                                         cjk_keys(args.rounds, False), args.starts,
                                         first_key_apart=True)))
    print_table(columns)
    exits = columns[0][1]["exit"]
    print("\nmaskfield-prompt ended with exit codes %s after Esc" % sorted(set(exits)))
    if set(exits) != {1}:
        return 1

    floor = args.floor or os.path.join(os.path.dirname(os.path.dirname(args.binary)), "bench",
                                       "maskfield_floor")
    if not os.access(floor, os.X_OK):
        print("\n%s is not an executable: the ratios to the floor are left out" % floor)
        return 0
    print("\nStart and memory, %d starts of each in turn (medians): the floor program (raw mode,"
          " the same field, nothing more), maskfield-prompt --mask '%s', the demonstration, and"
          " --inputbox" % (args.ratio_starts, PHONE_MASK))
    programs = [("floor program", [floor]),
                ("maskfield-prompt", [prompt, "--mask", PHONE_MASK]),
                ("maskfield (demonstration)", [args.binary])]
    whiptail = compared("whiptail", args.no_dialog)
    for name, path in (("dialog --inputbox", dialog), ("whiptail --inputbox", whiptail)):
        if path:
            programs.append((name, [path, "--inputbox", "Phone:", "8", "40"]))
    figures = measure_starts(programs, args.ratio_starts)
    print_ratios(figures, "floor program", "dialog --inputbox" if dialog else None,
                 "whiptail --inputbox" if whiptail else None)
    return 0


def start_and_memory(argv):
    """One start of `argv`: the seconds from its start to the last byte of its first frame, and
    its peak resident memory (KiB) by then; it is ended with Esc, or Tab for the demonstration."""
    session = Session(argv)
    _, last = session.read_response(quiet=FIRST_FRAME_QUIET, limit=10.0)
    peak = session.peak_memory_kib()
    session.finish(TAB if argv[0].endswith("/maskfield") else ESC)
    return (last - session.started) if last is not None else None, peak


def measure_starts(programs, starts):
    """Each of `programs` (name, argv) started `starts` times, one after another in turn, so that
    whatever the machine does meanwhile weighs alike on all: name -> (median seconds to the first
    frame, median peak KiB)."""
    seconds = {name: [] for name, _ in programs}
    peaks = {name: [] for name, _ in programs}
    for _ in range(starts):
        for name, argv in programs:
            took, peak = start_and_memory(argv)
            if took is not None:
                seconds[name].append(took)
            if peak:
                peaks[name].append(peak)
    return {name: (statistics.median(seconds[name]) if seconds[name] else None,
                   statistics.median(peaks[name]) if peaks[name] else None)
            for name, _ in programs}


def print_ratios(figures, floor, dialog, whiptail):
    """The figures of each program, and as ratios to the floor program's start and to dialog's
    and whiptail's peak memory where those ran."""
    def ratio(value, base):
        return "-" if value is None or base is None else "%.2fx" % (value / base)

    header = ["", "start to drawn field", "/ floor", "peak memory", "/ dialog", "/ whiptail"]
    rows = []
    for name, (took, peak) in figures.items():
        rows.append([name, "-" if took is None else "%.2f ms" % (took * 1000),
                     ratio(took, figures[floor][0]),
                     "-" if peak is None else "%d KiB" % peak,
                     ratio(peak, figures[dialog][1] if dialog else None),
                     ratio(peak, figures[whiptail][1] if whiptail else None)])
    widths = [max(len(row[i]) for row in rows + [header]) for i in range(len(header))]
    print()
    for row in [header] + rows:
        print("  ".join([row[0].ljust(widths[0])] +
                        [cell.rjust(width) for cell, width in zip(row[1:], widths[1:])]))


def cpu_model():
    try:
        with open("/proc/cpuinfo") as info:
            for line in info:
                if line.startswith("model name"):
                    return line.split(":", 1)[1].strip()
    except OSError:
        pass
    return platform.processor() or "unknown CPU"


if __name__ == "__main__":
    sys.exit(main())
