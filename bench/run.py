#!/usr/bin/env python3
"""Whole-process figures of the mail check against dovecot on 127.0.0.1.

For each mailbox size the three clients run side by side, in turns:
  zupo     `zupo --check PROFILE` (or bench_check_driver where zupo is not built)
  driver   bench_check_driver PROFILE: the same --check code in a program that
           does not load Qt (shown where zupo is built)
  minimal  bench_minimal_pop3_client: the same conversation, blocking, nothing decoded
  poplib   bench/poplib_client.py: the same conversation with Python's poplib
Wall time, CPU time (user + system) and peak RSS come from wait4() of each run;
the tables give medians. The minimal client runs twice: as it is, and with
one probe connection before its working one, as the check opens (dovecot
starts a login process for every connection). Then the idle notifier's peak
RSS, when zupo is built (on a private Xvfb display).

usage: bench/run.py --build DIR [--sizes 100,1000,10000] [--rounds N]
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
TARGET_MINIMAL = 1.15  # zupo's wall time at most this many times the minimal client's
TARGET_BYTES_PER_MESSAGE = 1024
SETTLE_SECONDS = 2.5  # the profile store keeps a profile's text once its file is older than 2 s


class Mailbox:
    """bench_mailbox_server: dovecot with a generated mailbox."""

    def __init__(self, build, *flags):
        self.process = subprocess.Popen([os.path.join(build, "bench", "bench_mailbox_server")] + list(flags),
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        words = self.process.stdout.readline().split()
        if len(words) != 6 or words[0] != "port":
            raise SystemExit("bench_mailbox_server did not start: %r" % words)
        self.port, self.user, self.password = int(words[1]), words[3], words[5]

    def command(self, line):
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()
        answer = self.process.stdout.readline().strip()
        if answer != "ok":
            raise SystemExit("bench_mailbox_server: %s: %s" % (line, answer))

    def close(self):
        self.process.stdin.close()
        self.process.wait(timeout=600)  # a mailbox of 100,000 messages takes minutes to remove under load


def close_servers(boxes, work):
    """Stops every mailbox server of the dict and removes the work directory."""
    for box in boxes.values():
        box.close()
    shutil.rmtree(work, ignore_errors=True)


def measure(argv, env=None):
    """Runs one client; (wall s, cpu s, peak RSS KB, stdout). The peak RSS is
    taken by /usr/bin/time: a child forked from this script would count the
    script's own pages until its exec."""
    with tempfile.TemporaryFile() as out, tempfile.NamedTemporaryFile("r") as peak:
        start = time.perf_counter()
        child = subprocess.Popen(["/usr/bin/time", "-f", "%M", "-o", peak.name] + argv,
                                 stdout=out, stderr=subprocess.PIPE, env=env)
        _, status, usage = os.wait4(child.pid, 0)
        wall = time.perf_counter() - start
        child.returncode = os.waitstatus_to_exitcode(status)
        error = child.stderr.read().decode(errors="replace")
        child.stderr.close()
        if child.returncode != 0:
            raise SystemExit("%s failed (%d): %s" % (argv[0], child.returncode, error))
        out.seek(0)
        return wall, usage.ru_utime + usage.ru_stime, int(peak.read().split()[-1]), out.read()


def zupo_command(build, profile):
    zupo = os.path.join(build, "src", "app", "zupo")
    if os.access(zupo, os.X_OK):
        return [zupo, "--check", profile]
    return [os.path.join(build, "bench", "bench_check_driver"), profile]


def decoded_bytes_per_message(listing):
    """Bytes of the decoded name, address and subject as the program keeps them (Shift-JIS)."""
    lines = listing.decode("utf-8").splitlines()
    total = 0
    for line in lines:
        fields = line.split("\t")[1:]
        total += sum(len(f.encode("cp932", errors="replace")) for f in fields)
    return total / max(len(lines), 1)


def run_size(mailbox, size, rounds, clients):
    mailbox.command("clear")  # the box holds exactly `size` messages
    mailbox.command("fill %d" % size)
    results = {name: [] for name in clients}
    listing = b""
    for argv, env in clients.values():  # warm-up: dovecot's index and the page cache
        measure(argv, env)
    for turn in range(rounds):
        names = list(clients)
        names = names[turn % len(names):] + names[:turn % len(names)]
        for name in names:
            argv, env = clients[name]
            wall, cpu, rss, out = measure(argv, env)
            results[name].append((wall, cpu, rss))
            if name == "zupo":
                listing = out
    if len(listing.splitlines()) != size:
        raise SystemExit("zupo listed %d messages of %d" % (len(listing.splitlines()), size))
    return results, decoded_bytes_per_message(listing)


def median(values):
    return statistics.median(values)


