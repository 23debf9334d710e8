#!/usr/bin/env python3
"""The browser build in headless Chromium on the software GPU, played as a phone player would:
start-up to the menu, a level entered by touch, wheel and gas held by two fingers at once, the
page filling a phone held sideways and asking to be turned when upright, the level won by the bot
from a page parameter, the progress kept over a reload half a second after a change and over a
browser restart, and a level on screen that is not blank and looks as the desktop build draws it.
As a phone: sound from the first tap (the browser's real autoplay rule), paused and silent while
hidden, the phone's vibration on a hit, an installable page that starts offline, EXIT leaving a
live page.

usage: page_test.py BUILD_DIR OUT_DIR DATA_DIR [DESKTOP_LEVEL1_PNG]
       (exit 0 pass, 1 fail, 77 skipped)
"""

import math
import os
import re
import shutil
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402
import png  # noqa: E402

WIDTH, HEIGHT = 1280, 720  # CSS pixels of a tablet held sideways
PHONE_W, PHONE_H, PHONE_SCALE = 844, 390, 3  # a phone held sideways
CANVAS_W, CANVAS_H = 1280.0, 720.0  # the UI's reference canvas

PROBE = "Module.ccall('parkade_probe', 'string', ['string', 'string'], [%r, %r])"


def probe(name, argument=""):
    """A page expression asking the running game (see GameProbes)."""
    return PROBE % (name, argument)


def saved(key):
    return "Number(%s)" % probe("saved", key)


def scene_is(index):
    return "%s === '%d'" % (probe("scene"), index)


failures = []

# Function names of the wasm by index (parkade.html.symbols of the build), for crash stacks.
SYMBOLS = {}
# Lines of every page shown, written to OUT_DIR/web-console.txt at the end.
CONSOLE = []
WASM_FRAME = re.compile(r"wasm-function\[(\d+)\]")


def load_symbols(build):
    """{index: name}; the map writes a name's punctuation as \\XX (hex)."""
    try:
        with open(os.path.join(build, "parkade.html.symbols")) as f:
            pairs = [line.rstrip("\n").split(":", 1) for line in f if ":" in line]
    except OSError:
        return {}
    escape = re.compile(r"\\([0-9a-fA-F]{2})")
    return {i: escape.sub(lambda m: chr(int(m.group(1), 16)), name) for i, name in pairs}


def symbolised(line):
    """A console line with each wasm frame's function index followed by its name."""
    return WASM_FRAME.sub(lambda m: "%s <%s>" % (m.group(0), SYMBOLS.get(m.group(1), "?")), line)


def crashed(line):
    """A fault of the wasm or an abort of its runtime: never a flake to retry."""
    return ("RuntimeError" in line or "Aborted(" in line or "memory access out of bounds" in line
            or ("exception: " in line and "wasm" in line))


def keep_console(b, what):
    """Files the browser's lines and prints every crash among them whole, stack named."""
    CONSOLE.append("--- " + what)
    CONSOLE.extend(symbolised(line) for line in b.history)
    for line in b.history:
        if crashed(line):
            check(False, "the page crashed (%s):\n%s" % (what, symbolised(line)))
    b.history = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what, flush=True)
    if not ok:
        failures.append(what)
    return ok


# Counts the page's calls to navigator.vibrate (a headless browser has no motor to ask).
COUNT_VIBRATIONS = """(() => {
  window.parkadeVibrations = [];
  navigator.vibrate = (pattern) => { window.parkadeVibrations.push(pattern); return true; };
})();"""


