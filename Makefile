# Wraps CMake. Run scripts/setup-debian.sh once first to install what the build needs.
BUILD ?= build
CMAKE_FLAGS ?=
# The benchmarks build only when asked for (make bench asks): they need Google Benchmark.
BENCH_CMAKE_FLAGS ?=
# Second build: Clang with AddressSanitizer, UndefinedBehaviorSanitizer and the fuzzers.
SANITIZE_BUILD ?= build-sanitize
FUZZ_SECONDS ?= 600
FUZZ_FLAGS ?=
# Parcels and line breaks show their faults in short inputs; longer ones slow every run.
FUZZ_MAX_LEN ?= 1024
# No allocation stacks and a small quarantine: cheaper allocations, more executions per second.
FUZZ_ASAN_OPTIONS ?= malloc_context_size=0:quarantine_size_mb=16

WINDOWS_BUILD ?= $(BUILD)-windows
# The engine the benchmark compares the current one with: the last that cleaned large files on
# two threads.
REFERENCE_COMMIT ?= 9c68df2

.PHONY: all build run test test-windows windows-build package-windows sanitize-build fuzz bench \
	screenshot format po clean

all: build

build:
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) $(BENCH_CMAKE_FLAGS)
	cmake --build $(BUILD)

run: build
	$(BUILD)/src/qt/lotmend

test: build sanitize-build
	ctest --test-dir $(BUILD) --output-on-failure
	ctest --test-dir $(SANITIZE_BUILD) --output-on-failure
	$(MAKE) test-windows

# Cross-builds the engine, the window (lotmend.exe), lotmend-clean.exe and the tests for
# Windows (mingw-w64), packs the installer and the ZIP a Windows user gets, and runs the
# tests under Wine.
test-windows: package-windows
	ctest --test-dir $(WINDOWS_BUILD) --output-on-failure

windows-build:
	cmake -S . -B $(WINDOWS_BUILD) -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
	  -DLOTMEND_WINDOW=win32 $(BENCH_CMAKE_FLAGS)
	cmake --build $(WINDOWS_BUILD)

# $(WINDOWS_BUILD)/Lotmend-<version>-win64.zip: lotmend.exe, lotmend-clean.exe, README.txt;
# beside it the per-user installer of the same files, Lotmend-<version>-setup.exe, which
# windows-build makes.
package-windows: windows-build
	cmake --build $(WINDOWS_BUILD) --target package

# A table of ratios with their targets, PASS or FAIL: speed and memory against dd, GNU uniq,
# cp, sed and a plain read loop on generated files of many shapes (256 MiB each, 10,000 small
# ones) and against the earlier two-thread engine, then the Windows window against
# lotmend-clean.exe under Wine, then the page of --html for 10,000 parcels in Chromium; not
# part of test. The trees build the benchmarks from then on.
bench:
	reference=$$(bench/build_reference.sh $(REFERENCE_COMMIT) $(BUILD)-reference) && \
	  $(MAKE) build windows-build BENCH_CMAKE_FLAGS=-DLOTMEND_BUILD_BENCH=ON && \
	  REFERENCE=$$reference bench/run.sh $(BUILD) 256 7
	bench/windows.sh $(BUILD) $(WINDOWS_BUILD) 256 3
	bench/report_page.sh $(BUILD) 2 3

# The README's pictures: the page of lotmend-clean --html for the survey of known geometry,
# drawn by Chromium, headless; the windows after a run on the test fixture, and after a run
# over three files into a folder, drawn off screen: the Linux one, and the Windows one under
# Wine.
SCREENSHOT_FILES = tests/cleaning/fixtures/survey.sim tests/cleaning/fixtures/survey.cleaned.sim \
	tests/cleaning/fixtures/survey-cr.sim
screenshot: build windows-build
	LC_ALL=ja_JP.UTF-8 $(BUILD)/src/cli/lotmend-clean --check --html=$(BUILD)/report.html \
		tests/survey/fixtures/known-geometry.sim >/dev/null || true
	scripts/headless-chromium.sh $(BUILD)/chromium-profile --window-size=860,920 \
		--hide-scrollbars --screenshot=docs/report.png file://$(abspath $(BUILD))/report.html
	QT_QPA_PLATFORM=offscreen $(BUILD)/tests/qt/lotmend-window-screenshot \
		tests/cleaning/fixtures/survey.sim docs/window.png
	QT_QPA_PLATFORM=offscreen $(BUILD)/tests/qt/lotmend-window-screenshot \
		$(SCREENSHOT_FILES) docs/window-files.png
	$(WINDOWS_BUILD)/wine-run.sh --start
	$(WINDOWS_BUILD)/wine-run.sh $(WINDOWS_BUILD)/tests/win32/lotmend-window-screenshot.exe \
		tests/cleaning/fixtures/survey.sim docs/window-windows.png && \
	$(WINDOWS_BUILD)/wine-run.sh $(WINDOWS_BUILD)/tests/win32/lotmend-window-screenshot.exe \
		$(SCREENSHOT_FILES) docs/window-windows-files.png; \
	status=$$?; $(WINDOWS_BUILD)/wine-run.sh --stop; exit $$status

sanitize-build:
	cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLOTMEND_SANITIZE=ON -DLOTMEND_BUILD_FUZZERS=ON
	cmake --build $(SANITIZE_BUILD) --parallel 2

# Fuzzes the cleaning run for FUZZ_SECONDS (FUZZ_FLAGS=-fork=2 uses two processes);
# findings are written here as crash-* files.
fuzz: sanitize-build
	ASAN_OPTIONS=$(FUZZ_ASAN_OPTIONS) $(SANITIZE_BUILD)/tests/fuzz/cleaning_run_fuzzer \
	  -max_total_time=$(FUZZ_SECONDS) -max_len=$(FUZZ_MAX_LEN) -print_final_stats=1 $(FUZZ_FLAGS) \
	  -dict=tests/fuzz/sima.dict \
	  $(SANITIZE_BUILD)/tests/fuzz/corpus tests/cleaning/fixtures

# Adds the code's new texts to the catalogues in po/, untranslated, and marks the changed ones
# for review (see po/README); needs no build.
po:
	mkdir -p $(BUILD)
	po/template.sh $(BUILD)/lotmend.pot
	msgmerge --quiet --update --backup=none --no-location --no-wrap po/ja.po $(BUILD)/lotmend.pot

# Formats the project's C++ sources in place; needs no build.
format:
	git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format -i

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(WINDOWS_BUILD)
