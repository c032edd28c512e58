#!/usr/bin/env python3
"""What the notifier costs while it waits: CPU time and wake-ups of the real
notifier on a private Xvfb, beside a bare Qt program that only runs a 100 ms
timer (bench_idle_floor, the floor), both measured over the same seconds.

Rows, each a fresh notifier on dovecot with mail in the box (the pop-up list
off, so only the icon is on the screen), measured once its first check is
done:
  animation      the default settings: [Arrive] animation at Speed 100
  no animation   [Arrive] and [Empty] Animation=0
  not connected  the default settings and a server that refuses: neither
                 animation can step
  compositor     the default settings with a compositing manager (xcompmgr)
                 on the screen: the icon's transparent pixels are shown as
                 they are, where without one the window is cut to the
                 icon's opaque pixels at every frame (an X shape change,
                 whose newly shown area the X server reports back)
CPU is the time on the CPU of every thread (/proc/PID/task/*/schedstat, in
nanoseconds); wake-ups are the voluntary and involuntary context switches of
every thread (/proc/PID/task/*/status), per second.

usage: bench/idle_run.py --build DIR [--seconds 60] [--settle 8] [--rows A,B] [--zupo PATH]
(--zupo: another build's zupo, to compare with)
"""
import argparse
import glob
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from run import SETTLE_SECONDS, Mailbox  # noqa: E402

TARGETS = {  # row: (CPU over the floor's at most, wake-ups a second at most, CPU-s an hour at most)
    "animation": (2.0, 12.0, None),
    "no animation": (None, 1.0, 0.5),
    "not connected": (None, 1.0, 0.5),
    "compositor": (2.0, 12.0, None),
}
COMPOSITOR = "/usr/bin/xcompmgr"


def cpu_seconds(pid):
    """CPU time of each thread in seconds, by thread (/proc/PID/task/*/schedstat:
    nanoseconds on the CPU, where /proc/PID/stat counts 10 ms ticks)."""
    times = {}
    for stat in glob.glob("/proc/%d/task/*/schedstat" % pid):
        try:
            with open(stat) as line:
                times[stat] = int(line.read().split()[0]) / 1e9
        except FileNotFoundError:  # a thread that ended meanwhile
            pass
    return times


def switches(pid):
    """Context switches of each thread, by thread id."""
    counts = {}
    for status in glob.glob("/proc/%d/task/*/status" % pid):
        try:
            with open(status) as lines:
                counts[status] = sum(int(line.split()[1]) for line in lines
                                     if line.startswith(("voluntary_ctxt_switches:",
                                                         "nonvoluntary_ctxt_switches:")))
        except FileNotFoundError:  # a thread that ended meanwhile
            pass
    return counts


def switches_between(before, after):
    """Growth of a per-thread count in between: a thread that came meanwhile
    counts from 0; one that ended loses its last part (short-lived pool
    threads only)."""
    return sum(count - before.get(thread, 0) for thread, count in after.items())


def sample(pids):
    return {pid: (cpu_seconds(pid), switches(pid)) for pid in pids}


def start_xvfb():
    read, write = os.pipe()
    screen = subprocess.Popen(["/usr/bin/Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24",
                               "-nolisten", "tcp"], pass_fds=(write,),
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as answer:
        number = answer.readline().strip()
    if not number:
        screen.kill()
        raise SystemExit("Xvfb did not start")
    return screen, ":" + number


def profile_variant(base, directory, name, extra, port=None):
    with open(base) as source:
        text = source.read()
    if port is not None:
        text = "".join("Port=%d\n" % port if line.startswith("Port=") else line + "\n"
                       for line in text.splitlines())
    path = os.path.join(directory, name.replace(" ", "-") + ".ini")
    with open(path, "w") as out:
        out.write(text + "[PopUp]\npopup=0\nOpenTime=1\n" + extra)
    return path


def refused_port():
    import socket
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]  # closed again: nothing listens there


