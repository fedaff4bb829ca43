# Wraps CMake. Run scripts/setup-debian.sh once first to install what the build needs.
BUILD ?= build
CMAKE_FLAGS ?=

.PHONY: all build run test bench screenshot format clean

all: build

build:
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)
	cmake --build $(BUILD)

run: build
	$(BUILD)/src/app/lotmend

test: build
	ctest --test-dir $(BUILD) --output-on-failure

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
	rm -rf $(BUILD)
