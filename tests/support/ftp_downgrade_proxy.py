"""A throw-away man in the middle for the FTP client tests, on 127.0.0.1 only.

Usage: ftp_downgrade_proxy.py UPSTREAM_PORT
Listens on a free port of 127.0.0.1, prints "PORT <n>", and relays each control connection to
127.0.0.1:UPSTREAM_PORT. While it downgrades (from the start; the line "pass" or "downgrade" on its
standard input switches for the connections that follow), it answers every "AUTH" itself with 500,
as someone on the network path would, so that the client is told the server offers no TLS, and
relays everything else; it prints "CMD <command>" for each command it sees ("CMD PASS" when a
password went through it in clear, the password left out) and "REFUSED AUTH <argument>" for each
AUTH it answered. While it passes, it forwards AUTH too and then relays that connection's bytes
untouched (TLS). Data connections do not pass through it: passive mode sends the client to the
server's own data port.

Bounded: at most 64 connections, lines of at most 4096 bytes, 30 seconds of silence per connection,
and the whole proxy ends after 10 minutes or when its standard input closes.
"""
import os
import socket
import sys
import threading
import time

MAX_CONNECTIONS = 64
MAX_LINE = 4096
IDLE_SECONDS = 30
LIFETIME_SECONDS = 600

downgrading = True
print_lock = threading.Lock()


def say(text):
    with print_lock:
        print(text, flush=True)


def copy(source, target):
    try:
        while True:
            data = source.recv(65536)
            if not data:
                break
            target.sendall(data)
    except OSError:
        pass
    finally:
        for s in (source, target):
            try:
                s.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass


def relay(client, upstream_port, downgrade):
    client.settimeout(IDLE_SECONDS)
    try:
        upstream = socket.create_connection(("127.0.0.1", upstream_port), timeout=IDLE_SECONDS)
    except OSError:
        client.close()
        return
    threading.Thread(target=copy, args=(upstream, client), daemon=True).start()
    pending = b""
    try:
        while True:
            data = client.recv(65536)
            if not data:
                break
            pending += data
            while b"\n" in pending:
                line, pending = pending.split(b"\n", 1)
                text = line.decode("latin-1").rstrip("\r")
                command, _, argument = text.partition(" ")
                command = command.upper()
                if command == "AUTH" and downgrade:
                    say("REFUSED AUTH " + argument)
                    client.sendall(b"500 Command not understood.\r\n")
                    continue
                say("CMD " + (command if command == "PASS" else text))
                upstream.sendall(line + b"\n")
                if command == "AUTH":
                    # The rest is TLS: bytes only, both ways.
                    if pending:
                        upstream.sendall(pending)
                    copy(client, upstream)
                    return
            if len(pending) > MAX_LINE:
                break
    except OSError:
        pass
    finally:
        for s in (client, upstream):
            try:
                s.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass
            s.close()


def read_switches():
    global downgrading
    for line in sys.stdin:
        word = line.strip()
        if word in ("pass", "downgrade"):
            downgrading = word == "downgrade"
            say("MODE " + word)
    os._exit(0)


def main():
    upstream_port = int(sys.argv[1])
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.bind(("127.0.0.1", 0))
    listener.listen(8)
    say("PORT %d" % listener.getsockname()[1])
    threading.Thread(target=read_switches, daemon=True).start()
    listener.settimeout(1)
    deadline = time.monotonic() + LIFETIME_SECONDS
    accepted = 0
    while accepted < MAX_CONNECTIONS and time.monotonic() < deadline:
        try:
            client, _ = listener.accept()
        except socket.timeout:
            continue
        accepted += 1
        threading.Thread(target=relay, args=(client, upstream_port, downgrading), daemon=True).start()
    os._exit(0)


if __name__ == "__main__":
    main()
