"""maskfield-prompt as scripts read it, in a shell in a real terminal: Ctrl-C still makes an eval
fail, a single field answers a shell's eval as REPLY or its --name, and a toggle is a JSON
boolean.

Run by run.py, which starts PROGRAM from the build directory.
"""

import json
import unittest

from test_prompt import (captured, prompt, shell, wait_for_result, wait_for_row,
                         wait_for_shell_prompt)

PROGRAM = "prompt/maskfield-prompt"


class CtrlC(unittest.TestCase):
    def test_a_shell_that_traps_it_runs_false_and_the_prompt_ends_by_it(self):
        with shell() as t:
            t.run("trap 'echo trapped' INT; "
                  f'eval "$({prompt("--shell", "--field", "a|A|999")})"; echo "RC=$? [$a]"')
            wait_for_row(t, "A ")
            t.type("12")
            t.send("C-c")
            self.assertEqual(wait_for_result(t), (1, ""))
            t.run("trap - INT")
            wait_for_shell_prompt(t)
        with shell() as t:
            t.run(f'{prompt("--shell", "--label", "Zip:", "--mask", "999")} > out.txt')
            wait_for_row(t, "Zip:")
            t.send("C-c")
            wait_for_shell_prompt(t)
            t.run('echo "RC=$? [$(cat out.txt)]"')
            self.assertEqual(wait_for_result(t), (130, "false"))


class OneFieldForAShell(unittest.TestCase):
    def test_reply_or_its_name_for_eval(self):
        cases = [
            # arguments, the variable read back
            (["--label", "Zip:", "--mask", "99999"], "REPLY"),
            (["--label", "Zip:", "--mask", "99999", "--name", "zip"], "zip"),
        ]
        for args, variable in cases:
            with self.subTest(variable), shell() as t:
                t.run(f'REPLY=; eval "$({prompt("--shell", *args)})"; '
                      f'echo "RC=$? [${variable}]"')
                wait_for_row(t, "Zip:")
                t.type("12345")
                t.send("Enter")
                self.assertEqual(wait_for_result(t), (0, "12345"))


class Json(unittest.TestCase):
    def test_a_toggle_is_a_boolean(self):
        with shell() as t:
            t.run(captured("--json", "--toggle-field", "ok|Agree", "--toggle-field", "no|Spam"))
            wait_for_row(t, "Agree")
            t.send("Space")
            t.send("Enter")
            t.send("Enter")
            status, output = wait_for_result(t)
            self.assertEqual((status, json.loads(output)), (0, {"ok": True, "no": False}))


if __name__ == "__main__":
    unittest.main()
