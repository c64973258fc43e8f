"""maskfield installed as a user installs it (`cmake --install` into a temporary prefix), and
looked for where users look: the manual pages render without a warning and document every
option of the prompt's table, bash completes the options and the rule names, an interactive zsh
completes them, and a program built with the flags of `pkg-config --cflags --libs maskfield`
runs.

    installed.py --build BUILD_DIR --generator GENERATE_COMPLETIONS --cxx C++ --version X.Y.Z
                 --libdir LIBDIR --zsh-completions DIR [--sanitize] [unittest arguments]
"""

import argparse
import glob
import gzip
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

ARGS = None
PREFIX = None
ENV = dict(os.environ, LC_ALL="C.UTF-8", MANWIDTH="200", MAN_KEEP_FORMATTING="")


def run(*command, **kwargs):
    if "input" not in kwargs:
        kwargs["stdin"] = subprocess.DEVNULL
    return subprocess.run(command, capture_output=True, text=True, env=kwargs.pop("env", ENV),
                          **kwargs)


def checked(*command, **kwargs):
    result = run(*command, **kwargs)
    if result.returncode != 0:
        raise AssertionError(f"{' '.join(command)} ended with {result.returncode}:\n"
                             f"{result.stdout}{result.stderr}")
    return result.stdout


def setUpModule():
    global PREFIX
    PREFIX = tempfile.mkdtemp(prefix="maskfield-installed-")
    checked("cmake", "--install", ARGS.build, "--prefix", PREFIX)


def tearDownModule():
    shutil.rmtree(PREFIX, ignore_errors=True)


def table_options():
    """The prompt's table of options: {name: value name or ""}."""
    lines = checked(ARGS.generator, "options").splitlines()
    return dict(line.split("\t") for line in lines)


def section(page_text, title):
    """The roff source of the section `.SH title`, up to the next one."""
    match = re.search(rf"^\.SH {re.escape(title)}\n(.*?)(?=^\.SH |\Z)", page_text, re.S | re.M)
    assert match, f"no section {title}"
    return match.group(1)


def tags(section_text):
    """The line after each .TP (the tag of a tagged paragraph), in plain text."""
    lines = section_text.split("\n")
    found = [lines[i + 1] for i, line in enumerate(lines[:-1]) if line == ".TP"]
    plain = []
    for tag in found:
        tag = re.sub(r"^\.[A-Z]+ ", "", tag).replace("\\-", "-").replace('"', "")
        plain.append(tag)
    return plain


class ManualPages(unittest.TestCase):
    PAGES = ["man1/maskfield-prompt.1.gz", "man1/maskfield.1.gz", "man3/maskfield.3.gz"]

    def page(self, name):
        with gzip.open(os.path.join(PREFIX, "share/man", name), "rt", encoding="utf-8") as page:
            return page.read()

    def test_each_renders_without_warnings(self):
        installed = sorted(os.path.relpath(path, os.path.join(PREFIX, "share/man"))
                           for path in glob.glob(os.path.join(PREFIX, "share/man/man*/*")))
        self.assertEqual(installed, sorted(self.PAGES))
        for name in installed:
            path = os.path.join(PREFIX, "share/man", name)
            with self.subTest(page=name):
                # Formatted for a terminal as man does it: every line can be broken to fit.
                lint = run("groff", "-ww", "-man", "-Tutf8", input=self.page(name))
                self.assertEqual((lint.returncode, lint.stderr), (0, ""))
                shown = run("man", "--warnings=w", "-l", path)
                self.assertEqual((shown.returncode, shown.stderr), (0, ""))
                self.assertIn("NAME", shown.stdout)
                self.assertNotRegex(shown.stdout, r"@[A-Z_]+@", "a placeholder left unreplaced")

    def test_the_prompts_page_documents_each_option_and_rule(self):
        text = self.page("man1/maskfield-prompt.1.gz")
        shown = checked("man", "-l", os.path.join(PREFIX, "share/man/man1/maskfield-prompt.1.gz"))
        help_text = checked(os.path.join(PREFIX, "bin/maskfield-prompt"), "--help")
        for option in set(re.findall(r"(?<![\w-])--?[a-z][a-z-]*", help_text)):
            self.assertRegex(shown, rf"(?<![\w-]){re.escape(option)}(?![\w-])", option)

        options = table_options()
        documented = {}
        for tag in tags(section(text, "OPTIONS")):
            for name in re.findall(r"--[a-z][a-z-]*", tag):
                documented[name] = tag
        self.assertEqual(set(documented), set(options))
        for name, value in options.items():
            self.assertIn(value, documented[name].replace("\\", "").replace(" ", ""), name)

        rules = checked(ARGS.generator, "rules").split()
        documented_rules = [tag.split()[0] for tag in tags(section(text, "RULES"))]
        self.assertEqual(sorted(documented_rules), sorted(rules))
        self.assertIn("out=$(maskfield-prompt --shell", shown)
        self.assertIn('eval "$out"', shown)
        for status in ("0", "1", "2", "130"):
            self.assertIn(f".B {status}\n", section(text, "EXIT STATUS"))

    def test_the_demonstrations_page_names_its_options(self):
        shown = checked("man", "-l", os.path.join(PREFIX, "share/man/man1/maskfield.1.gz"))
        for option in ("--help", "--version", "-h"):
            self.assertIn(option, shown)

    def test_the_librarys_page_points_to_what_is_installed(self):
        text = self.page("man3/maskfield.3.gz")
        for path in re.findall(r"^\.I (/\S+)$", text, re.M):
            self.assertTrue(os.path.exists(path), path)
            self.assertTrue(path.startswith(PREFIX), path)
        self.assertEqual(len(re.findall(r"^\.I (/\S+)$", text, re.M)), 2)


