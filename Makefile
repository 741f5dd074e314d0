# The commands a newcomer runs; see README.md.
JOBS  ?= $(shell nproc)
BUILD ?= build
# Seconds each fuzz target runs under `make fuzz-run`; two run at once.
FUZZ_TIME ?= 60

# Leak detection on, third-party leaks suppressed, undefined behaviour fatal.
SANITIZED := $(CURDIR)/scripts/with-sanitizers

CONFIGURE := cmake -S . -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
FUZZ_TARGETS = $(shell cd fuzz && ls -d */ | sed 's,/,,;s,^,fuzz_,')

.PHONY: setup configure build test test-asan bench fuzz fuzz-run clean gridwell demo

# Checks and installs the packages again; every other target does that only once per
# build folder, or when scripts/setup changes, so a second run calls no package tool.
setup:
	bash scripts/setup
	@mkdir -p $(BUILD) && touch $(BUILD)/.setup-done

$(BUILD)/.setup-done: scripts/setup
	bash scripts/setup
	@mkdir -p $(BUILD) && touch $@

# Configured once; afterwards the build itself re-runs CMake when a CMake file changes.
$(BUILD)/build.ninja: | $(BUILD)/.setup-done
	$(CONFIGURE) -B $(BUILD)

configure: $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

build-asan/build.ninja: | $(BUILD)/.setup-done
	cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPRANZEL_SANITIZE=ON -DPRANZEL_BENCH=OFF

# The tests under address, leak and undefined-behaviour sanitizers.
test-asan: build-asan/build.ninja
	cmake --build build-asan -j $(JOBS)
	cd build-asan && $(SANITIZED) ctest --output-on-failure -j $(JOBS)

# The main job: the realistic example job's full report, every section, printed to a
# PDF file by the host program on the offscreen platform. Builds only what it runs, and
# only when a file or folder of the checkout is newer than its last build: the build
# tool's own checks (the build file read, every source folder globbed again) take
# longer than the report. The mark is taken before the build, so an edit made while it
# runs is seen next time.
DEMO_BUILT := $(BUILD)/.demo-built
demo: configure
	@if [ ! -f $(DEMO_BUILT) ] || [ -n "$$(find . \( -path './build*' -o -path './$(BUILD)' -o -path ./.git \) -prune \
	    -o -newer $(DEMO_BUILT) -print -quit)" ]; then \
	  touch $(DEMO_BUILT).next && cmake --build $(BUILD) -j $(JOBS) --target pranzel-host pranzel \
	  && mv $(DEMO_BUILT).next $(DEMO_BUILT); fi
	rm -rf $(BUILD)/demo && mkdir -p $(BUILD)/demo && cp -r examples/settings $(BUILD)/demo/settings
	QT_QPA_PLATFORM=offscreen $(BUILD)/bin/pranzel-host --job examples/jobs/realistic.json \
	  --settings $(BUILD)/demo/settings --sections all --pdf $(BUILD)/demo/report.pdf

bench: build
	for b in $(BUILD)/bin/bench_*; do "$$b"; done

# Fuzz targets with libFuzzer. `make fuzz-run` runs each for FUZZ_TIME seconds on a copy
# of its seed corpus; findings land in build-fuzz/findings/<target>/. One by hand:
#   build-fuzz/bin/fuzz_jobfile -max_total_time=600 fuzz/jobfile/corpus
# through scripts/with-sanitizers.
build-fuzz/build.ninja: | $(BUILD)/.setup-done
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPRANZEL_LIBFUZZER=ON -DPRANZEL_BENCH=OFF

fuzz: build-fuzz/build.ninja
	cmake --build build-fuzz -j $(JOBS) --target $(FUZZ_TARGETS)

fuzz-run: fuzz
	printf '%s\n' $(FUZZ_TARGETS) | xargs -P 2 -I{} sh -c '\
	  name=$$(echo {} | sed s/^fuzz_//); \
	  mkdir -p build-fuzz/findings/{} build-fuzz/corpus/{} && cp -rn fuzz/$$name/corpus/. build-fuzz/corpus/{}/; \
	  QT_QPA_PLATFORM=offscreen $(SANITIZED) build-fuzz/bin/{} -max_total_time=$(FUZZ_TIME) \
	    -artifact_prefix=build-fuzz/findings/{}/ build-fuzz/corpus/{} > build-fuzz/findings/{}.log 2>&1; \
	  echo "{}: exit $$? $$(grep -E "^(#[0-9]+ *DONE|Done)" build-fuzz/findings/{}.log | tail -n 1)"'

# Gridwell on the example configuration; its open dialog starts beside the example sheet.
gridwell: configure
	cmake --build $(BUILD) -j $(JOBS) --target gridwell
	cp -r examples/gridwell/Lang.ini examples/gridwell/lang examples/gridwell/orders.csv $(BUILD)/bin/
	cd $(BUILD)/bin && ./gridwell '/INI=[$(CURDIR)/examples/gridwell/orders.xni]'

clean:
	rm -rf $(BUILD) build-asan build-fuzz