def measure_row(build, zupo, display, profile, seconds, settle, compositor):
    env = dict(os.environ, DISPLAY=display)
    manager = subprocess.Popen([COMPOSITOR], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL) if compositor else None
    if manager:
        time.sleep(1)  # owns its selection before the notifier looks
    floor = os.path.join(build, "bench", "bench_idle_floor")
    work = os.path.dirname(profile)
    notifier = subprocess.Popen([zupo, profile], env=env, cwd=work,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    bare = subprocess.Popen([floor], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(settle)
        pids = (notifier.pid, bare.pid)
        before = sample(pids)
        time.sleep(seconds)
        after = sample(pids)
        if notifier.poll() is not None or bare.poll() is not None:
            raise SystemExit("a program ended during the measurement")
        return {pid: (switches_between(before[pid][0], after[pid][0]) / seconds * 3600,
                      switches_between(before[pid][1], after[pid][1]) / seconds) for pid in pids}, pids
    finally:
        programs = [p for p in (notifier, bare, manager) if p]
        for program in programs:
            program.terminate()
        for program in programs:
            try:
                program.wait(timeout=10)
            except subprocess.TimeoutExpired:
                program.kill()
                program.wait()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", required=True)
    parser.add_argument("--seconds", type=float, default=60)
    parser.add_argument("--settle", type=float, default=8)
    parser.add_argument("--rows", default=",".join(TARGETS))
    parser.add_argument("--zupo")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    zupo = os.path.abspath(args.zupo or os.path.join(build, "src", "app", "zupo"))
    rows = args.rows.split(",")

    mailbox = Mailbox(build)
    screen, display = start_xvfb()
    verdicts = []
    try:
        mailbox.command("fill 20")
        directory = tempfile.mkdtemp(prefix="zupo-idle-")
        base = os.path.join(directory, "base.ini")
        mailbox.command("profile " + base)
        profiles = {
            "animation": profile_variant(base, directory, "animation", ""),
            "no animation": profile_variant(base, directory, "no animation",
                                            "[Arrive]\nAnimation=0\n[Empty]\nAnimation=0\n"),
            "not connected": profile_variant(base, directory, "not connected", "", refused_port()),
        }
        profiles["compositor"] = profiles["animation"]
        if not os.access(COMPOSITOR, os.X_OK):
            rows = [row for row in rows if row != "compositor"]
        time.sleep(SETTLE_SECONDS)  # a profile in use is not being edited
        print("load average at start: %.2f %.2f %.2f, %d CPUs; %g s a row after %g s" % (
            os.getloadavg() + (os.cpu_count(), args.seconds, args.settle)))
        print()
        print("%-14s %14s %12s %14s %12s %10s" % ("row", "zupo CPU-s/h", "zupo wake/s", "floor CPU-s/h",
                                                  "floor wake/s", "zupo/floor"))
        for row in rows:
            figures, (notifier, floor) = measure_row(build, zupo, display, profiles[row], args.seconds, args.settle,
                                                      row == "compositor")
            cpu, wakes = figures[notifier]
            floor_cpu, floor_wakes = figures[floor]
            ratio = cpu / floor_cpu if floor_cpu else float("inf")
            print("%-14s %14.2f %12.2f %14.2f %12.2f %10.2f" % (row, cpu, wakes, floor_cpu, floor_wakes, ratio))
            most_ratio, most_wakes, most_cpu = TARGETS[row]
            checks = []
            if most_ratio is not None:
                checks.append(("CPU %.2f x the floor" % ratio, ratio <= most_ratio, "<= %g x" % most_ratio))
            checks.append(("%.2f wake-ups/s" % wakes, wakes <= most_wakes, "<= %g" % most_wakes))
            if most_cpu is not None:
                checks.append(("%.2f CPU-s/h" % cpu, cpu <= most_cpu, "<= %g" % most_cpu))
            for what, met, bound in checks:
                verdicts.append("%s: %s (target %s): %s" % (row, what, bound, "met" if met else "MISSED"))
    finally:
        screen.terminate()
        screen.wait(timeout=10)
        mailbox.close()
    print()
    for verdict in verdicts:
        print(verdict)


if __name__ == "__main__":
    main()
