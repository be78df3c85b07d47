#!/usr/bin/env python3
"""Draws the ZVR-173 pictures: the 50 mode layers, the two selection bands
and the catalogue pictures. Run it after changing a drawing and commit what
it writes (the PNG tiles need ImageMagick's convert); the build only packs
the files.

A channel page stacks five layers (input 1, input 2, mode, output 1,
output 2), so every layer is transparent outside its own blocks and every
block sits at the same place in every picture: channel 1's input at 50, 100,
its processing block at 400, 100 and its output at 750, 100, all 200 x 200;
channel 2's 350 lower. Labels are <text>, so the picture widget can swap
the Russian ones.
"""
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "zvr_x7x", "pictures"))
import x7x_drawing  # noqa: E402
from x7x_drawing import BLUE, GREY, housing  # noqa: E402
INPUT_X, DSP_X, OUT_X, TOP, SIZE, BAND = 50, 400, 750, 100, 200, 350


def svg(height, body):
    return x7x_drawing.svg(1000, height, body)


def text(x, y, label, size=40, fill="#000000", anchor="middle"):
    return (f' <text x="{x}" y="{y}" font-family="Arial" font-size="{size}" fill="{fill}" '
            f'text-anchor="{anchor}">{label}</text>\n')


def block(x, y, fill):
    return (f' <rect x="{x}" y="{y}" width="{SIZE}" height="{SIZE}" fill="{fill}" '
            'stroke="#000000" stroke-width="2"/>\n')


def stroke(d, colour="#FFFFFF", width=3):
    return (f' <path d="{d}" fill="none" stroke="{colour}" stroke-width="{width}" '
            'stroke-linecap="round" stroke-linejoin="round"/>\n')


def arrow(x1, y1, x2, y2):
    """A black arrow from (x1, y1) to (x2, y2), horizontal or vertical."""
    dx = (x2 > x1) - (x2 < x1)
    dy = (y2 > y1) - (y2 < y1)
    # The head: 14 long, 10 wide, its tip on the end point.
    bx, by = x2 - 14 * dx, y2 - 14 * dy
    px, py = 5 * dy, 5 * dx
    return (stroke(f"M {x1} {y1} L {bx} {by}", "#000000", 4) +
            f' <path d="M {x2} {y2} L {bx + px} {by + py} L {bx - px} {by - py} Z" '
            'fill="#000000"/>\n')


def channel_label(channel, y):
    return text(INPUT_X, y - 20, f"Канал {channel}", 30, anchor="start")


def input_picture(kind, wires, y, channel=None):
    """The input block: a resistance thermometer ("rt"), a resistance ("r"),
    a thermocouple ("tc") or a voltage source ("b")."""
    x = INPUT_X
    out = block(x, y, BLUE)
    right = x + SIZE
    if kind in ("rt", "r"):
        out += stroke(f"M {x + 61} {y + 67} h 34 v 66 h -34 Z")
        out += stroke(f"M {x + 78} {y + 67} V {y + 26} H {right}")
        out += stroke(f"M {x + 78} {y + 133} V {y + 174} H {right}")
        if wires >= 3:
            out += stroke(f"M {x + 95} {y + 67} L {x + 95} {y + 46} H {right}")
        if wires >= 4:
            out += stroke(f"M {x + 95} {y + 133} L {x + 95} {y + 154} H {right}")
        if kind == "rt":
            out += stroke(f"M {x + 48} {y + 80} L {x + 108} {y + 120} L {x + 128} {y + 120}")
            out += text(x + 170, y + 110, "t°", 35, "#FFFFFF", "end")
    elif kind == "tc":
        out += stroke(f"M {x + 41} {y + 100} L {x + 120} {y + 46} L {right} {y + 46}")
        out += stroke(f"M {x + 41} {y + 100} L {x + 120} {y + 154} L {right} {y + 154}")
        out += f' <circle cx="{x + 41}" cy="{y + 100}" r="6" fill="#FFFFFF"/>\n'
    else:
        out += stroke(f"M {x + 60} {y + 85} H {x + 140}") + stroke(f"M {x + 80} {y + 115} H {x + 120}")
        out += stroke(f"M {x + 100} {y + 85} V {y + 26} H {right}")
        out += stroke(f"M {x + 100} {y + 115} V {y + 174} H {right}")
        out += stroke(f"M {x + 150} {y + 55} h 20 M {x + 160} {y + 45} v 20")
    if channel:
        out += channel_label(channel, y)
    return out


def dsp(y, compensated=False):
    out = block(DSP_X, y, GREY) + text(DSP_X + 100, y + 115, "ЦОС")
    if compensated:
        out += (f' <rect x="{DSP_X + 60}" y="{y + 10}" width="80" height="50" fill="none" '
                'stroke="#000000" stroke-width="2"/>\n')
        out += text(DSP_X + 100, y + 50, "ТК")
    return out


def into_dsp(y):
    return arrow(INPUT_X + SIZE, y + 100, DSP_X, y + 100)


def out_direct(y):
    return arrow(DSP_X + SIZE, y + 100, OUT_X, y + 100)


def out_binary(y):
    """A discrete output: the arrow carries a pulse mark."""
    mid = y + 100
    return (arrow(DSP_X + SIZE, mid, OUT_X, mid) +
            stroke(f"M {DSP_X + 240} {mid - 8} v -22 h 30 v 22", "#000000", 3))


