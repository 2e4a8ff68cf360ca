# The project's entry points. `make run` and `make test` are the two set-up commands:
# both install what is missing, build, and go.

BUILD      ?= build
GENERATOR  ?= Ninja
CMAKE_ARGS ?=
JOBS       ?= $(shell nproc)

# Every Debian package the project needs, in one place.
PACKAGES = \
  build-essential cmake ninja-build pkg-config \
  libgtest-dev libgmock-dev libbenchmark-dev \
  qt6-base-dev qt6-multimedia-dev \
  libcurl4-openssl-dev libzip-dev libgif-dev \
  clang-14 libclang-rt-14-dev \
  xvfb xauth desktop-file-utils appstream dpkg-dev

.PHONY: all deps build test run demo pictures sounds bench fuzz sanitize tsan package install clean

all: build

deps:
	@missing=""; \
	for p in $(PACKAGES); do dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p"; done; \
	if [ -n "$$missing" ]; then \
	  echo "installing:$$missing"; \
	  apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $$missing; \
	fi

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G $(GENERATOR) $(CMAKE_ARGS)

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

run: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "No display here: 'make demo' draws the viewer off-screen into $(BUILD)/demo.png."; \
	else \
	  MIVO_MAPS="$(CURDIR)/data/maps" $(BUILD)/mivo; \
	fi

# The viewer off-screen on the bundled maps, saved as pictures: a station selected, and a
# journey planned on the whole network.
DEMO_MAP ?= Lower Manhattan Subway
DEMO_ROUTE_MAP ?= New York City Subway
DEMO_ROUTE ?= Times Sq-42 St|Coney Island-Stillwell Av
DEMO_RUN = QT_QPA_PLATFORM=offscreen MIVO_MAPS="$(CURDIR)/data/maps" \
  MIVO_CONFIG_DIR="$(CURDIR)/$(BUILD)/demo-config" $(BUILD)/mivo --size 480x640
demo: build
	rm -rf $(BUILD)/demo-config
	$(DEMO_RUN) --demo $(BUILD)/demo.png --map "$(DEMO_MAP)"
	rm -rf $(BUILD)/demo-config
	$(DEMO_RUN) --demo $(BUILD)/demo-route.png --map "$(DEMO_ROUTE_MAP)" --route "$(DEMO_ROUTE)"
	@echo "$(BUILD)/demo.png $(BUILD)/demo-route.png"

# Redraws the button strips, the marks and the icon into resources/ (and a contact sheet
# of them all, enlarged, into $(BUILD)/pictures.png). Commit what changes: a test keeps
# the files equal to the drawing.
pictures: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) --target draw_pictures -j $(JOBS)
	QT_QPA_PLATFORM=offscreen $(BUILD)/draw_pictures resources --sheet $(BUILD)/pictures.png

# Writes the wave sounds (a change, the journey's end and start, a stop passed) into
# resources/sounds/. Commit what changes: a test keeps the files equal to the synthesis.
sounds: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) --target write_sounds -j $(JOBS)
	$(BUILD)/write_sounds resources

# Each benchmark program adds its rows of the speed table here; printed at the end. The
# rows at a city's bus scale import this feed once per run (skipped when it is absent).
BENCH_TABLE = $(abspath $(BUILD))-bench/table.md
BENCH_BUS_FEED ?= /work/shared/data/gtfs/nyc-bus-brooklyn-gtfs.zip
bench: deps
	cmake -S . -B $(BUILD)-bench -G $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DMIVO_BENCH=ON -DMIVO_TESTS=OFF $(CMAKE_ARGS)
	cmake --build $(BUILD)-bench -j $(JOBS)
	@rm -rf $(BENCH_TABLE) $(BUILD)-bench/brooklyn-bus-map
	@for b in $(BUILD)-bench/bench/mivo_bench_*; do echo "== $$b"; \
	  MIVO_BENCH_TABLE='$(BENCH_TABLE)' MIVO_BENCH_BUS_FEED='$(BENCH_BUS_FEED)' $$b; done
	@echo; echo "Ours against the anchors, measured side by side in this run (ratio = ours / anchor):"
	@echo "| Work | Ours | Anchor | Ratio | Target |"; echo "|---|---|---|---|---|"
	@cat $(BENCH_TABLE) 2>/dev/null || true

