#!/usr/bin/env python3
"""Frames per second of the browser page as a phone shows it: headless Chromium on its software
GPU, pinned to two cores, the page at 844 x 390 CSS px with 2 device pixels each, the level bot
driving each level asked for. Beside each figure: `main`, the page's own time per frame in its
animation-frame callback (the game, and any wait for the GPU process there); `gpu_cpu` and `cpu`,
the CPU time per frame of the GPU process (SwiftShader's threads included) and of the whole
browser, steadier than frame rates on a shared machine; `vs_empty`, against a
page that only clears a WebGL canvas of the same size (what the browser itself allows); with
`--baseline`, the same level of another build, measured in turns with this one in the same run.

usage: page_bench.py BUILD_DIR [--baseline BUILD_DIR] [--levels 12,73,...|all] [--cores 0,1]
                     [--seconds 6] [--dpr 2]    (exit 0, or 77 without chromium or a build)
"""

import argparse
import os
import re
import shutil
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests",
                                "web"))
import browser  # noqa: E402

# The desktop's slowest driving levels, its heaviest standing one, and the first.
DEFAULT_LEVELS = "1,12,73,147,150,113,87"
WIDTH, HEIGHT = 844, 390
LEVELS = 151  # `--levels all`: every one, about 10 s each

PROBE = "Module.ccall('parkade_probe', 'string', ['string', 'string'], [%r, %r])"

# A canvas of the page's size at every device pixel, cleared on each animation frame: the
# ceiling the browser and its compositor leave for any game at this size.
EMPTY = """(() => {
  document.body.style.margin = '0';
  const c = document.createElement('canvas');
  c.style.width = '%dpx'; c.style.height = '%dpx'; c.style.display = 'block';
  c.width = Math.round(%d * devicePixelRatio);
  c.height = Math.round(%d * devicePixelRatio);
  document.body.appendChild(c);
  const gl = c.getContext('webgl2', {antialias: false});
  window.parkadeEmptyFrames = 0;
  const frame = () => {
    gl.clearColor(0.8, 0.87, 0.94, 1);
    gl.clear(gl.COLOR_BUFFER_BIT);
    window.parkadeEmptyFrames++;
    requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
  return c.width + 'x' + c.height;
})()"""


# The time each animation-frame callback of the page takes, summed.
TIME_CALLBACKS = """(() => {
  const real = window.requestAnimationFrame.bind(window);
  window.parkadeBusy = 0;
  window.requestAnimationFrame = (callback) => real((t) => {
    const start = performance.now();
    callback(t);
    window.parkadeBusy += performance.now() - start;
  });
})();"""


def rate(b, counter, seconds):
    """Frames per second of `counter` (a page expression) over `seconds`."""
    start, t0 = int(b.evaluate(counter)), time.monotonic()
    time.sleep(seconds)
    return (int(b.evaluate(counter)) - start) / (time.monotonic() - t0)


def cpu_seconds(root):
    """{process type: CPU seconds} of the browser `root` and every process under it, by the
    `--type=` of their command line ("browser" for the root): steadier than the wall clock on a
    machine others share."""
    ticks = os.sysconf("SC_CLK_TCK")
    parent, kind, used = {}, {}, {}
    for name in os.listdir("/proc"):
        if not name.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % name) as f:
                fields = f.read().rsplit(")", 1)[1].split()
            with open("/proc/%s/cmdline" % name, "rb") as f:
                # Chromium rewrites its children's command lines as one string.
                kinds = re.findall(rb"--type=([\w-]+)", f.read())
        except OSError:
            continue
        pid = int(name)
        parent[pid] = int(fields[1])
        used[pid] = (int(fields[11]) + int(fields[12])) / ticks
        kind[pid] = kinds[0].decode() if kinds else "browser"
    totals = {}
    for pid in used:
        p = pid
        while p in parent and p != root:
            p = parent[p]
        if p == root:
            totals[kind[pid]] = totals.get(kind[pid], 0.0) + used[pid]
    return totals


def idlest_cores(n):
    """The `n` cores of this process's set that were the least busy over the last half second."""
    def busy():
        d = {}
        with open("/proc/stat") as f:
            for line in f:
                if line.startswith("cpu") and line[3].isdigit():
                    v = [int(x) for x in line.split()[1:]]
                    d[int(line.split()[0][3:])] = (v[3] + v[4], sum(v))
        return d
    a = busy()
    time.sleep(0.5)
    b = busy()
    cores = sorted(os.sched_getaffinity(0))
    idle = {c: (b[c][0] - a[c][0]) / max(1, b[c][1] - a[c][1]) for c in cores if c in a}
    return sorted(sorted(idle, key=lambda c: -idle[c])[:n])


def empty_rate(b, seconds):
    b.navigate("about:blank")
    time.sleep(0.5)
    size = b.evaluate(EMPTY % (WIDTH, HEIGHT, WIDTH, HEIGHT))
    time.sleep(1.0)
    return rate(b, "window.parkadeEmptyFrames", seconds), size


