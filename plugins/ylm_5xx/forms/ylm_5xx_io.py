#!/usr/bin/env python3
"""Writes ylm_5xx_io.ui, the "Input/Output settings" tab of the YLM-5XX page.

The form is long and regular: every setting row is a caption (column 0), an
editor (column 2), a "!!!" difference mark (column 4) and a compare field
(column 6). The rows are kept here as tables; edit them and run
    python3 plugins/ylm_5xx/forms/ylm_5xx_io.py
then commit both files.

The order of the combo items is the order of the codes the device stores
(the page reads and writes combo indexes), so it must not change.
"""
import os
from xml.sax.saxutils import escape

VOLTAGES = ["24 V", "60 V", "110 V", "220 V"]
SENSE = ["High", "Normal"]
RELAY = ["Opened", "Closed", "No change"]
OFF_ON = ["Off", "On"]

# Editors: (kind, settings). Kinds: combo (items, current text), check
# (centred, no text), spin (min, max, step, suffix), dspin (decimals, min,
# max, step, suffix).
def combo(items, current=None):
    return ("combo", {"items": items, "current": current})

CHECK = ("check", {})

# Input grid: (grid row, object base, caption, editor, compare kind, compare text)
INPUT_ROWS = [
    (3, "i1_nominal", "Input 1", combo(VOLTAGES, "24 V"), "label", "Compare6"),
    (4, "i2_nominal", "Input 2", combo(VOLTAGES, "24 V"), "label", "Compare7"),
    (5, "i3_nominal", "Input 3", combo(VOLTAGES, "24 V"), "label", "Compare8"),
    (6, "i4_nominal", "Input 4", combo(VOLTAGES, "24 V"), "label", "Compare9"),
    (9, "i1_inv", "Input 1", CHECK, "check", None),
    (10, "i2_inv", "Input 2", CHECK, "check", None),
    (11, "i3_inv", "Input 3", CHECK, "check", None),
    (12, "i4_inv", "Input 4", CHECK, "check", None),
    (17, "i1_sense", "Input 1", combo(SENSE), "label", "Compare10"),
    (18, "i2_sense", "Input 2", combo(SENSE), "label", "Compare11"),
    (19, "i3_sense", "Input 3", combo(SENSE), "label", "Compare12"),
    (20, "i4_sense", "Input 4", combo(SENSE), "label", "Compare13"),
]

CC_TIME = ("dspin", {"decimals": 1, "min": 0.2, "max": 10, "step": 0.1, "suffix": " sec"})

OUTPUT_ROWS = [
    (5, "o1_state", "Output 1 relay", combo(RELAY, "Opened"), "label", "Compare7"),
    (8, "o2_state", "Output 2 relay", combo(RELAY, "Opened"), "label", "Compare8"),
    (12, "ss_time", "Time to safe state",
     ("spin", {"min": 1, "max": 65, "step": 1, "suffix": " sec"}), "label", "Compare4"),
    (13, "o1_ss", "Output 1 relay", combo(RELAY, "Opened"), "label", "Compare5"),
    (14, "o2_ss", "Output 2 relay", combo(RELAY, "Opened"), "label", "Compare6"),
    (18, "o1_start_cc", "State on output 1 at power on", combo(OFF_ON), "label", "Compare1"),
    (19, "o2_start_cc", "State on output 2 at power on", combo(OFF_ON), "label", "Compare2"),
    (20, "o1_cc_time", "Activation time on output 1", CC_TIME, "label", "Compare9"),
    (21, "o2_cc_time", "Activation time on output 2", CC_TIME, "label", "Compare10"),
    (22, "coils_when_cc_off", "Modbus coils when CC is off",
     combo(["0 - line ok", "1 - line fault"]), "label", "Compared 11"),
    (23, "cc_management", "Management", combo(["by self", "by master"]), "label", "Compare3"),
    (24, "cc1_sense", "Sensibility on output 1", combo(SENSE), "label", "Compared 11"),
    (25, "cc2_sense", "Sensibility on output 2", combo(SENSE), "label", "Compared 11"),
]

# Group titles: (grid row, object, title, tool tip)
INPUT_TITLES = [
    (2, "nominal_title", "Nominal voltage", "Nominal voltage of input signal"),
    (8, "inv_title", "Signal inversion", "Invert the input signal"),
    (16, "sense_title", "Sensibility", "Sensibility of input channel"),
]
OUTPUT_TITLES = [
    (4, "power_on_title_label", "State on power on", "Output signal state at device start"),
    (10, "safe_state_title_label", "Safe state",
     "The state of the output signal in case of loss of communication with the master node"),
    (17, "cc_title_label", "Circuit checking", "Checking of output circuit integrity"),
]

