#!/usr/bin/env python3
"""Serves the page's folder (build-web/) over HTTP, as `make serve-web` and the page's test do: on 127.0.0.1 unless
told to bind another address (0.0.0.0: every one, so that a phone on the local network can open it).

usage: page_server.py FOLDER [--host ADDRESS] [--port PORT]"""

import argparse
import functools
import http.server
import os
import sys
import threading


class PageHandler(http.server.SimpleHTTPRequestHandler):
    # The WebAssembly compiles while it streams in only when served as such; a manifest has a type of its own.
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".webmanifest": "application/manifest+json", ".js": "text/javascript"}

    def end_headers(self):
        # A rebuilt page is seen at once; the service worker is what keeps the page for offline play.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()


class QuietPageHandler(PageHandler):
    def log_message(self, *args):
        pass


class Server:
    """The folder served from a thread, on a free port unless one is given."""

    def __init__(self, folder, host="127.0.0.1", port=0, quiet=True):
        handler = functools.partial(QuietPageHandler if quiet else PageHandler, directory=folder)
        self.httpd = http.server.ThreadingHTTPServer((host, port), handler)
        self.url = "http://%s:%d/" % (host, self.httpd.server_address[1])
        self._thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self._thread.start()

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


def main():
    parser = argparse.ArgumentParser(description="Serve the game's page.")
    parser.add_argument("folder")
    parser.add_argument("--host", default="127.0.0.1", help="the address to bind (0.0.0.0: the local network)")
    parser.add_argument("--port", type=int, default=8080)
    arguments = parser.parse_args()
    if not os.path.exists(os.path.join(arguments.folder, "index.html")):
        print("page_server: no page in %s (make web builds it)" % arguments.folder, file=sys.stderr)
        return 1
    if not 0 <= arguments.port <= 65535:
        print("page_server: --port takes 0 .. 65535, not %d" % arguments.port, file=sys.stderr)
        return 2
    try:
        server = Server(arguments.folder, arguments.host, arguments.port, quiet=False)
    except OSError as error:
        print("page_server: cannot serve on %s:%d: %s" % (arguments.host, arguments.port, error.strerror),
              file=sys.stderr)
        return 1
    print("serving %s at %sindex.html (Ctrl-C stops)" % (arguments.folder, server.url), flush=True)
    try:
        server._thread.join()
    except KeyboardInterrupt:
        server.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
