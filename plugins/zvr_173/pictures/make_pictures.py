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
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "pictures"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "zvr_x7x", "pictures"))
import drawing  # noqa: E402
from converter_symbols import GREY, SIZE, block, housing, selection, sensor  # noqa: E402
from drawing import path, rect, write, write_png  # noqa: E402
INPUT_X, DSP_X, OUT_X, TOP, BAND = 50, 400, 750, 100, 350


def svg(height, elements):
    return drawing.svg(1000, height, elements)


def text(x, y, label, size=40, anchor="middle"):
    return [drawing.text(x, y, label, size, anchor=anchor)]


def stroke(d, width):
    return [path(d, "#000000", width)]


def arrow(x1, y1, x2, y2):
    """A black arrow from (x1, y1) to (x2, y2), horizontal or vertical: the
    head 14 long and 10 wide, its tip on the end point."""
    return drawing.arrow([(x1, y1), (x2, y2)], "#000000", 4, 14, 5, cap="round")


def channel_label(channel, y):
    return text(INPUT_X, y - 20, f"Канал {channel}", 30, "start")


def input_picture(kind, wires, y, channel=None):
    """The input block: a resistance thermometer ("rt"), a resistance ("r"),
    a thermocouple ("tc") or a voltage source ("b"). The t° label keeps clear
    of the thermometer's slanted line here."""
    out = sensor(kind, wires, INPUT_X, y, label_x=170)
    if channel:
        out += channel_label(channel, y)
    return out


def dsp(y, compensated=False):
    out = [block(DSP_X, y, GREY)] + text(DSP_X + 100, y + 115, "ЦОС")
    if compensated:
        out += [rect(DSP_X + 60, y + 10, 80, 50, "none", "#000000", 2)]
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
            stroke(f"M {DSP_X + 240} {mid - 8} v -22 h 30 v 22", 3))


def split(from_y, to_y):
    """The processing block at from_y feeds both outputs."""
    x = DSP_X + SIZE + 75
    return (stroke(f"M {DSP_X + SIZE} {from_y + 100} H {x} V {to_y + 100}", 4) +
            arrow(x, from_y + 100, OUT_X, from_y + 100) + arrow(x, to_y + 100, OUT_X, to_y + 100))


def cj_arrow(compensated_y, measuring_y):
    """The cold junction measured by the other channel's block."""
    if measuring_y > compensated_y:
        return arrow(DSP_X + 100, measuring_y, DSP_X + 100, compensated_y + SIZE)
    return arrow(DSP_X + 100, measuring_y + SIZE, DSP_X + 100, compensated_y)


def output(y, label):
    return [block(OUT_X, y, GREY)] + text(OUT_X + 100, y + 115, label, 36)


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
    other_paths = {"direct": out_direct, "binary": out_binary, "idle": lambda y: []}
    for comp, other in ((1, 2), (2, 1)):
        cy, oy = (y1, y2) if comp == 1 else (y2, y1)
        for name, other_path in other_paths.items():
            p[f"201-comp{comp}-{name}{other}"] = svg(
                700, into_dsp(cy) + dsp(cy, True) + out_direct(cy) +
                into_dsp(oy) + dsp(oy) + other_path(oy) + cj_arrow(cy, oy))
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
    return drawing.svg(width, 47, [body])


def main():
    for name, data in pictures().items():
        write(HERE, f"modes/{name}.svg", data)
    write(HERE, "sel/s1.svg", selection(1000, BAND, 1))
    write(HERE, "sel/s2.svg", selection(1000, BAND, 2))
    # The catalogue tiles are PNGs, rasterised once. The tile shows the family
    # and model names beside the picture; the picture is the housings alone,
    # on a transparent ground.
    write_png(HERE, "group.png",
              tile(306, "".join(barrier(4 + i * 46, c) for i, c in enumerate((1, 1, 2, 2)))))
    for model, channels in (("101", 1), ("111", 1), ("201", 2), ("211", 2)):
        write_png(HERE, f"zvr-173-{model}.png", tile(358, barrier(4, channels)))


if __name__ == "__main__":
    main()
