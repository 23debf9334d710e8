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

# Until the window lands the game runs headless: the start-up, the menu and a level driven by the bot.
play: build
	@$(BUILD)/parkade --headless --level 1 --autopilot --frames 3600

test: deps
	@tools/run-tests.sh

clean:
	rm -rf build
