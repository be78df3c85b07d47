#!/usr/bin/env python3
"""Draws the ZVR-460 pictures: the rack backgrounds behind the page's drawn
modules, the group picture and the two model pictures of the catalogue.

The page draws the modules itself (places from x = 175, 47 apart, 35 more
between M8 and M9, y = 152 to 624 with tabs and screws) into a layer that
lies UNDER the background, so the background leaves that window
transparent: its frame is one path filled even-odd around the window.

Run it after editing (from any folder) and commit the script with the SVGs:

    python3 plugins/zvr_460/pictures/make_pictures.py
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "pictures"))
from drawing import circle, element, line, rect, svg, text, write  # noqa: E402

FRAME = "#dfe3e8"
EDGE = "#5a6470"
DARK = "#3c4650"
LATCHES = ["#000000", "#1e50e6", "#be54b3", "#000000", "#000000",
           "#1e50e6", "#000000", "#be54b3"]


def place_x(p):
    return 175 + 47 * p + (35 if p >= 8 else 0)


def label(x, y, words, size, anchor=None):
    return text(x, y, words, size, DARK, anchor)


def background(places):
    width = 1000 if places == 16 else 600
    right = width - 20
    win_left, win_top = 160, 135
    win_right, win_bottom = place_x(places - 1) + 45 + 15, 650
    # Frame with the window cut out: nothing is painted over the modules.
    parts = [element("path", fill=FRAME, fill_rule="evenodd", stroke=EDGE, stroke_width=2,
                     d=f"M 30 20 H {right - 10} Q {right} 20 {right} 30 V 670 "
                       f"Q {right} 680 {right - 10} 680 H 30 Q 20 680 20 670 V 30 Q 20 20 30 20 Z "
                       f"M {win_left} {win_top} H {win_right} V {win_bottom} H {win_left} Z"),
             rect(win_left, win_top, win_right - win_left, win_bottom - win_top, "none", EDGE, 1)]
    # Captions of the places above the window.
    parts += [label(place_x(p) + 22.5, 125, f"M{p + 1}", 16, "middle") for p in range(places)]
    # Supply terminals and the bus connector at the left, outside the window.
    for i, name in enumerate(["+24V", "+24V", "0V", "0V"]):
        y = 200 + 60 * i
        parts += [rect(50, y, 30, 30, "#ffffff", EDGE, 1.5, rx=3),
                  circle(65, y + 15, 9, "#c8ccd2", EDGE),
                  label(90, y + 21, name, 14)]
    parts.append(rect(50, 470, 30, 80, "#ffffff", EDGE, 1.5, rx=3))
    parts += [circle(65, 490 + 20 * k, 5, "#c8ccd2", EDGE) for k in range(3)]
    parts.append(label(90, 515, "RS-485", 14))
    # Fault lamp at the left, outside the window.
    parts += [circle(65, 600, 8, "#e04040", EDGE), label(90, 605, "ERR", 14)]
    # The rack's name in the frame below the window.
    parts.append(label((win_left + win_right) / 2, 668, "ZVR-460", 14, "middle"))
    if places == 16:
        # Between the groups: a divider in the gap, clear of both modules.
        x = (place_x(7) + 45 + place_x(8)) / 2
        parts.append(line(x, win_top + 10, x, win_bottom - 10, EDGE, 1, dash="6 4"))
    return svg(width, 700, parts)


def small_rack(places, x0, y0):
    """A rack seen from the front, for the catalogue tiles."""
    parts = [rect(x0, y0, 12 + 7 * places, 54, FRAME, EDGE, 1, rx=3)]
    for p in range(places):
        x, y = x0 + 8 + 7 * p, y0 + 6
        parts += [rect(x, y, 6, 40, "#ffffff", DARK, 0.5),
                  rect(x, y + 36, 6, 4, LATCHES[p % len(LATCHES)])]
    parts.append(circle(x0 + 4, y0 + 48, 1.5, "#e04040"))
    return parts


def model(places):
    width = 130 if places == 16 else 80
    return svg(width, 80, small_rack(places, 2, 2) +
               [label(width / 2, 74, f"{places} M", 10, "middle")])


def group():
    return svg(160, 80, small_rack(16, 30, 2) + small_rack(8, 2, 24) +
               [label(100, 76, "ZVR-460", 11, "middle")])


FILES = {
    "background8.svg": background(8),
    "background16.svg": background(16),
    "group.svg": group(),
    "zvr-460-102.svg": model(8),
    "zvr-460-202.svg": model(16),
}

QRC = """<RCC>
    <qresource prefix="/zvr460">
        <file alias="modes/background8">background8.svg</file>
        <file alias="modes/background16">background16.svg</file>
        <file alias="group">group.svg</file>
        <file alias="zvr-460-102">zvr-460-102.svg</file>
        <file alias="zvr-460-202">zvr-460-202.svg</file>
    </qresource>
</RCC>
"""

if __name__ == "__main__":
    for name, data in FILES.items():
        write(HERE, name, data)
    write(HERE, "zvr460.qrc", QRC)
