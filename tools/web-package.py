#!/usr/bin/env python3
"""Finishes the browser build in its folder after the link: the page learns its files' sizes (for
the loading bar), the web app manifest and the favicon join the icons, the service worker gets
the list of files to keep with each one's content hash, and every file gets a gzip copy (and a
brotli copy where the brotli tool is installed) for servers that send them.

usage: web-package.py WEB_DIR BROWSER_SOURCE_DIR
"""

import gzip
import hashlib
import json
import os
import re
import shutil
import struct
import subprocess
import sys

# What the page needs to start and to be installed; the service worker keeps exactly these.
PAGE_FILES = ["parkade.html", "parkade.js", "parkade.wasm", "parkade.data",
              "manifest.webmanifest", "favicon.ico",
              "icon-192.png", "icon-512.png", "icon-512-maskable.png"]
SIZES_MARK = re.compile(r"/\*@PARKADE_SIZES@\*/\{[^}]*\}")


def read(path):
    with open(path, "rb") as f:
        return f.read()


def write_if_changed(path, data):
    """Leaves an unchanged file alone, so its time (and a browser's copy of it) stays valid."""
    if os.path.exists(path) and read(path) == data:
        return
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)


def fill_in_sizes(web):
    page = os.path.join(web, "parkade.html")
    text = read(page).decode()
    sizes = {name: os.path.getsize(os.path.join(web, name))
             for name in ("parkade.wasm", "parkade.data")}
    filled, count = SIZES_MARK.subn(
        lambda _: "/*@PARKADE_SIZES@*/" + json.dumps(sizes, sort_keys=True), text)
    if count != 1:
        sys.exit("web-package: %s has no /*@PARKADE_SIZES@*/{} mark (shell.html)" % page)
    write_if_changed(page, filled.encode())


def favicon(png):
    """An .ico holding one PNG, as every browser since 2010 reads it."""
    data = read(png)
    width, height = struct.unpack(">II", data[16:24])
    header = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(data), 6 + 16)
    return header + entry + data


def service_worker(web, source):
    files = [{"url": name, "hash": hashlib.sha256(read(os.path.join(web, name))).hexdigest()[:16]}
             for name in PAGE_FILES]
    build = hashlib.sha256(json.dumps(files).encode()).hexdigest()[:16]
    text = read(os.path.join(source, "sw.js")).decode()
    text = text.replace("/*@PARKADE_FILES@*/[]", json.dumps(files, indent=1))
    text = text.replace("/*@PARKADE_BUILD@*/''", json.dumps(build))
    write_if_changed(os.path.join(web, "sw.js"), text.encode())
    return build


def keep_if_smaller(original, copy):
    """A copy that saves under a tenth (a PNG is compressed already) is not worth a header."""
    if os.path.getsize(copy) > 0.9 * os.path.getsize(original):
        os.remove(copy)


def compress(web, name, brotli):
    path = os.path.join(web, name)
    # mtime 0: the same file gives the same bytes, build after build.
    write_if_changed(path + ".gz", gzip.compress(read(path), 9, mtime=0))
    keep_if_smaller(path, path + ".gz")
    br = path + ".br"
    if brotli and (not os.path.exists(br) or os.path.getmtime(br) < os.path.getmtime(path)):
        subprocess.run([brotli, "-f", "-q", "11", "-o", br, path], check=True)
        keep_if_smaller(path, br)
    elif not brotli and os.path.exists(br):
        os.remove(br)  # a copy from an older build would be served for a newer file


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__.strip().splitlines()[-1])
    web, source = sys.argv[1], sys.argv[2]
    fill_in_sizes(web)
    write_if_changed(os.path.join(web, "manifest.webmanifest"),
                     read(os.path.join(source, "manifest.webmanifest")))
    write_if_changed(os.path.join(web, "favicon.ico"), favicon(os.path.join(web, "icon-48.png")))
    build = service_worker(web, source)
    brotli = shutil.which("brotli")
    for name in PAGE_FILES + ["sw.js"]:
        compress(web, name, brotli)
    print("web-package: build %s, %d files kept offline, compressed copies: gzip%s"
          % (build, len(PAGE_FILES), " and brotli" if brotli else " (no brotli tool)"))


if __name__ == "__main__":
    main()
