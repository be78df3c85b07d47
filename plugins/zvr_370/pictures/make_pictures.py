#!/usr/bin/env python3
"""Draws the ZVR-370 pictures: the two block-diagram templates, the channel
selection bands and the catalogue pictures. Run it after changing a drawing
and commit what it writes; the build only packs the files.

The templates hold symbols only: the page places them with <use> lines that
it inserts right after "</defs>" and its line feed, so that text and the
blank line after it must stay exactly as written here. Symbols are <g>
elements (Qt draws neither <symbol> nor <marker>), arrowheads are paths, and
every label is <text>, so the picture widget can swap the Russian labels.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "pictures"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "zvr_x7x", "pictures"))
from converter_symbols import GREY, block, housing, selection, sensor  # noqa: E402
from drawing import circle, line, rect, svg, text, write  # noqa: E402


def use(ref, x=None, y=None, transform=None):
    return (f'<use xlink:href="#{ref}"' + (f' x="{x}" y="{y}"' if x is not None else "") +
            (f' transform="{transform}"' if transform else "") + "/>")


def symbols(two_pages):
    s = {}
    for wires in (2, 3):
        s[f"r{wires}"] = "".join(sensor("r", wires))
        s[f"r{wires}t"] = "".join(sensor("rt", wires))
    s["tc"] = "".join(sensor("tc"))
    s["battery"] = "".join(sensor("b"))
    s["dsp"] = block(0, 0, GREY) + text(100, 115, "ЦОС", 40, anchor="middle")
    if two_pages:
        s["tcComp"] = rect(0, 0, 80, 50, "none", "#000000", 2) + text(40, 40, "ТК", 40, anchor="middle")
    # Points left with its tip at the origin; the arrows turn it.
    s["arrowhead"] = ('<path d="M 0 0 L 5 -2.5 L 5 2.5 Z" fill="#000000" stroke="#000000" '
                      'stroke-width="0.625"/>')

    def arrow(x1, y1, x2, y2, turn):
        return line(x1, y1, x2, y2, "#000000", 4) + use("arrowhead", transform=f"rotate({turn}) scale(2)")
    s["arrowRight"] = arrow(-100, 0, -5, 0, 180)
    if two_pages:
        s["arrowRightHalf"] = arrow(-50, 0, -5, 0, 180)
        s["arrowUp"] = arrow(0, 5, 0, 40, 90)
        s["arrowDown"] = arrow(0, -5, 0, -40, 270)

        def down_to_channel2(top):
            return line(-50, top, -50, 272, "#000000", 4)
        s["split1"] = use("arrowRight", 0, 0) + use("arrowRightHalf", 0, 270) + down_to_channel2(0)
        s["split2"] = use("arrowRightHalf", 0, 0) + use("arrowRight", 0, 270) + down_to_channel2(-2)
        s["conn1to2"] = (use("arrowRightHalf", 0, 270) + down_to_channel2(0) +
                         line(-100, 0, -49, 0, "#000000", 4))
    for n in (1, 2):
        s[f"out{n}"] = block(0, 0, GREY, 280) + text(140, 115, f"$$out{n}Text", 40, anchor="middle")
    return s


def template(width, height, two_pages):
    defs = "".join(f' <g id="{name}">{body}</g>\n' for name, body in symbols(two_pages).items())
    # The page inserts its elements in place of the blank line's line feed.
    return svg(width, height, f"<defs>\n{defs}</defs>\n\n", xlink=True)


def module(x, inputs, outputs, label):
    """One DIN-rail housing at x with its terminals and LED."""
    return (housing(x, "#F2F2F2", label, inputs * 2, max(outputs, 1) * 2) +
            circle(x + 34, 9, 2.5, "#3CB043"))


def caption(x, y, label, size, anchor=None):
    return text(x, y, label, size, "#1F3A5F", anchor, "bold")


def tile(width, name, inputs, outputs, label):
    return svg(width, 47, [f'<g id="{name}">{module(4, inputs, outputs, "370")}'
                           f'{caption(56, 29, label, 15)}</g>'])


def group():
    body = "".join(module(4 + i * 46, ins, outs, "370")
                   for i, (ins, outs) in enumerate([(1, 0), (1, 1), (1, 2), (2, 0), (2, 2)]))
    return svg(306, 47, [f'<g id="group">{body}{caption(302, 30, "ZVR-370", 14, "end")}</g>'])


def main():
    write(HERE, "modes/1xx.svg", template(1080, 270, False))
    write(HERE, "modes/2xx.svg", template(1080, 540, True))
    write(HERE, "sel/s1.svg", selection(1080, 270, 1))
    write(HERE, "sel/s2.svg", selection(1080, 270, 2))
    write(HERE, "group.svg", group())
    for name, ins, outs in [("zvr-370-2o", 2, 2), ("zvr-370-2", 2, 0), ("zvr-370-1o", 1, 1),
                            ("zvr-370-12o", 1, 2), ("zvr-370-1", 1, 0)]:
        write(HERE, f"{name}.svg", tile(358, name, ins, outs, name.upper()[:7]))


if __name__ == "__main__":
    main()
