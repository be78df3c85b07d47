"""What the ZVR-370 and ZVR-173 pictures both draw: the sensor symbols of the
block diagrams, the channel selection band and the DIN-rail housing of the
catalogue pictures. The plain shapes come from plugins/pictures/drawing.py.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "pictures"))
from drawing import circle, path, rect, svg, text  # noqa: E402

BLUE = "#42A4FF"
GREY = "#E6E6E6"
# A diagram's blocks are SIZE x SIZE; a sensor's leads leave at its right edge.
SIZE = 200


def block(x, y, fill, width=SIZE):
    return rect(x, y, width, SIZE, fill, "#000000", 2)


def white(d):
    return path(d, "#FFFFFF", 3)


def sensor(kind, wires=2, x=0, y=0, label_x=136):
    """The input block's elements at x, y: a resistance thermometer ("rt"),
    a resistance ("r"), a thermocouple ("tc") or a voltage source ("b"),
    connected with wires leads. label_x places the thermometer's t° label
    (its right end, from the block's left edge)."""
    right = x + SIZE
    out = [block(x, y, BLUE)]
    if kind in ("rt", "r"):
        out.append(white(f"M {x + 61} {y + 67} h 34 v 66 h -34 Z"))
        out.append(white(f"M {x + 78} {y + 67} V {y + 26} H {right}"))
        out.append(white(f"M {x + 78} {y + 133} V {y + 174} H {right}"))
        if wires >= 3:
            out.append(white(f"M {x + 95} {y + 67} L {x + 95} {y + 46} H {right}"))
        if wires >= 4:
            out.append(white(f"M {x + 95} {y + 133} L {x + 95} {y + 154} H {right}"))
        if kind == "rt":
            out.append(white(f"M {x + 48} {y + 80} L {x + 108} {y + 120} L {x + 128} {y + 120}"))
            out.append(text(x + label_x, y + 110, "t°", 35, "#FFFFFF", "end"))
    elif kind == "tc":
        out.append(white(f"M {x + 41} {y + 100} L {x + 120} {y + 46} L {right} {y + 46}"))
        out.append(white(f"M {x + 41} {y + 100} L {x + 120} {y + 154} L {right} {y + 154}"))
        out.append(circle(x + 41, y + 100, 6, "#FFFFFF"))
    elif kind == "b":
        out.append(white(f"M {x + 60} {y + 85} H {x + 140}"))
        out.append(white(f"M {x + 80} {y + 115} H {x + 120}"))
        out.append(white(f"M {x + 100} {y + 85} V {y + 26} H {right}"))
        out.append(white(f"M {x + 100} {y + 115} V {y + 174} H {right}"))
        out.append(white(f"M {x + 150} {y + 55} h 20 M {x + 160} {y + 45} v 20"))
    else:
        raise ValueError(f"no sensor symbol {kind!r}")
    return out


def selection(width, band, channel):
    """The highlight over a channel's band of a two-channel page."""
    return svg(width, 2 * band, [rect(0, 0 if channel == 1 else band, width, band, "#FFF9DB",
                                      ident="selection", fill_opacity=0.45)])


def housing(x, fill, label, top, bottom):
    """One DIN-rail housing 40 x 41 at x with top and bottom terminals."""
    parts = [rect(x, 3, 40, 41, fill, "#5A5A5A", 1.5, rx=3),
             rect(x + 4, 16, 32, 15, BLUE),
             text(x + 20, 27, label, 9, "#FFFFFF", "middle")]
    parts += [rect(x + 4 + i * 7, 6, 5, 6, "#7A7A7A") for i in range(top)]
    parts += [rect(x + 4 + i * 7, 35, 5, 6, "#7A7A7A") for i in range(bottom)]
    return "".join(parts)
