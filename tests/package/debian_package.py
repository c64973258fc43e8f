"""The Debian package as `make package` makes it: one .deb whose control names its dependencies,
holding the programs, the libraries and headers, the CMake and pkg-config files, the manual pages
and the completions for /usr; the programs run from the extracted tree.

    debian_package.py --build BUILD_DIR --version X.Y.Z [unittest arguments]
"""

import argparse
import glob
import os
import re
import subprocess
import sys
import tempfile
import unittest

ARGS = None
ENV = dict(os.environ, LC_ALL="C.UTF-8")


def checked(*command):
    result = subprocess.run(command, capture_output=True, text=True, stdin=subprocess.DEVNULL,
                            env=ENV)
    if result.returncode != 0:
        raise AssertionError(f"{' '.join(command)} ended with {result.returncode}:\n"
                             f"{result.stdout}{result.stderr}")
    return result.stdout


class DebianPackage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.TemporaryDirectory(prefix="maskfield-package-")
        # As `make package` does, into a directory of the test's own.
        checked("cpack", "-G", "DEB", "--config", os.path.join(ARGS.build, "CPackConfig.cmake"),
                "-B", cls.work.name)
        cls.packages = glob.glob(os.path.join(cls.work.name, "*.deb"))

    @classmethod
    def tearDownClass(cls):
        cls.work.cleanup()

    def test_one_package_that_declares_its_dependencies(self):
        self.assertEqual(len(self.packages), 1, self.packages)
        self.assertRegex(os.path.basename(self.packages[0]),
                         rf"^maskfield_{re.escape(ARGS.version)}_[a-z0-9]+\.deb$")
        control = checked("dpkg-deb", "-I", self.packages[0])
        depends = re.search(r"^ Depends: (.*)$", control, re.M)
        self.assertTrue(depends, control)
        # The programs' shared libraries: the C library, the terminal's and utf8proc.
        self.assertRegex(depends.group(1), r"\blibc6\b")
        self.assertRegex(depends.group(1), r"\blib(tinfo|ncursesw)6\b")
        self.assertRegex(depends.group(1), r"\blibutf8proc2\b")
        self.assertRegex(control, re.compile(rf"^ Version: {re.escape(ARGS.version)}$", re.M))

    def test_it_holds_everything_installed_for_usr(self):
        listing = checked("dpkg-deb", "-c", self.packages[0])
        files = {line.split()[-1].lstrip(".") for line in listing.splitlines()}
        for path in ("/usr/bin/maskfield", "/usr/bin/maskfield-prompt",
                     "/usr/lib/libmaskfield_console.a", "/usr/lib/libmaskfield_terminal.a",
                     "/usr/include/maskfield/field/edit.hpp",
                     "/usr/lib/cmake/maskfield/maskfieldConfig.cmake",
                     "/usr/lib/pkgconfig/maskfield.pc",
                     "/usr/share/man/man1/maskfield-prompt.1", "/usr/share/man/man1/maskfield.1",
                     "/usr/share/man/man3/maskfield.3",
                     "/usr/share/bash-completion/completions/maskfield-prompt",
                     "/usr/share/zsh/site-functions/_maskfield-prompt"):
            self.assertIn(path, files)
        self.assertEqual([f for f in files if not f.startswith("/usr/")], [])

    def test_the_programs_run_from_the_extracted_tree(self):
        with tempfile.TemporaryDirectory() as root:
            checked("dpkg-deb", "-x", self.packages[0], root)
            help_text = checked(os.path.join(root, "usr/bin/maskfield-prompt"), "--help")
            self.assertTrue(help_text.startswith("usage: maskfield-prompt"), help_text)
            version = checked(os.path.join(root, "usr/bin/maskfield"), "--version")
            self.assertRegex(version, r"^maskfield \d")
            # Its files name the package's paths, not the build's.
            with open(os.path.join(root, "usr/lib/pkgconfig/maskfield.pc")) as pc:
                self.assertIn("prefix=/usr\n", pc.read())


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--version", required=True)
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)


if __name__ == "__main__":
    main()
