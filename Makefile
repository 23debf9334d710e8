# The two commands of the README. Both install what they need on a fresh Debian machine.
PRESET ?= default
BUILD := build/$(PRESET)
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: play test deps build clean

deps:
	@tools/install-deps.sh

build: deps
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET) -j $(JOBS)

# The game in a window (needs a display; without one, see the README for the headless run).
play: build
	@$(BUILD)/parkade

test: deps
	@tools/run-tests.sh

clean:
	rm -rf build
