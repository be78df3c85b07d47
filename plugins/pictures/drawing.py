"""Drawing helpers for the picture scripts of every device plug-in: the SVG
frame, plain shapes and labels, arrows, and writing or rasterising a drawing
beside the calling script.

A script finds this folder from its own:

    sys.path.insert(0, os.path.join(HERE, "..", "..", "pictures"))
    import drawing

The pages draw the pictures with QSvgRenderer as they are, so everything here
stays within what it draws: every label is a <text> element (the picture
widget swaps Russian labels for English ones by their text), arrowheads are
filled polygons, and there is no <symbol> or <marker> (Qt 5 draws neither).
"""
import os
import subprocess
import tempfile


def num(value):
    """A coordinate as SVG wants it: whole numbers without a decimal point,
    others to four places at the most (so 0.1 + 0.2 does not leak out)."""
    if float(value).is_integer():
        return str(int(value))
    return f"{value:.4f}".rstrip("0")


def element(tag, **attributes):
    """An empty element; attributes keep their order, None ones are left out,
    "_" in a name becomes "-" and "ident" is written as id."""
    parts = [tag]
    for name, value in attributes.items():
        if value is None:
            continue
        name = "id" if name == "ident" else name.replace("_", "-")
        if isinstance(value, (int, float)):
            value = num(value)
        parts.append(f'{name}="{value}"')
    return "<" + " ".join(parts) + "/>"


def svg(width, height, body, shown=None, xlink=False):
    """A whole SVG file with a width x height view around body: a string used
    as it is, or a list of elements written one a line. shown is the size the
    file asks to be drawn at, if not the view's; xlink declares the namespace
    that <use> needs."""
    if not isinstance(body, str):
        body = "".join(f" {e}\n" for e in body)
    shown_width, shown_height = shown or (width, height)
    namespaces = 'xmlns="http://www.w3.org/2000/svg"'
    if xlink:
        namespaces += ' xmlns:xlink="http://www.w3.org/1999/xlink"'
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            f'<svg {namespaces} version="1.2" baseProfile="tiny" '
            f'width="{num(shown_width)}" height="{num(shown_height)}" '
            f'viewBox="0 0 {num(width)} {num(height)}">\n{body}</svg>\n')


def rect(x, y, width, height, fill="none", stroke=None, stroke_width=None, rx=None,
         dash=None, ident=None, **more):
    return element("rect", ident=ident, x=x, y=y, width=width, height=height, rx=rx, fill=fill,
                   stroke=stroke, stroke_width=stroke_width, stroke_dasharray=dash, **more)


def circle(cx, cy, r, fill, stroke=None, stroke_width=None):
    return element("circle", cx=cx, cy=cy, r=r, fill=fill, stroke=stroke,
                   stroke_width=stroke_width)


def line(x1, y1, x2, y2, stroke, stroke_width, dash=None):
    return element("line", x1=x1, y1=y1, x2=x2, y2=y2, stroke=stroke,
                   stroke_width=stroke_width, stroke_dasharray=dash)


def path(d, stroke, stroke_width, fill="none", cap="round", join="round"):
    """A stroked outline; round caps and joins unless told otherwise."""
    return element("path", d=d, fill=fill, stroke=stroke, stroke_width=stroke_width,
                   stroke_linecap=cap, stroke_linejoin=join)


def text(x, y, label, size, fill="#000000", anchor=None, weight=None, family="Arial",
         stroke=None):
    return (f'<text x="{num(x)}" y="{num(y)}" font-family="{family}" font-size="{num(size)}"' +
            (f' font-weight="{weight}"' if weight else "") +
            f' fill="{fill}"' +
            (f' stroke="{stroke}"' if stroke else "") +
            (f' text-anchor="{anchor}"' if anchor else "") +
            f'>{label}</text>')


def points(pairs):
    return " ".join(f"{num(x)},{num(y)}" for x, y in pairs)


def polyline(pairs, stroke, stroke_width, cap=None, join="round"):
    """A stroked line through the points; round joins unless told otherwise."""
    return element("polyline", points=points(pairs), fill="none", stroke=stroke,
                   stroke_width=stroke_width, stroke_linecap=cap, stroke_linejoin=join)


def head(tip, direction, length, half_width, colour):
    """A filled arrowhead with its point at tip; direction is the unit step
    the arrow points along, e.g. (1, 0) to the right or (0, -1) up."""
    (x, y), (dx, dy) = tip, direction
    bx, by = x - length * dx, y - length * dy
    px, py = half_width * abs(dy), half_width * abs(dx)
    return element("polygon", points=points([(x, y), (bx - px, by - py), (bx + px, by + py)]),
                   fill=colour)


def arrow(pairs, colour, stroke_width, length, half_width, stop=None, cap=None):
    """A line through the points, each leg horizontal or vertical, with a
    head at the last point: the two elements, basic shapes both. The line
    stops stop short of the tip (by default where the head begins), so that
    its end does not show round the point."""
    (x0, y0), (x1, y1) = pairs[-2], pairs[-1]
    dx, dy = (x1 > x0) - (x1 < x0), (y1 > y0) - (y1 < y0)
    back = length if stop is None else stop
    legs = list(pairs[:-1]) + [(x1 - back * dx, y1 - back * dy)]
    return [polyline(legs, colour, stroke_width, cap),
            head((x1, y1), (dx, dy), length, half_width, colour)]


def write(here, name, data):
    """Writes data (text, or bytes as they are) to name under the folder
    here, making its folders; gives the file's path."""
    path_name = os.path.join(here, name)
    os.makedirs(os.path.dirname(path_name), exist_ok=True)
    if isinstance(data, bytes):
        with open(path_name, "wb") as f:
            f.write(data)
    else:
        with open(path_name, "w", encoding="utf-8", newline="\n") as f:
            f.write(data)
    return path_name


def write_png(here, name, svg_text):
    """Rasterises an SVG drawing once into the PNG name under here, on a
    transparent ground (needs ImageMagick's convert). Catalogue tiles are
    packed as PNGs where the catalogue shows them small."""
    with tempfile.TemporaryDirectory() as work:
        source = os.path.join(work, os.path.splitext(os.path.basename(name))[0] + ".svg")
        write(work, os.path.basename(source), svg_text)
        subprocess.run(["convert", "-background", "none", source, "-depth", "8", "-strip",
                        os.path.join(here, name)], check=True)
