"""The example program in a real terminal: a private tmux server at 80x25, keys sent with
send-keys and the screen read back, and a pseudo-terminal of our own for the bytes it sends. It
must give the terminal back as it found it however it ends, and print its answers only once the
terminal is back.

Usage: example_in_terminal.py <path of phone_and_amount>
"""

import os
import re
import sys
import traceback

# The end-to-end tests' helpers; nothing is written into the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import harness  # noqa: E402
from pty_program import PtyProgram  # noqa: E402

LEAVE_ALTERNATE_SCREEN = b"\x1b[?1049l"  # as xterm-256color gives the shell's screen back
_CONTROL_SEQUENCE = re.compile(rb"\x1b\[[0-9;?]*[ -/]*[@-~]")


def check_restored(term, modes_before):
    assert not term.alternate_screen(), "the alternate screen is still on"
    assert term.stty() == modes_before, "the terminal's modes changed"
    term.wait_for_shell()


def form_prints_both_answers():
    with harness.Terminal() as term:
        modes = term.stty()
        term.start_program()
        term.wait_for_text("Phone and amount")
        term.type("4155550123")
        term.send("Enter")
        term.wait_for_text("Phone  : (415) 555-0123", row=11)
        term.type("4995")
        term.wait_for_text("Amount :    49.95", row=12)
        # Up goes back to the phone, which keeps its number; Enter twice ends the form.
        term.send("Up")
        term.send("Enter")
        term.send("Enter")
        assert term.wait_for_exit_status() == 0
        rows = [row.rstrip() for row in term.screen()]
        assert "phone:  4155550123  (415) 555-0123" in rows, harness.numbered(rows)
        assert "amount: 49.95" in rows, harness.numbered(rows)
        check_restored(term, modes)


def answers_follow_the_terminal_given_back():
    env = {"TERM": "xterm-256color", "LC_ALL": "C.UTF-8"}
    with PtyProgram([harness.BINARY], env=env) as program:
        program.read_until(lambda out: b"Phone and amount" in out, "the form")
        program.send(b"4155550123\r")
        program.read_until(lambda out: b"(415) 555-0123" in out, "the phone number")
        program.send(b"4995\r")
        assert os.waitstatus_to_exitcode(program.wait()) == 0
        output = bytes(program.output)
        given_back = output.rfind(LEAVE_ALTERNATE_SCREEN)
        assert given_back >= 0, f"the shell's screen never came back: {output[-200:]!r}"
        assert b"phone:" not in output[:given_back], "an answer came before the terminal was back"
        after = _CONTROL_SEQUENCE.sub(b"", output[given_back:])
        assert after == b"phone:  4155550123  (415) 555-0123\r\namount: 49.95\r\n", after


def esc_cancels():
    with harness.Terminal() as term:
        modes = term.stty()
        term.start_program()
        term.wait_for_text("Phone and amount")
        term.type("41")
        term.send("Escape")
        assert term.wait_for_exit_status() == 1
        assert any(row.rstrip() == "cancelled" for row in term.screen())
        check_restored(term, modes)


def ctrl_c_ends_by_the_signal():
    with harness.Terminal() as term:
        modes = term.stty()
        term.start_program()
        term.wait_for_text("Phone and amount")
        term.send("C-c")
        term.wait_until(lambda: not term.alternate_screen(), "the shell's screen")
        assert term.wait_for_exit_status() == 128 + harness.signal_number("SIGINT")
        check_restored(term, modes)


def main():
    harness.BINARY = os.path.realpath(sys.argv[1])
    failed = 0
    for case in (form_prints_both_answers, answers_follow_the_terminal_given_back, esc_cancels,
                 ctrl_c_ends_by_the_signal):
        try:
            case()
            print(f"ok    {case.__name__}")
        except Exception:  # noqa: BLE001 - every failure is reported, then the next case runs
            failed += 1
            print(f"FAIL  {case.__name__}\n{traceback.format_exc()}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
