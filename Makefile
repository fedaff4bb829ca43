# Wraps CMake. Run scripts/setup-debian.sh once first to install what the build needs.
BUILD ?= build
CMAKE_FLAGS ?=

WINDOWS_BUILD ?= $(BUILD)-windows

.PHONY: all build run test test-windows bench screenshot format clean

all: build

build:
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)
	cmake --build $(BUILD)

run: build
	$(BUILD)/src/app/lotmend

test: build
	ctest --test-dir $(BUILD) --output-on-failure
	$(MAKE) test-windows

# Cross-builds the engine, lotmend-clean.exe and the tests for Windows (mingw-w64) and runs
# them under Wine.
test-windows:
	cmake -S . -B $(WINDOWS_BUILD) -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
	  -DLOTMEND_BUILD_BENCH=OFF -DLOTMEND_BUILD_APP=OFF
	cmake --build $(WINDOWS_BUILD)
	ctest --test-dir $(WINDOWS_BUILD) --output-on-failure

# Speed and memory against dd and GNU uniq on a generated 256 MiB file; not part of test.
bench: build
	bench/run.sh $(BUILD) 256 5

# The README's picture of the window after a run on the test fixture, drawn off screen.
screenshot: build
	QT_QPA_PLATFORM=offscreen $(BUILD)/tests/app/lotmend-window-screenshot \
		tests/cleaning/fixtures/survey.sim docs/window.png

format: build
	cmake --build $(BUILD) --target format

clean:
	rm -rf $(BUILD) $(WINDOWS_BUILD)
