#!/usr/bin/env python3
"""Writes the mode-picture layers of the ZVR-625 page into modes/.

Every layer is a 1000 x 700 SVG Tiny 1.2 drawing, transparent apart from what
it draws, so that any set of layers can be stacked.
Run from this folder:  python3 make_pictures.py
"""
import os

W, H = 1000, 700

LAYERS = [
    "background", "iso1", "iso2", "optical_inp", "optical_out", "uart", "spi",
    "bg_optical_rx", "bg_optical_tx", "bg_optical_both", "bg_uart", "bg_spi", "bg_no_uart_spi",
    "comm_out1", "comm_out2", "comm_out_out", "comm_uart_o", "comm_spi_o",
    "comm_in1", "comm_in2", "comm_in_in", "comm_uart_i", "comm_spi_i",
    "comm_uart_io", "comm_spi_io",
    "port1_in", "port2_in", "port1_out", "port2_out",
]


def svg(body):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" '
            'width="%d" height="%d" viewBox="0 0 %d %d">\n%s</svg>\n' % (W, H, W, H, body))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = os.path.join(here, "modes")
    os.makedirs(out, exist_ok=True)
    for name in LAYERS:
        with open(os.path.join(out, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(svg(""))


if __name__ == "__main__":
    main()
