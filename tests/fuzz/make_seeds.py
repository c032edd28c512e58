#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets (tests/fuzz/corpus/<target>/)
from the readable cases below, in the layout FuzzedDataProvider reads: texts
from the front of the input, numbers from its end (the first number read is
the last byte)."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))


class Input:
    def __init__(self):
        self.front = b""
        self.back = []  # bytes of the numbers, in the order they are read

    def number(self, value, low, high):
        span = high - low
        width = 0
        while width < 8 and (span >> (8 * width)) > 0:
            width += 1
        value -= low
        self.back += [(value >> (8 * (width - 1 - i))) & 0xFF for i in range(width)]
        return self

    def flag(self, value):
        self.back.append(1 if value else 0)
        return self

    def text(self, data):
        """A ConsumeRandomLengthString text: backslashes doubled, ended by a backslash pair."""
        self.front += data.replace(b"\\", b"\\\\") + b"\\;"
        return self

    def raw(self, data):
        self.front += data
        return self

    def chunks(self, data, size):
        """ServerChunks: the bytes in chunks of `size`."""
        for at in range(0, len(data), size):
            piece = data[at:at + size]
            self.number(len(piece), 1, 2048)
            self.front += piece
        return self

    def bytes(self):
        return self.front + bytes(reversed(self.back))


JIS_NAME = b"\x1b$B;3EDB@O:\x1b(B"
EUC_NAME = b"\xbb\xb3\xc5\xc4\xc2\xc0\xcf\xba"
SJIS_NAME = b"\x8eR\x93c\x91\xbe\x98Y"
ENCODED = b"=?ISO-2022-JP?B?GyRCOzNFREJATzobKEI=?="
HEADER = (b"Return-Path: <sender@example.jp>\r\nReceived: from mx.example.net\r\n\tby mail.example.jp\r\n"
          b"Date: Mon, 21 Dec 2026 09:30:00 +0900\r\nFrom: " + ENCODED + b" <yamada@example.jp>\r\n"
          b"Subject: " + ENCODED + b"\r\n =?iso-2022-jp?b?GyRCMnE1RBsoQg==?=\r\nMessage-ID: <1.2@example.jp>\r\n\r\n")


def top(headers):
    return b"+OK\r\n" + headers + b".\r\n"


def decode_header_value():
    values = {
        "ascii": (b"Meeting tomorrow", 1),
        "encoded": (ENCODED + b" " + ENCODED + b" and more", 1),
        "encoded-lower": (b"=?iso-2022-jp?b?GyRCMnE1RBsoQg==?=", 2),
        "unfinished-word": (b"=?ISO-2022-JP?B?GyRC", 1),
        "raw-jis": (JIS_NAME + b" <yamada@example.jp>", 1),
        "raw-euc": (EUC_NAME + b"\x8e\xb1 kana", 3),
        "raw-sjis": (SJIS_NAME, 2),
        "controls": (b"a\tb\r\nc\x00hidden", 0),
        "utf8-words-folded": (b"=?UTF-8?B?5pel5pys6Kqe44Gu?=\r\n =?utf-8*ja?B?5Lu25ZCN44Gn44GZ?= fox", 1),
        "q-words": (b"(=?ISO-8859-1?Q?Andr=E9_?= =?iso-8859-2?q?=B1b=zz?=)", 1),
        "split-character": (b"=?UTF-8?B?44GC4w==?= =?UTF-8?B?gYTjgYY=?=", 2),
        "other-charsets": (b"=?EUC-KR?B?vsiz58fPvLy/5A==?= =?KOI8-R?B?8NLJ18XU?= =?x-none?B?QUJD?=", 1),
        "raw-utf8": ("件名 〜 ❤️👨‍👩‍👧 é".encode(), 1),
        "euc-single-shifts": (b"\x8e\xb1\x8e\xe0\x8f\xb0\xa1\x8f", 3),
        "iso-2022-jp-3": (b"=?iso-2022-jp-3?B?GyhJNkA2RRsoQiAbKElDPUQbKEI=?= =?ISO-2022-JP-3?B?GyQoUU9UJGsbKEI=?=", 2),
        "iso-2022-jp-2": (b"=?iso-2022-jp-2?B?U3RyYRskKEQpThsoQmUgGy5GG04k?= =?CSISO2022JP2?B?GyQoQ0dRMTk+bhsoQg?=", 3),
        "unknown-charsets": (b"=?unknown-8bit?q?b=C3=A1z?= =?x-mac-iceland?q?=DE=F0r=1B$B%F?=", 1),
        "loose-base64": (b"=?utf-8?b?dmk?= =?utf-8?b?dm-k=?= =?UTF-8?B?4oKs4oSiwqk?=", 2),
        "raw-utf8-sjis-spool": ("会議 Grüße ß".encode(), 2),
        "raw-utf8-euc-spool": ("やまだ@例え.jp".encode(), 3),
    }
    return {name: Input().raw(value).number(code, 0, 4).bytes() for name, (value, code) in values.items()}


