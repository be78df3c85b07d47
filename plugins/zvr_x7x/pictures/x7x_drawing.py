"""Drawing helpers shared by the picture scripts of the ZVR-370 and ZVR-173
pages: the SVG frame, the channel selection band, the DIN-rail housing of the
catalogue pictures and writing a drawing beside the calling script.
"""
import os

BLUE = "#42A4FF"
GREY = "#E6E6E6"


def svg(width, height, body):
    """A whole SVG file of the given size around body."""
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" '
            f'width="{width}" height="{height}" viewBox="0 0 {width} {height}">\n{body}</svg>\n')


def selection(width, band, channel):
    """The highlight over a channel's band of a two-channel page."""
    y = 0 if channel == 1 else band
    return svg(width, 2 * band, f' <rect id="selection" x="0" y="{y}" width="{width}" height="{band}" '
                                'fill="#FFF9DB" fill-opacity="0.45"/>\n')


def housing(x, fill, label, top, bottom):
    """One DIN-rail housing 40 x 41 at x with top and bottom terminals."""
    parts = [f'<rect x="{x}" y="3" width="40" height="41" rx="3" fill="{fill}" stroke="#5A5A5A" '
             'stroke-width="1.5"/>',
             f'<rect x="{x + 4}" y="16" width="32" height="15" fill="{BLUE}"/>',
             f'<text x="{x + 20}" y="27" font-family="Arial" font-size="9" fill="#FFFFFF" '
             f'text-anchor="middle">{label}</text>']
    for i in range(top):
        parts.append(f'<rect x="{x + 4 + i * 7}" y="6" width="5" height="6" fill="#7A7A7A"/>')
    for i in range(bottom):
        parts.append(f'<rect x="{x + 4 + i * 7}" y="35" width="5" height="6" fill="#7A7A7A"/>')
    return "".join(parts)


def write(here, name, text):
    """Writes text to name under the folder here; gives the file's path."""
    path = os.path.join(here, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    return path