class Page:
    def __init__(self, server, profile, width=WIDTH, height=HEIGHT, scale=1):
        self.server = server
        self.width, self.height = width, height
        # Sound waits for a gesture, as in a player's browser.
        self.browser = browser.Browser(profile, width, height, autoplay=False)
        b = self.browser
        b.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
               deviceScaleFactor=scale, mobile=True)
        b.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        b.call("Page.addScriptToEvaluateOnNewDocument", source=COUNT_VIBRATIONS)

    def open(self, query=""):
        started = time.monotonic()
        self.browser.navigate(self.server.url + "parkade.html" + query)
        self.browser.wait_for("typeof Module !== 'undefined' && Module.calledRun === true", 90,
                              "the game started")
        return time.monotonic() - started

    def scene(self):
        return int(self.browser.evaluate(probe("scene")))

    def saved(self, key):
        return self.browser.evaluate(saved(key))

    def wait_scene(self, index, timeout):
        self.browser.wait_for(scene_is(index), timeout, "scene %d" % index)

    def frames(self):
        return int(self.browser.evaluate(probe("frames")))

    def place(self, name):
        """(position, forward) of an object of the scene."""
        v = [float(x) for x in self.browser.evaluate(probe("place", name)).split()]
        return v[:3], v[3:]

    def canvas(self):
        """The UI canvas's size in canvas pixels."""
        return [float(v) for v in self.browser.evaluate(probe("canvas")).split()]

    def centre(self, name, timeout=20):
        """Page pixels of the centre of the widget object called `name`."""
        found = self.browser.wait_for(probe("widget", name), timeout, name + " shown")
        cx, cy = (float(v) for v in found.split())
        cw, ch = self.canvas()
        return cx / cw * self.width, (ch - cy) / ch * self.height

    def tap(self, name, timeout=20):
        """One finger down and up on the centre of the widget object called `name`."""
        x, y = self.centre(name, timeout)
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
        s = self.height / CANVAS_H
        while int(self.browser.evaluate(probe("ads"))) > 0:
            if time.monotonic() > end:
                raise TimeoutError("a full-screen ad did not close within %d s" % timeout)
            self.browser.touch("touchStart", [(self.width - 60 * s, 60 * s, 1)])
            self.wait_frames(2)
            self.browser.touch("touchEnd", [])
            self.wait_frames(2)

    def wait_frames(self, n):
        target = self.frames() + n
        self.browser.wait_for("Number(%s) >= %d" % (probe("frames"), target), 30,
                              "%d frames" % n)

    def storage_idle(self):
        """Waits for the saved state's flush (at most 2 s away) and the copy to IndexedDB that
        follows it in the same frame."""
        # Generous: on a loaded machine the page gets few frames, and the flush waits for them.
        self.browser.wait_for("%s === '0'" % probe("unsaved"), 60, "the saved state flushed")
        self.browser.wait_for("!(Module.parkadeStorage && Module.parkadeStorage.busy)", 60,
                              "saved files copied to the browser's storage")

    def close(self):
        keep_console(self.browser, "closed")
        self.browser.close()

    def shown(self, element):
        """Whether a screen of the page itself (not the game's canvas) is showing."""
        return self.browser.evaluate(
            "getComputedStyle(document.getElementById(%r)).display !== 'none'" % element)

    def sound(self):
        return self.browser.evaluate(
            "(Module.SDL2 && Module.SDL2.audioContext) ? Module.SDL2.audioContext.state : 'none'")

    def tap_at(self, x, y):
        self.browser.touch("touchStart", [(x, y, 1)])
        time.sleep(0.1)
        self.browser.touch("touchEnd", [])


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


def difference(file_a, file_b):
    """(mean of the largest channel difference, share of pixels off by more than 48) of two
    screenshots of one size; None when the sizes differ."""
    a, b = png.read_png(file_a), png.read_png(file_b)
    if len(a) != len(b) or len(a[0]) != len(b[0]):
        return None
    total = far = n = 0
    for row_a, row_b in zip(a[::2], b[::2]):
        for pa, pb in zip(row_a[::2], row_b[::2]):
            d = max(abs(pa[0] - pb[0]), abs(pa[1] - pb[1]), abs(pa[2] - pb[2]))
            total += d
            far += d > 48
            n += 1
    return total / n, far / n


LIST_FILES = """(function walk(dir) {
  return FS.readdir(dir).filter(n => n !== '.' && n !== '..').flatMap(n => {
    const path = dir + '/' + n;
    return FS.isDir(FS.stat(path).mode) ? walk(path) : [path.slice(6)];
  });
})('/data')"""


def data_files(folder):
    return sorted(os.path.relpath(os.path.join(d, f), folder).replace(os.sep, "/")
                  for d, _, files in os.walk(folder) for f in files)


def turned_degrees(a, b):
    """The turn about the vertical between two forward directions."""
    return abs(math.degrees(math.atan2(a[0] * b[2] - a[2] * b[0], a[0] * b[0] + a[2] * b[2])))


