# An FTP server on loopback for the tests, over Debian's python3-pyftpdlib:
# one user with read rights on a folder, and the ways a server goes wrong.
#   ftpserver.py ROOT USER PASSWORD MODE [SENT]
# MODE: "normal"; "mute" (takes connections and never says a word);
# "stall-file" (sends the first 4096 bytes of a file, then nothing more);
# "stall-cwd" (logs in, then never answers a CWD).
# It prints its port on the first line of its output, then serves until it is
# killed. With SENT, every file sent whole adds a line with its path there.
import socket
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import DTPHandler, FTPHandler
from pyftpdlib.servers import FTPServer

root, user, password, mode = sys.argv[1:5]
sent = sys.argv[5] if len(sys.argv) > 5 else None

if mode == "mute":
    listener = socket.socket()
    listener.bind(("127.0.0.1", 0))
    listener.listen(8)
    print(listener.getsockname()[1], flush=True)
    held = []
    while True:
        connection, _ = listener.accept()
        held.append(connection)


class StallingDTP(DTPHandler):
    # Sends the first 4096 bytes, then keeps the connection open and silent.
    def send(self, data):
        left = 4096 - self.tot_bytes_sent
        if left <= 0:
            return 0
        return super().send(data[:left])

    def writable(self):
        return self.tot_bytes_sent < 4096 and super().writable()


class Handler(FTPHandler):
    def on_file_sent(self, path):
        if sent:
            with open(sent, "a") as f:
                f.write(path + "\n")

    def ftp_CWD(self, path):
        if mode == "stall-cwd":
            return
        return super().ftp_CWD(path)


authorizer = DummyAuthorizer()
authorizer.add_user(user, password, root, perm="elr")
Handler.authorizer = authorizer
Handler.banner = "test server ready."
# A refused login answers at once (the default waits 3 seconds).
Handler.auth_failed_timeout = 0
if mode == "stall-file":
    Handler.use_sendfile = False
    Handler.dtp_handler = StallingDTP
server = FTPServer(("127.0.0.1", 0), Handler)
print(server.socket.getsockname()[1], flush=True)
server.serve_forever()
