#!/usr/bin/env bash
# Prints a C++ string literal holding the Shift-JIS bytes of the UTF-8 text given.
# Non-ASCII bytes are escaped; ASCII stays readable.
set -euo pipefail
printf '%s' "$1" | python3 -c '
import sys
out, prev_hex = "\"", False
for b in sys.stdin.buffer.read().decode("utf-8").encode("cp932"):
    c = chr(b)
    if 32 <= b < 127 and c not in "\"\\":
        if prev_hex and c in "0123456789abcdefABCDEF":
            out += "\"\""   # a hex escape would swallow this digit
        out += c
        prev_hex = False
    else:
        out += "\\x%02x" % b
        prev_hex = True
print(out + "\"")
'
