# make run    - build and open the window (sample AIs listed)
# make test   - build and run every test
# make bench  - release build of the benchmarks, one table of figures
# make sanitize - the tests under the address and undefined-behaviour sanitizers
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all run test build bench sanitize screenshot clean

all: build

build:
	@scripts/ensure-deps.sh test
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

run:
	@scripts/ensure-deps.sh run
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS) --target colonyx colonyx_sample_ais
	$(BUILD)/bin/colonyx

# Every test of the normal build, then the core and the chaos run again
# under the address and undefined-behaviour sanitizers.
test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory sanitize

sanitize:
	@scripts/ensure-deps.sh test
	cmake -S . -B $(BUILD)-asan -DCOLONYX_SANITIZE=ON -DCOLONYX_BUILD_UI=OFF -DCMAKE_BUILD_TYPE=Debug $(CMAKE_FLAGS)
	cmake --build $(BUILD)-asan -j $(JOBS)
	ctest --test-dir $(BUILD)-asan --output-on-failure -j $(JOBS) -L sanitize --no-tests=error

bench:
	@scripts/ensure-deps.sh bench
	cmake -S . -B $(BUILD)-release -DCMAKE_BUILD_TYPE=Release -DCOLONYX_BUILD_BENCH=ON -DBUILD_TESTING=OFF $(CMAKE_FLAGS)
	cmake --build $(BUILD)-release -j $(JOBS)
	$(BUILD)-release/bin/colonyx-bench

screenshot:
	@scripts/ensure-deps.sh screenshot
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS) --target colonyx colonyx_sample_ais colonyx-screenshot
	scripts/screenshot.sh $(BUILD) docs/screenshot.png

clean:
	rm -rf $(BUILD) $(BUILD)-asan $(BUILD)-release
