# SPDX-FileCopyrightText: 2026 Orvessa
# SPDX-License-Identifier: GPL-3.0-or-later

# Two commands for a fresh Debian 12 machine: "make run" and "make test".
BUILD ?= build
JOBS ?= $(shell nproc)
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
PACKAGES := cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev \
            libjpeg62-turbo-dev libpng-dev libexif-dev libwebp-dev libheif-dev libgtest-dev libgmock-dev \
            libbenchmark-dev \
            xvfb xauth x11-utils xdotool imagemagick dbus dbus-x11 fonts-dejavu-core \
            desktop-file-utils shared-mime-info xdg-utils libfile-mimeinfo-perl appstream libqt6svg6 \
            libglib2.0-bin libimage-exiftool-perl reuse at-spi2-core gir1.2-atspi-2.0 python3-gi openbox
DEMO := $(BUILD)/demo/demo.glm

.PHONY: run test build deps configure clean bench fuzz fuzz-run sanitize deb

run: build
	$(BUILD)/bin/glimora $(DEMO)

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) --no-tests=error

build: configure
	cmake --build $(BUILD) -j $(JOBS)

configure: deps
	@[ -f $(BUILD)/build.ninja ] || cmake -S . -B $(BUILD) -G Ninja

# Installs the Debian packages the build and the tests need, when any is missing.
deps:
	@missing=$$(for p in $(PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  $(SUDO) apt-get update -qq && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi

# The same tests built with AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer in
# $(BUILD)-asan; any report fails the run.
sanitize: deps
	@[ -f $(BUILD)-asan/build.ninja ] || cmake -S . -B $(BUILD)-asan -G Ninja -DGLIMORA_SANITIZE=ON -DGLIMORA_BENCH=OFF
	cmake --build $(BUILD)-asan -j $(JOBS)
	cd $(BUILD)-asan && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) --no-tests=error

bench: build
	$(BUILD)/bench/glimora-benchmarks

# libFuzzer programs in $(BUILD)-fuzz/fuzz, one per fuzz/Fuzz*.cpp; run one as:
#   $(BUILD)-fuzz/fuzz/fuzz_png -max_total_time=180 CORPUS_DIR fuzz/seeds/png
fuzz: PACKAGES += clang libclang-rt-dev
fuzz: deps
	cmake -S . -B $(BUILD)-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DGLIMORA_FUZZ=ON -DGLIMORA_TESTS=OFF -DGLIMORA_BENCH=OFF
	cmake --build $(BUILD)-fuzz -j $(JOBS)

# Every fuzz target in turn, FUZZ_SECONDS each, from its seeds; fails on a finding.
FUZZ_SECONDS ?= 60
fuzz-run: fuzz
	bash fuzz/run-all.sh $(BUILD)-fuzz $(FUZZ_SECONDS)

# The Debian package, built from the committed tree and the changes to its files not yet
# committed (untracked files stay out), exported to build-deb/glimora-VERSION; the .deb and its
# .changes land in build-deb/, checked by lintian. The tests run in the package build.
DEB_VERSION = $(shell dpkg-parsechangelog -S Version)
DEB_TREE = build-deb/glimora-$(DEB_VERSION)
deb: PACKAGES += debhelper dpkg-dev fakeroot lintian
deb: deps
	rm -rf build-deb && mkdir -p $(DEB_TREE)
	tree=$$(git stash create); git archive --format=tar $${tree:-HEAD} | tar -x -C $(DEB_TREE)
	cd $(DEB_TREE) && { dpkg-checkbuilddeps 2>/dev/null || $(SUDO) apt-get build-dep -y -qq ./; }
	cd $(DEB_TREE) && DEB_BUILD_OPTIONS="$(DEB_BUILD_OPTIONS) parallel=$(JOBS)" CCACHE_DIR="$$(ccache -k cache_dir 2>/dev/null)" \
	  dpkg-buildpackage -us -uc -b
	lintian --fail-on error,warning --info build-deb/glimora_$(DEB_VERSION)_*.changes

clean:
	rm -rf $(BUILD) $(BUILD)-fuzz $(BUILD)-asan build-deb
