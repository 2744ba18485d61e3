# Two commands do everything on a fresh Debian machine:
#   make run    build the program and open it in the Wine sandbox
#   make test   build everything and run every test (and check the sources' layout)
BUILD := build
JOBS := $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS := -DCMAKE_BUILD_TYPE=Release
BENCH_RUNS := 15
# The sandbox's machine profile (sandbox/prefix.sh): win7, win81, server, no-services, win11.
PROFILE := win7

.PHONY: all deps build host win64 win32 test test-host test-win64 test-win32 run bench dist clean
.PHONY: fuzz-build test-fuzz fuzz format format-check

all: build

deps:
	@bash scripts/install-deps.sh

build: host win64 win32

host: deps
	cmake -S . -B $(BUILD)/host $(CMAKE_FLAGS)
	cmake --build $(BUILD)/host -j $(JOBS)

win64: deps
	cmake -S . -B $(BUILD)/win64 $(CMAKE_FLAGS) --toolchain cmake/mingw-x86_64.cmake
	cmake --build $(BUILD)/win64 -j $(JOBS)

win32: deps
	cmake -S . -B $(BUILD)/win32 $(CMAKE_FLAGS) --toolchain cmake/mingw-i686.cmake
	cmake --build $(BUILD)/win32 -j $(JOBS) --target quillmere

# The Windows build goes first: its tests under Wine are the longest part and mostly wait
# for windows, so the host, 32-bit and fuzz suites build and run beside them, at a lower
# priority. Their output is kept in $(BUILD)/test-side.log and shown after the Windows
# tests' own; a failure in any suite fails `make test`.
# The layout check comes first and takes seconds; the suites run whatever it finds.
SIDE_LOG := $(BUILD)/test-side.log
test: win64
	@$(MAKE) --no-print-directory format-check; layout=$$?; \
	echo "make test: the host, 32-bit and fuzz suites run beside the Windows tests (log: $(SIDE_LOG))"; \
	nice -n 10 $(MAKE) --no-print-directory test-host test-win32 test-fuzz >$(SIDE_LOG) 2>&1 & side=$$!; \
	$(MAKE) --no-print-directory test-win64; windows=$$?; \
	wait $$side; others=$$?; \
	echo "---- the host, 32-bit and fuzz suites ($(SIDE_LOG))"; cat $(SIDE_LOG); \
	[ $$layout = 0 ] || echo "make test: the layout check FAILED (make format)"; \
	[ $$windows = 0 ] || echo "make test: the Windows tests FAILED"; \
	[ $$others = 0 ] || echo "make test: the host, 32-bit or fuzz suite FAILED"; \
	[ $$layout = 0 ] && [ $$windows = 0 ] && [ $$others = 0 ]

test-host: host
	ctest --test-dir $(BUILD)/host --output-on-failure

# The end-to-end entries wait on Wine most of the time: several run at once on each core.
TEST_JOBS := $(shell echo $$(( $(JOBS) * 2 )))
test-win64: win64
	ctest --test-dir $(BUILD)/win64 --output-on-failure -j $(TEST_JOBS)

# The 32-bit program cannot run here: it is built and inspected.
test-win32: win32
	ctest --test-dir $(BUILD)/win32 --output-on-failure -R inspect

# Fuzz targets (clang++, libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer): a short
# run of each is part of the tests; `make fuzz` runs them longer (FUZZ_SECONDS each).
FUZZ_TEST_SECONDS := 30
FUZZ_SECONDS := 600

fuzz-build: deps
	cmake -S fuzz -B $(BUILD)/fuzz -DCMAKE_CXX_COMPILER=clang++
	cmake --build $(BUILD)/fuzz -j $(JOBS)

test-fuzz: fuzz-build
	bash fuzz/run-fuzzers.sh $(BUILD)/fuzz $(FUZZ_TEST_SECONDS)

fuzz: fuzz-build
	bash fuzz/run-fuzzers.sh $(BUILD)/fuzz $(FUZZ_SECONDS)

# The C++ sources laid out as .clang-format says (clang-format 14): `make format` rewrites
# them, `make format-check` lists the files that differ and fails when there are any.
format: deps
	@bash scripts/format.sh

format-check: deps
	@bash scripts/format.sh --check

# `make run` builds only what the sandbox opens: the program, the command stand-ins and the
# help files (the target sandbox_programs). ARGS runs the command line instead of the window:
#   make run ARGS="/apply recommended"    make run ARGS=/? PROFILE=win11
# ARGS reaches the program as written, Windows paths and quotes included (make hands it over
# in the environment, past the shell): make run ARGS='/apply "C:\My files\ssd.txt"'.
# RUN_LANG=ru|en chooses the window's language (LANG is the locale's own variable).
ARGS :=
RUN_LANG :=
run: export QUILLMERE_RUN_ARGS = $(ARGS)
run: export QUILLMERE_RUN_LANG = $(RUN_LANG)
run: deps
	cmake -S . -B $(BUILD)/win64 $(CMAKE_FLAGS) --toolchain cmake/mingw-x86_64.cmake
	cmake --build $(BUILD)/win64 -j $(JOBS) --target sandbox_programs
	bash sandbox/run.sh $(BUILD)/win64/quillmere.exe $(PROFILE)

# The release package, built from clean folders: build/dist/quillmere-<version>.zip
dist: deps
	bash scripts/make-dist.sh

# Start-up, apply, memory and size figures under Wine, against a baseline program (bench/).
bench: win32
	cmake -S . -B $(BUILD)/win64 $(CMAKE_FLAGS) --toolchain cmake/mingw-x86_64.cmake
	cmake --build $(BUILD)/win64 -j $(JOBS) --target quillmere command_stub bench_driver baseline_program baseline_controls apply_bench
	bash bench/run-bench.sh $(BUILD)/win64 $(BUILD)/win32 $(BENCH_RUNS)

clean:
	rm -rf $(BUILD)
