"""Bad and unusual input in a real terminal: a large paste, random bytes, escape sequences that
are cut off or mean no key, and a lone Esc. The program never crashes or spins, swallows what
means nothing, and the keys typed afterwards act as usual."""

import random
import time
import unittest

from harness import Terminal
from terminal_checks import (FIELD_COLUMN, FIELD_ROW, IDLE_TICKS_LIMIT, PRESET_FIELD,
                             expect_field, fixture, replace_row, send_bytes, shown_date,
                             ticks_while_idle, today, wait_until_read)

# The program this module drives, in the build directory (run.py starts it from there).
PROGRAM = "demo/maskfield"
# A sequence that the program has read, followed by a pause, is cut off: by one longer than the
# program waits after an Esc alone, and once the sequence's introducer (Esc [ or Esc O) has
# arrived, by one longer than it waits for the rest, as over a slow link.
CUT_OFF_PAUSE = 0.1
SEQUENCE_CUT_OFF_PAUSE = 1.2
# A pause in the middle of a sequence that a slow link may make: longer than the first wait,
# well within the second.
SLOW_LINK_PAUSE = 0.3


class BadInput(unittest.TestCase):
    def setUp(self):
        self.t = Terminal()
        self.addCleanup(self.t.close)
        self.modes_before = self.t.stty()
        self.pid = self.t.start_program()
        self.expect_field(PRESET_FIELD)

    def expect_field(self, text, timeout=15.0):
        return expect_field(self.t, text, timeout)

    def cut_off(self, pause=CUT_OFF_PAUSE):
        """Ends what was sent so far by a pause after the program has read it."""
        wait_until_read(self.t)
        time.sleep(pause)

    def assertIdle(self):
        self.assertIsNotNone(self.t.process_state(self.pid), "the program is still running")
        self.assertLessEqual(ticks_while_idle(self.pid), IDLE_TICKS_LIMIT,
                             "the program uses the processor while nothing happens")

    def assertEndsWithTab(self):
        self.t.send("Tab")
        self.assertEqual(self.t.wait_for_exit_status(), 0)
        self.assertEqual(self.t.stty(), self.modes_before)

    def test_a_10_kb_paste_is_taken_whole_and_the_program_answers_after_it(self):
        # Each digit overwrites the next data position; from the last one on, every further
        # digit overwrites that last one, so the field ends as the first 8 and the last digit.
        paste = ("0123456789" * 1024)[:-1] + "8"
        started = time.monotonic()
        send_bytes(self.t, paste.encode())
        self.expect_field("(012)-(34)-(5678) SS number")
        print(f"\n10 KB paste taken in {time.monotonic() - started:.2f} s", flush=True)
        self.assertEqual(self.t.cursor(), ((FIELD_ROW, FIELD_COLUMN + 15), True))
        self.assertIdle()
        self.t.send("Home")
        self.t.type("9")
        self.expect_field("(912)-(34)-(5678) SS number")
        self.t.send("Enter")
        self.t.wait_for_text("String as returned: 912345678", row=14)
        self.t.send("Space")
        self.t.wait_for_text('"before:>999<:after"', row=8)
        self.assertEndsWithTab()

    def test_a_whole_cycle_typed_ahead_in_one_burst_loses_no_key(self):
        date = shown_date(self.t, today())
        # Enter and a key for the wait, thirteen times; a string trial answered "N"; a numeric
        # trial answered "N"; which brings back the first preset, whose field then takes a 5.
        presets = b"\r " * 13
        string_trial = b"acc no: @99\r" + b"b42\r " + b"n\r "
        numeric_trial = b"9999.99\r" + b"12345\r " + b"n\r "
        send_bytes(self.t, presets + string_trial + numeric_trial + b"5")
        self.t.wait_for_rows(replace_row(fixture("preset_01", date), FIELD_ROW,
                                         "(5  )-(  )-(    )", FIELD_COLUMN))
        self.assertIdle()
        self.assertEndsWithTab()

    def test_random_bytes_neither_crash_nor_spin_and_keys_act_after_them(self):
        # Bytes that would end, suspend or leave the edit are left out: Ctrl-C, Ctrl-Z and
        # Ctrl-\ (signals), Tab, CR and LF, and SS3 after an Esc (the keypad's Enter and Tab).
        leave_out = {0x03, 0x09, 0x0A, 0x0D, 0x1A, 0x1C}
        generator = random.Random(20261222)
        data = bytearray()
        while len(data) < 32 * 1024:
            byte = generator.randrange(256)
            if byte in leave_out or (byte == ord("O") and data and data[-1] == 0x1B):
                continue
            data.append(byte)
        for start in range(0, len(data), 4096):
            send_bytes(self.t, bytes(data[start:start + 4096]))
        self.cut_off()
        # Whatever the bytes did to the field, Esc puts the preset back, in either editing
        # mode, and Enter (which no byte sent could give) ends the edit with it. The pause keeps
        # the Esc apart from the Enter, which would otherwise come as Alt+Enter.
        self.t.send("Escape")
        self.cut_off()
        self.t.send("Enter")
        self.t.wait_for_text("String as returned: 900551234", row=14)
        self.assertIdle()
        self.t.send("Space")
        self.t.wait_for_text('"before:>999<:after"', row=8)
        self.assertEndsWithTab()

    def test_cut_off_and_meaningless_sequences_are_swallowed_whole(self):
        # Each one is followed by a pause, then "7". A sequence taken for Esc would bring the
        # preset back, and one that let its bytes through would type them, so the 7s land on
        # the data positions one after another only when every sequence is swallowed whole.
        cut_off_after_introducer = {b"\x1b[1;5", b"\x1b[", b"\x1bO"}
        sequences = [
            b"\x1b[1;5",          # a modified key, cut off before its final byte
            b"\x1b[99;99~",       # a numbered key that no keyboard has
            b"\x1b[200~",         # bracketed paste markers
            b"\x1b[201~",
            b"\x1b[15~",          # F5 and F12
            b"\x1b[24~",
            b"\x1b[<0;10;5M",     # a mouse report in the SGR form
            b"\x1b[M !!",         # and in the old three-byte form
            b"\x1b[",             # cut off right after the introducer
            b"\x1bO",
            b"\x1bOP",            # F1
            b"\x1b[[A",           # F1 on the linux console
            b"\x1b[I",            # focus in and out
            b"\x1b[O",
            b"\x1bx",             # Alt+x
            b"\xc3",              # a character outside ASCII, cut off after its first byte
            b"\xff",              # a byte that starts no character
            "é€😀".encode(),      # characters outside ASCII, whole
            b"\x00",
        ]
        self.t.send("Right")  # the first key: now typing overwrites instead of clearing
        field = list(PRESET_FIELD)
        data_positions = [3, 4, 8, 9, 13, 14, 15, 16]
        for count, sequence in enumerate(sequences):
            with self.subTest(sequence=sequence):
                send_bytes(self.t, sequence)
                self.cut_off(SEQUENCE_CUT_OFF_PAUSE if sequence in cut_off_after_introducer
                             else CUT_OFF_PAUSE)
                self.t.type("7")
                field[data_positions[min(count, len(data_positions) - 1)] - 1] = "7"
                self.expect_field("".join(field), timeout=5)
        # The field no longer changes with the last ones; what Enter returns shows them all
        # handled.
        self.t.send("Enter")
        self.t.wait_for_text("String as returned: 977777777", row=14)
        self.assertIdle()
        self.t.send("Space")
        self.t.wait_for_text('"before:>999<:after"', row=8)
        self.assertEndsWithTab()

    def test_a_sequence_split_by_a_slow_link_still_decodes(self):
        # Del in two pieces: it removes the digit under the cursor, and nothing of it is typed.
        self.t.send("Right")
        self.expect_field(PRESET_FIELD)
        for piece in (b"\x1b[", b"3", b"~"):
            send_bytes(self.t, piece)
            self.cut_off(SLOW_LINK_PAUSE)
        self.expect_field("(905)-(51)-(234 ) SS number")
        self.assertEndsWithTab()

    def test_a_lone_esc_acts_at_once(self):
        delays = []
        # The first key clears the field; after Esc a key overwrites one position.
        for typed in ("(1  )-(  )-(    ) SS number", "(100)-(55)-(1234) SS number",
                      "(100)-(55)-(1234) SS number"):
            self.t.type("1")
            self.expect_field(typed)
            sent = time.monotonic()
            self.t.send("Escape")
            self.expect_field(PRESET_FIELD, timeout=5)
            delays.append(time.monotonic() - sent)
        # Measured here, bounded loosely: the real timing belongs to the benchmarks.
        print(f"\nEsc to restored field: {', '.join(f'{d * 1000:.0f} ms' for d in delays)}",
              flush=True)
        self.assertLess(max(delays), 1.0)
        self.assertEndsWithTab()


if __name__ == "__main__":
    unittest.main()
