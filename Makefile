# Wraps CMake. Run scripts/setup-debian.sh once first to install what the build needs.
BUILD ?= build
CMAKE_FLAGS ?=

WINDOWS_BUILD ?= $(BUILD)-windows

.PHONY: all build run test test-windows bench format clean

all: build

build:
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)
	cmake --build $(BUILD)

run: build
	$(BUILD)/src/cli/lotmend-clean --help

test: build
	ctest --test-dir $(BUILD) --output-on-failure
	$(MAKE) test-windows

# Cross-builds the engine, lotmend-clean.exe and the tests for Windows (mingw-w64) and runs
# them under Wine.
test-windows:
	cmake -S . -B $(WINDOWS_BUILD) -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
	  -DLOTMEND_BUILD_BENCH=OFF
	cmake --build $(WINDOWS_BUILD)
	ctest --test-dir $(WINDOWS_BUILD) --output-on-failure

# Speed and memory against dd and GNU uniq on a generated 256 MiB file; not part of test.
bench: build
	bench/run.sh $(BUILD) 256 5

format: build
	cmake --build $(BUILD) --target format

clean:
	rm -rf $(BUILD) $(WINDOWS_BUILD)
