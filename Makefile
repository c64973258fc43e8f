# maskfield: `make run` builds and starts the demonstration, `make test` builds and runs every test.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
GENERATOR := $(if $(shell command -v ninja 2>/dev/null),-G Ninja,)
CMAKE_FLAGS ?=
# `make test FUZZ_SMOKE=no` leaves out the short fuzz run that follows the test suite.
FUZZ_SMOKE ?= yes

.PHONY: all build run test check bench bench-compare fuzz clean meter fuzz-smoke pictures format \
  check-format package

all: build

# The first configuration of a build directory leaves the tests and benchmarks out, so that
# `make run` needs only the compiler, cmake and ncurses; `make test` turns them on.
$(BUILD)/CMakeCache.txt:
	@tools/check-prerequisites run
	@cmake -S . -B $(BUILD) $(GENERATOR) -DMASKFIELD_BUILD_TESTS=OFF -DMASKFIELD_BUILD_BENCH=OFF \
	  $(CMAKE_FLAGS) >/dev/null

# The demonstration program alone.
run: $(BUILD)/CMakeCache.txt
	@cmake --build $(BUILD) -j $(JOBS) --target maskfield
	@./$(BUILD)/demo/maskfield

# Everything, tests and benchmarks included; a run in which no test ran fails.
build: $(BUILD)/CMakeCache.txt
	@tools/check-prerequisites test
	@cmake -S . -B $(BUILD) -DMASKFIELD_BUILD_TESTS=ON -DMASKFIELD_BUILD_BENCH=ON \
	  $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@cd $(BUILD) && ctest --output-on-failure --no-tests=error -j $(JOBS) --timeout 300
	@if [ "$(FUZZ_SMOKE)" != no ]; then $(MAKE) --no-print-directory fuzz-smoke; fi

# The quick loop: every test but those labelled slow (the installed files, the packages and the
# consumers, each of which installs or builds a project of its own), and no fuzz run.
check: build
	@cd $(BUILD) && ctest --output-on-failure --no-tests=error -j $(JOBS) --timeout 300 -LE slow

clean:
	rm -rf $(BUILD)

# The Debian packages of what `cmake --install` puts in place, for /usr: $(BUILD)/package/*.deb
# (maskfield and libmaskfield-dev), then lintian's report on them, which fails on an error.
package: $(BUILD)/CMakeCache.txt
	@tools/check-prerequisites package
	@cmake --build $(BUILD) -j $(JOBS)
	@rm -f $(BUILD)/package/*.deb
	@cd $(BUILD) && cpack -G DEB
	@lintian $(BUILD)/package/*.deb

# Measurement: benchmarks (medians of repeated runs), the terminal meter, and fuzzing.
FUZZ_BUILD ?= build-fuzz
FUZZ_SMOKE_SECONDS ?= 15
FUZZ_SMOKE_RUNS ?= 20000
FUZZ_SECONDS ?= 600
BENCH_REPETITIONS ?= 9

bench: build
	@./$(BUILD)/bench/maskfield_bench --benchmark_repetitions=$(BENCH_REPETITIONS)

# Today's benchmarks against those of BASE (a commit), built side by side and run alternately:
# `make bench-compare BASE=8d07c60 [BENCH_PAIRS=5] [BENCH_FILTER=regex] [BENCH_CORE=0]
# [BENCH_SCRATCH=dir]`; a scratch directory given again keeps the base's build.
BENCH_PAIRS ?= 5
BENCH_CORE ?= 0
BENCH_FILTER ?= .
bench-compare:
	@test -n "$(BASE)" || { echo "make bench-compare BASE=<commit>"; exit 2; }
	@python3 bench/compare.py --base $(BASE) --pairs $(BENCH_PAIRS) --filter '$(BENCH_FILTER)' \
	  --jobs $(JOBS) --core $(BENCH_CORE) $(if $(BENCH_SCRATCH),--scratch $(BENCH_SCRATCH),)

meter: build
	@tools/check-prerequisites meter
	@python3 bench/terminal_meter.py --binary ./$(BUILD)/demo/maskfield

# The bounded run that `make test` makes; `make fuzz` runs each target for FUZZ_SECONDS.
fuzz-smoke:
	@bash fuzz/run $(FUZZ_SMOKE_SECONDS) $(FUZZ_SMOKE_RUNS) $(FUZZ_BUILD)

fuzz:
	@bash fuzz/run $(FUZZ_SECONDS) 0 $(FUZZ_BUILD)

# The README's pictures: screens of real runs of the demonstration, written as SVG into docs/.
pictures: build
	@./$(BUILD)/tools/screenshots/maskfield_screenshots docs
	@./$(BUILD)/tools/screenshots/maskfield_prompt_picture docs

# clang-format over every C++ file: `make format` rewrites them, `make check-format` only checks.
format:
	@git ls-files '*.cpp' '*.hpp' | xargs clang-format -i

check-format:
	@git ls-files '*.cpp' '*.hpp' | xargs clang-format --dry-run --Werror
