#!/usr/bin/env python3
"""The fast check's poll of an unchanged mailbox against an empty mailbox:
the POP3 session (from the greeting's first byte to the reply to QUIT) of
`zupo --check` with FastCheck=1, side by side in one run, each server a
dovecot on 127.0.0.1 as bench_mailbox_server starts it, in turns:

  empty      a check of an empty mailbox: CAPA, STAT, QUIT
  count      a client that only counts the mailbox of --size messages:
             USER, PASS, STAT, QUIT (the server's own share of a session)
  unchanged  a warm poll of the mailbox of --size messages: CAPA, STAT,
             UIDL of the last message, QUIT; the list built from the cache
  listing    the same poll with a cache file that does not know the mailbox
             size (the first form): CAPA, STAT, the whole UIDL listing, QUIT,
             as every warm poll went before

The session is timed by a relay on 127.0.0.1 in front of each server; the
check's probe connection says nothing and is not counted. Every list must be
the plain check's (FastCheck=0), line for line. Prints medians of session
and whole-run wall time, the ratio unchanged / empty (target at most 2) and
unchanged / count, the part of the session that is the client's.

usage: bench/unchanged_run.py --build DIR [--size 100000] [--rounds N]
"""
import argparse
import hashlib
import os
import selectors
import shutil
import socket
import struct
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from run import SETTLE_SECONDS, Mailbox, close_servers, measure, median, zupo_command  # noqa: E402

TARGET = 2.0  # unchanged / empty session time at most


class SessionClock:
    """A relay from a port of its own to the server's that times each session
    whose client sent QUIT and keeps what the client sent."""

    def __init__(self, server_port):
        self.server_port = server_port
        self.listener = socket.create_server(("127.0.0.1", 0))
        self.port = self.listener.getsockname()[1]
        self.lock = threading.Lock()
        self.sessions = []
        threading.Thread(target=self.accept, daemon=True).start()

    def accept(self):
        while True:
            client, _ = self.listener.accept()
            threading.Thread(target=self.relay, args=(client,), daemon=True).start()

    def relay(self, client):
        server = socket.create_connection(("127.0.0.1", self.server_port))
        for s in (client, server):
            s.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        selector = selectors.DefaultSelector()
        selector.register(client, selectors.EVENT_READ, server)
        selector.register(server, selectors.EVENT_READ, client)
        greeting = quit_sent = None
        sent = bytearray()
        open_ends = 2
        while open_ends:
            for key, _ in selector.select():
                data = key.fileobj.recv(65536)
                now = time.perf_counter()
                if not data:
                    selector.unregister(key.fileobj)
                    open_ends -= 1
                    try:
                        key.data.shutdown(socket.SHUT_WR)
                    except OSError:
                        pass
                    continue
                if key.fileobj is server:
                    if greeting is None:
                        greeting = now
                    if quit_sent is not None:
                        with self.lock:
                            self.sessions.append((now - greeting, bytes(sent)))
                        quit_sent = None
                else:
                    sent += data
                    if b"QUIT\r\n" in data:
                        quit_sent = now
                try:
                    key.data.sendall(data)
                except OSError:  # the other side is gone
                    open_ends = 0
                    break
        client.close()
        server.close()

    def take(self):
        """The one session timed since the last call: its seconds and the
        client's commands."""
        deadline = time.time() + 5
        while time.time() < deadline:
            with self.lock:
                if self.sessions:
                    taken, self.sessions = self.sessions, []
                    if len(taken) != 1:
                        raise SystemExit("%d sessions in one check" % len(taken))
                    return taken[0]
            time.sleep(0.01)
        raise SystemExit("no session reached QUIT")


def count_only(port, user, password):
    """USER, PASS, STAT and QUIT, each reply read before the next command."""
    with socket.create_connection(("127.0.0.1", port)) as s, s.makefile("rb") as replies:
        replies.readline()
        for command in ("USER " + user, "PASS " + password, "STAT", "QUIT"):
            s.sendall(command.encode() + b"\r\n")
            if not replies.readline().startswith(b"+OK"):
                raise SystemExit("the count-only client was refused at " + command.split()[0])


def fast_profile(profile, directory, name, port):
    """A copy of the profile with FastCheck=1 and the relay's port."""
    path = os.path.join(directory, name + ".ini")
    with open(profile) as source:
        lines = source.read().splitlines()
    lines = ["Port=%d" % port if line.startswith("Port=") else line for line in lines]
    lines.insert(lines.index("[Network]") + 1, "FastCheck=1")
    with open(path, "w") as out:
        out.write("\n".join(lines) + "\n")
    return path


def cache_file(cache_home):
    folder = os.path.join(cache_home, "zupo")
    (name,) = os.listdir(folder)
    return os.path.join(folder, name)


