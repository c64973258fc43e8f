"""maskfield-prompt's secret, choice and toggle fields and pasted text, in a shell in a real
terminal: a secret never reaches the pane or its history, a form of a choice and a toggle is read
with eval, and a bracketed paste fills a phone mask with its digits.

Run by run.py, which starts PROGRAM from the build directory.
"""

import unittest

from test_prompt import captured, prompt, shell, wait_for_result, wait_for_row

# The program this module drives, in the build directory (run.py starts it from there).
PROGRAM = "prompt/maskfield-prompt"


class Fields(unittest.TestCase):
    def setUp(self):
        self.t = shell()
        self.addCleanup(self.t.close)

    def history(self):
        """The pane and all of its history."""
        return self.t.tmux("capture-pane", "-p", "-S", "-", "-t", "e2e")

    def test_a_secret_never_reaches_the_pane_or_its_history(self):
        t = self.t
        # Only the answer's shape is echoed (each digit as d), never the value itself.
        t.run(f'out=$({prompt("--mask", "9999", "--label", "PIN", "--secret")}); '
              'echo "RC=$? [${#out}:${out//[0-9]/d}]"')
        wait_for_row(t, "PIN")
        t.type("4711")
        t.wait_for(lambda rows: any(r.startswith("PIN ****") for r in rows), "PIN ****")
        self.assertNotIn("4711", self.history())
        t.send("Enter")
        self.assertEqual(wait_for_result(t), (0, "4:dddd"))
        self.assertNotIn("4711", self.history())

    def test_a_choice_and_a_toggle_in_a_form_read_with_eval(self):
        t = self.t
        command = prompt("--shell", "--choice-field", "size|Size|Small,Medium,Large",
                         "--toggle-field", "gift|Gift wrap")
        t.run(f'eval "$({command})"; echo "RC=$? [$size,$gift]"')
        wait_for_row(t, "Size      Small")
        t.type("l")
        t.wait_for(lambda rows: any(r.startswith("Size      Large") for r in rows), "Large")
        t.send("Enter")
        t.type(" ")
        t.wait_for(lambda rows: any(r.startswith("Gift wrap [x]") for r in rows), "[x]")
        t.send("Enter")
        self.assertEqual(wait_for_result(t), (0, "Large,1"))

    def test_a_bracketed_paste_fills_a_phone_field_with_its_digits(self):
        t = self.t
        t.run(captured("--mask", "(999) 999-9999", "--label", "Phone"))
        wait_for_row(t, "Phone")
        t.tmux("set-buffer", "-b", "phone", "--", "(415) 555-0123\n")
        t.tmux("paste-buffer", "-p", "-d", "-b", "phone", "-t", "e2e")
        t.wait_for(lambda rows: any(r.startswith("Phone (415) 555-0123") for r in rows),
                   "the pasted number in the field")
        t.send("Enter")  # the paste's line break did not submit it
        self.assertEqual(wait_for_result(t), (0, "4155550123"))


if __name__ == "__main__":
    unittest.main()
