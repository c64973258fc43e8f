#!/usr/bin/env python3
"""Writes the seed corpus in fuzz/corpus/: the demonstration's masks and presets with a few keys
each, laid out as the fuzz targets read their input (see the comment at the top of each target)."""

import os

HERE = os.path.dirname(os.path.abspath(__file__))

# Indexes into the targets' tables of favoured keys; a favoured key is written as 128 + index.
STRING_KEYS = ["Left", "Right", "Home", "End", "Ins", "Del", "Up", "PgUp", "Down", "PgDn",
               "Enter", "Tab", "Esc", "Backspace", "Rubout", "CtrlE", "9", "1", "y", "M", " "]
NUMERIC_KEYS = ["0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "-", "Del", "CtrlE", "Esc",
                "Enter", "Tab", "Up", "PgUp", "Down", "PgDn", "Backspace", "."]
NUMERIC_MASK_CHARACTERS = "~@0123456789#*|."
ENTER_AND_TAB = 0b0110000


def keys(names, table):
    """Favoured keys by name; any other one-character name is typed as that character."""
    out = bytearray()
    for name in names:
        if name in table:
            out.append(128 + table.index(name))
        else:
            out += name.encode("latin-1")
    return bytes(out)


def string_seed(mask, preset, typed, row=11, column=21, case=1, flags=ENTER_AND_TAB):
    data = bytearray([row - 1, len(mask) - 1]) + mask.encode("latin-1")
    data += bytes([column - 1, case, flags, 0, 1, 15, len(preset)]) + preset.encode("latin-1")
    return bytes(data + keys(typed, STRING_KEYS))


def numeric_seed(mask, preset, typed, row=11, column=21, flags=ENTER_AND_TAB):
    data = bytearray([row - 1, len(mask) - 1])
    data += bytes(NUMERIC_MASK_CHARACTERS.index(c) for c in mask)
    data += bytes([column - 1, flags, 0, 1, 15, len(preset)])
    data += bytes(ord(c) - 32 for c in preset)
    return bytes(data + keys(typed, NUMERIC_KEYS))


SEEDS = {
    "varlostr": [
        string_seed("(999) 999-9999", "5550142233",
                    ["1", "Right", "2", "Ins", "9", "Del", "Backspace", "Home", "End", "7",
                     "CtrlE", "Esc", "Enter"]),
        string_seed(" 19/39/99 ", "122226", ["2", "1", "3", "9", "Left", "Backspace", "Enter"]),
        string_seed(">" + "@" * 23 + "<", "morgan t sample",
                    ["a", "B", "Ins", "c", "Del", "Esc", "Enter"]),
        string_seed("ACC NO: @99-9999", "A124444", ["b", "7", "Ins", "5", "End", "Enter"]),
        string_seed("Enter Male or Female ? (M/F):|", "M", ["f", "x", "Backspace", "Enter"]),
        string_seed(" Press ENTER key to Continue ~", "", ["a", "Backspace", "Tab"]),
        string_seed("TEST another STRING format? (Y/N):*", "Y", ["n", "Backspace", "y", "Enter"]),
        string_seed(" Enter Your Format String (no quotes): " + "#" * 25, "",
                    ["9", "9", "-", "Left", "Ins", "x", "Enter"], row=22, column=3),
        string_seed("##-##", "  AB", ["Right", "Right", "Right", "Ins", "X", "Esc", "Up"],
                    flags=0b1111111),
    ],
    "varlonum": [
        numeric_seed("9999999", "123456789", ["5", "Del", "Enter"]),
        numeric_seed("99999.99", "123.4500", ["7", "8", "9", "Enter"]),
        numeric_seed("99999.999", "44.00", ["x", "8", "Esc", "2", "Enter"]),
        numeric_seed("99999.99", "", ["-", "5", "6", "7", "Del", "Del", "Del", "3", "Enter"]),
        numeric_seed("59.99", "", ["6", "5", "9", "9", "9", "CtrlE", "Tab"]),
        numeric_seed("999.", "12", ["3", "Enter"]),
        numeric_seed("99.9", "", ["5", "Del", "Enter"]),
        numeric_seed(".99", "", ["-", "5", "Enter"]),
        numeric_seed("19", "", ["2", "1", "5", "9", "Esc"], flags=0b1111111),
    ],
    "text_to_number": [
        b"", b"-", b" 12.50", b"1.2.3", b"3e2", b"12-3", b"1,000", b" - 4. 5", b"&H1F", b"&O17",
        b"&17", b"1D-3", b"0e400", b"9" * 140, b"+.5E+", b"\t\r\n7",
    ],
}


def main():
    for target, seeds in SEEDS.items():
        folder = os.path.join(HERE, "corpus", target)
        os.makedirs(folder, exist_ok=True)
        for number, seed in enumerate(seeds, 1):
            with open(os.path.join(folder, "seed-%02d" % number), "wb") as out:
                out.write(seed)


if __name__ == "__main__":
    main()