def first_form(path, out):
    """The cache file as the first form kept it: no mailbox size, sealed
    again with the SHA-256 of its bytes, as the cache store seals a file."""
    with open(path, "rb") as source:
        data = source.read()[:-32]
    at = len(b"ZUPO header cache 2\n")
    for field in ("text", "text", "number", "text", "number"):  # version, host, port, user, spool code
        at += 4 + (struct.unpack_from("<I", data, at)[0] if field == "text" else 0)
    body = b"ZUPO header cache 1\n" + data[len(b"ZUPO header cache 2\n"):at] + data[at + 12:]
    with open(out, "wb") as target:
        target.write(body + hashlib.sha256(body).digest())


def commands_as_expected(name, commands, size):
    """The row asked what it stands for: the last id alone, or the whole
    listing, and no TOP."""
    if b"TOP " in commands:
        return False
    if name == "unchanged":
        return b"UIDL %d\r\n" % size in commands and b"UIDL\r\n" not in commands
    if name == "listing":
        return b"UIDL\r\n" in commands
    return True


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", required=True)
    parser.add_argument("--size", type=int, default=100000)
    parser.add_argument("--rounds", type=int, default=9)
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    work = tempfile.mkdtemp(prefix="zupo-unchanged-bench-")
    boxes = {"empty": Mailbox(build), "full": Mailbox(build)}
    try:
        plain, profiles, clocks = {}, {}, {}
        for name, box in boxes.items():
            plain[name] = os.path.join(work, name + "-plain.ini")
            box.command("profile " + plain[name])
            clocks[name] = SessionClock(box.port)
            profiles[name] = fast_profile(plain[name], work, name, clocks[name].port)
        boxes["empty"].command("clear")
        boxes["full"].command("clear")
        boxes["full"].command("fill %d" % args.size)
        time.sleep(SETTLE_SECONDS)
        homes = {name: os.path.join(work, name + "-cache") for name in ("empty", "unchanged", "listing")}
        env = {name: dict(os.environ, XDG_CACHE_HOME=home) for name, home in homes.items()}
        rows = {
            "empty": (profiles["empty"], clocks["empty"]),
            "count": (None, clocks["full"]),
            "unchanged": (profiles["full"], clocks["full"]),
            "listing": (profiles["full"], clocks["full"]),
        }
        print("zupo: %s; %d messages" % (" ".join(zupo_command(build, profiles["full"])), args.size))
        print("load average at start: %.2f %.2f %.2f, %d CPUs" % (os.getloadavg() + (os.cpu_count(),)))
        expected = measure(zupo_command(build, plain["full"]))[3]
        if len(expected.splitlines()) != args.size:
            raise SystemExit("the plain check listed %d messages of %d" % (len(expected.splitlines()), args.size))
        # The first fast check fills the cache; the listing row starts each run from its first form.
        measure(zupo_command(build, profiles["full"]), env["unchanged"])
        clocks["full"].take()
        shutil.copytree(homes["unchanged"], homes["listing"])
        listing_cache = os.path.join(work, "first-form")
        first_form(cache_file(homes["unchanged"]), listing_cache)
        results = {name: [] for name in rows}
        for turn in range(args.rounds + 1):  # the first turn warms up
            names = list(rows)
            names = names[turn % len(names):] + names[:turn % len(names)]
            for name in names:
                profile, clock = rows[name]
                if name == "count":
                    start = time.perf_counter()
                    count_only(clock.port, boxes["full"].user, boxes["full"].password)
                    wall, cpu, rss, out = time.perf_counter() - start, 0, 0, expected
                else:
                    if name == "listing":
                        shutil.copyfile(listing_cache, cache_file(homes["listing"]))
                    wall, cpu, rss, out = measure(zupo_command(build, profile), env[name])
                session, commands = clock.take()
                if out != (b"" if name == "empty" else expected):
                    raise SystemExit("the %s list differs from the plain check's" % name)
                if not commands_as_expected(name, commands, args.size):
                    raise SystemExit("the %s check sent other commands: %r" % (name, commands[:200]))
                if turn:
                    results[name].append((session, wall, cpu, rss))
        print()
        print("%-10s %12s %10s %10s %10s" % ("check", "session ms", "wall ms", "cpu ms", "peak KB"))
        sessions = {}
        for name, runs in results.items():
            sessions[name] = median([r[0] for r in runs])
            print("%-10s %12.2f %10.1f %10.1f %10d" % (name, sessions[name] * 1000, median([r[1] for r in runs]) * 1000,
                                                      median([r[2] for r in runs]) * 1000,
                                                      median([r[3] for r in runs])))
        ratio = sessions["unchanged"] / sessions["empty"]
        print()
        print("%d messages: unchanged / empty session = %.2f (target <= %.0f): %s" % (
            args.size, ratio, TARGET, "met" if ratio <= TARGET else "MISSED"))
        print("%d messages: unchanged / count session = %.2f" % (args.size, sessions["unchanged"] / sessions["count"]))
        print("%d messages: count / empty session = %.2f" % (args.size, sessions["count"] / sessions["empty"]))
        print("%d messages: listing / count session = %.2f" % (args.size, sessions["listing"] / sessions["count"]))
    finally:
        close_servers(boxes, work)


if __name__ == "__main__":
    main()