# The page keeps its own copy of the GL state the GUI reads back (gl-state.js); compared here
# with what the GPU process answers, after the frames drawn so far.
KEPT_GL_STATE = """(() => {
  const gl = GLctx, asked = WebGL2RenderingContext.prototype.getParameter.parkadeAsked;
  const names = [0x0C10, 0x80C9, 0x80C8, 0x80CB, 0x80CA, 0x8009, 0x883D];
  const text = (v) => (v && v.length !== undefined) ? Array.from(v).join(',') : String(v);
  return names.map(p => text(gl.getParameter(p)) === text(asked.call(gl, p)) ? ''
      : p.toString(16) + ': ' + text(gl.getParameter(p)) + ' kept, ' + text(asked.call(gl, p))
        + ' on the GPU').filter(Boolean).join('; ');
})()"""


def kept_gl_state(page, where):
    wrong = page.browser.evaluate(KEPT_GL_STATE)
    check(not wrong, "the page's copy of the GUI's GL state is the GPU's, %s (%s)"
          % (where, wrong or "scissor box and blend state alike"))


def frame_rate(page, seconds=5):
    start, t0 = page.frames(), time.monotonic()
    time.sleep(seconds)
    return (page.frames() - start) / (time.monotonic() - t0)


def to_high_quality(page):
    """The desktop's picture of level 1 is at high quality: the player's way there, by touch."""
    page.tap_until("SettingsButton", probe("widget", "QualityButton"))
    for _ in range(3):
        if page.saved("GraphicsQuality") == 2:
            break
        page.tap("QualityButton")
    page.tap_until("SettingsCloseButton", "%s === ''" % probe("widget", "QualityButton"))
    check(page.saved("GraphicsQuality") == 2, "QUALITY in the settings taps through to high")
    page.wait_frames(10)


def drive_with_two_fingers(page):
    """Finger 1 holds GAS while finger 2 turns the wheel a quarter round: both must act."""
    gas = page.centre("AcceleratorPedal")
    wx, wy = page.centre("SteeringWheel")
    r = 100 * HEIGHT / CANVAS_H
    before, heading = page.place("Car0")
    b = page.browser
    b.touch("touchStart", [(gas[0], gas[1], 1)])
    b.touch("touchStart", [(gas[0], gas[1], 1), (wx, wy - r, 2)])
    for step in range(1, 11):
        a = math.radians(9 * step)
        b.touch("touchMove", [(gas[0], gas[1], 1), (wx + r * math.sin(a), wy - r * math.cos(a), 2)])
        page.wait_frames(1)
    # Held until the car has gone some way: a slow machine gets there in more real time.
    end = time.monotonic() + 30
    while True:
        after, heading_after = page.place("Car0")
        moved = math.dist(before, after)
        turned = turned_degrees(heading, heading_after)
        if (moved > 3.0 and turned > 10.0) or time.monotonic() > end:
            break
        time.sleep(0.25)
    b.touch("touchEnd", [])
    check(moved > 1.0 and turned > 5.0,
          "GAS and the wheel held at once drive and steer (moved %.1f m, turned %.0f degrees)"
          % (moved, turned))
    zoom = b.evaluate("[visualViewport.scale, window.scrollX, window.scrollY].join(' ')")
    check(zoom == "1 0 0", "the page neither zooms nor scrolls under the fingers (%s)" % zoom)


def pinch(page):
    """Two fingers spread apart over the road zoom the camera, which the zoom slider follows."""
    b = page.browser
    before = float(b.evaluate(probe("slider", "ZoomSlider")))
    y = 0.4 * HEIGHT
    b.touch("touchStart", [(0.42 * WIDTH, y, 1)])
    b.touch("touchStart", [(0.42 * WIDTH, y, 1), (0.58 * WIDTH, y, 2)])
    for step in range(1, 11):
        d = 0.02 * step * WIDTH
        b.touch("touchMove", [(0.42 * WIDTH - d, y, 1), (0.58 * WIDTH + d, y, 2)])
        page.wait_frames(1)
    b.touch("touchEnd", [])
    page.wait_frames(3)
    after = float(b.evaluate(probe("slider", "ZoomSlider")))
    check(abs(after - before) > 1.0,
          "a pinch zooms the camera (zoom slider %.1f -> %.1f)" % (before, after))


