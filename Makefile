# The two everyday commands: `make run` and `make test`. Both install what is
# missing and build first.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

.PHONY: all deps configure build run test test-asan deps-arm64 test-arm64 bench fuzz clean

all: build

deps:
	@./scripts/install-deps

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

configure: deps $(BUILD)/CMakeCache.txt

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# `make run ARGS=--fresh` starts as a new phone; other ARGS go to the app (`ARGS="--show DatePicker"`).
run: build
	@./scripts/run-app $(BUILD) $(ARGS)

# Every test as built, then the core tree without the desktop beside it (see scripts/run-tests).
test: build
	@JOBS=$(JOBS) CMAKE_FLAGS="$(CMAKE_FLAGS)" ./scripts/run-tests $(BUILD)

# The same tests built with AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/; CI
# runs them after `make test`.
test-asan:
	@$(MAKE) --no-print-directory build BUILD=build-asan CMAKE_FLAGS="-DZEPHYL_SANITIZE=ON -DZEPHYL_BENCH=OFF"
	@JOBS=$(JOBS) CORE_TREE=no ./scripts/run-tests build-asan

# The core (ZEPHYL_DESKTOP=OFF) cross-built for 64-bit ARM in build-arm64/, its unit tests run
# under qemu-aarch64 (see docs/android.md). Only this target installs the arm64 packages; CI runs
# it after `make test-asan`.
deps-arm64:
	@./scripts/install-deps --arm64

build-arm64/CMakeCache.txt: | deps-arm64
	cmake -S . -B build-arm64 -G Ninja --toolchain cmake/aarch64-linux-gnu.cmake $(CMAKE_FLAGS) \
	  -DZEPHYL_DESKTOP=OFF -DZEPHYL_BENCH=OFF

test-arm64: deps-arm64 build-arm64/CMakeCache.txt
	cmake --build build-arm64 -j $(JOBS)
	cd build-arm64 && ctest --output-on-failure -j $(JOBS)

# Every performance figure beside its floor, built in Release in build-release/ (see docs/performance.md).
bench: deps
	@JOBS=$(JOBS) ./bench/run

# The libFuzzer targets, built with clang in build-fuzz/ and run by CTest for a minute each.
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DZEPHYL_FUZZ=ON -DZEPHYL_BENCH=OFF -DZEPHYL_FUZZ_SECONDS=60
	cmake --build build-fuzz -j $(JOBS)
	cd build-fuzz && ctest -L fuzz --output-on-failure

clean:
	rm -rf $(BUILD) $(BUILD)-core build-asan build-asan-core build-fuzz build-arm64
