# The README's commands. Each one installs what is missing, configures and
# builds, then runs.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps configure build test demo bench clean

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

# Every benchmark program, or the ones BENCH names (make bench BENCH=road):
# only those are built then.
BENCH ?=
bench: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) $(if $(BENCH),--target $(addprefix bench_,$(patsubst bench_%,%,$(BENCH))))
	@scripts/run-bench $(BUILD_DIR) $(BENCH)

clean:
	@rm -rf $(BUILD_DIR)