# Checked on every animation frame from the win on, so the timed flush (up to 2 s later) rarely
# comes first.
HIDE = """new Promise(done => {
  const end = performance.now() + 240000;
  const frame = () => {
    if (performance.now() > end) return done('timeout -');
    if (Number(%s) < 1) return requestAnimationFrame(frame);
    const before = %s;
    window.dispatchEvent(new Event('pagehide'));
    done(before + ' ' + %s);
  };
  frame();
})"""


def hidden_saves(page):
    """The win's keys wait up to 2 s for the timed flush; a page going away saves them at once."""
    unsaved = probe("unsaved")
    answer = page.browser.evaluate(HIDE % (probe("saved", "UnlockLevel"), unsaved, unsaved), True)
    before, after = answer.split()
    if before == "timeout":
        raise TimeoutError("the bot won level 1: not within 240 s")
    if before == "0":
        print("info the timed flush came first; the page's hiding was not seen saving", flush=True)
        return
    check(after == "0", "the page going away saves at once (%s unsaved keys, then %s)"
          % (before, after))


def fills_the_page(page, width, height, out):
    """The canvas takes the whole page at this size, and draws something there."""
    b = page.browser
    b.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
           deviceScaleFactor=1, mobile=True)
    b.wait_for("Module.canvas.width === %d && Module.canvas.height === %d" % (width, height), 10,
               "the canvas at %d x %d" % (width, height))
    page.wait_frames(5)
    shot = os.path.join(out, "web-level1-%dx%d.png" % (width, height))
    b.screenshot(shot)
    colours, top = blank_report(shot)
    check(colours > 40 and top < 0.8,
          "a %d x %d page is filled by the game (%d colours)" % (width, height, colours))


def asks_to_turn(page, out, scale=1):
    """A phone held upright gets the rotate screen over a paused level; sideways, the game."""
    b = page.browser
    b.call("Emulation.setDeviceMetricsOverride", width=page.height, height=page.width,
           deviceScaleFactor=scale, mobile=True)
    b.wait_for("getComputedStyle(document.getElementById('rotate')).display !== 'none'", 10,
               "the rotate screen in portrait")
    b.screenshot(os.path.join(out, "web-portrait.png"))
    page.wait_frames(3)
    paused = bool(b.evaluate(probe("widget", "ResumeButton")))
    b.call("Emulation.setDeviceMetricsOverride", width=page.width, height=page.height,
           deviceScaleFactor=scale, mobile=True)
    b.wait_for("getComputedStyle(document.getElementById('rotate')).display === 'none'", 10,
               "the game back in landscape")
    return paused


TARGETS = ("Button", "Slider", "SteeringWheel")
MIN_TARGET, MIN_TEXT = 48, 12  # CSS px


def fits_fingers(page, screen):
    """Every touch target on screen is at least 48 CSS px each way and every text at least 12
    CSS px, measured from the widgets' rectangles, their drawn text and the page's scale."""
    cw, ch = page.canvas()
    css = page.width / cw
    small = []
    for line in page.browser.evaluate(probe("widgets")).splitlines():
        name, kind, rect, font, text = (line.split("\t") + [""] * 5)[:5]
        x0, y0, x1, y1 = (float(v) for v in rect.split())
        if x1 <= 0 or y1 <= 0 or x0 >= cw or y0 >= ch:
            continue  # a level select row scrolled out of the window
        w, h = (x1 - x0) * css, (y1 - y0) * css
        if kind in TARGETS and min(w, h) < MIN_TARGET - 0.5:
            small.append("%s %.0fx%.0f" % (name, w, h))
        if text and float(font) * css < MIN_TEXT - 0.05:
            small.append("%s text %.1f" % (name, float(font) * css))
    check(not small, "%s at %d x %d: targets >= %d CSS px, text >= %d (too small: %s)"
          % (screen, page.width, page.height, MIN_TARGET, MIN_TEXT, ", ".join(small) or "none"))


