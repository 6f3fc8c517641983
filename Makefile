# The README's commands. Each one installs what is missing, configures and
# builds, then runs.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
# make fuzz: seconds a target, one target only (all when empty), build folder.
FUZZ_TIME ?= 60
FUZZ ?=
FUZZ_DIR ?= build-fuzz
# make sanitize: its build folder.
SANITIZE_DIR ?= build-sanitize
# make check-sources: its build folder.
SOURCES_DIR ?= build-sources

.PHONY: all deps configure build test demo bench bench-table fuzz sanitize check-sources clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@if [ ! -f $(BUILD_DIR)/build.ninja ]; then \
	  cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo; \
	fi

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	@scripts/run-tests $(BUILD_DIR)

# The demo needs only the host program and what it links, not the tests.
demo: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target orlan
	@$(BUILD_DIR)/tools/orlan/orlan demo

# Every benchmark program, or the ones BENCH names (make bench BENCH=road,
# BENCH="road billing_values"): only those are built then, and a name that
# names no program is refused with the list of names (scripts/bench-programs).
# The build files are brought up to date first, so that the list holds every
# program of the sources.
BENCH ?=
bench: configure
	@cmake --build $(BUILD_DIR) --target build.ninja
	@programs=$$(scripts/bench-programs $(BUILD_DIR) $(BENCH)) && \
	  cmake --build $(BUILD_DIR) -j $(JOBS) --target measured_run $$(echo "$$programs" | cut -d ' ' -f 1)
	@scripts/run-bench $(BUILD_DIR) $(BENCH)

# Every benchmark program, as make bench runs them, then the table of
# docs/benchmarks.md written anew from the run (scripts/bench-table).
bench-table:
	@$(MAKE) --no-print-directory bench BENCH=
	@scripts/bench-table --page docs/benchmarks.md $(BUILD_DIR)

# The fuzz targets, built with clang and the sanitizers in a folder of their own.
fuzz: deps
	@JOBS=$(JOBS) scripts/run-fuzz $(FUZZ_DIR) $(FUZZ_TIME) $(FUZZ)

# The suite on SQLite and the demo, built with clang and the address and
# undefined-behaviour sanitizers in a folder of their own.
sanitize: deps
	@JOBS=$(JOBS) scripts/run-sanitize $(SANITIZE_DIR)

# Every source and header compiled on its own, outside the build's batches,
# with clang in a folder of its own.
check-sources: deps
	@JOBS=$(JOBS) scripts/check-sources $(SOURCES_DIR)

clean:
	@rm -rf $(BUILD_DIR) $(FUZZ_DIR) $(SANITIZE_DIR) $(SOURCES_DIR)
