# Two commands do everything on a fresh Debian 12 machine:
#   make run    set up, build and start skyvane5 in this terminal
#   make test   set up, build and run every test
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
PREFIX ?= /usr/local
JOBS ?= $(shell nproc)

.PHONY: all setup configure build run test install test-sanitize bench clean

all: build

setup:
	@bash tools/setup.sh

configure: setup
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DCMAKE_INSTALL_PREFIX=$(PREFIX) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@$(BUILD_DIR)/bin/skyvane5

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

install: build
	@cmake --install $(BUILD_DIR) --prefix $(PREFIX)

clean:
	@rm -rf $(BUILD_DIR) build-sanitize

# Benchmarks of the terminal platform (not tests): bench/run.sh prints the table.
bench: configure
	@BUILD_DIR=$(abspath $(BUILD_DIR)) bash bench/run.sh
