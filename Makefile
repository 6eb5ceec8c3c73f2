# The project's commands. Each installs what it needs first (scripts/install-deps).
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
JOBS ?= $(shell nproc)

.PHONY: deps configure build test soak test-sanitize bench demo fuzz fuzz-run clean

deps:
	./scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) -LE soak

# The soak: a long match played in one JVM, with memory, engine nodes and GL objects watched;
# SOAK_TURNS turns (1000 unless told).
SOAK_TURNS ?= 1000
soak: build
	QUILL_SOAK_TURNS=$(SOAK_TURNS) ctest --test-dir $(BUILD) --output-on-failure -L soak

# The unit and GL tests again under AddressSanitizer and UndefinedBehaviorSanitizer. Mesa's
# drivers leak and are unloaded before the leak check can name them, so the GL tests run
# without it; every other error still fails them.
test-sanitize: deps
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Debug -DQUILL_SANITIZE=ON
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
		ctest --test-dir $(SANITIZE_BUILD) --output-on-failure -j $(JOBS) -L unit
	ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
		ctest --test-dir $(SANITIZE_BUILD) --output-on-failure -j $(JOBS) -L gl

bench: configure
	cmake --build $(BUILD) -j $(JOBS) --target benchmarks
	./scripts/run-benchmarks $(BUILD)

demo: build
	./scripts/demo $(BUILD)

# libFuzzer builds of the fuzz targets (clang); run one with `make fuzz-run TARGET=... SECONDS=...`.
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILL_FUZZ=ON -DQUILL_SANITIZE=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS)

# One fuzz target for SECONDS (default 60) from its seeds, into a scratch folder of its own (so the
# seeds stay as they are), with the limits a replay must keep: 4 MB inputs (the largest plain
# track), 10 s an input, and memory (AddressSanitizer's own included).
TARGET ?= fuzz_drawing_parser
SECONDS ?= 60
fuzz-run: fuzz
	mkdir -p $(FUZZ_BUILD)/scratch/$(TARGET)
	$(FUZZ_BUILD)/fuzz/$(TARGET) -max_total_time=$(SECONDS) -max_len=4194304 -timeout=10 -rss_limit_mb=2048 \
		-malloc_limit_mb=256 $(FUZZ_BUILD)/scratch/$(TARGET) fuzz/corpus/$(TARGET) $(FUZZ_BUILD)/fuzz/seeds/$(TARGET)

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD)
