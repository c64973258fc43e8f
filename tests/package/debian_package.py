"""The Debian packages as `make package` makes them: maskfield (the programs, their manual pages
and completions) and libmaskfield-dev (headers, libraries, CMake and pkg-config files,
maskfield(3)), each with its copyright and changelogs, laid out as Debian's rules ask and passed
by lintian without an error; the programs run from the extracted tree and say the package's
version.

    debian_package.py --build BUILD_DIR --version X.Y.Z --readme README.md [unittest arguments]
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
DOC_FILES = ("copyright", "changelog.Debian.gz", "changelog.gz")


def checked(*command):
    result = subprocess.run(command, capture_output=True, text=True, stdin=subprocess.DEVNULL,
                            env=ENV)
    if result.returncode != 0:
        raise AssertionError(f"{' '.join(command)} ended with {result.returncode}:\n"
                             f"{result.stdout}{result.stderr}")
    return result.stdout


def multiarch():
    return checked("dpkg-architecture", "-qDEB_HOST_MULTIARCH").strip()


class DebianPackages(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.TemporaryDirectory(prefix="maskfield-package-")
        # As `make package` does, into a directory of the test's own.
        checked("cpack", "-G", "DEB", "--config", os.path.join(ARGS.build, "CPackConfig.cmake"),
                "-B", cls.work.name)
        cls.packages = {}
        for path in glob.glob(os.path.join(cls.work.name, "*.deb")):
            cls.packages[checked("dpkg-deb", "-f", path, "Package").strip()] = path
        cls.root = os.path.join(cls.work.name, "root")
        for path in cls.packages.values():
            checked("dpkg-deb", "-x", path, cls.root)

    @classmethod
    def tearDownClass(cls):
        cls.work.cleanup()

    def field(self, package, name):
        return checked("dpkg-deb", "-f", self.packages[package], name).strip()

    def files(self, package):
        listing = checked("dpkg-deb", "-c", self.packages[package])
        return {line.split()[-1].lstrip(".") for line in listing.splitlines()
                if not line.startswith("d")}

    def test_two_packages_of_the_one_version(self):
        self.assertEqual(sorted(self.packages), ["libmaskfield-dev", "maskfield"])
        for package, path in self.packages.items():
            with self.subTest(package):
                self.assertEqual(self.field(package, "Version"), ARGS.version)
                self.assertRegex(os.path.basename(path),
                                 rf"^{package}_{re.escape(ARGS.version)}_[a-z0-9]+\.deb$")
        # The programs carry the static archives of the libraries they use: they need the C
        # library alone (built with the sanitizers, whose runtime is shared, the shared ones).
        depends = self.field("maskfield", "Depends")
        self.assertRegex(depends, r"\blibc6\b")
        for library in ("libtinfo", "libncursesw", "libutf8proc", "libre2", "libstdc++"):
            if not ARGS.sanitize:
                self.assertNotIn(library, depends)
        # Building against the static libraries needs those of the libraries they use.
        depends = self.field("libmaskfield-dev", "Depends")
        for package in ("libncurses-dev", "libutf8proc-dev", "pkg-config"):
            self.assertRegex(depends, rf"\b{package}\b")
        self.assertEqual(self.field("libmaskfield-dev", "Section"), "libdevel")

    def test_each_file_in_its_package_where_debian_looks(self):
        lib = f"/usr/lib/{multiarch()}"
        expected = {
            "maskfield": [
                "/usr/bin/maskfield", "/usr/bin/maskfield-prompt",
                "/usr/share/man/man1/maskfield-prompt.1.gz", "/usr/share/man/man1/maskfield.1.gz",
                "/usr/share/bash-completion/completions/maskfield-prompt",
                "/usr/share/zsh/vendor-completions/_maskfield-prompt"],
            "libmaskfield-dev": [
                f"{lib}/libmaskfield_console.a", f"{lib}/libmaskfield_terminal.a",
                "/usr/include/maskfield/field/edit.hpp", "/usr/include/maskfield/version.hpp",
                f"{lib}/cmake/maskfield/maskfieldConfig.cmake", f"{lib}/pkgconfig/maskfield.pc",
                "/usr/share/man/man3/maskfield.3.gz"],
        }
        seen = set()
        for package, paths in expected.items():
            with self.subTest(package):
                files = self.files(package)
                for path in paths + [f"/usr/share/doc/{package}/{name}" for name in DOC_FILES]:
                    self.assertIn(path, files)
                self.assertEqual([f for f in files if not f.startswith("/usr/")], [])
                self.assertEqual(files & seen, set(), "in both packages")
                seen |= files

    def test_small_and_without_debug_information(self):
        # Programs built with the sanitizers carry their runtime checks and are many times larger;
        # the size is that of the package as it ships.
        for package in self.packages if not ARGS.sanitize else []:
            self.assertLess(int(self.field(package, "Installed-Size")), 5 * 1024, package)
        for archive in glob.glob(os.path.join(self.root, "usr/lib/*/libmaskfield_*.a")):
            with self.subTest(os.path.basename(archive)):
                sections = checked("objdump", "-h", archive)
                self.assertNotIn(".debug_", sections)

    def test_lintian_finds_no_error_and_the_readme_names_each_warning(self):
        report = subprocess.run(["lintian", *self.packages.values()], capture_output=True,
                                text=True, stdin=subprocess.DEVNULL, env=ENV).stdout
        self.assertEqual([line for line in report.splitlines() if line.startswith("E:")], [],
                         report)
        with open(ARGS.readme, encoding="utf-8") as readme:
            text = readme.read()
        for tag in set(re.findall(r"^W: [^:]+: ([a-z0-9-]+)", report, re.M)):
            self.assertIn(f"`{tag}`", text, "the README says nothing of this warning")

    def test_the_programs_and_files_say_the_one_version(self):
        version = checked(os.path.join(self.root, "usr/bin/maskfield"), "--version")
        self.assertEqual(version, f"maskfield {ARGS.version}\n")
        version = checked(os.path.join(self.root, "usr/bin/maskfield-prompt"), "--version")
        self.assertEqual(version, f"maskfield-prompt {ARGS.version}\n")
        help_text = checked(os.path.join(self.root, "usr/bin/maskfield-prompt"), "--help")
        self.assertTrue(help_text.startswith("usage: maskfield-prompt"), help_text)
        # The pkg-config file names the package's paths, not the build's.
        with open(os.path.join(self.root, f"usr/lib/{multiarch()}/pkgconfig/maskfield.pc")) as pc:
            text = pc.read()
        self.assertIn("prefix=/usr\n", text)
        self.assertIn(f"\nVersion: {ARGS.version}\n", text)
        for package in self.packages:
            with open(os.path.join(self.root, f"usr/share/doc/{package}/copyright")) as copyright:
                self.assertTrue(copyright.read().startswith(
                    "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"))
            changelog = checked("zcat", os.path.join(self.root,
                                                     f"usr/share/doc/{package}/changelog.Debian.gz"))
            self.assertTrue(changelog.startswith(f"{package} ({ARGS.version}) "), changelog)


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--readme", required=True)
    parser.add_argument("--sanitize", action="store_true")
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)


if __name__ == "__main__":
    main()
