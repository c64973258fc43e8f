"""maskfield-prompt's history and suggestions as a script writer uses them: earlier answers
brought back with Ctrl-P from a file of the user's own, kept whole when prompts answer at once;
suggestions from a list and from the names in a directory, taken with Right.
"""

import json
import os
import stat
import subprocess
import unittest

import harness
from test_prompt import captured, captured_lines, shell, wait_for_result, wait_for_row

PROGRAM = "prompt/maskfield-prompt"


class History(unittest.TestCase):
    def test_ctrl_p_brings_back_the_last_answer(self):
        with shell() as t:
            for answer in ("one", "two"):
                t.run("clear; " + captured("--label", "Word:", "--mask", "##########",
                                           "--history", "words.txt"))
                wait_for_row(t, "Word:")
                t.type(answer)
                t.send("Enter")
                self.assertEqual(wait_for_result(t), (0, answer))
            t.run("clear; " + captured("--label", "Word:", "--mask", "##########",
                                       "--history", "words.txt"))
            wait_for_row(t, "Word:")
            t.send("C-p")
            wait_for_row(t, "Word: two")
            t.send("Enter")
            self.assertEqual(wait_for_result(t), (0, "two"))
            t.run("clear; stat -c 'MODE=%a' words.txt; cat words.txt | tr '\\n' ' '; echo END")
            rows = t.wait_for(lambda rows: any(r.startswith("one two END") for r in rows),
                              "the mode and the lines")
            self.assertIn("MODE=600", [r.strip() for r in rows])
            self.assertTrue(any(r.startswith("one two END") for r in rows), rows)

    def test_a_secret_field_takes_no_history(self):
        with shell() as t:
            t.run(f'"$P" --secret --mask 9999 --history h.txt 2>err.txt; echo RC=$?; cat err.txt')
            rows = t.wait_for(lambda rows: any("no history" in r for r in rows), "the message")
            self.assertIn("RC=2", [r.strip() for r in rows])
            self.assertTrue(any("a secret field takes no history" in r for r in rows), rows)


class ManyPromptsAtOnce(unittest.TestCase):
    def test_ten_prompts_submitting_at_once_leave_whole_lines(self):
        # Each prompt needs a terminal of its own: ten panes of one tmux server.
        with harness.Terminal() as t:
            t.run("clear")
            folder = os.path.join(os.environ.get("TMPDIR", "/tmp"),
                                  f"maskfield-history-{os.getpid()}")
            os.makedirs(folder, exist_ok=True)
            history = os.path.join(folder, "h.txt")
            command = (f"{harness.BINARY} --mask '{'#' * 30}' --value value-$i-{'x' * 20} "
                       f"--history {history} > /dev/null")
            # Ten prompts, each in a window of its own, all submitted with one key each.
            for i in range(10):
                t.tmux("new-window", "-d", "-t", f"e2e:{i + 1}",
                       f"i={i}; {command.replace('$i', str(i))}; sleep 30")
            for i in range(10):
                t.wait_until(lambda i=i: "value-" in t.tmux("capture-pane", "-p", "-t",
                                                             f"e2e:{i + 1}"),
                             f"prompt {i}")
            for i in range(10):
                t.tmux("send-keys", "-t", f"e2e:{i + 1}", "Enter")
            t.wait_until(lambda: os.path.exists(history) and
                         len(open(history).read().splitlines()) >= 1, "the history")
            # Wait until no prompt runs any more.
            t.wait_until(lambda: all("value-" not in t.tmux("capture-pane", "-p", "-t",
                                                            f"e2e:{i + 1}")
                                     for i in range(10)), "every prompt's end")
            with open(history, encoding="utf-8") as f:
                text = f.read()
            self.assertTrue(text.endswith("\n"))
            for line in text.splitlines():
                self.assertRegex(line, r"^value-\d-x{20}$")
            self.assertEqual(stat.S_IMODE(os.stat(history).st_mode), 0o600)
            self.assertEqual(sorted(os.listdir(folder)), ["h.txt"])
            subprocess.run(["rm", "-rf", folder], check=True)


class Suggestions(unittest.TestCase):
    def test_right_takes_the_suggestion_from_a_list(self):
        with shell() as t:
            t.run(captured("--label", "City:", "--mask", "##########", "--suggest",
                           "Prague,Paris,Porto"))
            wait_for_row(t, "City:")
            t.type("Pa")
            wait_for_row(t, "City: Paris")
            t.send("Right")
            t.send("Enter")
            self.assertEqual(wait_for_result(t), (0, "Paris"))

    def test_paths_are_suggested_from_the_directory(self):
        with shell() as t:
            # The shell's own directory, written from here so that its screen stays clear.
            open(os.path.join(t.directory, "notes.txt"), "w").close()
            os.makedirs(os.path.join(t.directory, "notebooks", "old"))
            t.run(captured("--label", "File:", "--mask", "#" * 20, "--suggest-paths"))
            wait_for_row(t, "File:")
            t.type("no")
            wait_for_row(t, "File: notebooks/")  # a directory, and first by name
            t.type("tes")
            wait_for_row(t, "File: notes.txt")
            t.send("Right")
            t.send("Enter")
            self.assertEqual(wait_for_result(t), (0, "notes.txt"))

    def test_a_form_file_gives_a_field_its_suggestions(self):
        with shell() as t:
            open(os.path.join(t.directory, "notes.txt"), "w").close()
            with open(os.path.join(t.directory, "form.json"), "w", encoding="utf-8") as f:
                json.dump({"output": "shell", "fields": [
                    {"name": "city", "label": "City", "mask": "#" * 10,
                     "suggest": ["Prague", "Paris"]},
                    {"name": "file", "label": "File", "mask": "#" * 20,
                     "suggest_paths": True}]}, f)
            t.run(captured_lines("--form", "form.json"))
            wait_for_row(t, "City")
            t.type("Pr")
            wait_for_row(t, "City Prague")
            t.send("Right")
            t.send("Enter")
            t.type("no")
            wait_for_row(t, "File notes.txt")
            t.send("Right")
            t.send("Enter")
            self.assertEqual(wait_for_result(t), (0, "city='Prague' file='notes.txt'"))


if __name__ == "__main__":
    unittest.main()
