# `make run` and `make test` do all the set-up on a fresh Debian machine.
BUILD_DIR ?= build
ASAN_DIR ?= build-asan
TSAN_DIR ?= build-tsan
# The sanitizer builds check the library that the main build baked and sealed:
# they take its key (made when the main build is configured).
SEAL_KEY = $(abspath $(BUILD_DIR))/seal-key.pem
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 600
FUZZ_JOBS ?= 3
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

# Runs a command under a virtual X server when no display is available.
HEADLESS = $(if $(DISPLAY)$(WAYLAND_DISPLAY),,xvfb-run -a -s "-screen 0 1920x1080x24")

.PHONY: deps test-deps configure build run test test-asan test-tsan fuzz-build fuzz clean

deps:
	./scripts/install-deps.sh

# The glTF validator of the mesh tests, from the npm registry at the locked version.
# Installed only when it does not load yet; when the registry cannot be reached the
# build goes on and that check skips.
test-deps: deps
	@node tests/gltf/validate.js --version >/dev/null 2>&1 || \
	  npm ci --prefix tests/gltf --no-audit --no-fund --fetch-retries=1 --fetch-timeout=60000 || \
	  echo "npm ci failed: the glTF validator check will skip"

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(HEADLESS) ./$(BUILD_DIR)/app/orvu

test: build test-deps fuzz-build
	cd $(BUILD_DIR) && $(HEADLESS) ctest --output-on-failure -j $(JOBS)
	cd $(FUZZ_DIR) && ctest --output-on-failure -j $(JOBS)

# Tests of the libraries without widgets under AddressSanitizer + UndefinedBehaviorSanitizer.
test-asan: configure test-deps
	cmake -S . -B $(ASAN_DIR) -G Ninja -DORVU_SANITIZE=ON -DORVU_SEAL_PRIVATE_KEY=$(SEAL_KEY) $(CMAKE_FLAGS)
	cmake --build $(ASAN_DIR) -j $(JOBS) --target test_core test_paint test_mesh test_furgen test_bake test_fitout test_roof
	cd $(ASAN_DIR) && ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:allocator_may_return_null=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  $(HEADLESS) ctest --output-on-failure -j $(JOBS)

# The same libraries' tests and the canvas's (drags, picks, repaints) under
# ThreadSanitizer: the loops on the worker pool and the painters' caches.
test-tsan: configure test-deps
	cmake -S . -B $(TSAN_DIR) -G Ninja -DORVU_TSAN=ON -DORVU_SEAL_PRIVATE_KEY=$(SEAL_KEY) $(CMAKE_FLAGS)
	cmake --build $(TSAN_DIR) -j $(JOBS) --target test_core test_paint test_mesh test_furgen test_bake test_fitout test_roof test_canvas
	cd $(TSAN_DIR) && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$(CURDIR)/tests/tsan.supp" \
	  $(HEADLESS) ctest --output-on-failure -j $(JOBS)

# libFuzzer targets of every reader of outside bytes (clang; no window is opened).
# `make test` builds them and runs each a few seconds over its corpus.
fuzz-build: deps
	cmake -S . -B $(FUZZ_DIR) -G Ninja -DORVU_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ $(CMAKE_FLAGS)
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzz_all

# Each target for FUZZ_SECONDS, FUZZ_JOBS at once; findings land in $(FUZZ_DIR)/fuzz-work.
fuzz: fuzz-build
	FUZZ_JOBS=$(FUZZ_JOBS) tests/fuzz/run.sh $(FUZZ_DIR) $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR) $(TSAN_DIR) $(FUZZ_DIR)
