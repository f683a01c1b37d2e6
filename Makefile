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

# Every test again with the address and undefined-behaviour sanitizers, in a
# tree of its own. Any report fails the run, also one from a program started
# inside a test (a tmux pane, a child process) whose exit status nobody reads:
# the reports go to files, and the rule fails when there are any.
SANITIZE_DIR := build-sanitize
SANITIZE_REPORTS := $(CURDIR)/$(SANITIZE_DIR)/sanitizer-reports
test-sanitize: setup
	@cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DSKYVANE_SANITIZE=ON >/dev/null
	@cmake --build $(SANITIZE_DIR) -j $(JOBS)
	@rm -rf $(SANITIZE_REPORTS) && mkdir -p $(SANITIZE_REPORTS)
	@cd $(SANITIZE_DIR) && \
	  ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1:strict_string_checks=1:log_path=$(SANITIZE_REPORTS)/asan \
	  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:log_path=$(SANITIZE_REPORTS)/ubsan \
	  ctest --output-on-failure -j $(JOBS); status=$$?; \
	  if [ -n "$$(ls -A $(SANITIZE_REPORTS))" ]; then \
	    echo "sanitizer reports:"; cat $(SANITIZE_REPORTS)/*; exit 1; fi; \
	  exit $$status

install: build
	@cmake --install $(BUILD_DIR) --prefix $(PREFIX)

clean:
	@rm -rf $(BUILD_DIR) build-sanitize

# Benchmarks of the terminal platform (not tests): bench/run.sh prints the table.
bench: configure
	@BUILD_DIR=$(abspath $(BUILD_DIR)) bash bench/run.sh
