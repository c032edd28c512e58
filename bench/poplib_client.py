#!/usr/bin/env python3
"""The check's conversation with Python's standard poplib: USER, PASS, STAT,
one TOP n 0 per message, QUIT. Prints the message count and header bytes."""
import poplib
import sys


def main():
    host, port, user, password = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
    server = poplib.POP3(host, port)
    server.user(user)
    server.pass_(password)
    count, _ = server.stat()
    received = 0
    for number in range(1, count + 1):
        _, lines, octets = server.top(number, 0)
        received += octets
    server.quit()
    print(f"{count} messages, {received} bytes")


if __name__ == "__main__":
    main()
