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

# The string field target's tables (fuzz/string_field_fuzz.cpp): mask pieces, text pieces, and
# the kind bytes of its keys.
MASK_PIECES = ["#", "#", "#", "@", "@", "9", "0", "5", "*", "|", "~",
               " ", "-", ".", "/", "(", ")", ":",
               "é", "€", "г.", "Ω", "ł", "円", "名前", "😀", "🇺🇦", "ש", "\x01", "\xff"]
TEXT_PIECES = ["a", "Z", "7", " ", "é", "e\u0301", "Ł", "ß", "Ω", "ж", "李", "龍", "ｱ", "Ａ",
               "😀", "\U0001F468\u200D\U0001F469\u200D\U0001F467", "\U0001F1FA\U0001F1E6",
               "\u0301", "\u202E", "ש", "٣", "\x7f", "\t", "\xc2\x85", "cut",
               "overlong", "surrogate"]
NAMED_KEYS = ["Enter", "Tab", "Esc", "Backspace", "CtrlE", "Home", "Up", "PgUp", "Left", "Right",
              "End", "Down", "PgDn", "Ins", "Del"]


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


def field_seed(mask, preset, typed, size=(25, 80), at=(5, 10), choice=0b100, exits=0b0110000):
    """Mask and preset as lists of pieces; typed keys as named keys, ("type", [pieces]) typed at
    the terminal, or ("char", code point)."""
    data = bytearray([size[0] - 2, size[1] - 2, at[0] - 1, at[1] - 1, len(mask) - 1])
    data += bytes(MASK_PIECES.index(p) for p in mask)
    data += bytes([choice, exits, len(preset)]) + bytes(TEXT_PIECES.index(p) for p in preset)
    for key in typed:
        if isinstance(key, str):
            data.append(NAMED_KEYS.index(key))
        elif key[0] == "char":
            data += bytes([64]) + key[1].to_bytes(3, "big")
        else:
            pieces = key[1]
            data.append(80 + (len(pieces) - 1))
            data += bytes(TEXT_PIECES.index(p) for p in pieces)
    return bytes(data)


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
    "string_field": [
        field_seed(list("@@@@@@@@ ") + ["€"] + list("99.99"), ["Ł"],
                   [("type", ["é", "e\u0301", "ß", "Ω"]), "Home", "Ins",
                    ("type", ["ж"]), "Del", ("char", 0x0141), "Enter"]),
        field_seed(["名前", ":", " "] + ["#"] * 8 + ["-"] + ["#"] * 3, ["李", "龍"],
                   [("type", ["李", "ｱ", "Ａ", "😀"]), "Left", "Backspace", "Ins",
                    ("type", ["\U0001F468\u200D\U0001F469\u200D\U0001F467"]), "End",
                    ("type", ["龍"]), "CtrlE", "Esc", ("char", 0x9F8D), "Tab"],
                   size=(43, 132), at=(30, 120)),
        field_seed(["#"] * 20 + ["г."], [],
                   [("type", ["\u0301", "\u202E", "\xc2\x85", "cut"]),
                    ("type", ["overlong", "surrogate", "\x7f", "\t"]), ("char", 0xD800),
                    ("type", ["\U0001F1FA\U0001F1E6", "ש", "٣"]), "Enter"],
                   size=(2, 12), at=(2, 3), choice=0b01100001),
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