def split(from_y, to_y):
    """The processing block at from_y feeds both outputs."""
    x = DSP_X + SIZE + 75
    return (stroke(f"M {DSP_X + SIZE} {from_y + 100} H {x} V {to_y + 100}", "#000000", 4) +
            arrow(x, from_y + 100, OUT_X, from_y + 100) + arrow(x, to_y + 100, OUT_X, to_y + 100))


def cj_arrow(compensated_y, measuring_y):
    """The cold junction measured by the other channel's block."""
    if measuring_y > compensated_y:
        return arrow(DSP_X + 100, measuring_y, DSP_X + 100, compensated_y + SIZE)
    return arrow(DSP_X + 100, measuring_y + SIZE, DSP_X + 100, compensated_y)


def output(y, label):
    return block(OUT_X, y, GREY) + text(OUT_X + 100, y + 115, label, 36)


def pictures():
    p = {}
    kinds = [("r{w}t", "rt"), ("r{w}", "r")]
    for pattern, kind in kinds:
        for w in (2, 3, 4):
            name = pattern.format(w=w)
            p[f"101-{name}"] = svg(350, input_picture(kind, w, TOP))
            for c in (1, 2):
                p[f"201-{name}{c}"] = svg(700, input_picture(kind, w, TOP + (c - 1) * BAND, c))
    p["101-tc"] = svg(350, input_picture("tc", 2, TOP))
    p["101-b"] = svg(350, input_picture("b", 2, TOP))
    for c in (1, 2):
        p[f"201-tc{c}"] = svg(700, input_picture("tc", 2, TOP + (c - 1) * BAND, c))
        p[f"201-b{c}"] = svg(700, input_picture("b", 2, TOP + (c - 1) * BAND, c))

    y1, y2 = TOP, TOP + BAND
    p["101-direct"] = svg(350, into_dsp(y1) + dsp(y1) + out_direct(y1) + channel_label(1, y1))
    p["201-direct"] = svg(700, into_dsp(y1) + dsp(y1) + out_direct(y1) +
                          into_dsp(y2) + dsp(y2) + out_direct(y2))
    p["201-split1"] = svg(700, into_dsp(y1) + dsp(y1) + split(y1, y2))
    p["201-split2"] = svg(700, into_dsp(y2) + dsp(y2) + split(y2, y1))
    other_paths = {"direct": out_direct, "binary": out_binary, "idle": lambda y: ""}
    for comp, other in ((1, 2), (2, 1)):
        cy, oy = (y1, y2) if comp == 1 else (y2, y1)
        for name, path in other_paths.items():
            p[f"201-comp{comp}-{name}{other}"] = svg(
                700, into_dsp(cy) + dsp(cy, True) + out_direct(cy) +
                into_dsp(oy) + dsp(oy) + path(oy) + cj_arrow(cy, oy))
    # Compensation and splitting together; "e" marks the splitting of the
    # channel that measures the cold junction, which leaves the compensated
    # channel without an output.
    p["201-comp1-split1"] = svg(700, into_dsp(y1) + dsp(y1, True) + split(y1, y2) +
                                into_dsp(y2) + dsp(y2) + cj_arrow(y1, y2))
    p["201-comp2-split2"] = svg(700, into_dsp(y2) + dsp(y2, True) + split(y2, y1) +
                                into_dsp(y1) + dsp(y1) + cj_arrow(y2, y1))
    p["201-comp1-split2e"] = svg(700, into_dsp(y1) + dsp(y1, True) +
                                 into_dsp(y2) + dsp(y2) + split(y2, y1) + cj_arrow(y1, y2))
    p["201-comp2-split1e"] = svg(700, into_dsp(y2) + dsp(y2, True) +
                                 into_dsp(y1) + dsp(y1) + split(y1, y2) + cj_arrow(y2, y1))

    p["101-out"] = svg(350, output(y1, "4..20 мА"))
    p["101-outr"] = svg(350, output(y1, "20..4 мА"))
    labels = {"d": "4..20 мА", "r": "20..4 мА", "qd": "4/20 мА", "qr": "20/4 мА", "i": "1.3 мА"}
    for c, y in ((1, y1), (2, y2)):
        for suffix, label in labels.items():
            p[f"201-outs{c}{suffix}"] = svg(700, output(y, label))
    return p


def barrier(x, channels):
    """One barrier housing at x with a terminal pair per channel."""
    return housing(x, "#FFF3C4", "173", channels * 2, channels * 2)


def tile(width, body):
    return x7x_drawing.svg(width, 47, f' {body}\n')


def write(name, data):
    return x7x_drawing.write(HERE, name, data)


def write_png(name, svg_text):
    """The catalogue tiles are PNGs: drawn as SVG, rasterised once."""
    source = write(f"tiles/{name}.svg", svg_text)
    subprocess.run(["convert", "-background", "none", source, "-depth", "8", "-strip",
                    os.path.join(HERE, f"{name}.png")], check=True)
    os.remove(source)
    os.rmdir(os.path.dirname(source)) if not os.listdir(os.path.dirname(source)) else None


def main():
    for name, data in pictures().items():
        write(f"modes/{name}.svg", data)
    write("sel/s1.svg", x7x_drawing.selection(1000, BAND, 1))
    write("sel/s2.svg", x7x_drawing.selection(1000, BAND, 2))
    # The tile shows the family and model names beside the picture; the
    # picture is the housings alone, on a transparent ground.
    write_png("group", tile(306, "".join(barrier(4 + i * 46, c) for i, c in enumerate((1, 1, 2, 2)))))
    for model, channels in (("101", 1), ("111", 1), ("201", 2), ("211", 2)):
        write_png(f"zvr-173-{model}", tile(358, barrier(4, channels)))


if __name__ == "__main__":
    main()
