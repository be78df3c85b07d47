#!/usr/bin/env python3
"""Draws the ZVR-460 pictures: the rack backgrounds behind the page's drawn
modules, the group picture and the two model pictures of the catalogue.

The page draws the modules itself (places from x = 175, 47 apart, 35 more
between M8 and M9, y = 152 to 624 with tabs and screws) into a layer that
lies UNDER the background, so the background leaves that window
transparent: its frame is one path filled even-odd around the window.

Run from this folder after editing, and commit the script with the SVGs:

    python3 make_pictures.py
"""

FRAME = "#dfe3e8"
EDGE = "#5a6470"
DARK = "#3c4650"
LATCHES = ["#000000", "#1e50e6", "#be54b3", "#000000", "#000000",
           "#1e50e6", "#000000", "#be54b3"]


def place_x(p):
    return 175 + 47 * p + (35 if p >= 8 else 0)


def svg(width, height, body, unit_size=True):
    size = f' width="{width}" height="{height}"' if unit_size else ""
    return (f'<?xml version="1.0" encoding="UTF-8"?>\n'
            f'<svg xmlns="http://www.w3.org/2000/svg" version="1.1"{size} '
            f'viewBox="0 0 {width} {height}">\n{body}</svg>\n')


def background(places):
    width = 1000 if places == 16 else 600
    right = width - 20
    win_left, win_top = 160, 135
    win_right, win_bottom = place_x(places - 1) + 45 + 15, 650
    parts = []
    # Frame with the window cut out: nothing is painted over the modules.
    parts.append(
        f'<path fill="{FRAME}" fill-rule="evenodd" stroke="{EDGE}" stroke-width="2" '
        f'd="M 30 20 H {right - 10} Q {right} 20 {right} 30 V 670 Q {right} 680 {right - 10} 680 '
        f'H 30 Q 20 680 20 670 V 30 Q 20 20 30 20 Z '
        f'M {win_left} {win_top} H {win_right} V {win_bottom} H {win_left} Z"/>\n')
    parts.append(f'<rect x="{win_left}" y="{win_top}" width="{win_right - win_left}" '
                 f'height="{win_bottom - win_top}" fill="none" stroke="{EDGE}" stroke-width="1"/>\n')
    # Captions of the places above the window.
    for p in range(places):
        x = place_x(p) + 22.5
        parts.append(f'<text x="{x}" y="125" font-family="Arial" font-size="16" '
                     f'text-anchor="middle" fill="{DARK}">M{p + 1}</text>\n')
    # Supply terminals and the bus connector at the left, outside the window.
    for i, name in enumerate(["+24V", "+24V", "0V", "0V"]):
        y = 200 + 60 * i
        parts.append(f'<rect x="50" y="{y}" width="30" height="30" rx="3" fill="#ffffff" '
                     f'stroke="{EDGE}" stroke-width="1.5"/>\n')
        parts.append(f'<circle cx="65" cy="{y + 15}" r="9" fill="#c8ccd2" stroke="{EDGE}"/>\n')
        parts.append(f'<text x="90" y="{y + 21}" font-family="Arial" font-size="14" '
                     f'fill="{DARK}">{name}</text>\n')
    parts.append(f'<rect x="50" y="470" width="30" height="80" rx="3" fill="#ffffff" '
                 f'stroke="{EDGE}" stroke-width="1.5"/>\n')
    for k in range(3):
        parts.append(f'<circle cx="65" cy="{490 + 20 * k}" r="5" fill="#c8ccd2" stroke="{EDGE}"/>\n')
    parts.append(f'<text x="90" y="515" font-family="Arial" font-size="14" fill="{DARK}">RS-485</text>\n')
    # Fault lamp at the left, outside the window.
    parts.append(f'<circle cx="65" cy="600" r="8" fill="#e04040" stroke="{EDGE}"/>\n')
    parts.append(f'<text x="90" y="605" font-family="Arial" font-size="14" fill="{DARK}">ERR</text>\n')
    # The rack's name in the frame below the window.
    parts.append(f'<text x="{(win_left + win_right) / 2}" y="668" font-family="Arial" '
                 f'font-size="14" text-anchor="middle" fill="{DARK}">ZVR-460</text>\n')
    if places == 16:
        # Between the groups: a divider in the gap, clear of both modules.
        x = (place_x(7) + 45 + place_x(8)) / 2
        parts.append(f'<line x1="{x}" y1="{win_top + 10}" x2="{x}" y2="{win_bottom - 10}" '
                     f'stroke="{EDGE}" stroke-width="1" stroke-dasharray="6 4"/>\n')
    return svg(width, 700, "".join(parts))


def small_rack(places, x0, y0, scale):
    """A rack seen from the front, for the catalogue tiles."""
    w = (12 + 7 * places) * scale
    h = 54 * scale
    parts = [f'<rect x="{x0}" y="{y0}" width="{w}" height="{h}" rx="{3 * scale}" '
             f'fill="{FRAME}" stroke="{EDGE}" stroke-width="{scale}"/>\n']
    for p in range(places):
        x = x0 + (8 + 7 * p) * scale
        y = y0 + 6 * scale
        parts.append(f'<rect x="{x}" y="{y}" width="{6 * scale}" height="{40 * scale}" '
                     f'fill="#ffffff" stroke="{DARK}" stroke-width="{0.5 * scale}"/>\n')
        parts.append(f'<rect x="{x}" y="{y + 36 * scale}" width="{6 * scale}" '
                     f'height="{4 * scale}" fill="{LATCHES[p % len(LATCHES)]}"/>\n')
    parts.append(f'<circle cx="{x0 + 4 * scale}" cy="{y0 + 48 * scale}" r="{1.5 * scale}" '
                 f'fill="#e04040"/>\n')
    return "".join(parts)


def model(places):
    width = 130 if places == 16 else 80
    body = small_rack(places, 2, 2, 1.0 if places == 16 else 1.0)
    body += (f'<text x="{width / 2}" y="74" font-family="Arial" font-size="10" '
             f'text-anchor="middle" fill="{DARK}">{places} M</text>\n')
    return svg(width, 80, body)


def group():
    body = small_rack(16, 30, 2, 1.0) + small_rack(8, 2, 24, 1.0)
    body += (f'<text x="100" y="76" font-family="Arial" font-size="11" '
             f'text-anchor="middle" fill="{DARK}">ZVR-460</text>\n')
    return svg(160, 80, body)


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
    for name, text in FILES.items():
        with open(name, "w", encoding="utf-8") as f:
            f.write(text)
    with open("zvr460.qrc", "w", encoding="utf-8") as f:
        f.write(QRC)
