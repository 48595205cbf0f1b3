#!/usr/bin/env python3
"""Serves a folder on http://127.0.0.1:PORT/ until Ctrl+C, for scripts/web.sh serve.

Usage: serve-page.py PORT FOLDER
A port that is taken or no port is one line on standard error and status 1.
"""
import errno
import functools
import http.server
import sys


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: serve-page.py PORT FOLDER")
    text, folder = sys.argv[1], sys.argv[2]
    if not text.isdigit() or not 0 < int(text) < 65536:
        sys.exit("scripts/web.sh: %r is not a port (1 to 65535)" % text)
    port = int(text)
    handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=folder)
    try:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    except OSError as error:
        reason = "it is taken" if error.errno == errno.EADDRINUSE else error.strerror
        sys.exit("scripts/web.sh: cannot serve the game on port %d: %s; give another "
                 "(scripts/web.sh serve PORT)" % (port, reason))
    print("Serving the game on http://127.0.0.1:%d/ (Ctrl+C ends)" % port, flush=True)
    with server:
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
