#!/usr/bin/env python3
"""Writes kzvr625.ui, the ZVR-625 page form, from the tables below.

The picture on the right is a stack of layers shown all at once
(QStackedLayout::StackAll), a mode Designer cannot edit; so the form is kept
here as data and regenerated:  python3 make_kzvr625_ui.py > kzvr625.ui
"""
from xml.sax.saxutils import escape

# Grid rows of config_lay: (row, kind, name, text, tool tip, items)
#   caption: a centred bold label spanning columns 0 to 2
#   combo:   label, combo box, difference mark and compare field
#   page:    label, mark and compare field; the page puts its own editor in
#   pagebits: label and mark; the page puts its editor and compare copy in
ROWS = [
    (1, "caption", "optical_tx_caption", "Optical transmitter settings", None, None),
    (2, "combo", "optical_tx_comm", "Commutation", "Source of data to transmit into optical fiber", []),
    (3, "combo", "optical_tx_coding", "Line coding", "Transmitted data frame format", []),
    (4, "caption", "optical_rx_caption", "Optical receiver settings", None, None),
    (5, "combo", "optical_rx_comm", "Commutation", "Destination of data received from optical fiber", []),
    (6, "combo", "optical_rx_coding", "Line coding", "Received data frame format", []),
    (7, "caption", "port_caption", "Port settings", None, None),
    (8, "page", "port1", "Port 1", None, None),
    (9, "page", "port2", "Port 2", None, None),
    (10, "caption", "uart_caption", "UART settings", None, None),
    (11, "combo", "baud_rate", "Baud rate", "Data baud rate",
     ["2400", "4800", "9600", "19200", "38400", "57600", "115200", "230400", "460800", "921600"]),
    (12, "combo", "uart_bit_count", "Bit count", "Data word significant bits count", ["7 bit", "8 bit", "9 bit"]),
    (13, "combo", "parity", "Parity", "Data word parity check", ["No parity", "Odd", "Even"]),
    (14, "combo", "stop_bits", "Stop bits", "Data word stop bits count", ["1 bit", "2 bit"]),
    (15, "combo", "uart_proto", "Protocol", "Serial line protocol", ["RS-232", "RS-485"]),
    (16, "combo", "uart_role", "Role", "Device role on the link", ["Slave", "Master"]),
    (17, "caption", "spi_caption", "SPI settings", None, None),
    (18, "combo", "spi_bit_count", "Bit count", "Data word significant bits count", ["8 bit", "16 bit"]),
    (19, "caption", "safe_caption", "Safe state", None, None),
    (20, "combo", "safe_used", "Is used",
     "Should device set outputs into distinct state when link is lost?", ["No", "Yes"]),
    (21, "pagebits", "safe1", "Port 1", None, None),
    (22, "pagebits", "safe2", "Port 2", None, None),
]

# Initial selections after the texts (combo name -> index).
CURRENT = {"baud_rate_combo": 6, "uart_bit_count_combo": 1,
           "optical_tx_coding_combo": -1, "optical_rx_coding_combo": -1}

# The picture layers, bottom of the list drawn last; the page needs the
# background after both pin layers.
LAYERS = ["comm1_label", "comm2_label", "port1_pins_label", "port2_pins_label",
          "port1_galv_label", "port2_galv_label", "optical_inp_label", "optical_out_label",
          "uart_label", "spi_label", "bg_uart_spi_label", "bg_optics_label", "background_label"]

out = []


def w(line, depth):
    out.append(" " * depth + line)


def string_prop(name, text, depth):
    w('<property name="%s">' % name, depth)
    notr = ' notr="true"' if name == "styleSheet" else ""
    w("<string%s>%s</string>" % (notr, escape(text)), depth + 1)
    w("</property>", depth)


def label(name, text, depth, style=None, centred=False):
    w('<widget class="QLabel" name="%s">' % name, depth)
    if style:
        string_prop("styleSheet", style, depth + 1)
    string_prop("text", text, depth + 1)
    if centred:
        w('<property name="alignment">', depth + 1)
        w("<set>Qt::AlignCenter</set>", depth + 2)
        w("</property>", depth + 1)
    w("</widget>", depth)


def spacer(name, orientation, size_type, width, height, depth):
    w('<spacer name="%s">' % name, depth)
    w('<property name="orientation">', depth + 1)
    w("<enum>Qt::%s</enum>" % orientation, depth + 2)
    w("</property>", depth + 1)
    w('<property name="sizeType">', depth + 1)
    w("<enum>QSizePolicy::%s</enum>" % size_type, depth + 2)
    w("</property>", depth + 1)
    w('<property name="sizeHint" stdset="0">', depth + 1)
    w("<size>", depth + 2)
    w("<width>%d</width>" % width, depth + 3)
    w("<height>%d</height>" % height, depth + 3)
    w("</size>", depth + 2)
    w("</property>", depth + 1)
    w("</spacer>", depth)


def grid_item(row, column, depth, colspan=None):
    span = ' colspan="%d"' % colspan if colspan else ""
    w('<item row="%d" column="%d"%s>' % (row, column, span), depth)


def combo(name, tip, items, depth):
    w('<widget class="QComboBox" name="%s">' % name, depth)
    string_prop("toolTip", tip, depth + 1)
    for item in items:
        w("<item>", depth + 1)
        string_prop("text", item, depth + 2)
        w("</item>", depth + 1)
    if name in CURRENT:
        w('<property name="currentIndex">', depth + 1)
        w("<number>%d</number>" % CURRENT[name], depth + 2)
        w("</property>", depth + 1)
    w("</widget>", depth)


