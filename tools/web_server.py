#!/usr/bin/env python3
"""Serves the browser build on 127.0.0.1 as a web server should for it: the compressed copy the
browser accepts (brotli, then gzip) with its Content-Encoding, the types a browser insists on
(application/wasm, the manifest's), and cache control that never lets a stale page start a new
build's code (every file is checked again; the service worker keeps the offline copy).

usage: web_server.py [--port N] [--quiet] FOLDER    (port 0: any free one, printed)
Also imported by the page test (PageServer).
"""

import argparse
import email.utils
import functools
import http.server
import os
import threading

TYPES = {".wasm": "application/wasm", ".data": "application/octet-stream",
         ".js": "text/javascript", ".html": "text/html; charset=utf-8",
         ".webmanifest": "application/manifest+json", ".ico": "image/x-icon",
         ".png": "image/png", ".json": "application/json"}
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


class GameHandler(http.server.SimpleHTTPRequestHandler):
    quiet = False

    def log_message(self, *args):
        if not self.quiet:
            super().log_message(*args)

    def accepted(self):
        header = self.headers.get("Accept-Encoding", "")
        names = {part.split(";")[0].strip() for part in header.split(",")}
        return [(name, suffix) for name, suffix in ENCODINGS if name in names]

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path) or not os.path.isfile(path):
            if self.path.split("?")[0] in ("/", ""):
                # The folder's address opens the game.
                self.send_response(302)
                self.send_header("Location", "/parkade.html")
                self.send_header("Content-Length", "0")
                self.end_headers()
                return None
            self.send_error(404, "File not found")
            return None
        encoding, served = None, path
        for name, suffix in self.accepted():
            if os.path.isfile(path + suffix):
                encoding, served = name, path + suffix
                break
        stat = os.stat(served)
        tag = '"%x-%x%s"' % (int(stat.st_mtime_ns), stat.st_size, encoding or "")
        if self.headers.get("If-None-Match") == tag:
            self.send_response(304)
            self.send_header("ETag", tag)
            self.send_common()
            self.end_headers()
            return None
        f = open(served, "rb")
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(path)[1],
                                                   "application/octet-stream"))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Content-Length", str(stat.st_size))
        self.send_header("Last-Modified", email.utils.formatdate(stat.st_mtime, usegmt=True))
        self.send_header("ETag", tag)
        self.send_common()
        self.end_headers()
        return f

    def send_common(self):
        # File names carry no hash: a browser may keep a copy but asks each time (a 304 is cheap).
        self.send_header("Cache-Control", "no-cache")
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("X-Content-Type-Options", "nosniff")


class PageServer:
    """Serves `folder` on 127.0.0.1 from a thread until stopped (the page test's server)."""

    def __init__(self, folder, port=0, quiet=True):
        self.folder = folder
        handler = functools.partial(type("Handler", (GameHandler,), {"quiet": quiet}),
                                    directory=folder)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
        self.url = "http://127.0.0.1:%d/" % self.httpd.server_address[1]
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.strip().splitlines()[0])
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--quiet", action="store_true")
    parser.add_argument("folder")
    args = parser.parse_args()
    handler = functools.partial(type("Handler", (GameHandler,), {"quiet": args.quiet}),
                                directory=args.folder)
    httpd = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler)
    port = httpd.server_address[1]
    print("Parkade in the browser: http://127.0.0.1:%d/parkade.html" % port, flush=True)
    print("  play-testing: http://127.0.0.1:%d/parkade.html?level=3&autopilot" % port, flush=True)
    try:
        httpd.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
