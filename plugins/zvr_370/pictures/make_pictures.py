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
sys.path.insert(0, os.path.join(HERE, "..", "..", "zvr_x7x", "pictures"))
from x7x_drawing import BLUE, GREY, housing, selection, svg, write  # noqa: E402


def box(w, h, fill):
    return f'<rect x="0" y="0" width="{w}" height="{h}" fill="{fill}" stroke="#000000" stroke-width="2"/>'


def white(d):
    return (f'<path d="{d}" fill="none" stroke="#FFFFFF" stroke-width="3" '
            'stroke-linecap="round" stroke-linejoin="round"/>')


THERMAL = (white("M 48 80 L 108 120 L 128 120") +
           '<text x="136" y="110" font-family="Arial" font-size="35" fill="#FFFFFF" '
           'text-anchor="end">t°</text>')
# Resistor 34 x 66 at 61, 67 with leads to the right edge at y 26 and 174.
RESISTOR = (white("M 61 67 h 34 v 66 h -34 Z") +
            white("M 78 67 V 26 H 200") + white("M 78 133 V 174 H 200"))
THIRD_LEAD = white("M 95 67 L 95 46 L 200 46")


def symbols(two_pages):
    s = {}
    s["r2"] = box(200, 200, BLUE) + RESISTOR
    s["r2t"] = s["r2"] + THERMAL
    s["r3"] = s["r2"] + THIRD_LEAD
    s["r3t"] = s["r3"] + THERMAL
    s["tc"] = (box(200, 200, BLUE) +
               white("M 41 100 L 120 46 L 200 46") + white("M 41 100 L 120 154 L 200 154") +
               '<circle cx="41" cy="100" r="6" fill="#FFFFFF"/>')
    s["battery"] = (box(200, 200, BLUE) +
                    white("M 60 85 H 140") + white("M 80 115 H 120") +
                    white("M 100 85 V 26 H 200") + white("M 100 115 V 174 H 200") +
                    white("M 150 55 h 20 M 160 45 v 20"))
    s["dsp"] = (box(200, 200, GREY) +
                '<text x="100" y="115" font-family="Arial" font-size="40" fill="#000000" '
                'text-anchor="middle">ЦОС</text>')
    if two_pages:
        s["tcComp"] = ('<rect x="0" y="0" width="80" height="50" fill="none" stroke="#000000" '
                       'stroke-width="2"/>'
                       '<text x="40" y="40" font-family="Arial" font-size="40" fill="#000000" '
                       'text-anchor="middle">ТК</text>')
    # Points left with its tip at the origin; the arrows turn it.
    s["arrowhead"] = ('<path d="M 0 0 L 5 -2.5 L 5 2.5 Z" fill="#000000" stroke="#000000" '
                      'stroke-width="0.625"/>')

    def arrow_right(start):
        return (f'<line x1="{start}" y1="0" x2="-5" y2="0" stroke="#000000" stroke-width="4"/>'
                '<use xlink:href="#arrowhead" transform="rotate(180) scale(2)"/>')
    s["arrowRight"] = arrow_right(-100)
    if two_pages:
        s["arrowRightHalf"] = arrow_right(-50)
        s["arrowUp"] = ('<line x1="0" y1="5" x2="0" y2="40" stroke="#000000" stroke-width="4"/>'
                        '<use xlink:href="#arrowhead" transform="rotate(90) scale(2)"/>')
        s["arrowDown"] = ('<line x1="0" y1="-5" x2="0" y2="-40" stroke="#000000" stroke-width="4"/>'
                          '<use xlink:href="#arrowhead" transform="rotate(270) scale(2)"/>')
        vline = '<line x1="-50" y1="{0}" x2="-50" y2="272" stroke="#000000" stroke-width="4"/>'
        s["split1"] = ('<use xlink:href="#arrowRight" x="0" y="0"/>'
                       '<use xlink:href="#arrowRightHalf" x="0" y="270"/>' + vline.format(0))
        s["split2"] = ('<use xlink:href="#arrowRightHalf" x="0" y="0"/>'
                       '<use xlink:href="#arrowRight" x="0" y="270"/>' + vline.format(-2))
        s["conn1to2"] = ('<use xlink:href="#arrowRightHalf" x="0" y="270"/>' + vline.format(0) +
                         '<line x1="-100" y1="0" x2="-49" y2="0" stroke="#000000" stroke-width="4"/>')
    for n in (1, 2):
        s[f"out{n}"] = (box(280, 200, GREY) +
                        f'<text x="140" y="115" font-family="Arial" font-size="40" fill="#000000" '
                        f'text-anchor="middle">$$out{n}Text</text>')
    return s


def template(width, height, two_pages):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
             f'version="1.2" baseProfile="tiny" width="{width}" height="{height}" '
             f'viewBox="0 0 {width} {height}">',
             '<defs>']
    for name, body in symbols(two_pages).items():
        lines.append(f' <g id="{name}">{body}</g>')
    lines.append('</defs>')
    # The page inserts its elements in place of the blank line's line feed.
    return "\n".join(lines) + "\n\n</svg>\n"


def module(x, inputs, outputs, label):
    """One DIN-rail housing at x with its terminals and LED."""
    return (housing(x, "#F2F2F2", label, inputs * 2, max(outputs, 1) * 2) +
            f'<circle cx="{x + 34}" cy="9" r="2.5" fill="#3CB043"/>')


def tile(width, name, inputs, outputs, caption):
    return svg(width, 47, f' <g id="{name}">{module(4, inputs, outputs, "370")}'
                          f'<text x="56" y="29" font-family="Arial" font-size="15" font-weight="bold" '
                          f'fill="#1F3A5F">{caption}</text></g>\n')


def group():
    body = "".join(module(4 + i * 46, ins, outs, "370")
                   for i, (ins, outs) in enumerate([(1, 0), (1, 1), (1, 2), (2, 0), (2, 2)]))
    return svg(306, 47, f' <g id="group">{body}'
                        '<text x="302" y="30" font-family="Arial" font-size="14" font-weight="bold" '
                        'fill="#1F3A5F" text-anchor="end">ZVR-370</text></g>\n')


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
