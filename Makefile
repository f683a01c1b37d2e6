# Two commands do everything on a fresh Debian 12 machine:
#   make run    set up, build the three programs and start skyvane5 in this terminal
#   make test   set up, build and run every test
# Each target installs only the Debian package sets it needs (tools/setup.sh);
# SKYVANE_SKIP_SETUP=1 skips apt altogether. make install never runs apt.
#
#   WERROR=ON           warnings are errors (.ci/run)
#   MAPGEN=ON           also build the map generator and run its tests
#   DPKG_BUILDFLAGS=1   compile with dpkg-buildflags' flags, build type None
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
PREFIX ?= /usr/local
JOBS ?= $(shell nproc)
MAPGEN ?= OFF

# cmake --build runs make again inside: no Entering/Leaving directory lines.
MAKEFLAGS += --no-print-directory

PROGRAMS := skyvane5 locfind northdev
SETUP := bash tools/setup.sh
MAPGEN_SET := $(if $(filter ON,$(MAPGEN)),mapgen)

# The distribution's flags, taken when a build folder is first configured
# (CPPFLAGS too: CMakeLists.txt reads them).
DPKG_FLAGS_ENV := eval "$$(dpkg-buildflags --export=sh)";
ifeq ($(DPKG_BUILDFLAGS),1)
  BUILD_TYPE := None
  FLAGS_ENV := $(DPKG_FLAGS_ENV)
endif

# configure BUILD_DIR [extra cmake options]
configure = $(FLAGS_ENV) cmake -S . -B $(1) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DCMAKE_INSTALL_PREFIX=$(PREFIX) \
  $(WERROR_OPTION) -DSKYVANE_MAPGEN=$(MAPGEN) $(2) >/dev/null
# A folder keeps its choice of WERROR until it is given again.
WERROR_OPTION := $(if $(WERROR),-DSKYVANE_WERROR=$(WERROR))

.PHONY: all build run test install test-sanitize package bench clean

all: build

build:
	@$(SETUP) build run test $(MAPGEN_SET)
	@$(call configure,$(BUILD_DIR))
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run:
	@$(SETUP) build run $(MAPGEN_SET)
	@$(call configure,$(BUILD_DIR))
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target $(PROGRAMS)
	@$(BUILD_DIR)/bin/skyvane5

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure --no-tests=error -j $(JOBS)

# Every test again with the address and undefined-behaviour sanitizers, in a
# tree of its own. Any report fails the run, also one from a program started
# inside a test (a tmux pane, a child process) whose exit status nobody reads:
# the reports go to files, and the rule fails when there are any.
SANITIZE_DIR := build-sanitize
SANITIZE_REPORTS := $(CURDIR)/$(SANITIZE_DIR)/sanitizer-reports
test-sanitize:
	@$(SETUP) build run test $(MAPGEN_SET)
	@$(call configure,$(SANITIZE_DIR),-DSKYVANE_SANITIZE=ON)
	@cmake --build $(SANITIZE_DIR) -j $(JOBS)
	@rm -rf $(SANITIZE_REPORTS) && mkdir -p $(SANITIZE_REPORTS)
	@cd $(SANITIZE_DIR) && \
	  ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1:strict_string_checks=1:log_path=$(SANITIZE_REPORTS)/asan \
	  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:log_path=$(SANITIZE_REPORTS)/ubsan \
	  ctest --output-on-failure --no-tests=error -j $(JOBS); status=$$?; \
	  if [ -n "$$(ls -A $(SANITIZE_REPORTS))" ]; then \
	    echo "sanitizer reports:"; cat $(SANITIZE_REPORTS)/*; exit 1; fi; \
	  exit $$status

# Builds and installs what is there; a missing library is cmake's error, not apt's job.
install:
	@$(call configure,$(BUILD_DIR))
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target $(PROGRAMS)
	@cmake --install $(BUILD_DIR) --prefix $(PREFIX)

# The Debian package (debian/), built by Debian's own tools with the quick
# tests, in a copy of the tree: the package and its .changes land in
# PACKAGE_DIR, and the tree stays clean. DEB_BUILD_OPTIONS=nocheck skips the
# tests and builds no test program.
PACKAGE_DIR := build-package
package:
	@$(SETUP) build test package
	@rm -rf $(PACKAGE_DIR) && mkdir -p $(PACKAGE_DIR)/skyvane
	@tar -c --exclude-vcs --exclude=./build --exclude='./build-*' --exclude='./obj-*' --exclude=./node_modules . | \
	  tar -x -C $(PACKAGE_DIR)/skyvane
	@cd $(PACKAGE_DIR)/skyvane && SKYVANE_WERROR=$(WERROR) dpkg-buildpackage -us -uc -b -j$(JOBS) >../build.log 2>&1 || \
	  { tail -40 ../build.log; echo "dpkg-buildpackage failed: $(PACKAGE_DIR)/build.log"; exit 1; }
	@ls $(PACKAGE_DIR)/*.deb

clean:
	@rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(PACKAGE_DIR)

# Benchmarks of the terminal platform (not tests): bench/run.sh prints the table.
bench:
	@$(SETUP) build run bench
	@BUILD_DIR=$(abspath $(BUILD_DIR)) bash bench/run.sh
