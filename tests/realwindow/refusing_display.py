#!/usr/bin/env python3
"""A display that lets its first client through to a real X server and refuses every later
one (it closes the connection at once), as a server that takes connections only now and then
does. Prints the display's name once it listens; ends when standard input closes.
   refusing_display.py REAL-DISPLAY-NUMBER"""
import os
import select
import socket
import sys
import threading

real = "/tmp/.X11-unix/X" + sys.argv[1]
for number in range(400, 500):
    path = "/tmp/.X11-unix/X%d" % number
    lock = "/tmp/.X%d-lock" % number
    try:
        fd = os.open(lock, os.O_CREAT | os.O_EXCL | os.O_WRONLY)
    except FileExistsError:
        continue
    os.write(fd, b"%10d\n" % os.getpid())
    os.close(fd)
    break
else:
    sys.exit("no free display number")

listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
try:
    os.unlink(path)
except FileNotFoundError:
    pass
listener.bind(path)
listener.listen(8)


def forward(client):
    server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    server.connect(real)
    ends = [client, server]
    try:
        while True:
            ready, _, _ = select.select(ends, [], [])
            for end in ready:
                data = end.recv(65536)
                if not data:
                    return
                (server if end is client else client).sendall(data)
    except OSError:
        pass
    finally:
        client.close()
        server.close()


def serve():
    first = True
    while True:
        try:
            client, _ = listener.accept()
        except OSError:
            return
        if first:
            first = False
            threading.Thread(target=forward, args=(client,), daemon=True).start()
        else:
            client.close()


threading.Thread(target=serve, daemon=True).start()
print(":%d" % number, flush=True)
try:
    sys.stdin.read()
finally:
    listener.close()
    os.unlink(path)
    os.unlink(lock)
