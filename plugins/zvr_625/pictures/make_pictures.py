#!/usr/bin/env python3
"""Draws the ZVR-625 pictures: the 29 mode-picture layers (modes/*.svg), the
group and model tiles (*.png) and the resource file zvr625.qrc.

Every layer is a 1000 x 700 SVG Tiny 1.2 drawing, transparent apart from what
it draws, so that any set of layers stacks into one diagram. Labels are
<text> in Russian; the page swaps them for English ones when its translation
is missing. Run from anywhere:  python3 make_pictures.py
"""
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "pictures"))
import drawing  # noqa: E402
from drawing import polyline, write  # noqa: E402

W, H = 1000, 700

# Places of the blocks (x, y, width, height); the page and the content test
# rely on them.
PORT2 = (50, 50, 260, 200)
PORT1 = (50, 430, 260, 200)
ISO2 = (350, 170, 80, 80)
ISO1 = (350, 450, 80, 80)
RECEIVER = (550, 430, 150, 150)
TRANSMITTER = (800, 430, 150, 150)
UART = (550, 120, 150, 150)
SPI = (800, 120, 150, 150)
CASE = (20, 20, 960, 660)
# The dashed groups around the optical and the serial part, 15 units round
# their blocks and well inside the case (its inner edge is at 978 and 678):
# reaching to 970 and 690 they ran over the case at the right and bottom.
OPTICS_RX = (535, 405, 180, 255)
OPTICS_TX = (785, 405, 180, 255)
OPTICS_BOTH = (535, 405, 430, 255)
SERIAL_UART = (535, 100, 180, 190)
SERIAL_SPI = (785, 100, 180, 190)
SERIAL_NONE = (535, 100, 430, 40)

GREY = "#8c8c8c"
PIN = "#c8c8c8"
INK = "#333333"
TX = "#d9480f"   # what the transmitter sends: from a port or block to it
RX = "#1971c2"   # what the receiver gets: from it to a port or block
OPTIC = "#dbe9f6"
SERIAL = "#8fd18f"


# Every layer is drawn in basic shapes only (rect, polyline, polygon, text):
# no path, so each block stays an element the content test can find.
def svg(*parts):
    return drawing.svg(W, H, [e for part in parts for e in part])


def rect(box, fill="none", stroke=INK, width=3, rx=None, dash=None, ident=None):
    return [drawing.rect(*box, fill, stroke, width, rx=rx, dash=dash, ident=ident)]


def text(x, y, label, size=28, weight="bold"):
    return [drawing.text(x, y, label, size, INK, "middle", weight, family="sans-serif")]


def line(pairs, colour, width):
    return [polyline(pairs, colour, width)]


def arrow(pairs, colour, width=6):
    """A line through the points with a head 16 long at the last one; the
    line stops 12 before the tip, inside the head, so no gap shows."""
    return drawing.arrow(pairs, colour, width, 16, 9.6, stop=12)


# --- the fixed parts -------------------------------------------------------

def pin_places(port):
    """Top-left corners of the eight 50 x 50 pins: two rows of four."""
    x0, y0 = port[0], port[1]
    places = []
    for row in range(2):
        for column in range(4):
            places.append((x0 + 15 + column * 60, y0 + 62 + row * 60))
    return places


