# The commands a newcomer runs; see README.md.
JOBS  ?= $(shell nproc)
BUILD ?= build

.PHONY: setup configure build test test-asan bench fuzz clean gridwell demo

setup:
	bash scripts/setup

configure: setup
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: setup
	cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPRANZEL_SANITIZE=ON -DPRANZEL_BENCH=OFF
	cmake --build build-asan -j $(JOBS)
	cd build-asan && ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

# The main job: the realistic example job's full report, every section, printed to a
# PDF file by the host program on the offscreen platform.
demo: build
	rm -rf $(BUILD)/demo && mkdir -p $(BUILD)/demo && cp -r examples/settings $(BUILD)/demo/settings
	QT_QPA_PLATFORM=offscreen $(BUILD)/bin/pranzel-host --job examples/jobs/realistic.json \
	  --settings $(BUILD)/demo/settings --sections all --pdf $(BUILD)/demo/report.pdf

bench: build
	for b in $(BUILD)/bin/bench_*; do "$$b"; done

# Fuzz targets with libFuzzer; run one with, for example,
#   build-fuzz/bin/fuzz_jobfile -max_total_time=600 fuzz/jobfile/corpus
fuzz: setup
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPRANZEL_LIBFUZZER=ON -DPRANZEL_BENCH=OFF
	cmake --build build-fuzz -j $(JOBS) --target $$(cd fuzz && ls -d */ | sed 's,/,,;s,^,fuzz_,')

# Gridwell on the example configuration; its open dialog starts beside the example sheet.
gridwell: configure
	cmake --build $(BUILD) -j $(JOBS) --target gridwell
	cp -r examples/gridwell/Lang.ini examples/gridwell/lang examples/gridwell/orders.csv $(BUILD)/bin/
	cd $(BUILD)/bin && ./gridwell '/INI=[$(CURDIR)/examples/gridwell/orders.xni]'

clean:
	rm -rf $(BUILD) build-asan build-fuzz
