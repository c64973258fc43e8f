# maskfield: `make run` builds and starts the demonstration, `make test` builds and runs every test.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
GENERATOR := $(if $(shell command -v ninja 2>/dev/null),-G Ninja,)
CMAKE_FLAGS ?=
# `make test FUZZ_SMOKE=no` leaves out the short fuzz run that follows the test suite.
FUZZ_SMOKE ?= yes

.PHONY: all build run test bench fuzz clean prerequisites meter fuzz-smoke pictures

all: build

prerequisites:
	@tools/check-prerequisites

$(BUILD)/CMakeCache.txt: | prerequisites
	@cmake -S . -B $(BUILD) $(GENERATOR) $(CMAKE_FLAGS) >/dev/null

build: prerequisites $(BUILD)/CMakeCache.txt
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@./$(BUILD)/demo/maskfield

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 300
	@if [ "$(FUZZ_SMOKE)" != no ]; then $(MAKE) --no-print-directory fuzz-smoke; fi

clean:
	rm -rf $(BUILD)

# Measurement: benchmarks (medians of repeated runs), the terminal meter, and fuzzing.
FUZZ_BUILD ?= build-fuzz
FUZZ_SMOKE_SECONDS ?= 15
FUZZ_SMOKE_RUNS ?= 20000
FUZZ_SECONDS ?= 600
BENCH_REPETITIONS ?= 9

bench: build
	@./$(BUILD)/bench/maskfield_bench --benchmark_repetitions=$(BENCH_REPETITIONS)

meter: build
	@python3 bench/terminal_meter.py --binary ./$(BUILD)/demo/maskfield

# The bounded run that `make test` makes; `make fuzz` runs each target for FUZZ_SECONDS.
fuzz-smoke:
	@bash fuzz/run $(FUZZ_SMOKE_SECONDS) $(FUZZ_SMOKE_RUNS) $(FUZZ_BUILD)

fuzz:
	@bash fuzz/run $(FUZZ_SECONDS) 0 $(FUZZ_BUILD)

# The README's pictures: screens of real runs of the demonstration, written as SVG into docs/.
pictures: build
	@./$(BUILD)/tools/screenshots/maskfield_screenshots docs
