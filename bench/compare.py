#!/usr/bin/env python3
"""Same-run comparison of the benchmarks with those of a base commit.

Builds the base's benchmarks (from `git archive`, no checkout) and today's (the working tree)
side by side in a scratch directory, both Release, then runs the two programs alternately, pair
after pair, each pinned to the same core when taskset is there. Prints, for every benchmark that
both have, the median time of each and the ratio today / base (below 1 is faster).

    python3 bench/compare.py --base 8d07c60 [--pairs 5] [--filter REGEX] [--scratch DIR]
"""

import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def run(command, **kwargs):
    print("+", " ".join(command), file=sys.stderr, flush=True)
    subprocess.run(command, check=True, **kwargs)


def build(source, build_dir, jobs):
    generator = ["-G", "Ninja"] if shutil.which("ninja") else []
    run(["cmake", "-S", source, "-B", build_dir, *generator, "-DCMAKE_BUILD_TYPE=Release",
         "-DMASKFIELD_BUILD_TESTS=OFF", "-DMASKFIELD_BUILD_BENCH=ON"],
        stdout=subprocess.DEVNULL)
    run(["cmake", "--build", build_dir, "-j", str(jobs), "--target", "maskfield_bench"],
        stdout=subprocess.DEVNULL)
    return os.path.join(build_dir, "bench", "maskfield_bench")


def measure(program, bench_filter, core):
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        # The figures go to a file: a program may print more than them on its standard output.
        command = [program, "--benchmark_out_format=json", "--benchmark_out=" + out.name,
                   "--benchmark_filter=" + bench_filter]
        if core is not None and shutil.which("taskset"):
            command = ["taskset", "-c", str(core), *command]
        subprocess.run(command, check=True, stdout=subprocess.DEVNULL)
        with open(out.name) as figures:
            report = json.load(figures)
    times = {}
    for result in report["benchmarks"]:
        if result.get("run_type", "iteration") != "iteration" or result.get("error_occurred"):
            continue
        # Per iteration, in nanoseconds, whatever unit the benchmark reports in.
        scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[result.get("time_unit", "ns")]
        times[result["name"]] = result["real_time"] * scale
    return times


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--base", required=True, help="the commit to compare with")
    parser.add_argument("--pairs", type=int, default=5, help="runs of each, alternately (>= 5)")
    parser.add_argument("--filter", default=".", help="only the benchmarks matching this regex")
    parser.add_argument("--scratch", help="where to build (a temporary directory by default)")
    parser.add_argument("--core", type=int, default=0, help="the core to pin both to")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    args = parser.parse_args()
    if args.pairs < 5:
        parser.error("at least five pairs")

    scratch = args.scratch or tempfile.mkdtemp(prefix="maskfield-bench-compare-")
    os.makedirs(scratch, exist_ok=True)
    base_source = os.path.join(scratch, "base-source")
    # A scratch directory kept from an earlier run with the same base keeps its sources as they
    # were, so that its build is not made again from nothing.
    commit = subprocess.run(["git", "-C", ROOT, "rev-parse", args.base + "^{commit}"], check=True,
                            capture_output=True, text=True).stdout.strip()
    stamp = os.path.join(scratch, "base-commit")
    if not os.path.exists(stamp) or open(stamp).read().strip() != commit:
        shutil.rmtree(base_source, ignore_errors=True)
        shutil.rmtree(os.path.join(scratch, "base-build"), ignore_errors=True)
        os.makedirs(base_source)
        archive = subprocess.run(["git", "-C", ROOT, "archive", commit], check=True,
                                 capture_output=True).stdout
        subprocess.run(["tar", "-x", "-C", base_source], input=archive, check=True)
        with open(stamp, "w") as out:
            out.write(commit + "\n")
    base = build(base_source, os.path.join(scratch, "base-build"), args.jobs)
    today = build(ROOT, os.path.join(scratch, "today-build"), args.jobs)

    samples = {"base": {}, "today": {}}
    for pair in range(args.pairs):
        for side, program in (("base", base), ("today", today)):
            print(f"pair {pair + 1}/{args.pairs}: {side}", file=sys.stderr, flush=True)
            for name, time in measure(program, args.filter, args.core).items():
                samples[side].setdefault(name, []).append(time)

    common = [name for name in samples["today"] if name in samples["base"]]
    width = max([len(name) for name in common] + [9])
    print(f"{'benchmark':<{width}}  {'base':>12}  {'today':>12}  ratio")
    for name in common:
        base_time = statistics.median(samples["base"][name])
        today_time = statistics.median(samples["today"][name])
        print(f"{name:<{width}}  {base_time / 1e3:>10.2f}us  {today_time / 1e3:>10.2f}us  "
              f"{today_time / base_time:.2f}x")
    only_today = [name for name in samples["today"] if name not in samples["base"]]
    for name in only_today:
        print(f"{name:<{width}}  {'-':>12}  {statistics.median(samples['today'][name]) / 1e3:>10.2f}us")
    print(f"(medians of {args.pairs} runs each, alternately; built in {scratch})")


if __name__ == "__main__":
    main()
