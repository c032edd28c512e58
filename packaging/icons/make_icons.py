#!/usr/bin/env python3
"""Writes the desktop icons of the program from its 32 x 32 APP_ICON:
zupo-SIZE.png for the hicolor theme (each pixel a block, no smoothing) and
zupo.svg (one square per pixel).

    packaging/icons/make_icons.py src/resources/icons/app_icon.xpm packaging/icons
"""
import os
import re
import struct
import sys
import zlib

SIZES = (32, 48, 64, 128)


def read_xpm(path):
    rows = re.findall(r'"([^"]*)"', open(path, encoding='ascii').read())
    width, height, colours, per_pixel = map(int, rows[0].split()[:4])
    palette = {}
    for line in rows[1:1 + colours]:
        key, rest = line[:per_pixel], line[per_pixel:].split()
        value = rest[rest.index('c') + 1]
        palette[key] = None if value.lower() == 'none' else value
    pixels = []
    for line in rows[1 + colours:1 + colours + height]:
        pixels.append([palette[line[i:i + per_pixel]] for i in range(0, width * per_pixel, per_pixel)])
    return pixels


def rgba(colour):
    if colour is None:
        return (0, 0, 0, 0)
    return tuple(int(colour[i:i + 2], 16) for i in (1, 3, 5)) + (255,)


def png(pixels, size):
    source = len(pixels)
    raw = bytearray()
    for y in range(size):
        raw.append(0)
        row = pixels[y * source // size]
        for x in range(size):
            raw.extend(rgba(row[x * source // size]))
    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body))
    header = struct.pack('>IIBBBBB', size, size, 8, 6, 0, 0, 0)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) +
            chunk(b'IDAT', zlib.compress(bytes(raw), 9)) + chunk(b'IEND', b''))


def svg(pixels):
    size = len(pixels)
    squares = []
    for y, row in enumerate(pixels):
        x = 0
        while x < len(row):
            end = x
            while end < len(row) and row[end] == row[x]:
                end += 1
            if row[x] is not None:
                squares.append(f'<rect x="{x}" y="{y}" width="{end - x}" height="1" fill="{row[x]}"/>')
            x = end
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" '
            f'viewBox="0 0 {size} {size}" shape-rendering="crispEdges" stroke="none">\n' +
            '\n'.join(squares) + '\n</svg>\n')


def main():
    source, out = sys.argv[1], sys.argv[2]
    pixels = read_xpm(source)
    for size in SIZES:
        with open(os.path.join(out, f'zupo-{size}.png'), 'wb') as f:
            f.write(png(pixels, size))
    with open(os.path.join(out, 'zupo.svg'), 'w', encoding='ascii') as f:
        f.write(svg(pixels))


if __name__ == '__main__':
    main()