def level_rate(b, url, level, seconds):
    """(frames per second, main-thread ms per frame, {process type: CPU ms per frame}, canvas
    size, still in the level) in `level` (1-based) with the bot driving, after it settles."""
    b.navigate(url + "parkade.html?level=%d&autopilot" % level)
    b.wait_for("typeof Module !== 'undefined' && Module.calledRun === true", 90, "the game")
    b.wait_for(PROBE % ("scene", "") + " === '2'", 60, "level %d" % level)
    # Shader compiles and the first uploads are not what is measured.
    time.sleep(2.0)
    frames = PROBE % ("frames", "")
    f0, busy0, t0 = int(b.evaluate(frames)), b.evaluate("window.parkadeBusy"), time.monotonic()
    cpu0 = cpu_seconds(b.proc.pid)
    time.sleep(seconds)
    f1, busy1, t1 = int(b.evaluate(frames)), b.evaluate("window.parkadeBusy"), time.monotonic()
    cpu1 = cpu_seconds(b.proc.pid)
    n = max(1, f1 - f0)
    cpu = {k: (cpu1.get(k, 0.0) - cpu0.get(k, 0.0)) * 1000 / n for k in cpu1}
    size = b.evaluate("Module.canvas.width + 'x' + Module.canvas.height")
    still = b.evaluate(PROBE % ("scene", "")) == "2"
    return (f1 - f0) / (t1 - t0), (busy1 - busy0) / n, cpu, size, still


def main():
    parser = argparse.ArgumentParser(description=__doc__.strip().splitlines()[0])
    parser.add_argument("build")
    parser.add_argument("--baseline", help="another build, measured level by level in turns")
    parser.add_argument("--levels", default=DEFAULT_LEVELS)
    parser.add_argument("--cores", help="default: the two idlest cores")
    parser.add_argument("--seconds", type=float, default=6.0)
    parser.add_argument("--dpr", type=float, default=2.0)
    args = parser.parse_args()
    if not browser.chromium_path() or not shutil.which("taskset"):
        print("SKIP: no chromium or no taskset on this machine")
        return 77
    builds = [args.build] + ([args.baseline] if args.baseline else [])
    for build in builds:
        if not os.path.exists(os.path.join(build, "parkade.wasm")):
            print("SKIP: no browser build in %s (make web)" % build)
            return 77
    cores = args.cores or ",".join(str(c) for c in idlest_cores(2))
    levels = (list(range(1, LEVELS + 1)) if args.levels == "all"
              else [int(v) for v in args.levels.split(",") if v])
    servers = [browser.PageServer(build) for build in builds]
    profile = browser.fresh_profile()
    b = browser.Browser(profile, WIDTH, HEIGHT, prefix=["taskset", "-c", cores])
    try:
        b.call("Emulation.setDeviceMetricsOverride", width=WIDTH, height=HEIGHT,
               deviceScaleFactor=args.dpr, mobile=True)
        b.call("Page.addScriptToEvaluateOnNewDocument", source=TIME_CALLBACKS)
        empty, size = empty_rate(b, args.seconds)
        print("cores %s, %d x %d CSS px at DPR %g (%s device px)"
              % (cores, WIDTH, HEIGHT, args.dpr, size), flush=True)
        print("%-10s %8.1f fps" % ("empty", empty), flush=True)
        rates = [[] for _ in builds]
        for i, level in enumerate(levels):
            # In turns, so a machine growing busier weighs on both alike.
            order = list(range(len(builds)))
            if i % 2:
                order.reverse()
            got = {}
            for k in order:
                got[k] = level_rate(b, servers[k].url, level, args.seconds)
            for k in range(len(builds)):
                fps, main_ms, cpu, canvas, still = got[k]
                rates[k].append(fps)
                line = "level %-4d %5.1f fps  main %4.1f ms  gpu_cpu %4.1f ms  cpu %4.1f ms" % (
                    level, fps, main_ms, cpu.get("gpu-process", 0), sum(cpu.values()))
                line += "  vs_empty %.2f" % (fps / empty if empty else 0)
                if k == 0 and len(builds) > 1:
                    line += "  vs_baseline %.2f" % (fps / got[1][0] if got[1][0] else 0)
                    line += "  gpu_cpu_vs_baseline %.2f" % (
                        cpu.get("gpu-process", 0) / max(1e-6, got[1][2].get("gpu-process", 0)))
                line += "  canvas %s%s%s" % (canvas, "  baseline" if k else "",
                                             "" if still else "  (the level ended while timed)")
                print(line, flush=True)
        for k, name in enumerate(["this build", "baseline"][:len(builds)]):
            if rates[k]:
                print("%s: min %.1f, median %.1f fps; empty %.1f"
                      % (name, min(rates[k]), statistics.median(rates[k]), empty))
    finally:
        b.close()
        for server in servers:
            server.stop()
        shutil.rmtree(profile, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