def inside_safe_area(page):
    """A notch on the left (47 CSS px): the canvas, and so the HUD, starts right of it."""
    b = page.browser
    b.call("Emulation.setSafeAreaInsetsOverride", insets={"left": 47, "right": 47})
    try:
        b.wait_for("Module.canvas.getBoundingClientRect().left >= 47", 10, "the canvas inset")
        page.wait_frames(3)
        left = b.evaluate("Module.canvas.getBoundingClientRect().left")
        width = b.evaluate("Module.canvas.getBoundingClientRect().width")
        x0 = float(b.evaluate(probe("rect", "PauseButton")).split()[0])
        pause = left + x0 * width / page.canvas()[0]
        check(pause >= 47 and left + width <= page.width - 47 + 0.5,
              "the HUD stays inside a 47 CSS px safe-area inset (pause at x = %.0f)" % pause)
    finally:
        b.call("Emulation.setSafeAreaInsetsOverride", insets={})
        b.wait_for("Module.canvas.getBoundingClientRect().left === 0", 10, "the canvas back")


def restart(page, server, profile, query=""):
    """Kills the browser (no page events at all) and opens the game again on its profile."""
    keep_console(page.browser, "killed")
    page.browser.kill()
    again = Page(server, profile, page.width, page.height, PHONE_SCALE)
    again.open(query)
    again.wait_scene(1, 60)
    return again


def first_tap_sound(page):
    before = page.sound()
    page.tap_at(page.width * 0.5, page.height * 0.12)  # on the title: nothing to press there
    try:
        page.browser.wait_for("Module.SDL2.audioContext.state === 'running'", 5, "sound")
    except TimeoutError:
        pass
    check(before == "suspended" and page.sound() == "running",
          "sound starts on the first tap (%s before it, %s after)" % (before, page.sound()))


HIDE_PAGE = """(() => {
  Object.defineProperty(document, 'visibilityState', {value: %r, configurable: true});
  Object.defineProperty(document, 'hidden', {value: %s, configurable: true});
  document.dispatchEvent(new Event('visibilitychange'));
})()"""


def hidden_pauses(page):
    """A level in a hidden tab is silent and paused; back on it, the pause screen waits."""
    b = page.browser
    check(page.sound() == "running" and not b.evaluate(probe("widget", "ResumeButton")),
          "the level plays with sound before the page hides")
    b.evaluate(HIDE_PAGE % ("hidden", "true"))
    b.wait_for("Module.SDL2.audioContext.state !== 'running'", 5, "silence while hidden")
    silent = page.sound()
    b.evaluate(HIDE_PAGE % ("visible", "false"))
    page.wait_frames(3)
    paused = bool(b.evaluate(probe("widget", "ResumeButton")))
    b.wait_for("Module.SDL2.audioContext.state === 'running'", 5, "sound back")
    check(silent != "running" and paused,
          "hidden: the sound stops (%s) and the level pauses; back, the pause screen shows"
          % silent)
    fits_fingers(page, "the pause screen")
    # The pause asks for a full-screen ad, as the pause button does.
    page.close_ads()
    page.tap_until("ResumeButton", "%s === ''" % probe("widget", "ResumeButton"))


def vibrates_on_a_hit(page):
    """GAS held with the wheel hard over runs the car into the lane's side: the phone shakes."""
    gas = page.centre("AcceleratorPedal")
    wx, wy = page.centre("SteeringWheel")
    r = 100 * page.height / CANVAS_H
    b = page.browser
    b.touch("touchStart", [(gas[0], gas[1], 1), (wx, wy - r, 2)])
    for step in range(1, 11):
        a = math.radians(12 * step)
        b.touch("touchMove", [(gas[0], gas[1], 1), (wx + r * math.sin(a), wy - r * math.cos(a), 2)])
        page.wait_frames(1)
    try:
        b.wait_for("window.parkadeVibrations.length > 0", 40, "a hit")
    except TimeoutError:
        pass
    b.touch("touchEnd", [])
    calls = b.evaluate("JSON.stringify(window.parkadeVibrations)")
    check(calls != "[]", "a hit with VIBRATION on calls navigator.vibrate (%s)" % calls)


def offline(page, server, port):
    """With the server gone, a reload still starts the game from the service worker's copy."""
    server.stop()
    try:
        page.open()
        page.wait_scene(1, 60)
        check(page.scene() == 1, "the game starts after an offline reload")
    finally:
        server = browser.PageServer(server.folder, port)
        page.server = server
    return server