CAPTION_STYLE = "font-size:10pt;\nfont-weight: bold;"
HEADING_STYLE = "font-size: 10pt;\nfont-weight: bold;"


def grid(depth):
    w('<layout class="QGridLayout" name="config_lay">', depth)
    w('<property name="topMargin">', depth + 1)
    w("<number>15</number>", depth + 2)
    w("</property>", depth + 1)
    w('<property name="horizontalSpacing">', depth + 1)
    w("<number>0</number>", depth + 2)
    w("</property>", depth + 1)
    w('<property name="verticalSpacing">', depth + 1)
    w("<number>10</number>", depth + 2)
    w("</property>", depth + 1)
    d = depth + 1
    grid_item(0, 6, d)
    label("cmp_dest", "Compared", d + 1, style=HEADING_STYLE)
    w("</item>", d)
    for column, name in ((1, "gap1"), (3, "gap3"), (5, "gap5")):
        grid_item(0, column, d)
        spacer(name, "Horizontal", "Fixed", 10, 0, d + 1)
        w("</item>", d)
    for row, kind, name, text, tip, items in ROWS:
        if kind == "caption":
            grid_item(row, 0, d, colspan=3)
            label(name, text, d + 1, style=CAPTION_STYLE, centred=True)
            w("</item>", d)
            continue
        grid_item(row, 0, d)
        label(name + "_label", text, d + 1)
        w("</item>", d)
        if kind == "combo":
            grid_item(row, 2, d)
            combo(name + "_combo", tip, items, d + 1)
            w("</item>", d)
        grid_item(row, 4, d)
        label(name + "_h", "!!!", d + 1)
        w("</item>", d)
        if kind != "pagebits":
            grid_item(row, 6, d)
            label(name + "_cmp", "Compare 1", d + 1)
            w("</item>", d)
    grid_item(23, 0, d, colspan=3)
    spacer("bottom_spacer", "Vertical", "MinimumExpanding", 20, 1, d + 1)
    w("</item>", d)
    w("</layout>", depth)


def main():
    w('<?xml version="1.0" encoding="UTF-8"?>', 0)
    w("<!-- Generated by make_kzvr625_ui.py; edit the script, not this file. -->", 0)
    w('<ui version="4.0">', 0)
    w("<class>KZVR625</class>", 1)
    w('<widget class="QWidget" name="KZVR625">', 1)
    w('<property name="geometry">', 2)
    w("<rect><x>0</x><y>0</y><width>901</width><height>919</height></rect>", 3)
    w("</property>", 2)
    w('<layout class="QHBoxLayout" name="mainLayout">', 2)
    w('<property name="spacing">', 3)
    w("<number>5</number>", 4)
    w("</property>", 3)
    for side in ("left", "top", "right", "bottom"):
        w('<property name="%sMargin">' % side, 3)
        w("<number>0</number>", 4)
        w("</property>", 3)
    w("<item>", 3)
    spacer("left_spacer", "Horizontal", "MinimumExpanding", 5, 20, 4)
    w("</item>", 3)
    w("<item>", 3)
    grid(4)
    w("</item>", 3)
    w("<item>", 3)
    w('<widget class="QWidget" name="squirrel">', 4)
    # The spacer takes the height the picture does not need, so the picture
    # keeps the height its width asks for.
    w('<layout class="QVBoxLayout" name="squirrel_lay" stretch="0,1">', 5)
    w('<property name="spacing">', 6)
    w("<number>5</number>", 7)
    w("</property>", 6)
    for side, margin in (("left", 0), ("top", 10), ("right", 0), ("bottom", 0)):
        w('<property name="%sMargin">' % side, 6)
        w("<number>%d</number>" % margin, 7)
        w("</property>", 6)
    w("<item>", 6)
    w('<widget class="QFrame" name="picture">', 7)
    w('<layout class="QStackedLayout" name="picture_lay">', 8)
    w('<property name="stackingMode">', 9)
    w("<enum>QStackedLayout::StackAll</enum>", 10)
    w("</property>", 9)
    for layer in LAYERS:
        w("<item>", 9)
        w('<widget class="KSvgWidget" name="%s"/>' % layer, 10)
        w("</item>", 9)
    w("</layout>", 8)
    w("</widget>", 7)
    w("</item>", 6)
    w("<item>", 6)
    spacer("picture_spacer", "Vertical", "MinimumExpanding", 5, 1, 7)
    w("</item>", 6)
    w("</layout>", 5)
    w("</widget>", 4)
    w("</item>", 3)
    w("<item>", 3)
    spacer("right_spacer", "Horizontal", "MinimumExpanding", 10, 20, 4)
    w("</item>", 3)
    w("</layout>", 2)
    w("</widget>", 1)
    w("<customwidgets>", 1)
    w("<customwidget>", 2)
    w("<class>KSvgWidget</class>", 3)
    w("<extends>QWidget</extends>", 3)
    w("<header>ksvgwidget.h</header>", 3)
    w("</customwidget>", 2)
    w("</customwidgets>", 1)
    w("<resources/>", 1)
    w("<connections/>", 1)
    w("</ui>", 0)
    print("\n".join(out))


if __name__ == "__main__":
    main()
