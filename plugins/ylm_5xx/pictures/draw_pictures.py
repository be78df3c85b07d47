#!/usr/bin/env python3
"""Draws the YLM-5XX pictures: group.svg (the group tile) and ylm_5xx.svg
(the model tiles and the page).

Plain SVG that QSvgRenderer draws as it is: shapes and <text> labels, no
<symbol>, <use> or <marker>. Run
    python3 plugins/ylm_5xx/pictures/draw_pictures.py
and commit the pictures with the script.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "pictures"))
import drawing  # noqa: E402

HOUSING = "#e4e7ea"
FRONT = "#c9ced3"
EDGE = "#4a5560"
SCREW = "#9aa3ab"
TERMINAL = "#2f6f4f"
LED_ON = "#3cb043"
LED_OFF = "#d9b43a"
TEXT = "#1f2a33"
FONT = "DejaVu Sans, Arial, sans-serif"


def text(x, y, s, size, anchor="middle", weight="normal"):
    return drawing.text(x, y, s, size, TEXT, anchor, weight, family=FONT)


def rect(x, y, w, h, fill, rx=0, width=1.5):
    return drawing.rect(x, y, w, h, fill, EDGE, width, rx=rx)


def circle(cx, cy, r, fill):
    return drawing.circle(cx, cy, r, fill, EDGE, 1)


def line(x1, y1, x2, y2, width):
    return drawing.line(x1, y1, x2, y2, EDGE, width)


def terminal_block(x, y, labels, label_above):
    """A green terminal block with one screw per label."""
    pitch = 22
    out = [rect(x, y, pitch * len(labels) + 8, 26, TERMINAL, rx=2)]
    for i, name in enumerate(labels):
        cx = x + 4 + pitch * i + pitch / 2
        out.append(circle(cx, y + 13, 7, SCREW))
        out.append(line(cx - 5, y + 13, cx + 5, y + 13, 2))
        ty = y - 6 if label_above else y + 43
        out.append(text(cx, ty, name, 13, weight="bold"))
    return out


def module(x, y, name, compact=False):
    """One DIN-rail module seen from the front."""
    w, h = 220, 300
    out = [rect(x, y, w, h, HOUSING, rx=8, width=2)]
    if not compact:
        out += terminal_block(x + 16, y + 22, ["1", "2", "3", "4", "5", "6", "7", "8"], True)
        out += terminal_block(x + 16, y + h - 48, ["A", "B", "-", "+", "9", "10", "11", "12"],
                              False)
    # Front panel with the name, the indicators and the service port.
    out.append(rect(x + 20, y + 62, w - 40, h - 124, FRONT, rx=4))
    out.append(text(x + w / 2, y + 96, name, 30, weight="bold"))
    leds = [("PWR", LED_ON), ("RUN", LED_ON), ("ERR", LED_OFF)]
    for i, (label, colour) in enumerate(leds):
        ly = y + 124 + i * 22
        out.append(circle(x + 38, ly, 6, colour))
        out.append(text(x + 50, ly + 6, label, 16, anchor="start"))
    for i in range(4):
        lx = x + 128 + (i % 2) * 40
        ly = y + 124 + (i // 2) * 22
        out.append(circle(lx, ly, 6, LED_ON if i % 2 == 0 else LED_OFF))
        out.append(text(lx + 10, ly + 6, "I%d" % (i + 1), 16, anchor="start"))
    for i in range(2):
        lx = x + 128 + i * 40
        ly = y + 168
        out.append(circle(lx, ly, 6, LED_OFF))
        out.append(text(lx + 10, ly + 6, "Q%d" % (i + 1), 16, anchor="start"))
    # Service USB port.
    out.append(rect(x + w / 2 - 18, y + 186, 36, 12, "#6c757d", rx=2))
    out.append(text(x + w / 2, y + 218, "USB", 14, weight="bold"))
    return out


def svg(width, height, body):
    # Drawn at twice the size the tiles show it, so the labels stay sharp.
    return drawing.svg(width, height, body, shown=(width // 2, height // 2))


def model_picture():
    body = module(40, 40, "YLM-5XX")
    # Group captions of the terminals.
    body.append(text(150, 24, "IN / OUT", 18, weight="bold"))
    body.append(text(150, 372, "RS-485 / 24 V", 18, weight="bold"))
    return svg(300, 380, body)


def group_picture():
    body = []
    # Three modules side by side on a rail, the front one whole.
    body.append(rect(10, 170, 500, 22, "#b0b6bb", rx=2))
    body += module(20, 40, "YLM-5XX", compact=True)
    body += module(150, 20, "YLM-5XX", compact=True)
    body += module(280, 0, "YLM-5XX", compact=False)
    return svg(520, 344, body)


if __name__ == "__main__":
    drawing.write(HERE, "group.svg", group_picture())
    drawing.write(HERE, "ylm_5xx.svg", model_picture())
