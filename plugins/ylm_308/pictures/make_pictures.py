#!/usr/bin/env python3
"""Draws the YLM-308 catalogue picture: a row of four tiles, the PLC (green),
the RS-485 line and its Modbus RTU protocol (dark grey) and the YLM modules
(blue). Drawn as SVG, rasterised once to the 201 x 47 PNG the plug-in packs
(needs ImageMagick's convert). Run it after changing the drawing and commit
both files."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "pictures"))
from drawing import rect, svg, text, write_png  # noqa: E402

WIDTH, HEIGHT = 201, 47

GREEN = "#2e9a3e"
GREY = "#4a4a4a"
BLUE = "#2a62b8"

# (colour, text lines) left to right
TILES = [
    (GREEN, ["PLC"]),
    (GREY, ["RS-485"]),
    (GREY, ["Modbus", "RTU"]),
    (BLUE, ["YLM"]),
]


def tile(x, width, colour, lines):
    # The longest word sets the size, so every label stays inside its tile.
    size = 11 if max(len(t) for t in lines) <= 4 else 9
    parts = [rect(x, 2, width, HEIGHT - 4, colour, "none", rx=4)]
    line_height = size + 2
    top = HEIGHT / 2 - (len(lines) - 1) * line_height / 2 + 4
    for i, words in enumerate(lines):
        parts.append(text(round(x + width / 2, 1), round(top + i * line_height, 1), words, size,
                          "#ffffff", "middle", "bold", family="DejaVu Sans", stroke="none"))
    return parts


def picture():
    gap = 3
    width = (WIDTH - 2 - 3 * gap) / 4
    body = []
    for i, (colour, lines) in enumerate(TILES):
        x = 1 + i * (width + gap)
        body += tile(round(x, 1), round(width, 1), colour, lines)
    return svg(WIDTH, HEIGHT, body)


def main():
    write_png(HERE, "ylm_308.png", picture())


if __name__ == "__main__":
    main()