def exit_leaves_a_live_page(page):
    page.close_ads()
    page.tap_until("ExitButton", probe("widget", "ExitYesButton"))
    fits_fingers(page, "the exit dialog")
    # EXIT asks for a full-screen ad: YES may take a tap more.
    closed = "getComputedStyle(document.getElementById('closed')).display !== 'none'"
    end = time.monotonic() + 60
    while not page.browser.evaluate(closed) and time.monotonic() < end:
        page.close_ads()
        if page.browser.evaluate(probe("widget", "ExitYesButton")):
            page.tap_at(*page.centre("ExitYesButton"))  # no frames to wait for once it quits
        time.sleep(0.5)
    page.browser.wait_for(closed, 10, "the closing screen")
    page.browser.screenshot(os.path.join(page.out, "web-closed.png"))
    box = page.browser.evaluate("(() => { const r = document.getElementById('again')"
                                ".getBoundingClientRect(); return [r.x + r.width / 2,"
                                " r.y + r.height / 2]; })()")
    page.tap_at(*box)
    page.browser.wait_for("typeof Module !== 'undefined' && Module.calledRun === true && %s"
                          % scene_is(1), 60, "the menu after PLAY")
    check(page.scene() == 1, "EXIT -> YES shows a closing screen whose PLAY starts the game again")


def phone(server, out):
    """A phone held sideways (844 x 390 CSS px at 3 device pixels each), touch only."""
    port = int(server.url.rsplit(":", 1)[1].strip("/"))
    profile = browser.fresh_profile()
    page = None
    try:
        page = Page(server, profile, PHONE_W, PHONE_H, PHONE_SCALE)
        page.out = out
        page.open()
        page.wait_scene(1, 60)
        check(page.browser.evaluate("Module.parkadeProgress") == 1,
              "the loading bar counted the code and the data to the end")
        errors = page.browser.call("Page.getInstallabilityErrors")["installabilityErrors"]
        check(not errors, "the page is installable (DevTools: %s)"
              % ([e["errorId"] for e in errors] or "no errors"))
        first_tap_sound(page)
        page.close_ads()
        page.browser.screenshot(os.path.join(out, "web-phone-menu.png"))
        check(page.browser.evaluate("Module.canvas.width") == PHONE_W * PHONE_SCALE and
              page.browser.evaluate("Module.canvas.height") == PHONE_H * PHONE_SCALE,
              "the canvas has every device pixel (%s at DPR %d)" % (page.browser.evaluate(
                  "Module.canvas.width + ' x ' + Module.canvas.height"), PHONE_SCALE))
        fits_fingers(page, "the menu")

        # The first garage visit's cash survives the browser dying half a second later.
        page.tap_until("PlayButton", probe("widget", "LevelButton1"))
        fits_fingers(page, "the level select")
        page.tap_until("LevelButton1", scene_is(3))
        page.browser.wait_for("%s === 5000" % saved("reward"), 10, "the first visit's cash")
        page.wait_frames(5)
        fits_fingers(page, "the garage")
        time.sleep(0.5)
        page = restart(page, server, profile)
        page.out = out
        check(page.saved("reward") == 5000 and page.saved("startreward") == 1,
              "the first visit's cash and its flag are kept by a browser killed 0.5 s later "
              "(cash %d, flag %d)" % (page.saved("reward"), page.saved("startreward")))

        page.close_ads()
        page.tap_until("PlayButton", probe("widget", "LevelButton1"))
        page.tap_until("LevelButton1", scene_is(3))
        page.tap_until("SelectButton", scene_is(2))
        page.wait_frames(60)
        page.close_ads()
        page.browser.screenshot(os.path.join(out, "web-phone-level1.png"))
        fits_fingers(page, "the level")
        inside_safe_area(page)
        page.tap_until("SettingsButton", probe("widget", "QualityButton"))
        fits_fingers(page, "the settings")
        page.browser.screenshot(os.path.join(out, "web-phone-settings.png"))
        page.tap_until("SettingsCloseButton", "%s === ''" % probe("widget", "QualityButton"))
        check(asks_to_turn(page, out, PHONE_SCALE),
              "a phone held upright is asked to turn, and the level under it pauses")
        page.close_ads()
        page.tap_until("ResumeButton", "%s === ''" % probe("widget", "ResumeButton"))
        hidden_pauses(page)
        vibrates_on_a_hit(page)

        server = offline(page, server, port)
        exit_leaves_a_live_page(page)
    except Exception as e:
        check(False, "phone: " + str(e).splitlines()[0])
        if page:
            for line in page.browser.console[-15:]:
                print("  console: " + symbolised(line))
    finally:
        if page:
            try:
                page.close()
            except Exception:
                pass
        shutil.rmtree(profile, ignore_errors=True)
    return server


