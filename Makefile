# The two commands of the README. Both install what they need on a fresh Debian machine.
PRESET ?= default
BUILD := build/$(PRESET)
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: play test deps build clean fuzz web web-serve package

deps:
	@tools/install-deps.sh

build: deps
	@PRESET=$(PRESET) JOBS=$(JOBS) tools/build.sh $(PRESET)

# The game in a window. Without a display it says how to play headless instead.
play:
	@PRESET=$(PRESET) JOBS=$(JOBS) tools/play.sh

test: deps
	@JOBS=$(JOBS) tools/run-tests.sh

# The Debian package, build/package/packages/parkade_<version>_<arch>.deb (CPack).
package: deps
	@JOBS=$(JOBS) tools/package.sh

# Fuzzes the level, configuration, scenario and saved-state readers for FUZZ_SECONDS each.
FUZZ_SECONDS ?= 60
fuzz: deps
	@tools/fuzz.sh $(FUZZ_SECONDS)

# The browser version in build/web (the first run installs emscripten and chromium and builds
# their libraries, about 3 minutes).
web: deps
	@tools/web-build.sh

# Serves build/web on 127.0.0.1 and prints the address.
web-serve: web
	@tools/web-serve.sh

clean:
	rm -rf build
