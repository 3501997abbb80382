BUILD ?= build
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local

.PHONY: all deps test-deps build run test bench install clean

all: build

# What building and running need; the tests need their own list as well.
deps:
	@scripts/install-deps.sh scripts/packages.txt

test-deps:
	@scripts/install-deps.sh scripts/packages.txt scripts/packages-test.txt

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

# From the home folder, as a desktop launcher starts it: the first start's folders are there.
run: build
	cd "$$HOME" && "$(abspath $(BUILD))/bin/vellumbox"

test: test-deps build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Figures only, as one table: LZH decoding speed and memory, and the main window's overheads.
bench: build
	cmake --build $(BUILD) --target app_bench -j $(JOBS)
	bench/run.sh $(BUILD)

install: build
	DESTDIR=$(DESTDIR) cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD)
