"""maskfield-prompt edits as a text box in which the value always fits the mask: a table of the
model's cases replayed through the prompt (Backspace and Del close a "#"/"@" stretch up, insert
never pushes a character out, the cursor stands just after the last character), a preset that
does not fit is refused before anything is drawn, a number keeps its sign, and a number nothing
was typed into is empty rather than zero.

Run by run.py, which starts PROGRAM from the build directory.
"""

import unittest

from test_prompt import captured, shell, wait_for_result, wait_for_row

# The program this module drives, in the build directory (run.py starts it from there).
PROGRAM = "prompt/maskfield-prompt"

# The key names sent as keys; every other step is typed as text.
KEY_NAMES = {"Home", "End", "Left", "Right", "BSpace", "DC", "IC"}


class TextBox(unittest.TestCase):
    def test_each_case_of_the_model_through_the_prompt(self):
        li_xiao_long = "\u674e\u5c0f\u9f8d"  # wide: two columns each
        cases = [
            # kind, mask, preset, keys before Enter, what the prompt prints
            # Backspace and Del remove a character; a letters' stretch closes up, digits stay.
            ("", "@@99", "ab12", ["Home", "DC"], "b 12"),
            ("", "##########", "", ["abc", "BSpace"], "ab"),
            ("", "#####", "", ["abc", "Left", "BSpace"], "ac"),
            ("", "@@-99", "ab12", ["Home", "Right", "Right", "BSpace"], "a 12"),
            ("", "9999", "1234", ["Home", "Right", "BSpace"], "234"),
            # A field of "#" alone inserts; Ins overtypes, a narrow character over a wide one
            # taking its place whole.
            ("", "##########", li_xiao_long, ["Home", "x"], "x" + li_xiao_long),
            ("", "##########", li_xiao_long, ["IC", "Home", "x"], "x\u5c0f\u9f8d"),
            ("", "###", "abc", ["Home", "x"], "abc"),
            ("", "##-##", "ab", ["IC", "Home", "x"], "ab"),
            ("", "#*", "", ["IC", "\u5c0f"], ""),
            # Just after the field's last character: nothing is typed or deleted there,
            # Backspace removes the last character, End goes there, Left goes back.
            ("", "###", "", ["abcd"], "abc"),
            ("", "###", "abc", ["End", "BSpace"], "ab"),
            ("", "###", "abc", ["End", "DC"], "abc"),
            ("", "(999)", "12", ["End", "3", "BSpace", "4"], "124"),
            ("", "####", "ab", ["End", "Left", "x"], "axb"),
            ("--number", "999.99", "-12.5", [], "-12.50"),
            ("--number", "99999.99", "", [], ""),
            ("--number", "99999.99", "", ["0"], "0.00"),
            ("--number", "9999", "", ["0"], "0"),
        ]
        for kind, mask, preset, keys, output in cases:
            with self.subTest(mask=mask, preset=preset, keys=keys), shell() as t:
                kind_args = [kind] if kind else []
                t.run(captured(*kind_args, "--label", "V:", "--mask", mask, "--value", preset))
                wait_for_row(t, "V:")
                for step in keys:
                    if step in KEY_NAMES:
                        t.send(step)
                    else:
                        t.type(step)
                t.send("Enter")
                self.assertEqual(wait_for_result(t), (0, output))

    def test_the_cursor_just_after_the_field(self):
        # "V:", a blank, then the field: just after it on the column after it, or on its own
        # last column when that is the terminal's last.
        for width, mask in ((80, "###"), (40, "#" * 37)):
            with self.subTest(width=width), shell(width=width) as t:
                t.run(captured("--label", "V:", "--mask", mask))
                rows = wait_for_row(t, "V:")
                row = next(i for i, r in enumerate(rows) if r.startswith("V:"))
                t.type("x" * len(mask))
                t.wait_for(lambda rows: rows[row].startswith("V: " + "x" * len(mask)), "typed")
                t.wait_until(lambda: t.cursor() == ((row + 1, min(4 + len(mask), width)), True),
                             "the cursor just after the field")
                t.send("Enter")
                # The result's line may wrap in the narrow terminal.
                result = f"RC=0 [{'x' * len(mask)}]"
                t.wait_until(lambda: result in "".join(r.rstrip() for r in t.screen()), result)

    def test_a_number_field_of_a_form_keeps_its_sign(self):
        with shell() as t:
            t.run(captured("--shell", "--number-field", "n|N|999.99|-12.5"))
            wait_for_row(t, "N")
            t.send("Enter")
            self.assertEqual(wait_for_result(t), (0, "n='-12.50'"))

    def test_a_preset_that_does_not_fit_exits_2_before_drawing(self):
        cases = [
            # arguments, what the one line of the refusal names
            (["--number-field", "n|N|99.99|-12.5"], "sign"),
            (["--number", "--mask", "99.99", "--value", "1.234"], "3 decimals"),
            (["--mask", "#-##-#", "--value", "\u674e\u674e"], "left over"),
            (["--mask", "@@99", "--value", "a1b2"], "position 2"),
        ]
        for args, said in cases:
            with self.subTest(args=args), shell() as t:
                t.run(captured(*args) + " 2>err.txt; cat err.txt; rm -f err.txt")
                self.assertEqual(wait_for_result(t), (2, ""))
                t.wait_for(lambda rows: any(said in r for r in rows), said)
                self.assertFalse(any(r.startswith("N ") for r in t.screen()))

    def test_a_required_number_nothing_was_typed_into_is_not_submitted(self):
        with shell() as t:
            t.run(captured("--number", "--label", "Amount:", "--mask", "99999.99",
                           "--validate", "required"))
            wait_for_row(t, "Amount:")
            before = t.screen()
            t.send("Enter")
            t.wait_until(lambda: t.screen() != before, "the check's message")
            self.assertFalse(any(r.startswith("RC=") for r in t.screen()))
            t.send("Escape")
            self.assertEqual(wait_for_result(t), (1, ""))


if __name__ == "__main__":
    unittest.main()