# libFuzzer targets with ASan and UBSan; FUZZ_SECONDS per target (FUZZ_TARGETS picks
# some). An input that runs longer than FUZZ_TIMEOUT seconds counts as a hang, and the
# first sanitizer report ends the run with its input saved under $(BUILD)-fuzz/crashes.
FUZZ_SECONDS ?= 60
FUZZ_TIMEOUT ?= 5
FUZZ_TARGETS ?= $(notdir $(basename $(wildcard fuzz/fuzz_*.cpp)))
fuzz: deps
	CC=clang-14 CXX=clang++-14 cmake -S . -B $(BUILD)-fuzz -G $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DMIVO_FUZZ=ON -DMIVO_TESTS=OFF -DMIVO_UI=OFF $(CMAKE_ARGS)
	cmake --build $(BUILD)-fuzz -j $(JOBS)
	@mkdir -p $(BUILD)-fuzz/crashes
	@for name in $(FUZZ_TARGETS); do \
	  f=$(BUILD)-fuzz/fuzz/$$name; mkdir -p $(BUILD)-fuzz/corpus/$$name fuzz/corpus/$$name; \
	  echo "== $$name for $(FUZZ_SECONDS) s"; \
	  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 $$f -max_total_time=$(FUZZ_SECONDS) \
	    -timeout=$(FUZZ_TIMEOUT) -artifact_prefix=$(BUILD)-fuzz/crashes/$$name- \
	    $(BUILD)-fuzz/corpus/$$name fuzz/corpus/$$name || exit 1; \
	done

# The tests under ASan and UBSan, then the threaded ones under ThreadSanitizer: the GPS
# reader, the live-information worker, the route step task and the viewer around them.
# Qt is not instrumented; tests/tsan.supp says what of it is left out. The single-
# instance test starts a second viewer process and runs on its own.
TSAN_TESTS = mivo_gps_tests mivo_liveinfo_tests mivo_viewer_core_tests mivo_viewer_tests
TSAN_RUN = QT_QPA_PLATFORM=offscreen \
  TSAN_OPTIONS="suppressions=$(CURDIR)/tests/tsan.supp halt_on_error=1 second_deadlock_stack=1"
sanitize: deps
	cmake -S . -B $(BUILD)-asan -G $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug \
	  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined" $(CMAKE_ARGS)
	cmake --build $(BUILD)-asan -j $(JOBS)
	cd $(BUILD)-asan && ctest --output-on-failure -j $(JOBS)
	$(MAKE) tsan

tsan: deps
	cmake -S . -B $(BUILD)-tsan -G $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug \
	  -DCMAKE_CXX_FLAGS="-fsanitize=thread -fno-omit-frame-pointer" \
	  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=thread" $(CMAKE_ARGS)
	cmake --build $(BUILD)-tsan -j $(JOBS) --target $(TSAN_TESTS) mivo mivo-tool
	@set -e; for t in $(TSAN_TESTS); do \
	  echo "== $$t under ThreadSanitizer"; rm -rf $(BUILD)-tsan/config-$$t; \
	  MIVO_CONFIG_DIR=$(CURDIR)/$(BUILD)-tsan/config-$$t $(TSAN_RUN) \
	    $(BUILD)-tsan/tests/$$t --gtest_filter=-SingleInstanceTest.* --gtest_brief=1; \
	done
	@echo "== SingleInstanceTest under ThreadSanitizer"
	MIVO_CONFIG_DIR=$(CURDIR)/$(BUILD)-tsan/config-single $(TSAN_RUN) \
	  $(BUILD)-tsan/tests/mivo_viewer_tests --gtest_filter=SingleInstanceTest.*

# A Debian package (CPack) in $(BUILD)-package, for the prefix /usr; the metainfo file is
# validated first.
package: deps
	appstreamcli validate --no-net packaging/invalid.mivo.mivo.metainfo.xml
	cmake -S . -B $(BUILD)-package -G $(GENERATOR) -DCMAKE_INSTALL_PREFIX=/usr -DMIVO_TESTS=OFF $(CMAKE_ARGS)
	cmake --build $(BUILD)-package -j $(JOBS)
	cd $(BUILD)-package && cpack
	@ls $(BUILD)-package/*.deb

# The prefix is configured, not only given to the install step: the viewer looks for the
# installed sample maps under it.
install: build
	cmake -S . -B $(BUILD) -DCMAKE_INSTALL_PREFIX=$(or $(PREFIX),/usr/local)
	cmake --build $(BUILD) -j $(JOBS)
	cmake --install $(BUILD)

clean:
	rm -rf $(BUILD) $(BUILD)-bench $(BUILD)-fuzz $(BUILD)-asan $(BUILD)-tsan $(BUILD)-package
