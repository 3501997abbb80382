BUILD ?= build
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local

.PHONY: all deps build run test bench install clean

all: build

deps:
	@scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/bin/vellumbox

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Figures only, as one table: LZH decoding speed and memory, and the main window's overheads.
bench: build
	cmake --build $(BUILD) --target app_bench -j $(JOBS)
	bench/run.sh $(BUILD)

install: build
	DESTDIR=$(DESTDIR) cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD)