def main():
    build, out, data = sys.argv[1], sys.argv[2], sys.argv[3]
    desktop = sys.argv[4] if len(sys.argv) > 4 else ""
    if not browser.chromium_path():
        print("SKIP: no chromium on this machine (tools/web-deps.sh installs it)")
        return 77
    if not os.path.exists(os.path.join(build, "parkade.wasm")):
        if not shutil.which("emcc"):
            print("SKIP: no emscripten on this machine, so no browser build to test")
            return 77
        print("FAIL: no browser build in %s (make web)" % build)
        return 1
    os.makedirs(out, exist_ok=True)
    SYMBOLS.update(load_symbols(build))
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
        files = page.browser.evaluate(LIST_FILES)
        missing = sorted(set(data_files(data)) - set(files))
        check(not missing, "every file of data/ is in the page (missing: %s)" % missing)

        # A level by touch: menu -> level select -> garage -> level 1.
        page.tap_until("PlayButton", probe("widget", "LevelButton1"))
        page.tap_until("LevelButton1", scene_is(3))
        page.tap_until("SelectButton", scene_is(2))
        check(page.saved("LevelNbr") == 0, "touches on PLAY, level 1 and SELECT enter level 1")
        page.wait_frames(90)
        page.close_ads()
        check(page.saved("GraphicsQuality") == 0,
              "a software GPU starts at low quality, as on the desktop (quality %d)"
              % page.saved("GraphicsQuality"))
        fps_low = frame_rate(page)
        kept_gl_state(page, "in a level at low")
        to_high_quality(page)
        fps_high = frame_rate(page)
        print("info frame rate in level 1: %.1f frames/s at low quality, %.1f at high"
              % (fps_low, fps_high), flush=True)
        shot = os.path.join(out, "web-level1.png")
        page.browser.screenshot(shot)
        colours, top = blank_report(shot)
        check(colours > 40 and top < 0.8,
              "level 1 on screen is not blank (%d colours, largest %.0f%%)" % (colours, top * 100))
        if desktop and os.path.exists(desktop):
            diff = difference(shot, desktop)
            check(diff is not None and diff[0] < 12 and diff[1] < 0.1,
                  "level 1 looks as the desktop build draws it (mean difference %s)" %
                  ("%.1f, %.1f%% of pixels far off" % (diff[0], diff[1] * 100) if diff
                   else "-, other size"))
        else:
            print("info no desktop picture of level 1 to compare with (%s)" % desktop)
        kept_gl_state(page, "after the settings panel, at high")
        pinch(page)
        drive_with_two_fingers(page)
        asks_to_turn(page, out)
        fills_the_page(page, WIDTH, HEIGHT, out)

        # The bot wins level 1 from the page parameter; the win unlocks level 2.
        page.open("?level=1&autopilot")
        page.wait_scene(2, 60)
        hidden_saves(page)
        check(page.saved("UnlockLevel") >= 1, "?level=1&autopilot: the bot wins level 1")
        page.storage_idle()
        page.close()

        # A new browser on the same profile: the saved progress came back from IndexedDB.
        page = Page(server, profile)
        page.open()
        page.wait_scene(1, 30)
        check(page.saved("UnlockLevel") >= 1, "after a browser restart \"UnlockLevel\" is kept")
        errors = [line for line in page.browser.console if "exception" in line.lower()]
        check(not errors, "no exceptions in the page's console")
        page.close()
        page = None
        server = phone(server, out)
    except Exception as e:  # a timeout or a lost browser is a failure with its reason
        check(False, str(e).splitlines()[0])
        if page:
            for line in page.browser.console[-15:]:
                print("  console: " + symbolised(line))
    finally:
        if page:
            page.close()
        server.stop()
        shutil.rmtree(profile, ignore_errors=True)
        with open(os.path.join(out, "web-console.txt"), "w") as f:
            f.write("\n".join(CONSOLE) + "\n")
    print("%s: %d failed" % ("FAILED" if failures else "passed", len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
