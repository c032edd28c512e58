#!/usr/bin/env python3
"""Memory of the fast check per message, at 100,000 and 1,000,000 messages:
peak RSS (/usr/bin/time) of `zupo --check` against dovecot on 127.0.0.1 as
bench_mailbox_server starts it, each row once at each size:

  plain    FastCheck=0, every TOP one at a time (only up to --plain-up-to
           messages: a million TOPs one at a time take minutes)
  cold     FastCheck=1, no cache file: the whole listing, every TOP
           pipelined, the cache file written
  warm     FastCheck=1 with the file the cold run left, the mailbox
           unchanged: UIDL of the last message only, the list from the cache
  10 new   FastCheck=1 with the file of a check made before the last 10
           messages came: the whole listing, 10 TOPs, the file rewritten

A row's bytes per message are its growth from 1,000 messages to the size,
(peak RSS at N - peak RSS at 1,000) / (N - 1,000), less the header texts a
message has (name, address, subject and Message-Id as the cache file holds
them), which every check must keep once. Every list must equal the cold
check's, and the plain check's where it runs. Also prints the cache file's
bytes per message beyond its texts and ids.

usage: bench/memory_run.py --build DIR [--sizes 100000,1000000] [--plain-up-to 100000]
"""
import argparse
import os
import shutil
import struct
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from fast_run import fast_profile, fresh  # noqa: E402
from run import SETTLE_SECONDS, Mailbox, close_servers, measure, zupo_command  # noqa: E402

BASE = 1000
NEW_MESSAGES = 10
TARGET = 400  # bytes per message beyond the header texts, at most


def cache_file(home):
    folder = os.path.join(home, "zupo")
    (name,) = os.listdir(folder)
    return os.path.join(folder, name)


def cache_texts(path):
    """(messages, header text bytes, id bytes, file bytes) of a cache file:
    the texts are name, address, subject and Message-Id."""
    with open(path, "rb") as f:
        data = f.read()
    body, at = data[:-32], 0

    def number():
        nonlocal at
        (value,) = struct.unpack_from("<I", body, at)
        at += 4
        return value

    def text():
        nonlocal at
        length = number()
        at += length
        return length

    magic = body.index(b"\n") + 1
    second_form = body[:magic] == b"ZUPO header cache 2\n"
    at = magic
    text(), text(), number(), text(), number()  # version, host, port, user, spool code
    if second_form:
        number(), number(), number()  # mailbox size: known, low, high
    count, texts, ids = number(), 0, 0
    for _ in range(count):
        ids += text()
        number()  # what is present
        texts += text() + text() + text() + text()
    return count, texts, ids, len(data)


def run_size(mailbox, build, plain, fast, size, with_plain, work):
    homes = {name: os.path.join(work, name.replace(" ", "-")) for name in ("cold", "10 new")}
    for home in homes.values():
        fresh(home)
    mailbox.command("clear")
    mailbox.command("fill %d" % (size - NEW_MESSAGES))
    measure(zupo_command(build, fast), dict(os.environ, XDG_CACHE_HOME=homes["10 new"]))
    mailbox.command("fill %d" % size)
    rows = [("cold", fast, homes["cold"]), ("warm", fast, homes["cold"]), ("10 new", fast, homes["10 new"])]
    if with_plain:
        rows.insert(0, ("plain", plain, None))
    peaks, listing = {}, None
    for name, profile, home in rows:
        env = dict(os.environ, XDG_CACHE_HOME=home) if home else None
        _, _, peaks[name], out = measure(zupo_command(build, profile), env)
        if listing is None:
            listing = out
        elif out != listing:
            raise SystemExit("%d messages: the %s list differs from the %s one" % (size, name, rows[0][0]))
    if len(listing.splitlines()) != size:
        raise SystemExit("%d messages: %d listed" % (size, len(listing.splitlines())))
    return peaks, cache_texts(cache_file(homes["cold"]))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", required=True)
    parser.add_argument("--sizes", default="100000,1000000")
    parser.add_argument("--plain-up-to", type=int, default=100000)
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    sizes = [int(s) for s in args.sizes.split(",")]

    mailbox = Mailbox(build)
    work = tempfile.mkdtemp(prefix="zupo-memory-bench-")
    plain = os.path.join(work, "bench.ini")
    mailbox.command("profile " + plain)
    with open(plain) as f:
        text = f.read()
    with open(plain, "w") as f:  # dovecot's first listing of a million messages takes more than a minute
        f.write(text.replace("[Network]\n", "[Network]\nTimeout=600\n", 1))
    fast = fast_profile(plain, work)
    time.sleep(SETTLE_SECONDS)
    print("zupo: %s; dovecot as the tests run it" % " ".join(zupo_command(build, fast)))
    print("load average at start: %.2f %.2f %.2f, %d CPUs" % (os.getloadavg() + (os.cpu_count(),)))
    print()
    base, _ = run_size(mailbox, build, plain, fast, BASE, True, work)
    print("%-9s %-7s %10s %14s %14s" % ("messages", "row", "peak KB", "bytes/message", "beyond texts"))
    for name, peak in base.items():
        print("%-9d %-7s %10d" % (BASE, name, peak))
    verdicts = []
    try:
        for size in sizes:
            started = time.monotonic()
            peaks, (count, texts, ids, file_bytes) = run_size(mailbox, build, plain, fast, size,
                                                              size <= args.plain_up_to, work)
            per_text = texts / count
            for name, peak in peaks.items():
                per_message = (peak - base[name]) * 1024 / (size - BASE)
                beyond = per_message - per_text
                print("%-9d %-7s %10d %14.0f %14.0f" % (size, name, peak, per_message, beyond))
                if name != "plain":
                    verdicts.append("%d messages, %s: %.0f bytes per message beyond the texts (target <= %d): %s"
                                    % (size, name, beyond, TARGET, "met" if beyond <= TARGET else "MISSED"))
            print("%-9d header texts %.0f bytes and id %.0f bytes per message; cache file %.0f bytes per"
                  " message, %.0f beyond its texts and ids (%.0f s)" % (
                      size, per_text, ids / count, file_bytes / count, (file_bytes - texts - ids) / count,
                      time.monotonic() - started), flush=True)
    finally:
        close_servers({"dovecot": mailbox}, work)
    print()
    for verdict in verdicts:
        print(verdict)


if __name__ == "__main__":
    main()
