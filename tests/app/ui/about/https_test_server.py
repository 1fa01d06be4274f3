"""A private HTTPS server for the update check's tests, on 127.0.0.1 only.

Usage: https_test_server.py <certificate.pem> <key.pem> <port file>
Writes the port it listens on to the port file, then serves until killed:
  /reply     an update reply listing 99.0 for product type 5
  /current   a reply listing 1.0 only
  /slow      answers after 5 seconds
  /big       2 MB of text
  /redirect  a redirect to an http:// address
"""
import http.server
import ssl
import sys
import time

REPLY = (b'<productFamilies><family prodType="5"><build buildNo="99.0" dateInit="2026-01-01" '
         b'dateLast="2026-10-20"><n>Test build</n></build></family></productFamilies>\r\n')
CURRENT = (b'<productFamilies><family prodType="5"><build buildNo="1.0" dateInit="2001-01-01" '
           b'dateLast="2001-01-02"/></family></productFamilies>\r\n')


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def send_body(self, body):
        self.send_response(200)
        self.send_header("Content-Type", "text/xml")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        path = self.path.split("?")[0]
        if path == "/reply":
            self.send_body(REPLY)
        elif path == "/current":
            self.send_body(CURRENT)
        elif path == "/slow":
            time.sleep(5)
            self.send_body(REPLY)
        elif path == "/big":
            self.send_body(b"a" * (2 << 20))
        elif path == "/redirect":
            self.send_response(302)
            self.send_header("Location", "http://127.0.0.1:1/reply")
            self.end_headers()
        else:
            self.send_response(404)
            self.end_headers()


def main():
    certificate, key, port_file = sys.argv[1:4]
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(certificate, key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    with open(port_file + ".tmp", "w") as out:
        out.write(str(server.server_address[1]))
    import os
    os.replace(port_file + ".tmp", port_file)
    server.serve_forever()


if __name__ == "__main__":
    main()
