#!/usr/bin/env python3
"""Runs end-to-end test modules against a built maskfield.

    python3 tests/e2e/run.py [--build DIR] test_cycle [test_prompt ...]

Each module names the program it drives (PROGRAM, a path in the build directory); run.py starts
that program from DIR (by default build/ of the checkout). The modules run one after another.
"""

import argparse
import importlib
import os
import signal
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # nothing written into the source tree

import harness  # noqa: E402


def _end_now(*_):
    harness.kill_all_servers()
    os._exit(1)


def main():
    parser = argparse.ArgumentParser(description=__doc__.strip().splitlines()[0])
    parser.add_argument("--build", default=os.path.join(HERE, "..", "..", "build"),
                        help="the build directory (default: build/ of the checkout)")
    parser.add_argument("modules", nargs="+", help="test modules in tests/e2e (test_*.py)")
    args = parser.parse_args()
    # Ended from outside (a test timeout, say): the tmux servers still go.
    for number in (signal.SIGTERM, signal.SIGHUP):
        signal.signal(number, _end_now)

    build = os.path.abspath(args.build)
    failed = False
    for name in (os.path.splitext(os.path.basename(m))[0] for m in args.modules):
        module = importlib.import_module(name)
        program = getattr(module, "PROGRAM", None)
        if program is None:
            parser.error(f"{name} does not say which program it drives (PROGRAM)")
        harness.BUILD = build
        harness.BINARY = os.path.abspath(os.path.join(build, program))
        if not os.access(harness.BINARY, os.X_OK):
            parser.error(f"{harness.BINARY} is not an executable program; build it first")
        suite = unittest.defaultTestLoader.loadTestsFromModule(module)
        result = unittest.TextTestRunner(verbosity=2, stream=sys.stdout).run(suite)
        failed = failed or not result.wasSuccessful()
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
