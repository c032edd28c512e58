#!/usr/bin/env python3
"""The plain and the fast check on each POP3 server, side by side in one run:
dovecot, GNU mailutils' pop3d and Courier's pop3d (unpacked into the build
folder by bench/courier_unpack.sh; left out when it is not there). For each
server and mailbox size, in turns:

  minimal  bench_minimal_pop3_client: USER, PASS, STAT, one TOP at a time, QUIT
  plain    zupo --check with FastCheck=0
  first    zupo --check with FastCheck=1 and no cache file
  poll     zupo --check with FastCheck=1 and the cache of the run before

With --zupo a second program (another build's zupo) runs the plain and first
rows as well, marked "old": the same servers, the same turns. Prints medians
and, for each size, every server's plain check over dovecot's (target: at
most 3 x on mailutils at 300 messages) and every first fast check over its
server's plain check (target for Courier: at most 1).

usage: bench/servers_run.py --build DIR [--sizes 300,1000] [--rounds N] [--zupo OLD]
"""
import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from fast_run import fast_profile, fresh  # noqa: E402
from run import SETTLE_SECONDS, Mailbox, close_servers, measure, median, size_arguments  # noqa: E402

TARGET_MAILUTILS = 3.0  # plain check on mailutils over dovecot at most, at 300 messages
TARGET_COURIER_FIRST = 1.0  # Courier's first fast check over its plain check at most


def courier_root(build):
    return os.path.join(build, "courier", "root")


def servers(build):
    boxes = {"dovecot": Mailbox(build), "mailutils": Mailbox(build, "--mailutils")}
    if os.path.isdir(courier_root(build)):
        boxes["courier"] = Mailbox(build, "--courier", courier_root(build))
    else:
        print("Courier left out: %s is missing (bench/courier_unpack.sh %s)" % (
            courier_root(build), os.path.dirname(courier_root(build))))
    return boxes


def main():
    parser = size_arguments(__doc__, "300,1000", 5)
    parser.add_argument("--zupo")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    zupo = os.path.join(build, "src", "app", "zupo")
    minimal = os.path.join(build, "bench", "bench_minimal_pop3_client")
    work = tempfile.mkdtemp(prefix="zupo-servers-")
    boxes = servers(build)
    try:
        profiles = {}
        for name, box in boxes.items():
            folder = os.path.join(work, name)
            os.makedirs(folder)
            profiles[name] = os.path.join(folder, "plain.ini")
            box.command("profile " + profiles[name])
        time.sleep(SETTLE_SECONDS)
        print("load average at start: %.2f %.2f %.2f, %d CPUs" % (os.getloadavg() + (os.cpu_count(),)))
        print("servers: " + ", ".join(boxes))
        print()
        print("%-8s %-10s %-10s %10s %10s" % ("messages", "server", "row", "wall ms", "cpu ms"))
        verdicts = []
        for size in [int(s) for s in args.sizes.split(",")]:
            plain = {}
            for name, box in boxes.items():
                box.command("clear")
                box.command("fill %d" % size)
                folder = os.path.dirname(profiles[name])
                fast = fast_profile(profiles[name], folder)
                homes = {row: os.path.join(folder, row) for row in ("first", "poll", "old first")}
                server = ["127.0.0.1", str(box.port), box.user, box.password]
                rows = {
                    "minimal": ([minimal] + server, None),
                    "plain": ([zupo, "--check", profiles[name]], None),
                    "first": ([zupo, "--check", fast], homes["first"]),
                    "poll": ([zupo, "--check", fast], homes["poll"]),
                }
                if args.zupo:
                    rows["old plain"] = ([args.zupo, "--check", profiles[name]], None)
                    rows["old first"] = ([args.zupo, "--check", fast], homes["old first"])
                for home in homes.values():
                    fresh(home)
                measure(rows["poll"][0], dict(os.environ, XDG_CACHE_HOME=homes["poll"]))
                results = {row: [] for row in rows}
                for turn in range(args.rounds):
                    order = list(rows)
                    order = order[turn % len(order):] + order[:turn % len(order)]
                    for row in order:
                        argv, home = rows[row]
                        if home and row != "poll":
                            fresh(home)
                        env = dict(os.environ, XDG_CACHE_HOME=home or os.path.join(folder, "unused"))
                        wall, cpu, _, out = measure(argv, env)
                        if row != "minimal" and len(out.splitlines()) != size:
                            raise SystemExit("%s on %s listed %d of %d" % (row, name, len(out.splitlines()), size))
                        results[row].append((wall, cpu))
                for row in rows:
                    wall = median([r[0] for r in results[row]])
                    print("%-8d %-10s %-10s %10.1f %10.1f" % (size, name, row, wall * 1000,
                                                             median([r[1] for r in results[row]]) * 1000))
                    if row == "plain":
                        plain[name] = wall
                    if row == "first":
                        ratio = wall / plain[name]
                        line = "%d messages, %s: first fast check %.2f x the plain check" % (size, name, ratio)
                        if name == "courier":
                            line += " (target <= %g): %s" % (
                                TARGET_COURIER_FIRST, "met" if ratio <= TARGET_COURIER_FIRST else "MISSED")
                        verdicts.append(line)
            for name in plain:
                if name == "dovecot":
                    continue
                ratio = plain[name] / plain["dovecot"]
                line = "%d messages: plain check on %s %.2f x dovecot" % (size, name, ratio)
                if name == "mailutils" and size == 300:
                    line += " (target <= %g): %s" % (TARGET_MAILUTILS, "met" if ratio <= TARGET_MAILUTILS else "MISSED")
                verdicts.append(line)
        print()
        for verdict in verdicts:
            print(verdict)
    finally:
        close_servers(boxes, work)


if __name__ == "__main__":
    main()