def idle_notifier_rss(build, profile):
    """Peak RSS of the notifier five seconds after its start (its first check
    done), on a private X server; None without zupo or Xvfb."""
    zupo = os.path.join(build, "src", "app", "zupo")
    if not os.access(zupo, os.X_OK) or not os.access("/usr/bin/Xvfb", os.X_OK):
        return None
    display = ":%d" % (90 + os.getpid() % 9)
    screen = subprocess.Popen(["/usr/bin/Xvfb", display, "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    rss = None
    try:
        time.sleep(1)
        env = dict(os.environ, DISPLAY=display)
        notifier = subprocess.Popen([zupo, profile], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(5)
        with open("/proc/%d/status" % notifier.pid) as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    rss = int(line.split()[1])
        notifier.terminate()
        notifier.wait(timeout=10)
    finally:
        screen.terminate()
        screen.wait(timeout=10)
    return rss


def size_arguments(doc, sizes, rounds):
    """The options every mailbox benchmark takes: --build, --sizes, --rounds."""
    parser = argparse.ArgumentParser(description=doc, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", required=True)
    parser.add_argument("--sizes", default=sizes)
    parser.add_argument("--rounds", type=int, default=rounds)
    return parser


def main():
    args = size_arguments(__doc__, "100,1000,10000", 9).parse_args()
    build = os.path.abspath(args.build)
    sizes = [int(s) for s in args.sizes.split(",")]

    mailbox = Mailbox(build)
    directory = tempfile.mkdtemp(prefix="zupo-bench-")
    profile = os.path.join(directory, "bench.ini")
    mailbox.command("profile " + profile)
    time.sleep(SETTLE_SECONDS)  # a profile in use is not being edited
    server = ["127.0.0.1", str(mailbox.port), mailbox.user, mailbox.password]
    minimal = os.path.join(build, "bench", "bench_minimal_pop3_client")
    clients = {
        "zupo": (zupo_command(build, profile), None),
        "driver": ([os.path.join(build, "bench", "bench_check_driver"), profile], None),
        "minimal": ([minimal] + server, None),
        "min+probe": ([minimal, "--probe"] + server, None),
        "poplib": ([sys.executable, os.path.join(HERE, "poplib_client.py")] + server, None),
    }
    if clients["zupo"][0][0] == clients["driver"][0][0]:
        del clients["driver"]
    print("zupo: %s" % " ".join(clients["zupo"][0]))
    print("load average at start: %.2f %.2f %.2f, %d CPUs" % (os.getloadavg() + (os.cpu_count(),)))
    print()
    print("%-8s %-9s %10s %10s %10s %9s %9s" % ("messages", "client", "wall ms", "cpu ms", "peak KB",
                                              "zupo/this", "this/pop"))
    rss = {}
    decoded = {}
    idle = None
    verdicts = []
    for size in sizes:
        rounds = args.rounds if size <= 1000 else max(3, args.rounds // 2)
        results, decoded[size] = run_size(mailbox, size, rounds, clients)
        walls = {n: median([r[0] for r in results[n]]) for n in results}
        for name in clients:
            runs = results[name]
            print("%-8d %-9s %10.1f %10.1f %10d %9.3f %9.3f" % (
                size, name, walls[name] * 1000, median([r[1] for r in runs]) * 1000,
                median([r[2] for r in runs]), walls["zupo"] / walls[name], walls[name] / walls["poplib"]))
        rss[size] = median([r[2] for r in results["zupo"]])
        if size >= 1000:
            for name in ("minimal", "min+probe"):
                if "driver" in clients:
                    ratio = walls["driver"] / walls[name]
                    verdicts.append("%d messages: driver %.3f x %s" % (size, ratio, name))
                ratio = walls["zupo"] / walls[name]
                verdicts.append("%d messages: zupo %.3f x %s (target <= %.2f): %s" % (
                    size, ratio, name, TARGET_MINIMAL, "met" if ratio <= TARGET_MINIMAL else "MISSED"))
        verdicts.append("%d messages: zupo %.3f x poplib (target < 1): %s" % (
            size, walls["zupo"] / walls["poplib"], "met" if walls["zupo"] < walls["poplib"] else "MISSED"))
        if size == sizes[0]:
            idle = idle_notifier_rss(build, profile)
    mailbox.close()

    print()
    print("peak RSS of zupo --check: " + ", ".join("%d messages %d KB" % (s, rss[s]) for s in sizes))
    if len(sizes) >= 2:
        low, high = sizes[-2], sizes[-1]
        per_message = (rss[high] - rss[low]) * 1024 / (high - low)
        beyond = per_message - decoded[high]
        print("growth %d -> %d messages: %.0f bytes per message, of which %.0f are the decoded texts;"
              " %.0f beyond them" % (low, high, per_message, decoded[high], beyond))
        verdicts.append("memory: %.0f bytes per message beyond the decoded texts (target < %d): %s" % (
            beyond, TARGET_BYTES_PER_MESSAGE, "met" if beyond < TARGET_BYTES_PER_MESSAGE else "MISSED"))
    print("peak RSS of the idle notifier with %d messages: %s" % (
        sizes[0], "%d KB" % idle if idle else "not measured (zupo or Xvfb missing)"))
    print()
    for verdict in verdicts:
        print(verdict)


if __name__ == "__main__":
    main()
