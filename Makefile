# Thin wrapper over the CMake presets. Every target first makes sure the
# Debian packages are present (quick when nothing is missing).
JOBS ?= $(shell nproc)
MAKEFLAGS += --no-print-directory
# Seconds each fuzzer runs in `make test` and in `make fuzz`.
FUZZ_SECONDS ?= 15
FUZZ_LONG_SECONDS ?= 600
# Input events the soak plays (`make soak`).
SOAK_EVENTS ?= 1000000
# The tests where other threads come in: host callbacks, bridge calls, the
# JNI glue and the stress tests.
TSAN_TESTS ?= ^(HostCallbacks|DesktopHostVideo|Threads)\.|^jni\.
FORMAT_FILES = find engine app bridge frame scenes host tests bench tools fuzz -name '*.cpp' -o -name '*.h'

.PHONY: deps play test bench assets shots format clean fuzz soak \
        test-format test-gcc test-clang test-tsan test-fuzz build-bench \
        web web-deps web-node web-serve test-web

deps:
	@tools/install-deps

build/debug/CMakeCache.txt: | deps
	cmake --preset debug >/dev/null

build/release/CMakeCache.txt: | deps
	cmake --preset release >/dev/null

build/bench/CMakeCache.txt: | deps
	cmake --preset bench >/dev/null

play: deps build/release/CMakeCache.txt
	cmake --build build/release -j$(JOBS) --target shaadi
	./build/release/shaadi $(ARGS)

# CI runs exactly this. Each step is a target of its own, so another is
# added with one line (`test: test-web`); the cheapest checks come first.
test: test-format test-gcc test-clang test-tsan test-fuzz build-bench
test: test-web

test-format:
	@$(FORMAT_FILES) | xargs clang-format --dry-run -Werror

# g++, debug, ASan+UBSan: every test (the short soak and the fuzz corpus
# replay among them).
test-gcc: deps
	cmake --preset debug >/dev/null
	cmake --build build/debug -j$(JOBS)
	cd build/debug && ctest --output-on-failure -j$(JOBS) -LE web

# clang, release: every test again, with the other compiler and optimised.
test-clang: deps
	cmake --preset clang >/dev/null
	cmake --build build/clang -j$(JOBS)
	cd build/clang && ctest --output-on-failure -j$(JOBS) -LE web

# ThreadSanitizer: only what the threaded tests need is built.
test-tsan: deps
	cmake --preset tsan >/dev/null
	cmake --build build/tsan -j$(JOBS) --target game_tests jni_test_jars
	cd build/tsan && ctest --output-on-failure --no-tests=error -j$(JOBS) -R '$(TSAN_TESTS)'

test-fuzz: deps
	cmake --preset fuzz >/dev/null
	cmake --build build/fuzz -j$(JOBS) --target fuzzers
	tools/fuzz build/fuzz $(FUZZ_SECONDS)

# The benchmarks are built, not run: their figures mean nothing on a CI box.
build-bench: deps
	cmake --preset bench >/dev/null
	cmake --build build/bench -j$(JOBS) --target shaadi_bench

fuzz: deps
	cmake --preset fuzz >/dev/null
	cmake --build build/fuzz -j$(JOBS) --target fuzzers
	tools/fuzz build/fuzz $(FUZZ_LONG_SECONDS)

# A million random input events (SOAK_EVENTS) over every scene and from
# launch, in the sanitizer build; memory is printed at the start and end.
soak: deps
	cmake --preset debug >/dev/null
	cmake --build build/debug -j$(JOBS) --target game_tests
	cd build/debug/tests && SHAADI_SOAK_EVENTS=$(SOAK_EVENTS) ./game_tests --gtest_filter='Soak.*'

bench: deps build/bench/CMakeCache.txt
	cmake --build build/bench -j$(JOBS)
	./build/bench/bench/shaadi_bench $(ARGS)

assets: deps build/release/CMakeCache.txt
	cmake --build build/release -j$(JOBS) --target assetgen
	./build/release/tools/assetgen/assetgen --out assets

# Every scene's look at its start, middle and end (portrait, the game playing
# itself) and at its start in a landscape window, into build/shots.
shots: deps build/release/CMakeCache.txt
	cmake --build build/release -j$(JOBS) --target shots
	rm -rf build/shots && mkdir -p build/shots
	MESA_GLES_VERSION_OVERRIDE=2.0 ./build/release/tools/shots/shots --out build/shots

# The web build: tools/web-deps installs emscripten and builds the libraries
# it lacks once, cached outside the checkout (quick when present).
web-deps:
	@tools/web-deps >/dev/null

build/web/CMakeCache.txt: | web-deps
	cmake --preset web >/dev/null

# The headless runner under node: build/web/shaadi-node.js, same options.
web-node: web-deps build/web/CMakeCache.txt
	cmake --build build/web -j$(JOBS) --target shaadi-node

# The page: one folder, build/web/page (HTML, JS, wasm, packed assets).
web: web-deps build/web/CMakeCache.txt
	cmake --build build/web -j$(JOBS) --target shaadi-page web-page-files

# Serves the page on 127.0.0.1 (PORT=0 picks a free port) and prints the address.
PORT ?= 8080
web-serve: web
	node tools/web-serve.js build/web/page --port $(PORT)

# The web build's tests (ctest label "web", left out of the runs above so
# that they never meet a stale web build): the native debug build first,
# then the web one, then the checks of one against the other (elsewhere the
# dump test skips a web build older than the native one).
test-web: deps
	tools/web-test-deps >/dev/null
	cmake --preset debug >/dev/null
	cmake --build build/debug -j$(JOBS) --target shaadi web_tests
	$(MAKE) web-node web
	cd build/debug && SHAADI_BROWSER_TEST=1 ctest --output-on-failure -j$(JOBS) -L web

format:
	$(FORMAT_FILES) | xargs clang-format -i

clean:
	rm -rf build
