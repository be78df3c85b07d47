#!/usr/bin/env python3
"""Draws the YLM-308 catalogue picture: a row of four tiles, the PLC (green),
the RS-485 line and its Modbus RTU protocol (dark grey) and the YLM modules
(blue). Drawn as SVG, rasterised once to the 201 x 47 PNG the plug-in packs
(needs ImageMagick's convert). Run it after changing the drawing and commit
both files."""
import os
import subprocess
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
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
    parts = [f'<rect x="{x}" y="2" width="{width}" height="{HEIGHT - 4}" rx="4" '
             f'fill="{colour}" stroke="none"/>']
    line_height = size + 2
    top = HEIGHT / 2 - (len(lines) - 1) * line_height / 2 + 4
    for i, text in enumerate(lines):
        parts.append(f'<text x="{x + width / 2:.1f}" y="{top + i * line_height:.1f}" '
                     f'font-family="DejaVu Sans" font-size="{size}" font-weight="bold" '
                     f'fill="#ffffff" stroke="none" text-anchor="middle">{text}</text>')
    return "".join(parts)


def picture():
    gap = 3
    width = (WIDTH - 2 - 3 * gap) / 4
    body = []
    for i, (colour, lines) in enumerate(TILES):
        x = 1 + i * (width + gap)
        body.append(tile(round(x, 1), round(width, 1), colour, lines))
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{HEIGHT}" '
            f'viewBox="0 0 {WIDTH} {HEIGHT}">' + "".join(body) + "</svg>\n")


def main():
    with tempfile.TemporaryDirectory() as work:
        source = os.path.join(work, "ylm_308.svg")
        with open(source, "w", encoding="utf-8") as f:
            f.write(picture())
        subprocess.run(["convert", "-background", "none", source, "-depth", "8", "-strip",
                        os.path.join(HERE, "ylm_308.png")], check=True)


if __name__ == "__main__":
    main()