class Completion(unittest.TestCase):
    def bash_completes(self, line):
        """What the installed bash completion offers with the cursor at the end of `line`."""
        script = os.path.join(PREFIX, "share/bash-completion/completions/maskfield-prompt")
        program = ('source "$1"\n'
                   'complete -p maskfield-prompt\n'
                   'COMP_LINE=$2 COMP_POINT=${#2}\n'
                   'read -ra COMP_WORDS <<<"$2"\n'
                   'COMP_CWORD=${#COMP_WORDS[@]}\n'
                   '"$(complete -p maskfield-prompt | sed "s/.*-F \\([^ ]*\\).*/\\1/")"\n'
                   'printf "%s\\n" "${COMPREPLY[@]}"\n')
        out = checked("bash", "--norc", "--noprofile", "-c", program, "bash", script,
                      "maskfield-prompt " + line)
        first, *offered = out.split("\n")
        self.assertEqual(first, "complete -F _maskfield_prompt maskfield-prompt")
        return [word for word in offered if word]

    def test_bash_offers_the_options_and_the_rules(self):
        rules = checked(ARGS.generator, "rules").split()
        cases = [
            ("--vali", ["--validate"]),
            ("--", list(table_options())),
            ("--validate ", rules),
            ("--validate r", ["required", "range:", "regex:"]),
            ("--validate=da", ["date-mdy", "date-dmy"]),  # readline keeps "--validate="
            ("--field 'a|A|9' --validate a=on", ["oneof:"]),  # and "a="
            ("--mask ", []),  # a mask is the user's own
            ("--mask 99 --label ", []),
            ("--mask 99 ", []),
        ]
        for line, expected in cases:
            with self.subTest(line=line):
                self.assertEqual(self.bash_completes(line), expected)
        self.assertIn("--validate", self.bash_completes("--va"))

    def test_zsh_finds_its_completion(self):
        functions = os.path.join(PREFIX, ARGS.zsh_completions)
        checked("zsh", "-n", os.path.join(functions, "_maskfield-prompt"))
        out = checked("zsh", "-f", "-c",
                      f"fpath=({functions} $fpath); autoload -Uz compinit; "
                      "compinit -u -D; print -r -- $_comps[maskfield-prompt]")
        self.assertEqual(out.strip(), "_maskfield-prompt")
        with open(os.path.join(functions, "_maskfield-prompt")) as script:
            text = script.read()
        for name in table_options():
            self.assertIn(f"{name}", text)


