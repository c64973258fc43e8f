#!/usr/bin/env python3
"""Runs end-to-end test modules against a built maskfield.

    run.py --binary build/demo/maskfield test_lifecycle [test_signals ...]
"""

import argparse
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
    parser.add_argument("--binary", required=True, help="the maskfield program to test")
    parser.add_argument("modules", nargs="+", help="test modules in tests/e2e (test_*.py)")
    args = parser.parse_args()
    # Ended from outside (a test timeout, say): the tmux servers still go.
    for number in (signal.SIGTERM, signal.SIGHUP):
        signal.signal(number, _end_now)

    harness.BINARY = os.path.abspath(args.binary)
    if not os.access(harness.BINARY, os.X_OK):
        parser.error(f"{harness.BINARY} is not an executable program")
    names = [os.path.splitext(os.path.basename(m))[0] for m in args.modules]
    suite = unittest.defaultTestLoader.loadTestsFromNames(names)
    result = unittest.TextTestRunner(verbosity=2, stream=sys.stdout).run(suite)
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
