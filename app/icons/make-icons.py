#!/usr/bin/env python3
"""Draws the program's icon (a 4 x 4 sliding puzzle of a little landscape, the last cell
empty) at the sizes desktops ask for, as PNG files beside this script. Needs only Python.
puzzle.svg beside it is the same drawing for scalable use, kept by hand."""
import struct
import zlib
from pathlib import Path

SKY_TOP, SKY_LOW = (70, 130, 220), (170, 210, 250)
SUN = (255, 210, 60)
HILL, HILL_DARK = (70, 170, 70), (40, 120, 50)
EMPTY = (255, 255, 192)
LINE = (0, 0, 192)


def scene(u, v):
    """Colour of the picture at (u, v) in [0, 1)^2."""
    if (u - 0.72) ** 2 + (v - 0.28) ** 2 < 0.018:
        return SUN
    hill1 = 0.62 + 0.10 * (1 - (2 * u - 0.6) ** 2)
    hill2 = 0.75 + 0.06 * (1 - (2 * u - 1.5) ** 2)
    if v > hill2:
        return HILL_DARK
    if v > hill1:
        return HILL
    t = v / 0.7
    return tuple(int(a + (b - a) * t) for a, b in zip(SKY_TOP, SKY_LOW))


def draw(size):
    # Supersample 4 x 4 for smooth edges at every size.
    ss = 4
    rows = []
    for y in range(size):
        row = bytearray()
        for x in range(size):
            acc = [0, 0, 0, 0]
            for sy in range(ss):
                for sx in range(ss):
                    u = (x + (sx + 0.5) / ss) / size
                    v = (y + (sy + 0.5) / ss) / size
                    rgba = pixel(u, v, size)
                    for i in range(4):
                        acc[i] += rgba[i]
            n = ss * ss
            row += bytes(int(c / n + 0.5) for c in acc)
        rows.append(bytes(row))
    return rows


def pixel(u, v, size):
    margin = 1.0 / 32
    if not (margin <= u < 1 - margin and margin <= v < 1 - margin):
        return (0, 0, 0, 0)
    gu = (u - margin) / (1 - 2 * margin)
    gv = (v - margin) / (1 - 2 * margin)
    line = max(1.0 / size, 0.03) / (1 - 2 * margin)
    cu, cv = gu * 4 % 1, gv * 4 % 1
    col, row = int(gu * 4), int(gv * 4)
    if cu < line * 2 or cv < line * 2 or gu > 1 - line or gv > 1 - line:
        return LINE + (255,)
    if col == 3 and row == 3:
        return EMPTY + (255,)
    return scene(gu, gv) + (255,)


def png(size, rows):
    raw = b"".join(b"\x00" + r for r in rows)
    def chunk(kind, data):
        c = kind + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)
    ihdr = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def ico(images):
    """A Windows icon holding PNG images: [(size, png bytes)]."""
    head = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries, data = b"", b""
    for size, blob in images:
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(blob), offset + len(data))
        data += blob
    return head + entries + data


if __name__ == "__main__":
    here = Path(__file__).resolve().parent
    pngs = {}
    for size in (16, 22, 24, 32, 48, 64, 128, 256):
        pngs[size] = png(size, draw(size))
        (here / f"puzzle-{size}.png").write_bytes(pngs[size])
    (here / "picture-puzzle.ico").write_bytes(ico([(s, pngs[s]) for s in (16, 24, 32, 48, 64, 256)]))