class InteractiveZsh(unittest.TestCase):
    """zsh as a user has it: interactive, compinit run, in a terminal (tmux), Tab pressed."""

    def test_tab_completes_an_option(self):
        socket = f"maskfield-zsh-{os.getpid()}"
        functions = os.path.join(PREFIX, ARGS.zsh_completions)
        tmux = ["tmux", "-L", socket, "-f", "/dev/null"]
        env = dict(ENV, TERM="xterm-256color", HOME=PREFIX, ZDOTDIR=PREFIX)
        with open(os.path.join(PREFIX, ".zshrc"), "w") as zshrc:
            zshrc.write(f"PS1='$ '\nfpath=({functions} $fpath)\n"
                        f"PATH={PREFIX}/bin:$PATH\nautoload -Uz compinit\ncompinit -u\n")
        checked(*tmux, "new-session", "-d", "-x", "80", "-y", "25", "zsh", "-i", env=env)
        try:
            def screen():
                return checked(*tmux, "capture-pane", "-p", env=env)

            self.wait_for(screen, lambda text: text.startswith("$"))
            # --va is --validate or --value: Tab completes what they share, a second Tab lists
            # both, and one more letter settles it.
            checked(*tmux, "send-keys", "-l", "maskfield-prompt --va", env=env)
            checked(*tmux, "send-keys", "Tab", env=env)
            self.wait_for(screen, lambda text: "$ maskfield-prompt --val" in text)
            checked(*tmux, "send-keys", "Tab", env=env)
            self.wait_for(screen, lambda text: re.search(r"^--validate\b", text, re.M)
                          and re.search(r"\s--value\b", text))
            checked(*tmux, "send-keys", "i", "Tab", env=env)
            self.wait_for(screen, lambda text: "$ maskfield-prompt --validate=" in text)
        finally:
            run(*tmux, "kill-server", env=env)

    def wait_for(self, screen, condition):
        deadline = time.monotonic() + 30  # a loaded machine starts zsh slowly
        while not condition(text := screen()):
            if time.monotonic() > deadline:
                self.fail(f"the terminal shows instead:\n{text}")
            time.sleep(0.05)


PROGRAM = r"""
#include <iostream>

#include <maskfield/console/console.hpp>
#include <maskfield/console/headless_backend.hpp>
#include <maskfield/console/keys.hpp>
#include <maskfield/field/edit.hpp>
#include <maskfield/screen/frame.hpp>
#include <maskfield/terminal/terminal_backend.hpp>

int main() {
  using namespace maskfield;
  HeadlessBackend keys;
  keys.Type("4155550123");
  keys.Push(key::Enter);
  Console console(keys);
  DrawSingleBox(console, 1, 1, 20, 3);
  console.PlaceCursor(2, 2);
  const EditResult phone = EditString(console, "", "(999) 999-9999");
  std::cout << phone.formatted << "\n";
  // Standard input is no terminal here: the terminal library says so.
  std::cout << (TerminalRefusal(0) ? "refused" : "accepted") << "\n";
}
"""


class PkgConfig(unittest.TestCase):
    def test_a_program_builds_and_runs_with_its_flags(self):
        env = dict(ENV, PKG_CONFIG_PATH=os.path.join(PREFIX, ARGS.libdir, "pkgconfig"))
        self.assertEqual(checked("pkg-config", "--modversion", "maskfield", env=env).strip(),
                         ARGS.version)
        # Include paths only: the libraries' own definitions are none of a user's business.
        cflags = checked("pkg-config", "--cflags", "maskfield", env=env).split()
        self.assertEqual([flag for flag in cflags if not flag.startswith("-I")], [])
        flags = checked("pkg-config", "--cflags", "--libs", "maskfield", env=env).split()
        self.assertIn(f"-I{PREFIX}/include", flags)
        libraries = [flag for flag in flags if flag.startswith("-lmaskfield_")]
        self.assertEqual(libraries, ["-lmaskfield_terminal", "-lmaskfield_terminal_core",
                                     "-lmaskfield_screen", "-lmaskfield_field",
                                     "-lmaskfield_console"])
        self.assertTrue(any("ncurses" in flag or "tinfo" in flag for flag in flags), flags)
        with tempfile.TemporaryDirectory() as work:
            source = os.path.join(work, "phone.cpp")
            with open(source, "w") as out:
                out.write(PROGRAM)
            sanitize = ["-fsanitize=address,undefined"] if ARGS.sanitize else []
            program = os.path.join(work, "phone")
            checked(ARGS.cxx, "-std=c++20", *sanitize, source, "-o", program, *flags)
            self.assertEqual(checked(program), "(415) 555-0123\nrefused\n")


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--generator", required=True)
    parser.add_argument("--cxx", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--libdir", required=True)
    parser.add_argument("--zsh-completions", required=True)
    parser.add_argument("--sanitize", action="store_true")
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)


if __name__ == "__main__":
    main()