def mail_texts():
    texts = {
        "jis-katakana": (0, 1, b"\x1b(I6@6E\x1b(B \x1b$B%F%9%H\x1b(B"),
        "jis-x0213": (3, 1, b"\x1b$(QOT$k\x1b(B \x1b$(O~e30\x1b(B"),
        "jis-x0212-and-high-halves": (2, 2, b"Stra\x1b$(D)N\x1b(Be \x1b.F\x1bN$ \x1b$(C\"f\x1b(B \x1b.A\x1bNi"),
        "stray-escapes": (5, 3, b"\x1b\x1b$\x1b$(\x1b(I\xff\x1bN"),
        "unknown-8bit": (0, 2, b"b\xc3\xa1z \xde\xf0r \x1b$B%F\x1b(B\xff"),
        "senders": (0, 1, "a@x, \"André\" <b@y>, (c, d) やまだ@例え.jp".encode()),
        "utf8-address": (1, 2, "山田 <やまだ@x> (=?utf-8?b?5bGx55Sw?=)".encode()),
        "sjis-sender": (1, 2, b"\"\x95\\\" <h@x>, \x8eR\x93c <y@x>"),
        "euc-sender": (1, 3, b"\xbb\xb3\xc5\xc4 <y@x>, z@w"),
    }
    return {name: Input().number(label, 0, 5).number(code, 1, 3).raw(text).bytes()
            for name, (label, code, text) in texts.items()}


def header_block():
    blocks = {
        "one-message": (1, top(HEADER), 2048),
        "byte-by-byte": (1, top(HEADER)[:200], 1),
        "two-messages": (2, top(HEADER) + top(b"From: Jane <jane@example.com>\r\n\r\n") + b"+OK bye\r\n", 512),
        "negative": (3, b"-ERR no such message\r\n+OK\r\n", 2048),
        "nul-bytes": (1, top(b"From: a\x00b <x@y>\r\nSubject: \x00\r\n\r\n"), 7),
        "bare-lf": (1, b"+OK\nFrom: lf only <a@b>\nSubject: s\n\n.\n", 2048),
    }
    return {name: Input().number(count, 1, 4).chunks(data, size).bytes()
            for name, (count, data, size) in blocks.items()}


def reply_readers():
    # block: 0 the header block's limit, else twice a small limit, plus one to cut
    streams = {
        "greeting-then-block": (0b10, 512, 0, b"+OK ready\r\n" + top(HEADER), 100),
        "long-line": (0b1, 128, 0, b"+OK " + b"x" * 600 + b"\r\n+OK\r\n", 2048),
        "split-terminator": (0b0, 512, 0, top(b"Subject: s\r\n\r\n"), 3),
        "error-then-line": (0b10, 512, 0, b"-ERR nope\r\n+OK\r\n", 2048),
        "cut-block-then-line": (0b10, 512, 2 * 40 + 1, top(HEADER) + b"+OK bye\r\n", 9),
        "cut-block-end-split": (0b0, 512, 2 * 60 + 1, top(HEADER + b"X: " + b"y" * 300 + b"\r\n"), 4),
        "listing-over-its-limit": (0b0, 512, 2 * 60, top(HEADER), 2048),
    }
    return {name: Input().number(plan, 0, 2**64 - 1).number(size, 1, 512).number(block, 0, 2048)
            .chunks(data, chunk).bytes()
            for name, (plan, size, block, data, chunk) in streams.items()}


