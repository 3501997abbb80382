BUILD ?= build
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
# Where make deb puts the packages (and builds them, from a copy of the tree).
DEB_DIR ?= $(BUILD)/deb
# Every file that make install put in place, for make uninstall.
INSTALLED ?= $(BUILD)/installed_files.txt

.PHONY: all deps test-deps deb-deps build build-tests run test bench install uninstall deb clean

all: build

# What building and running need; the tests need their own list as well.
deps:
	@scripts/install-deps.sh scripts/packages.txt

test-deps:
	@scripts/install-deps.sh scripts/packages.txt scripts/packages-test.txt scripts/packages-deb.txt

deb-deps:
	@scripts/install-deps.sh scripts/packages.txt scripts/packages-deb.txt \
	  $(if $(filter nocheck,$(DEB_BUILD_OPTIONS)),,scripts/packages-test.txt)

# The programs only; build-tests adds the test programs.
build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVB_BUILD_TESTS=OFF
	cmake --build $(BUILD) -j $(JOBS)

build-tests: test-deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVB_BUILD_TESTS=ON \
	  -DVB_DEB_DIR=$(abspath $(DEB_DIR))
	cmake --build $(BUILD) -j $(JOBS)

# From the home folder, as a desktop launcher starts it: the first start's folders are there.
run: build
	cd "$$HOME" && "$(abspath $(BUILD))/bin/vellumbox"

# The packages are built without their own test run, then checked by the suite.
test: build-tests
	DEB_BUILD_OPTIONS=nocheck scripts/build-deb.sh $(DEB_DIR) $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Figures only, as one table: LZH decoding speed and memory, and the main window's overheads.
bench: build
	cmake --build $(BUILD) --target app_bench -j $(JOBS)
	bench/run.sh $(BUILD)

install: build
	DESTDIR=$(DESTDIR) cmake --install $(BUILD) --prefix $(PREFIX)
	sed 's|^|$(DESTDIR)|' $(BUILD)/install_manifest.txt >>$(INSTALLED)

uninstall:
	cmake -DLIST=$(INSTALLED) -P cmake/Uninstall.cmake

deb: deb-deps
	scripts/build-deb.sh $(DEB_DIR) $(JOBS)

clean:
	rm -rf $(BUILD)
