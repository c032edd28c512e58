#!/usr/bin/env python3
"""The longest time the notifier leaves input unanswered during a check of
N messages, measured from outside: the scripted POP3 server on 127.0.0.1
serves a generated mailbox, zupo runs on a private Xvfb under openbox, and
bench_ping_probe pings its icon window as a window manager does, from just
after the window appears until the caption shows the count.

    bench/input_run.py --build build/ci [--sizes 1000,10000,100000,200000]
"""
import argparse
import os
import re
import subprocess
import tempfile
import time


def script(count):
    lines = ["session", "greeting +OK ready", "expect USER bench", "reply +OK", "expect PASS secret",
             "reply +OK", "expect STAT", "reply +OK %d 0" % count]
    for n in range(1, count + 1):
        lines += ["expect TOP %d 0" % n,
                  "raw +OK\\r\\nFrom: Sender %d <s%d@example.jp>\\r\\nSubject: message %d\\r\\n\\r\\n.\\r\\n"
                  % (n, n, n)]
    lines += ["expect QUIT", "reply +OK"]
    return "\n".join(lines) + "\n"


def window_of(pid, display):
    env = dict(os.environ, DISPLAY=display)
    for _ in range(200):
        out = subprocess.run(["xdotool", "search", "--all", "--pid", str(pid), "--name", "^ZUPO - "],
                             env=env, capture_output=True, text=True).stdout.split()
        if out:
            return out[0]
        time.sleep(0.05)
    return None


def measure(build, display, count, directory):
    path = os.path.join(directory, "script-%d.txt" % count)
    with open(path, "w") as f:
        f.write(script(count))
    server = subprocess.Popen([os.path.join(build, "tools", "pop3_script_server", "pop3_script_server"), path],
                              stdout=subprocess.PIPE, text=True)
    port = int(server.stdout.readline().rsplit(":", 1)[1])
    server.stdout.close()  # the lines it lists at the end are not wanted
    profile = os.path.join(directory, "bench.ini")
    with open(profile, "w") as f:
        f.write("[Network]\nHOST=127.0.0.1\nUSER=bench\nPort=%d\nPasswordCommand=echo secret\n"
                % port)
    env = dict(os.environ, DISPLAY=display, XDG_CONFIG_HOME=os.path.join(directory, "config"))
    notifier = subprocess.Popen([os.path.join(build, "src", "app", "zupo"), profile], env=env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    longest, pings, started = 0, 0, time.monotonic()
    try:
        window = window_of(notifier.pid, display)
        probe = os.path.join(build, "bench", "bench_ping_probe")
        while window:
            out = subprocess.run([probe, window, "300"], env=env, capture_output=True, text=True).stdout
            found = re.match(r"pings (\d+) unanswered (\d+) longest (\d+) ms", out)
            pings += int(found.group(1))
            longest = max(longest, int(found.group(3)) if found.group(2) == "0" else 5000)
            title = subprocess.run(["xdotool", "getwindowname", window], env=env, capture_output=True,
                                   text=True).stdout
            if "[" in title:
                break
    finally:
        took = time.monotonic() - started
        notifier.terminate()
        notifier.wait(timeout=10)
        server.kill()
        server.wait(timeout=10)
    return longest, pings, took


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", required=True)
    parser.add_argument("--sizes", default="1000,10000,100000,200000")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    display = ":%d" % (80 + os.getpid() % 9)
    screen = subprocess.Popen(["Xvfb", display, "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1)
    manager = subprocess.Popen(["openbox", "--sm-disable"], env=dict(os.environ, DISPLAY=display),
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1)
    try:
        with tempfile.TemporaryDirectory(prefix="zupo-input-") as directory:
            print("| messages | longest unanswered ping | pings | check and probe |")
            print("| --- | --- | --- | --- |")
            for count in [int(s) for s in args.sizes.split(",")]:
                longest, pings, took = measure(build, display, count, directory)
                print("| {:,} | {} ms | {} | {:.1f} s |".format(count, longest, pings, took), flush=True)
    finally:
        manager.terminate()
        screen.terminate()
        manager.wait(timeout=10)
        screen.wait(timeout=10)


if __name__ == "__main__":
    main()
