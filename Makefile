# Wraps CMake. Run scripts/setup-debian.sh once first to install what the build needs.
BUILD ?= build
CMAKE_FLAGS ?=

.PHONY: all build run test bench format clean

all: build

build:
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)
	cmake --build $(BUILD)

run: build
	$(BUILD)/src/cli/lotmend-clean --help

test: build
	ctest --test-dir $(BUILD) --output-on-failure

# Speed and memory against dd and GNU uniq on a generated 256 MiB file; not part of test.
bench: build
	bench/run.sh $(BUILD) 256 5

format: build
	cmake --build $(BUILD) --target format

clean:
	rm -rf $(BUILD)
