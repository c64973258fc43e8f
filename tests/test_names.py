#!/usr/bin/env python3
"""Checks the names of the tests in a build directory: each at most 120 characters, printable
ASCII, and free of what differs from one build to the next (an object's raw bytes, an address),
so that `ctest -R` with a name from an old log or another build directory finds the test.

    test_names.py CTEST BUILD_DIR [OTHER_BUILD_DIR]

With OTHER_BUILD_DIR, the two directories must also list the same names.
"""

import re
import subprocess
import sys

LIMIT = 120
UNSTABLE = re.compile(r"\d+-byte object|<[0-9A-F]{2}-[0-9A-F]{2}|0x[0-9a-fA-F]{6,}")
PRINTABLE = re.compile(r"^[ -~]+$")
LISTED = re.compile(r"^\s*Test\s+#\d+: (.*)$")


def names(ctest, build):
    listing = subprocess.run([ctest, "-N"], cwd=build, check=True, capture_output=True,
                             text=True, errors="backslashreplace").stdout
    return [m.group(1) for m in map(LISTED.match, listing.splitlines()) if m]


def main():
    ctest, build, *other = sys.argv[1:]
    listed = names(ctest, build)
    wrong = []
    for name in listed:
        if len(name) > LIMIT:
            wrong.append(f"{len(name)} characters: {name[:LIMIT]}...")
        elif not PRINTABLE.match(name):
            wrong.append(f"not printable ASCII: {name!r}")
        elif UNSTABLE.search(name):
            wrong.append(f"differs from build to build: {name}")
    if other:
        theirs = set(names(ctest, other[0]))
        wrong += [f"only in {build}: {n}" for n in sorted(set(listed) - theirs)]
        wrong += [f"only in {other[0]}: {n}" for n in sorted(theirs - set(listed))]
    for line in wrong:
        print(line)
    print(f"{len(listed)} tests, {len(wrong)} names wrong")
    return 1 if wrong or not listed else 0


if __name__ == "__main__":
    sys.exit(main())