# Spacers of column 0 between the groups, and the stretch at the bottom.
INPUT_GAPS = [7, 13]
INPUT_BOTTOM = 21
OUTPUT_GAPS = [9, 16]
OUTPUT_BOTTOM = 26

TAB_ORDER = (["scrollArea"]
             + ["i%d_nominal_combo" % i for i in range(1, 5)]
             + ["i%d_inv_check" % i for i in range(1, 5)]
             + ["i%d_sense_combo" % i for i in range(1, 5)]
             + ["i%d_inv_cmp" % i for i in range(1, 5)])


def string(text, notr=False):
    attr = ' notr="true"' if notr else ""
    return "<string%s>%s</string>" % (attr, escape(text))


def prop(name, value):
    return '<property name="%s">%s</property>' % (name, value)


def number(n):
    return "<number>%d</number>" % n


def double(x):
    return "<double>%s</double>" % repr(float(x))


def size(w, h):
    return "<size><width>%d</width><height>%d</height></size>" % (w, h)


def spacer(name, orientation, policy, w, h):
    return ('<spacer name="%s">' % name
            + prop("orientation", "<enum>Qt::%s</enum>" % orientation)
            + prop("sizeType", "<enum>QSizePolicy::%s</enum>" % policy)
            + prop("sizeHint", size(w, h))
            + "</spacer>")


def item(row, col, body, rowspan=1, colspan=1, alignment=None):
    span = ""
    if rowspan != 1 or colspan != 1:
        span = ' rowspan="%d" colspan="%d"' % (rowspan, colspan)
    align = ' alignment="%s"' % alignment if alignment else ""
    return '<item row="%d" column="%d"%s%s>%s</item>' % (row, col, span, align, body)


def label(name, text, notr=False):
    return ('<widget class="QLabel" name="%s">' % name
            + prop("text", string(text, notr)) + "</widget>")


def title(name, text, tip):
    rich = ('<html><head/><body><p align="center"><span style=" font-size:10pt; '
            'font-weight:600;">%s</span></p></body></html>' % text)
    return ('<widget class="QLabel" name="%s">' % name
            + prop("toolTip", string(tip))
            + prop("text", string(rich))
            + prop("textFormat", "<enum>Qt::RichText</enum>")
            + prop("alignment", "<set>Qt::AlignCenter</set>")
            + "</widget>")


def editor(base, shape):
    kind, s = shape
    if kind == "combo":
        name = base + "_combo"
        body = '<widget class="QComboBox" name="%s">' % name
        if s["current"] is not None:
            body += prop("currentText", string(s["current"]))
        for text in s["items"]:
            body += "<item>" + prop("text", string(text)) + "</item>"
        return name, body + "</widget>", None
    if kind == "check":
        name = base + "_check"
        body = ('<widget class="QCheckBox" name="%s">' % name
                + prop("text", string("", notr=True)) + "</widget>")
        return name, body, "Qt::AlignHCenter"
    if kind == "spin":
        name = base + "_spin"
        body = ('<widget class="QSpinBox" name="%s">' % name
                + prop("suffix", string(s["suffix"]))
                + prop("minimum", number(s["min"]))
                + prop("maximum", number(s["max"]))
                + prop("singleStep", number(s["step"]))
                + "</widget>")
        return name, body, None
    if kind == "dspin":
        name = base + "_spin"
        body = ('<widget class="QDoubleSpinBox" name="%s">' % name
                + prop("suffix", string(s["suffix"]))
                + prop("decimals", number(s["decimals"]))
                + prop("minimum", double(s["min"]))
                + prop("maximum", double(s["max"]))
                + prop("singleStep", double(s["step"]))
                + "</widget>")
        return name, body, None
    raise ValueError(kind)


def compare(base, kind, text):
    name = base + "_cmp"
    if kind == "check":
        return ('<widget class="QCheckBox" name="%s">' % name
                + prop("enabled", "<bool>false</bool>")
                + prop("text", string("", notr=True)) + "</widget>")
    # Placeholders: a comparison always fills them first.
    return label(name, text, notr=True)