def cache_file(form, size_field=b""):
    """A header cache file of one record; the second form has the mailbox size after the owner."""
    owner = (bytes([12, 0, 0, 0]) + b"Version 0.91" + bytes([4, 0, 0, 0]) + b"host" + bytes([110, 0, 0, 0])
             + bytes([4, 0, 0, 0]) + b"taro" + bytes([1, 0, 0, 0]))
    record = (bytes([1, 0, 0, 0]) + bytes([3, 0, 0, 0]) + b"uid" + bytes([7, 0, 0, 0]) + bytes([4, 0, 0, 0])
              + b"name" + bytes([4, 0, 0, 0]) + b"a@b." + bytes([1, 0, 0, 0]) + b"s" + bytes([5, 0, 0, 0]) + b"<1@b>")
    return b"ZUPO header cache %d\n" % form + owner + size_field + record


def capa_uidl():
    listing = b"+OK 3 messages\r\n1 000000014dc1a0a5\r\n3 000000034dc1a0a5\r\n2 000000024dc1a0a5\r\n.\r\n"
    cases = {
        "capa": (0, b"+OK Capability list follows\r\nTOP\r\nUIDL\r\nPIPELINING\r\nSASL PLAIN\r\n.\r\n"),
        "capa-error": (0, b"-ERR unknown command\r\n"),
        "uidl": (3, listing),
        "uidl-repeated": (3, listing.replace(b"3 0", b"1 0")),
        "uidl-long-id": (1, b"+OK\r\n1 " + b"x" * 71 + b"\r\n.\r\n"),
        "cache-file": (0, cache_file(1)),
        "cache-file-with-size": (0, cache_file(2, bytes([1, 0, 0, 0]) + bytes([0x40, 0xE2, 0x01, 0]) + bytes(4))),
    }
    return {name: Input().number(count, 0, 64).raw(data).bytes() for name, (count, data) in cases.items()}


def profile_store():
    profile = (b"[Network]\r\nHOST=pop.example.jp\r\nUSER=taro\r\nPort=110\r\n\r\n[Alias]\r\n"
               b"yamada@example.jp = " + SJIS_NAME + b"\r\n; comment\r\n[PopUp]\r\nFormat=%n%|%f%|%s\r\n")
    cases = {
        "replace": (b"Network", b"Port", b"995", profile),
        "new-key": (b"alias", b"new@example.jp", SJIS_NAME, profile),
        "new-section": (b"Misc", b"Log to File", b"1", profile),
        "empty-file": (b"Network", b"HOST", b"  padded  ", b""),
        "refused": (b"a]b", b"k=v", b"line\r\nbreak", profile),
        "no-newline": (b"Network", b"TIMEOUT", b"-25536", b"[Network]"),
    }
    return {name: Input().text(s).text(k).text(v).raw(f).bytes() for name, (s, k, v, f) in cases.items()}


def line_format():
    cases = {
        "default": (b"%n%|%f%|%s", (12, 17, 20), 6, [SJIS_NAME, b"yamada@example.jp", b"subject"]),
        "widths": (b"%4n %20f%3|%60s%a", (0, 0, 0), 8, [b"name", None, b"x" * 300]),
        "literals": (b"[%%] %q %", (300, 300, 300), 1, [None, None, None]),
        "huge": (b"%32767s%32767s%99999f", (1 << 20, 1 << 20, 1 << 20), 64, [b"a", b"b", b"c"]),
    }
    seeds = {}
    for name, (fmt, widths, cell, fields) in cases.items():
        data = Input()
        for width in widths:
            data.number(width, 0, 1 << 20)
        data.number(41, 0, 1 << 17)
        for field in fields:
            data.flag(field is None)
            if field is not None:
                data.text(field)
        data.number(cell, 1, 64)
        seeds[name] = data.raw(fmt).bytes()
    return seeds


def main():
    for target, make in [("decode_header_value", decode_header_value), ("mail_texts", mail_texts),
                         ("header_block", header_block),
                         ("reply_readers", reply_readers), ("capa_uidl", capa_uidl), ("profile_store", profile_store),
                         ("line_format", line_format)]:
        directory = os.path.join(HERE, "corpus", target)
        os.makedirs(directory, exist_ok=True)
        for name, data in make().items():
            with open(os.path.join(directory, name), "wb") as f:
                f.write(data)


if __name__ == "__main__":
    main()
