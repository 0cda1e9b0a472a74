#!/usr/bin/env python3
"""A small real HTTP(S) server on loopback for the element update tests.

Usage: element_update_server.py SETS_FILE [CERT KEY]
Prints "PORT n" once it listens on 127.0.0.1 (a free port), then serves until killed.
Each path answers as a real element source can go wrong:
  /sets.txt      200, the sets file          /moved        301 to /sets.txt
  /missing       404                          /error        500
  /page          200 text/html page           /page-plain   200 text/plain holding HTML
  /cut-close     Content-Length of the whole file, half sent, connection closed
  /cut-set       200, the file cut inside a set (length announced correctly)
  /stall         headers and a few bytes, then silence
  /conditional   304 when If-Modified-Since is sent, else the sets file
  /slow          the sets file, a few bytes every 50 ms
  /trickle       the sets file at 4 bytes a second: never stalled, never done
  /gp.php        the group query: the sets file for every GROUP, 128 bytes every 10 ms
"""
import http.server
import ssl
import sys
import time

SETS = open(sys.argv[1], "rb").read()


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def answer(self, status, body, content_type="text/plain", length=None):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body) if length is None else length))
        self.end_headers()
        return body

    def drip(self, chunk, pause):
        """The sets file, chunk bytes at a time with a pause after each."""
        self.answer(200, b"", length=len(SETS))
        for i in range(0, len(SETS), chunk):
            self.wfile.write(SETS[i : i + chunk])
            self.wfile.flush()
            time.sleep(pause)

    def do_GET(self):
        path = self.path.split("?")[0]
        try:
            if path == "/sets.txt":
                self.wfile.write(self.answer(200, SETS))
            elif path == "/moved":
                self.send_response(301)
                self.send_header("Location", "/sets.txt")
                self.send_header("Content-Length", "0")
                self.end_headers()
            elif path == "/missing":
                self.wfile.write(self.answer(404, b"not here\n"))
            elif path == "/error":
                self.wfile.write(self.answer(500, b"broken\n"))
            elif path == "/page":
                self.wfile.write(self.answer(200, b"<html><body>Moved</body></html>\n", "text/html; charset=utf-8"))
            elif path == "/page-plain":
                self.wfile.write(self.answer(200, b"<!DOCTYPE html>\n<html></html>\n"))
            elif path == "/cut-close":
                self.wfile.write(self.answer(200, SETS[: len(SETS) // 2], length=len(SETS)))
                self.wfile.flush()
                self.close_connection = True
            elif path == "/cut-set":
                cut = SETS[: SETS.index(b"\n2 ") + 30]
                self.wfile.write(self.answer(200, cut))
            elif path == "/stall":
                self.wfile.write(self.answer(200, SETS[:10], length=len(SETS)))
                self.wfile.flush()
                time.sleep(60)
            elif path == "/conditional":
                if self.headers.get("If-Modified-Since"):
                    self.send_response(304)
                    self.end_headers()
                else:
                    self.wfile.write(self.answer(200, SETS))
            elif path == "/slow":
                self.drip(16, 0.05)
            elif path == "/trickle":
                self.drip(4, 1)
            elif path == "/gp.php":
                self.drip(128, 0.01)
            else:
                self.wfile.write(self.answer(404, b"unknown\n"))
        except (BrokenPipeError, ConnectionResetError):
            pass


def main():
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    if len(sys.argv) == 4:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(sys.argv[2], sys.argv[3])
        server.socket = context.wrap_socket(server.socket, server_side=True)
    print("PORT", server.server_address[1], flush=True)
    server.serve_forever()


main()
