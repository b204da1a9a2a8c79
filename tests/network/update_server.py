#!/usr/bin/env python3
"""Loopback server of the update tests.

Serves the files of a folder over HTTPS and plain HTTP on 127.0.0.1, each on
a free port, and prints "<https port> <http port>" once listening. A file
with a "<name>.mode" file beside it misbehaves on purpose:
  redirect-http  over https, answers 302 to the same path over plain HTTP;
  short          announces 1000 bytes more than it sends, then closes;
  slow           sends one byte per second;
  no-length      sends the first half without a length, then closes;
  chunked        sends the whole file in chunks;
  chunked-cut    sends the first half in chunks, then closes without the
                 last chunk.
Every request is appended to the log as "<scheme> <path> <Accept>|<User-Agent>".
The server ends when its standard input closes.
"""
import http.server
import os
import ssl
import sys
import threading
import time

root, cert, key, log = sys.argv[1:5]
ports = {}


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_GET(self):
        with open(log, "a") as out:
            out.write("%s %s %s|%s\n" % (self.server.scheme, self.path, self.headers.get("Accept"),
                                         self.headers.get("User-Agent")))
        file = os.path.realpath(os.path.join(root, self.path.lstrip("/")))
        if not file.startswith(os.path.realpath(root) + os.sep) or not os.path.isfile(file):
            self.send_error(404)
            return
        mode = None
        if os.path.isfile(file + ".mode"):
            with open(file + ".mode") as f:
                mode = f.read().strip()
        if mode == "redirect-http" and self.server.scheme == "https":
            self.send_response(302)
            self.send_header("Location", "http://127.0.0.1:%d%s" % (ports["http"], self.path))
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        with open(file, "rb") as f:
            body = f.read()
        self.send_response(200)
        if mode in ("no-length", "chunked-cut"):
            body = body[:len(body) // 2]
        if mode in ("chunked", "chunked-cut"):
            self.send_header("Transfer-Encoding", "chunked")
        elif mode == "no-length":
            self.send_header("Connection", "close")
        else:
            self.send_header("Content-Length", str(len(body) + (1000 if mode == "short" else 0)))
        self.end_headers()
        try:
            if mode in ("chunked", "chunked-cut"):
                for at in range(0, len(body), 1000):
                    piece = body[at:at + 1000]
                    self.wfile.write(b"%x\r\n%s\r\n" % (len(piece), piece))
                if mode == "chunked":
                    self.wfile.write(b"0\r\n\r\n")
                self.wfile.flush()
            elif mode == "slow":
                for byte in body:
                    self.wfile.write(bytes([byte]))
                    self.wfile.flush()
                    time.sleep(1)
            else:
                self.wfile.write(body)
        except OSError:
            pass
        if mode in ("short", "no-length", "chunked-cut"):
            self.close_connection = True


def serve(scheme, wrap):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    server.scheme = scheme
    if wrap:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(cert, key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
    ports[scheme] = server.server_address[1]
    threading.Thread(target=server.serve_forever, daemon=True).start()


serve("https", True)
serve("http", False)
print("%d %d" % (ports["https"], ports["http"]), flush=True)
sys.stdin.read()
