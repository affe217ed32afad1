#!/usr/bin/env python3
"""Finds a main window's client area in a screenshot (a PNG of WIDTH x HEIGHT) and prints its
left, top, width and height. Its first tile gives the corner: the first row holding a run of
30 light-yellow (255, 255, 192) pixels is the tile's top row inside its border, 6 pixels from
the client area's top-left corner. The size is where the white background ends: along the
row 2 pixels from the top (above the board) and down the column 2 pixels from the left
(beside the board and the panel's controls).   find_board.py SHOT WIDTH HEIGHT"""
import subprocess
import sys

shot, width, height = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
raw = subprocess.run(["convert", shot, "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout


def pixel(x, y):
    i = (y * width + x) * 3
    return tuple(raw[i:i + 3])


def white_run(x, y, dx, dy):
    n = 0
    while 0 <= x < width and 0 <= y < height and pixel(x, y) == (255, 255, 255):
        x, y, n = x + dx, y + dy, n + 1
    return n


run = bytes([255, 255, 192]) * 30
for y in range(height):
    row = raw[y * width * 3:(y + 1) * width * 3]
    i = row.find(run)
    while i >= 0 and i % 3:
        i = row.find(run, i + 1)
    if i >= 0:
        left, top = i // 3 - 6, y - 6
        print(left, top, white_run(left, top + 2, 1, 0), white_run(left + 2, top, 0, 1))
        sys.exit(0)
sys.exit(1)
