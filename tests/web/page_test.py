#!/usr/bin/env python3
"""The browser build in headless Chromium on the software GPU, played as a phone player would:
start-up to the menu, a level entered by touch, the level won by the bot from a page parameter,
the progress kept over a browser restart, and a level on screen that is not blank.

usage: page_test.py BUILD_DIR OUT_DIR   (exit 0 pass, 1 fail, 77 skipped)
"""

import os
import shutil
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402
import png  # noqa: E402

WIDTH, HEIGHT = 1280, 720  # CSS pixels of the emulated phone held sideways
CANVAS_W, CANVAS_H = 1280.0, 720.0  # the UI's reference canvas

SAVED = "Module.ccall('parkade_saved_int', 'number', ['string'], [%r])"

CENTRE = "Module.ccall('parkade_widget_centre', 'string', ['string'], [%r])"

failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what, flush=True)
    if not ok:
        failures.append(what)
    return ok


class Page:
    def __init__(self, server, profile):
        self.server = server
        self.browser = browser.Browser(profile, WIDTH, HEIGHT)
        b = self.browser
        b.call("Emulation.setDeviceMetricsOverride", width=WIDTH, height=HEIGHT,
               deviceScaleFactor=1, mobile=True)
        b.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)

    def open(self, query=""):
        started = time.monotonic()
        self.browser.navigate(self.server.url + "parkade.html" + query)
        self.browser.wait_for("typeof Module !== 'undefined' && Module.calledRun === true", 90,
                              "the game started")
        return time.monotonic() - started

    def scene(self):
        return self.browser.evaluate("Module._parkade_scene()")

    def saved(self, key):
        return self.browser.evaluate(SAVED % key)

    def wait_scene(self, index, timeout):
        self.browser.wait_for("Module._parkade_scene() === %d" % index, timeout,
                              "scene %d" % index)

    def frames(self):
        return self.browser.evaluate("Module._parkade_frames()")

    def tap(self, name, timeout=20):
        """One finger down and up on the centre of the widget object called `name`."""
        found = self.browser.wait_for(CENTRE % name, timeout, name + " shown")
        cx, cy = (float(v) for v in found.split())
        x, y = cx / CANVAS_W * WIDTH, (CANVAS_H - cy) / CANVAS_H * HEIGHT
        self.browser.touch("touchStart", [(x, y, 1)])
        self.wait_frames(3)
        self.browser.touch("touchEnd", [])
        self.wait_frames(3)

    def tap_until(self, name, done, timeout=40):
        """Taps `name` until `done` (an expression) holds: a full-screen ad may take the first."""
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            self.tap(name)
            if self.browser.evaluate(done):
                return
            time.sleep(0.5)
        raise TimeoutError("tapping %s did nothing within %d s" % (name, timeout))

    def close_ads(self, timeout=90):
        """Taps the close button of full-screen ads (top right, shown after a few seconds)."""
        end = time.monotonic() + timeout
        s = HEIGHT / CANVAS_H
        while self.browser.evaluate("Module._parkade_ads_on_screen()") > 0:
            if time.monotonic() > end:
                raise TimeoutError("a full-screen ad did not close within %d s" % timeout)
            self.browser.touch("touchStart", [(WIDTH - 60 * s, 60 * s, 1)])
            self.wait_frames(2)
            self.browser.touch("touchEnd", [])
            self.wait_frames(2)

    def wait_frames(self, n):
        target = self.frames() + n
        self.browser.wait_for("Module._parkade_frames() >= %d" % target, 30, "%d frames" % n)

    def storage_idle(self):
        self.browser.wait_for("!Module.parkadeStorage || !Module.parkadeStorage.busy", 20,
                              "saved files copied to the browser's storage")

    def close(self):
        self.browser.close()


def blank_report(file):
    """(distinct colours, share of the most common colour) of a screenshot."""
    rows = png.read_png(file)
    counts = {}
    for row in rows[::4]:
        for p in row[::4]:
            key = (p[0] >> 3, p[1] >> 3, p[2] >> 3)
            counts[key] = counts.get(key, 0) + 1
    total = sum(counts.values())
    return len(counts), max(counts.values()) / total


def main():
    build, out = sys.argv[1], sys.argv[2]
    if not browser.chromium_path():
        print("SKIP: no chromium on this machine (tools/web-deps.sh installs it)")
        return 77
    if not os.path.exists(os.path.join(build, "parkade.wasm")):
        print("FAIL: no browser build in %s (make web)" % build)
        return 1
    os.makedirs(out, exist_ok=True)
    server = browser.PageServer(build)
    profile = browser.fresh_profile()
    page = None
    try:
        page = Page(server, profile)
        load = page.open()
        page.wait_scene(1, 30)
        page.close_ads()
        check(page.scene() == 1, "the menu follows the start-up (first load %.1f s)" % load)
        page.browser.screenshot(os.path.join(out, "web-menu.png"))

        # A level by touch: menu -> level select -> garage -> level 1.
        page.tap_until("PlayButton", CENTRE % "LevelButton1")
        page.tap_until("LevelButton1", "Module._parkade_scene() === 3")
        page.tap_until("SelectButton", "Module._parkade_scene() === 2")
        check(page.saved("LevelNbr") == 0, "touches on PLAY, level 1 and SELECT enter level 1")
        page.wait_frames(90)
        page.close_ads()
        start, t0 = page.frames(), time.monotonic()
        time.sleep(5)
        fps = (page.frames() - start) / (time.monotonic() - t0)
        print("info frame rate in level 1: %.1f frames/s" % fps, flush=True)
        shot = os.path.join(out, "web-level1.png")
        page.browser.screenshot(shot)
        colours, top = blank_report(shot)
        check(colours > 40 and top < 0.8,
              "level 1 on screen is not blank (%d colours, largest %.0f%%)" % (colours, top * 100))

        # The bot wins level 1 from the page parameter; the win unlocks level 2.
        page.open("?level=1&autopilot")
        page.browser.wait_for(SAVED % "UnlockLevel" + " >= 1", 240,
                              "the bot won level 1")
        check(page.saved("UnlockLevel") >= 1, "?level=1&autopilot: the bot wins level 1")
        page.wait_frames(10)
        page.storage_idle()
        page.close()

        # A new browser on the same profile: the saved progress came back from IndexedDB.
        page = Page(server, profile)
        page.open()
        page.wait_scene(1, 30)
        check(page.saved("UnlockLevel") >= 1, "after a browser restart \"UnlockLevel\" is kept")
        errors = [line for line in page.browser.console if "exception" in line.lower()]
        check(not errors, "no exceptions in the page's console")
    except Exception as e:  # a timeout or a lost browser is a failure with its reason
        check(False, str(e).splitlines()[0])
        if page:
            for line in page.browser.console[-15:]:
                print("  console: " + line)
    finally:
        if page:
            page.close()
        server.stop()
        shutil.rmtree(profile, ignore_errors=True)
    print("%s: %d failed" % ("FAILED" if failures else "passed", len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
