#!/usr/bin/env python3
"""The fast check ([Network] FastCheck=1) against the minimal client, side by
side in one run against dovecot on 127.0.0.1, at each mailbox size:

  minimal    bench_minimal_pop3_client: USER, PASS, STAT, one TOP at a time, QUIT
  min+probe  the same after one probe connection, as the check opens
  plain      zupo --check with FastCheck=0
  first      zupo --check with FastCheck=1 and no cache file: CAPA, UIDL,
             every TOP pipelined
  poll       zupo --check with FastCheck=1 and the cache of the run before,
             mailbox unchanged: CAPA and UIDL, no TOP
  10 new     (largest size only) FastCheck=1 with the cache of a check made
             before the last 10 messages arrived: CAPA, UIDL, 10 TOPs

Each fast run's list must equal the plain check's, line for line. Prints
medians, the ratios the targets name, and the cache file's bytes per message
beyond its texts.

With --reused-logins the server keeps its login processes running for the
next connection (dovecot's high-performance mode), which takes about 20 ms
of process start-up off every connection, the probe's included.

usage: bench/fast_run.py --build DIR [--sizes 1000,10000] [--rounds N] [--reused-logins]
"""
import argparse
import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from run import SETTLE_SECONDS, Mailbox, measure, median, zupo_command  # noqa: E402

NEW_MESSAGES = 10
TARGETS = {  # (row, size): (how the ratio is taken, bound)
    ("first", 1000): ("minimal / first", 2.0),
    ("first", 10000): ("minimal / first", 2.0),
    ("poll", 1000): ("minimal / poll", 5.0),
    ("poll", 10000): ("minimal / poll", 10.0),
    ("10 new", 10000): ("minimal / 10 new", 8.0),
}
TARGET_PLAIN = 1.15  # plain / min+probe at most


def fast_profile(profile, directory):
    """A copy of the profile with FastCheck=1 in its [Network] section."""
    path = os.path.join(directory, "fast.ini")
    with open(profile) as source, open(path, "w") as out:
        out.write(source.read().replace("[Network]\n", "[Network]\nFastCheck=1\n", 1))
    return path


def fresh(directory):
    shutil.rmtree(directory, ignore_errors=True)
    os.makedirs(directory)


def cache_file_bytes_per_message(cache_home, count):
    """Size of the one cache file under cache_home over the messages it holds."""
    folder = os.path.join(cache_home, "zupo")
    (name,) = os.listdir(folder)
    return os.path.getsize(os.path.join(folder, name)) / count


def run_size(mailbox, build, profile, fast, size, rounds, work):
    newest = size == max(SIZES)
    homes = {name: os.path.join(work, name.replace(" ", "-")) for name in ("first", "poll", "10 new")}
    for home in homes.values():
        fresh(home)
    snapshot = os.path.join(work, "snapshot")
    mailbox.command("clear")
    if newest:
        mailbox.command("fill %d" % (size - NEW_MESSAGES))
        measure(zupo_command(build, fast), dict(os.environ, XDG_CACHE_HOME=homes["10 new"]))
        shutil.rmtree(snapshot, ignore_errors=True)
        shutil.copytree(homes["10 new"], snapshot)
    mailbox.command("fill %d" % size)
    server = ["127.0.0.1", str(mailbox.port), mailbox.user, mailbox.password]
    minimal = os.path.join(build, "bench", "bench_minimal_pop3_client")

    def restore_snapshot():
        shutil.rmtree(homes["10 new"], ignore_errors=True)
        shutil.copytree(snapshot, homes["10 new"])

    rows = {
        "minimal": ([minimal] + server, None, None),
        "min+probe": ([minimal, "--probe"] + server, None, None),
        "plain": (zupo_command(build, profile), None, None),
        "first": (zupo_command(build, fast), dict(os.environ, XDG_CACHE_HOME=homes["first"]),
                  lambda: fresh(homes["first"])),
        "poll": (zupo_command(build, fast), dict(os.environ, XDG_CACHE_HOME=homes["poll"]), None),
    }
    if newest:
        rows["10 new"] = (zupo_command(build, fast), dict(os.environ, XDG_CACHE_HOME=homes["10 new"]),
                          restore_snapshot)
    results = {name: [] for name in rows}
    plain_list = None
    for name, (argv, env, before) in rows.items():  # warm-up; it also fills the poll row's cache
        if before:
            before()
        out = measure(argv, env)[3]
        if name == "plain":
            plain_list = out
    if len(plain_list.splitlines()) != size:
        raise SystemExit("plain check listed %d messages of %d" % (len(plain_list.splitlines()), size))
    for turn in range(rounds):
        names = list(rows)
        names = names[turn % len(names):] + names[:turn % len(names)]
        for name in names:
            argv, env, before = rows[name]
            if before:
                before()
            wall, cpu, rss, out = measure(argv, env)
            results[name].append((wall, cpu, rss))
            if name not in ("minimal", "min+probe") and out != plain_list:
                raise SystemExit("%d messages: the %s list differs from the plain check's" % (size, name))
    return results, cache_file_bytes_per_message(homes["poll"], size)


SIZES = [1000, 10000]


def main():
    global SIZES
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", required=True)
    parser.add_argument("--sizes", default="1000,10000")
    parser.add_argument("--rounds", type=int, default=7)
    parser.add_argument("--reused-logins", action="store_true")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    SIZES = [int(s) for s in args.sizes.split(",")]

    mailbox = Mailbox(build, *(["--reused-logins"] if args.reused_logins else []))
    work = tempfile.mkdtemp(prefix="zupo-fast-bench-")
    profile = os.path.join(work, "bench.ini")
    mailbox.command("profile " + profile)
    fast = fast_profile(profile, work)
    time.sleep(SETTLE_SECONDS)
    print("zupo: %s; dovecot %s" % (" ".join(zupo_command(build, fast)),
                                    "with reused login processes" if args.reused_logins else "as the tests run it"))
    print("load average at start: %.2f %.2f %.2f, %d CPUs" % (os.getloadavg() + (os.cpu_count(),)))
    print()
    print("%-8s %-9s %10s %10s %10s %12s" % ("messages", "client", "wall ms", "cpu ms", "peak KB", "minimal/this"))
    verdicts = []
    for size in SIZES:
        rounds = args.rounds if size <= 1000 else max(3, args.rounds // 2)
        results, file_bytes = run_size(mailbox, build, profile, fast, size, rounds, work)
        walls = {n: median([r[0] for r in results[n]]) for n in results}
        for name, runs in results.items():
            print("%-8d %-9s %10.1f %10.1f %10d %12.2f" % (
                size, name, walls[name] * 1000, median([r[1] for r in runs]) * 1000,
                median([r[2] for r in runs]), walls["minimal"] / walls[name]))
        print("%-8d cache file: %.0f bytes per message" % (size, file_bytes))
        for (row, at), (how, bound) in TARGETS.items():
            if at == size and row in walls:
                ratio = walls["minimal"] / walls[row]
                verdicts.append("%d messages: %s = %.2f (target >= %.0f): %s" % (
                    size, how, ratio, bound, "met" if ratio >= bound else "MISSED"))
        ratio = walls["plain"] / walls["min+probe"]
        verdicts.append("%d messages: plain / min+probe = %.3f (target <= %.2f): %s" % (
            size, ratio, TARGET_PLAIN, "met" if ratio <= TARGET_PLAIN else "MISSED"))
    mailbox.close()
    shutil.rmtree(work, ignore_errors=True)
    print()
    for verdict in verdicts:
        print(verdict)


if __name__ == "__main__":
    main()
