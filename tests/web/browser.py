"""Headless Chromium driven over the DevTools protocol, and a local server for the built page.

Only the standard library: the protocol runs over Chromium's pipe (fds 3 and 4), so no websocket
client is needed, and the machine's network is never touched.
"""

import base64
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

# The page is served as `make web-serve` serves it.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from web_server import PageServer  # noqa: E402,F401


def chromium_path():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        found = shutil.which(name)
        if found:
            return found
    return None


class Browser:
    """One headless Chromium with a fresh profile; `profile` keeps storage across launches."""

    def __init__(self, profile, width=1280, height=720, autoplay=True, prefix=()):
        """`autoplay` False: sound waits for a gesture, as in a player's browser. `prefix` runs
        the browser under another command (`taskset -c 0,1`)."""
        self.profile = profile
        args = list(prefix) + [chromium_path(), "--headless=new", "--remote-debugging-pipe",
                "--user-data-dir=" + profile, "--no-first-run", "--no-default-browser-check",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                "--window-size=%d,%d" % (width, height), "about:blank"]
        if autoplay:
            args.insert(-1, "--autoplay-policy=no-user-gesture-required")
        if os.geteuid() == 0:
            # Chromium's sandbox cannot start as root; only then is it turned off.
            args.insert(len(prefix) + 1, "--no-sandbox")
        to_browser_r, self.to_browser = os.pipe()
        self.from_browser, from_browser_w = os.pipe()
        # Chromium reads commands on fd 3 and writes answers on fd 4.
        self.proc = subprocess.Popen(
            args, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            pass_fds=(3, 4), preexec_fn=_dup_to(to_browser_r, from_browser_w))
        os.close(to_browser_r)
        os.close(from_browser_w)
        self.buffer = b""
        self.next_id = 0
        self.events = []
        self.console = []
        # Every line of every page this browser showed, kept over navigations (console is not).
        self.history = []
        self.session = None
        targets = self.call("Target.getTargets")["targetInfos"]
        page = next(t for t in targets if t["type"] == "page")
        self.session = self.call("Target.attachToTarget",
                                 targetId=page["targetId"], flatten=True)["sessionId"]
        self.call("Runtime.enable")
        self.call("Page.enable")

    def close(self):
        try:
            self.call("Browser.close", session=False)
        except Exception:
            pass
        try:
            self.proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
        os.close(self.to_browser)
        os.close(self.from_browser)

    def kill(self):
        """Ends the browser at once, as a power cut or a killed app would: no page events."""
        self.proc.kill()
        self.proc.wait()
        os.close(self.to_browser)
        os.close(self.from_browser)

    def call(self, method, session=True, **params):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params}
        if session and self.session:
            message["sessionId"] = self.session
        os.write(self.to_browser, json.dumps(message).encode() + b"\0")
        while True:
            answer = self._read()
            if answer.get("id") == self.next_id:
                if "error" in answer:
                    raise RuntimeError("%s: %s" % (method, answer["error"]))
                return answer.get("result", {})
            self._note(answer)

    def _note(self, event):
        line = None
        if event.get("method") == "Runtime.consoleAPICalled":
            args = event["params"].get("args", [])
            line = " ".join(str(a.get("value", "")) for a in args)
        elif event.get("method") == "Runtime.exceptionThrown":
            details = event["params"]["exceptionDetails"]
            # The description of an Error holds its whole stack, the wasm frames included.
            line = "exception: " + details.get("exception", {}).get(
                "description", details.get("text", ""))
        if line is not None:
            self.console.append(line)
            self.history.append(line)

    def _read(self):
        while b"\0" not in self.buffer:
            chunk = os.read(self.from_browser, 1 << 16)
            if not chunk:
                raise RuntimeError("chromium went away")
            self.buffer += chunk
        message, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(message)

    def evaluate(self, expression, await_promise=False):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=await_promise)
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            raise RuntimeError("page: " + details.get("exception", {}).get(
                "description", details.get("text", ""))[:600])
        return result["result"].get("value")

    def wait_for(self, expression, timeout, what):
        """Polls `expression` until it is truthy; raises naming `what` on timeout."""
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            value = self.evaluate(expression)
            if value:
                return value
            time.sleep(0.1)
        raise TimeoutError("%s: not within %d s" % (what, timeout))

    def navigate(self, url):
        self.console.clear()
        self.call("Page.navigate", url=url)

    def touch(self, kind, points):
        """kind: touchStart / touchMove / touchEnd; points: [(x, y, id)] in CSS pixels."""
        self.call("Input.dispatchTouchEvent", type=kind,
                  touchPoints=[{"x": x, "y": y, "id": i} for x, y, i in points])

    def screenshot(self, file):
        data = self.call("Page.captureScreenshot", format="png")["data"]
        with open(file, "wb") as f:
            f.write(base64.b64decode(data))


def _dup_to(read_end, write_end):
    def setup():
        # Copies first: one of the ends may itself sit on fd 3 or 4.
        a, b = os.dup(read_end), os.dup(write_end)
        os.dup2(a, 3)
        os.dup2(b, 4)
    return setup


def fresh_profile():
    return tempfile.mkdtemp(prefix="parkade-chromium-")