def port_block(port, number):
    x, y, w, h = port
    body = rect(port, fill="#f2f2f2", rx=6, ident="port%d_block" % number)
    body += text(x + w // 2, y + 36, "Порт %d" % number, size=26)
    for i, (px, py) in enumerate(pin_places(port)):
        body += rect((px, py, 50, 50), fill=PIN, stroke=GREY, width=2)
        body += text(px + 25, py + 34, str(i + 1), size=22, weight="normal")
    return body


def background():
    body = rect(CASE, stroke=GREY, width=4, rx=18, ident="case")
    body += port_block(PORT2, 2) + port_block(PORT1, 1)
    return svg(body)


def isolation(box, ident):
    x, y, w, h = box
    body = rect(box, fill="#ffffff", ident=ident)
    body += line([(x, y), (x + w, y + h)], INK, 3)
    body += line([(x + w, y), (x, y + h)], INK, 3)
    return svg(body)


def optical(box, ident, into_device):
    x, y, w, h = box
    cx = x + w // 2
    body = rect(box, fill=OPTIC, rx=8, ident=ident)
    body += text(cx, y + h // 2 + 10, "ВОЛС", size=30)
    # The fibre connector under the block, the fibre leaving the case.
    body += rect((cx - 20, y + h, 40, 22), fill="#666666", stroke=INK, width=2)
    if into_device:
        body += arrow([(cx, 676), (cx, y + h + 24)], RX, 5)
    else:
        body += arrow([(cx, y + h + 24), (cx, 676)], TX, 5)
    return svg(body)


def serial_block(box, ident, label):
    x, y, w, h = box
    body = rect(box, fill=SERIAL, rx=8, ident=ident)
    body += text(x + w // 2, y + h // 2 + 10, label, size=32)
    return svg(body)


def outline(boxes):
    return svg(*(rect(box, stroke=GREY, rx=12, dash="12,8") for box in boxes))


# --- the commutation lines -------------------------------------------------
# Transmit lines run on a lane left of the serial blocks (x 520) and above the
# receiver (y 390) to the transmitter's top; receive lines leave the
# receiver's left side. Port 2's lines run above its isolation symbol, port
# 1's below its own.

TX_TOP = (TRANSMITTER[0] + 75, TRANSMITTER[1])


def tx_from_port2():
    return arrow([(310, 100), (520, 100), (520, 390), (TX_TOP[0], 390), TX_TOP], TX)


def tx_from_port1():
    return arrow([(310, 610), (520, 610), (520, 390), (TX_TOP[0], 390), TX_TOP], TX)


def rx_to_port1():
    return arrow([(RECEIVER[0], 560), (310, 560)], RX)


def rx_to_port2():
    return arrow([(RECEIVER[0], 470), (480, 470), (480, 140), (310, 140)], RX)


def tx_from_uart():
    return arrow([(680, UART[1] + 150), (680, 330), (TX_TOP[0], 330), TX_TOP], TX)


def tx_from_spi():
    return arrow([(TX_TOP[0], SPI[1] + 150), TX_TOP], TX)


def rx_to_uart():
    return arrow([(600, RECEIVER[1]), (600, UART[1] + 150)], RX)


def rx_to_spi():
    return arrow([(640, RECEIVER[1]), (640, 350), (830, 350), (830, SPI[1] + 150)], RX)


# --- the pin directions ----------------------------------------------------

def pins(port, inputs):
    """Eight short arrows, one at each pin: right (into the device) for
    inputs, left (out of it) for outputs; above the top row, under the
    bottom one."""
    colour = TX if inputs else RX
    body = []
    for i, (px, py) in enumerate(pin_places(port)):
        y = py - 12 if i < 4 else py + 62
        left, right = px + 6, px + 44
        body += arrow([(left, y), (right, y)] if inputs else [(right, y), (left, y)], colour, 4)
    return svg(body)


LAYERS = {
    "background": background,
    "iso1": lambda: isolation(ISO1, "iso1_block"),
    "iso2": lambda: isolation(ISO2, "iso2_block"),
    "optical_inp": lambda: optical(RECEIVER, "receiver_block", True),
    "optical_out": lambda: optical(TRANSMITTER, "transmitter_block", False),
    "uart": lambda: serial_block(UART, "uart_block", "UART"),
    "spi": lambda: serial_block(SPI, "spi_block", "SPI"),
    "bg_optical_rx": lambda: outline([OPTICS_RX]),
    "bg_optical_tx": lambda: outline([OPTICS_TX]),
    "bg_optical_both": lambda: outline([OPTICS_BOTH]),
    "bg_uart": lambda: outline([SERIAL_UART]),
    "bg_spi": lambda: outline([SERIAL_SPI]),
    "bg_no_uart_spi": lambda: outline([SERIAL_NONE]),
    "comm_out1": lambda: svg(tx_from_port1()),
    "comm_out2": lambda: svg(tx_from_port2()),
    "comm_out_out": lambda: svg(tx_from_port1() + tx_from_port2()),
    "comm_uart_o": lambda: svg(tx_from_uart()),
    "comm_spi_o": lambda: svg(tx_from_spi()),
    "comm_in1": lambda: svg(rx_to_port1()),
    "comm_in2": lambda: svg(rx_to_port2()),
    "comm_in_in": lambda: svg(rx_to_port1() + rx_to_port2()),
    "comm_uart_i": lambda: svg(rx_to_uart()),
    "comm_spi_i": lambda: svg(rx_to_spi()),
    "comm_uart_io": lambda: svg(rx_to_uart() + tx_from_uart()),
    "comm_spi_io": lambda: svg(rx_to_spi() + tx_from_spi()),
    "port1_in": lambda: pins(PORT1, True),
    "port2_in": lambda: pins(PORT2, True),
    "port1_out": lambda: pins(PORT1, False),
    "port2_out": lambda: pins(PORT2, False),
}


# --- the catalogue tiles (PNG) ---------------------------------------------
# A small raster of our own: rectangles and discs on a transparent canvas,
# written as an RGBA PNG with zlib, so no imaging library is needed.

class Canvas:
    def __init__(self, width, height):
        self.w, self.h = width, height
        self.px = bytearray(width * height * 4)

    def fill_rect(self, x, y, w, h, colour):
        r, g, b, a = colour
        for yy in range(max(0, y), min(self.h, y + h)):
            for xx in range(max(0, x), min(self.w, x + w)):
                i = (yy * self.w + xx) * 4
                self.px[i:i + 4] = bytes((r, g, b, a))

    def frame(self, x, y, w, h, t, colour):
        self.fill_rect(x, y, w, t, colour)
        self.fill_rect(x, y + h - t, w, t, colour)
        self.fill_rect(x, y, t, h, colour)
        self.fill_rect(x + w - t, y, t, h, colour)

    def disc(self, cx, cy, radius, colour):
        r, g, b, a = colour
        for yy in range(cy - radius, cy + radius + 1):
            for xx in range(cx - radius, cx + radius + 1):
                if 0 <= xx < self.w and 0 <= yy < self.h and \
                        (xx - cx) ** 2 + (yy - cy) ** 2 <= radius * radius:
                    i = (yy * self.w + xx) * 4
                    self.px[i:i + 4] = bytes((r, g, b, a))

    def png(self):
        raw = b"".join(b"\x00" + bytes(self.px[y * self.w * 4:(y + 1) * self.w * 4])
                       for y in range(self.h))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


CASE_GREY = (214, 217, 222, 255)
CASE_EDGE = (96, 100, 108, 255)
TERMINAL = (46, 139, 87, 255)
SCREW = (200, 200, 200, 255)
ISOLATED = (245, 190, 40, 255)
RX_PORT = (25, 113, 194, 255)
TX_PORT = (217, 72, 15, 255)
LED = (80, 200, 80, 255)


def device(canvas, x0, y0, port1, port2, optics):
    """The front of one device, 120 x 170, at (x0, y0): a DIN-rail case,
    two 8-pin terminal blocks (yellow band when isolated), the optical
    connectors below (blue receiver, orange transmitter)."""
    canvas.fill_rect(x0, y0, 120, 170, CASE_GREY)
    canvas.frame(x0, y0, 120, 170, 3, CASE_EDGE)
    for row, kind in ((0, port2), (1, port1)):
        ty = y0 + 12 + row * 48
        canvas.fill_rect(x0 + 10, ty, 100, 34, TERMINAL)
        for i in range(8):
            canvas.disc(x0 + 17 + i * 12, ty + 17, 4, SCREW)
        if kind in (1, 2):
            canvas.fill_rect(x0 + 10, ty + 34, 100, 6, ISOLATED)
    canvas.disc(x0 + 20, y0 + 118, 4, LED)
    if optics in (0, 2):
        canvas.disc(x0 + 45, y0 + 145, 13, RX_PORT)
        canvas.disc(x0 + 45, y0 + 145, 5, CASE_EDGE)
    if optics in (1, 2):
        canvas.disc(x0 + 85, y0 + 145, 13, TX_PORT)
        canvas.disc(x0 + 85, y0 + 145, 5, CASE_EDGE)


MODELS = [("003", 0, 0, 2), ("023", 0, 2, 2), ("103", 1, 0, 2),
          ("111", 1, 1, 0), ("123", 1, 2, 2), ("222", 2, 2, 1)]


def half(canvas):
    """The canvas at half size, each pixel the mean of four (smooth edges)."""
    small = Canvas(canvas.w // 2, canvas.h // 2)
    for y in range(small.h):
        for x in range(small.w):
            total = [0, 0, 0, 0]
            for dy in (0, 1):
                for dx in (0, 1):
                    i = ((2 * y + dy) * canvas.w + 2 * x + dx) * 4
                    a = canvas.px[i + 3]
                    for c in range(3):
                        total[c] += canvas.px[i + c] * a
                    total[3] += a
            i = (y * small.w + x) * 4
            if total[3]:
                small.px[i:i + 4] = bytes([total[c] // total[3] for c in range(3)] + [total[3] // 4])
    return small


def tiles():
    """Tiles as small as the catalogue shows them: drawn at twice the size,
    then halved."""
    out = {}
    for code, p1, p2, optics in MODELS:
        canvas = Canvas(140, 190)
        device(canvas, 10, 10, p1, p2, optics)
        out["zvr-625-%s.png" % code] = half(canvas).png()
    # Three models side by side, each overlapping the one before.
    group = Canvas(320, 190)
    for i, (code, p1, p2, optics) in enumerate((MODELS[0], MODELS[4], MODELS[5])):
        device(group, 10 + i * 90, 10, p1, p2, optics)
    out["group.png"] = half(group).png()
    return out


def qrc(names, pngs):
    lines = ["<RCC>", '    <qresource prefix="/zvr625">']
    for name in sorted(pngs):
        lines.append('        <file alias="%s">%s</file>' % (name[:-4], name))
    for name in sorted(names):
        lines.append('        <file alias="modes/%s">modes/%s.svg</file>' % (name, name))
    lines += ["    </qresource>", "</RCC>"]
    return "\n".join(lines) + "\n"


def main():
    for name, draw in LAYERS.items():
        write(HERE, "modes/%s.svg" % name, draw())
    pngs = tiles()
    for name, data in pngs.items():
        write(HERE, name, data)
    write(HERE, "zvr625.qrc", qrc(LAYERS, pngs))


if __name__ == "__main__":
    main()