def grid(name, prefix, top_spacer_height, rows, titles, gaps, bottom, cmp_name, settings):
    out = ['<layout class="QGridLayout" name="%s">' % name]
    out += settings
    out.append(item(0, 0, spacer(prefix + "_top_spacer", "Vertical", "Fixed", 20,
                                 top_spacer_height)))
    for col in (1, 3, 5):
        out.append(item(0, col, spacer("%s_col%d_spacer" % (prefix, col), "Horizontal",
                                       "Fixed", 10, 0)))
    out.append(item(0, 6, '<widget class="QLabel" name="%s">' % cmp_name
                    + prop("styleSheet", string("font-size: 10pt;\nfont-weight: bold;",
                                                notr=True))
                    + prop("text", string("Compared")) + "</widget>"))
    for row, obj, text, tip in titles:
        out.append(item(row, 0, title(obj, text, tip), colspan=3))
    for row, base, caption, shape, cmp_kind, cmp_text in rows:
        out.append(item(row, 0, label(base + "_label", caption)))
        _, body, align = editor(base, shape)
        out.append(item(row, 2, body, alignment=align))
        out.append(item(row, 4, label(base + "_h", "!!!", notr=True)))
        out.append(item(row, 6, compare(base, cmp_kind, cmp_text)))
    for row in gaps:
        out.append(item(row, 0, spacer("%s_gap%d_spacer" % (prefix, row), "Vertical",
                                       "Minimum", 20, 10)))
    out.append(item(bottom, 0, spacer(prefix + "_bottom_spacer", "Vertical", "Expanding",
                                      20, 1), colspan=3))
    out.append("</layout>")
    return "\n".join(out)


def form():
    in_grid = grid("in_config_lay", "in", 0, INPUT_ROWS, INPUT_TITLES, INPUT_GAPS,
                   INPUT_BOTTOM, "in_cmp_dest", [prop("topMargin", number(15))])
    out_grid = grid("out_config_lay", "out", 10, OUTPUT_ROWS, OUTPUT_TITLES, OUTPUT_GAPS,
                    OUTPUT_BOTTOM, "out_cmp_dest",
                    [prop("topMargin", number(15)),
                     prop("horizontalSpacing", number(0)),
                     prop("verticalSpacing", number(10))])
    margins = "".join(prop(m, number(0)) for m in
                      ("leftMargin", "topMargin", "rightMargin", "bottomMargin"))
    parts = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        "<!-- Generated by ylm_5xx_io.py; edit the tables there. -->",
        '<ui version="4.0">',
        "<class>ylm_5xx_io</class>",
        '<widget class="QWidget" name="ylm_5xx_io">',
        prop("geometry", "<rect><x>0</x><y>0</y><width>927</width><height>745</height></rect>"),
        prop("windowTitle", string("", notr=True)),
        '<layout class="QVBoxLayout" name="mainLayout">',
        prop("spacing", number(5)),
        prop("sizeConstraint", "<enum>QLayout::SetMinimumSize</enum>"),
        margins,
        "<item>",
        '<widget class="QScrollArea" name="scrollArea">',
        prop("frameShape", "<enum>QFrame::NoFrame</enum>"),
        prop("verticalScrollBarPolicy", "<enum>Qt::ScrollBarAsNeeded</enum>"),
        prop("horizontalScrollBarPolicy", "<enum>Qt::ScrollBarAsNeeded</enum>"),
        prop("widgetResizable", "<bool>true</bool>"),
        prop("alignment", "<set>Qt::AlignRight|Qt::AlignVCenter</set>"),
        '<widget class="QWidget" name="scrollAreaWidgetContents">',
        prop("geometry", "<rect><x>0</x><y>0</y><width>926</width><height>744</height></rect>"),
        '<layout class="QHBoxLayout" name="horizontalLayout">',
        prop("spacing", number(5)),
        margins,
        "<item>" + spacer("left_spacer", "Horizontal", "Expanding", 20, 20) + "</item>",
        "<item>", in_grid, "</item>",
        "<item>" + spacer("middle_spacer", "Horizontal", "MinimumExpanding", 40, 20) + "</item>",
        "<item>", out_grid, "</item>",
        "<item>" + spacer("right_spacer", "Horizontal", "Expanding", 20, 20) + "</item>",
        "</layout>",
        "</widget>",
        "</widget>",
        "</item>",
        "</layout>",
        "</widget>",
        "<tabstops>",
    ]
    parts += ["<tabstop>%s</tabstop>" % name for name in TAB_ORDER]
    parts += ["</tabstops>", "<resources/>", "<connections/>", "</ui>", ""]
    return "\n".join(parts)


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "ylm_5xx_io.ui"), "w", encoding="utf-8") as f:
        f.write(form())
