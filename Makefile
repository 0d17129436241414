# Thin wrapper over the CMake presets. Every target first makes sure the
# Debian packages are present (quick when nothing is missing).
JOBS ?= $(shell nproc)

.PHONY: deps play test bench assets format clean web web-node web-serve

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

test: deps build/debug/CMakeCache.txt
	cmake --build build/debug -j$(JOBS)
	cd build/debug && ctest --output-on-failure -j$(JOBS)

bench: deps build/bench/CMakeCache.txt
	cmake --build build/bench -j$(JOBS)
	./build/bench/bench/shaadi_bench $(ARGS)

assets: deps build/release/CMakeCache.txt
	cmake --build build/release -j$(JOBS) --target assetgen
	./build/release/tools/assetgen/assetgen --out assets

# The web build: tools/web-deps (run by the configure) installs emscripten
# and builds the libraries it lacks once, cached outside the checkout.
build/web/CMakeCache.txt:
	cmake --preset web >/dev/null

# The headless runner under node: build/web/shaadi-node.js, same options.
web-node: build/web/CMakeCache.txt
	cmake --build build/web -j$(JOBS) --target shaadi-node

format:
	find engine app bridge frame scenes host tests bench tools -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf build
