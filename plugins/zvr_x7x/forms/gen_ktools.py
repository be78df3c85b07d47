#!/usr/bin/env python3
"""Writes ktools.ui, the Tools (calculator) page form of the converter pages.

The rows are kept here as a table; run the script after changing it and
commit both files:
    python3 plugins/zvr_x7x/forms/gen_ktools.py
"""
import os
import sys
sys.dont_write_bytecode = True
from gen_kzvrx7x import s, prop, num, dbl, size, enum, boolean, widget, item, spacer

HERE = os.path.dirname(os.path.abspath(__file__))


def policy(h, v, hs=0, vs=0):
    return prop("sizePolicy", '<sizepolicy hsizetype="%s" vsizetype="%s"><horstretch>%d</horstretch>'
                '<verstretch>%d</verstretch></sizepolicy>' % (h, v, hs, vs))


def font(points=None, family=None, kerning=None):
    inner = ''
    if family:
        inner += '<family>%s</family>' % family
    if points:
        inner += '<pointsize>%d</pointsize>' % points
    if kerning is not None:
        inner += '<kerning>%s</kerning>' % ('true' if kerning else 'false')
    return prop("font", '<font>%s</font>' % inner)


def label(name, text, extra=(), notr=False):
    return widget("QLabel", name, list(extra) + [prop("text", s(text, notr))])


def combo(name, tip, items=(), extra=()):
    out = ''.join('<item>%s</item>' % prop("text", s(t)) for t in items)
    return widget("QComboBox", name, list(extra) + [prop("toolTip", s(tip))], out)


def dspin(name, tip, suffix, decimals, lo=None, hi=None, step=None, value=None, extra=()):
    props = list(extra) + [prop("toolTip", s(tip)), prop("suffix", s(suffix)),
                           prop("decimals", num(decimals))]
    if lo is not None:
        props += [prop("minimum", dbl(lo)), prop("maximum", dbl(hi))]
    if step is not None:
        props.append(prop("singleStep", dbl(step)))
    if value is not None:
        props.append(prop("value", dbl(value)))
    return widget("QDoubleSpinBox", name, props)


def header(text):
    return '<html><head/><body><p align="center"><span style=" font-size:10pt; font-weight:600;">%s</span></p></body></html>' % text


def sub_header(name, text, extra=()):
    return label(name, text, [prop("textFormat", enum("Qt::RichText")),
                              policy("Preferred", "Preferred", 0, 1)] + list(extra) +
                 [prop("alignment", '<set>Qt::AlignBottom|Qt::AlignHCenter</set>')])


MIN_W = prop("minimumSize", size(120, 0))
COMBO_POLICY = policy("Minimum", "Fixed")


def range_spin(name, tip, suffix, lo, hi, step, value=None):
    return dspin(name, tip, suffix, 0, lo, hi, step, value, [MIN_W])


# (grid row, column, column span, object xml)
GRID = [
    (0, 0, 4, label("header1_label", header("Table parameters"),
                    [prop("textFormat", enum("Qt::RichText")),
                     prop("alignment", '<set>Qt::AlignCenter</set>')])),
    (1, 0, 2, label("sensorTypeLabel", "Type", [prop("minimumSize", size(160, 0))])),
    (1, 2, 1, spacer("col2_spacer", "Horizontal", "Fixed", 5, 20)),
    (1, 3, 1, combo("sensorTypeCombo", "Phisical type of sensor connected", (),
                    [COMBO_POLICY, prop("minimumSize", size(0, 0)), font(10, kerning=True)])),
    (2, 0, 2, label("sensorCharLabel", "Characteristic")),
    (2, 3, 1, combo("sensorCharCombo", "Characteristic of temperature sensor", (), [COMBO_POLICY, MIN_W])),
    (3, 0, 2, label("sensor_base_label", "Base resistance")),
    (3, 3, 1, combo("sensor_base_combo", "Sensor base resistance", ("50 Ohm", "100 Ohm"),
                    [COMBO_POLICY, MIN_W])),
    (4, 0, 2, label("t_max_label", "T max")),
    (4, 3, 1, range_spin("t_max_spin", "Upper bound on temperature", " °C", -250, 1000, 50)),
    (5, 0, 2, label("t_min_label", "T min")),
    (5, 3, 1, range_spin("t_min_spin", "Lower bound on temperature", " °C", -250, 1000, 50)),
    (6, 0, 2, label("v_max_label", "V max")),
    (6, 3, 1, range_spin("v_max_spin", "Upper bound on voltage", " mV", -140, 140, 10, 140)),
    (7, 0, 2, label("v_min_label", "V min")),
    (7, 3, 1, range_spin("v_min_spin", "Lower bound on voltage", " mV", -140, 140, 10, -140)),
    (8, 0, 2, label("r_max_label", "R max")),
    (8, 3, 1, range_spin("r_max_spin", "Upper bound on resistance", " Ohm", 5, 235, 10, 235)),
    (9, 0, 2, label("r_min_label", "R min")),
    (9, 3, 1, range_spin("r_min_spin", "Lower bound on resistance", " Ohm", 5, 235, 10, 5)),
    (10, 0, 2, label("out_label", "Output")),
    (10, 3, 1, combo("out_combo", "Output signal polarity", ("4..20 mA", "20..4 mA"),
                     [COMBO_POLICY, MIN_W, font(10)])),
    (11, 1, 3, spacer("calc_top_spacer", "Vertical", "Fixed", 20, 20)),
    (12, 1, 3, label("header2_label", header("Calculator"),
                     [prop("textFormat", enum("Qt::RichText")), policy("Preferred", "Preferred", 0, 4),
                      prop("alignment", '<set>Qt::AlignBottom|Qt::AlignHCenter</set>')])),
    (13, 1, 3, sub_header("header3_label", "<b><i>Device input")),
    (14, 0, 1, widget("QRadioButton", "calc_temp_radio",
                      [prop("maximumSize", size(30, 50)), prop("text", s("", True)),
                       prop("checked", boolean(True))])),
    (14, 1, 1, label("calc_temp_label", "Temperature")),
    (14, 3, 1, dspin("calc_temp_spin", "Set input temperature", " °C", 2, -200, 2000)),
    (15, 0, 1, widget("QRadioButton", "calc_input_radio", [prop("text", s("", True))])),
    (15, 1, 1, label("calc_input_label", "Input value")),
    (15, 3, 1, dspin("calc_input_spin", "Set physical input value", " Ohm", 3, step=0.1)),
    (16, 1, 3, sub_header("header4_label", "<b><i>Compensation")),
    (17, 1, 1, label("calc_comp_temp_label", "Compensation temperature")),
    (17, 3, 1, dspin("calc_comp_temp_spin", "Set compensation temperature", " °C", 2, -50, 100, 1)),
    (18, 1, 3, sub_header("header5a_label", "<b><i>Device output", [prop("sizeIncrement", size(0, 0))])),
    (19, 1, 3, sub_header("header5b_label", "<b><i>Device output (compensated)")),
    (20, 1, 1, label("calc_out_top", "Output max value")),
    (20, 3, 1, label("calc_out_top_value", "[set by code]", notr=True)),
    (21, 0, 1, widget("QRadioButton", "calc_output_radio", [prop("text", s("", True))])),
    (21, 1, 1, label("calc_out_label", "Output value")),
    (21, 3, 1, dspin("calc_out_spin", "Set output value", " [set by code]", 3, 0, 25)),
    (22, 1, 1, label("calc_out_bot", "Output min value")),
    (22, 3, 1, label("calc_out_bot_value", "[set by code]", notr=True)),
    (23, 1, 3, spacer("calc_bottom_spacer", "Vertical", "Expanding", 20, 40)),
]

TABLE_HEADERS = ["[T] [remark, set by code]", "[R][remark, set by code]", "[Imin][remark, set by code]",
                 "[I0][remark, set by code]", "[Imax][remark, set by code]"]

TAB_ORDER = ["sensorTypeCombo", "sensorCharCombo", "sensor_base_combo", "t_min_spin", "t_max_spin",
             "v_min_spin", "v_max_spin", "r_min_spin", "r_max_spin", "out_combo", "calc_temp_spin",
             "calc_input_spin", "calc_comp_temp_spin", "calc_out_spin", "ref_point_spin",
             "ref_offset_spin", "tableWidget"]


def attribute(name, inner):
    return '<attribute name="%s">%s</attribute>' % (name, inner)


def table():
    cols = ''
    for i, text in enumerate(TABLE_HEADERS):
        extra = font(family="MS Shell Dlg 2") if i == 0 else ''
        cols += '<column>%s%s</column>' % (prop("text", s(text)), extra)
    rows = '<row><property name="text"><string notr="true">1</string></property></row>' \
           '<row><property name="text"><string notr="true">2</string></property></row>'
    props = [
        policy("Expanding", "Expanding", 10, 0),
        prop("minimumSize", size(500, 0)), prop("sizeIncrement", size(10, 0)),
        prop("baseSize", size(700, 0)), font(8),
        prop("toolTip", s("Reference points table")),
        prop("styleSheet", s("QHeaderView::section {padding-left:20px;}", True)),
        prop("frameShape", enum("QFrame::NoFrame")), prop("frameShadow", enum("QFrame::Plain")),
        prop("verticalScrollBarPolicy", enum("Qt::ScrollBarAlwaysOn")),
        prop("horizontalScrollBarPolicy", enum("Qt::ScrollBarAlwaysOff")),
        prop("sizeAdjustPolicy", enum("QAbstractScrollArea::AdjustToContents")),
        prop("editTriggers", '<set>QAbstractItemView::NoEditTriggers</set>'),
        prop("tabKeyNavigation", boolean(False)), '<property name="showDropIndicator" stdset="0">%s</property>' % boolean(False),
        prop("alternatingRowColors", boolean(True)),
        prop("selectionMode", enum("QAbstractItemView::NoSelection")),
        prop("showGrid", boolean(True)), prop("cornerButtonEnabled", boolean(False)),
        prop("rowCount", num(2)), prop("columnCount", num(5)),
        attribute("horizontalHeaderCascadingSectionResizes", boolean(False)),
        attribute("horizontalHeaderDefaultSectionSize", num(40)),
        attribute("horizontalHeaderMinimumSectionSize", num(0)),
        attribute("horizontalHeaderStretchLastSection", boolean(False)),
        attribute("verticalHeaderVisible", boolean(False)),
        attribute("verticalHeaderHighlightSections", boolean(False)),
        attribute("verticalHeaderStretchLastSection", boolean(False)),
    ]
    return widget("QTableWidget", "tableWidget", props, rows + cols)


def group_box():
    items = [
        item(0, 0, table(), 2),
        item(1, 0, label("ref_point_label", "Test point count")),
        item(1, 1, widget("QSpinBox", "ref_point_spin", [
            prop("toolTip", s("Number of table rows (equidistant)")),
            prop("minimum", num(3)), prop("maximum", num(50)), prop("value", num(5))])),
        item(2, 0, label("ref_offset_label", "Border offset")),
        item(2, 1, dspin("ref_offset_spin", "Offset of top and bottom endge of the set range", " %",
                         1, 0, 10, 0.1, 0.5)),
    ]
    lay = ('<layout class="QGridLayout" name="tableGridLayout">%s%s%s%s%s\n%s\n</layout>'
           % (prop("leftMargin", num(5)), prop("topMargin", num(20)), prop("rightMargin", num(5)),
              prop("bottomMargin", num(5)), prop("spacing", num(5)),
              '\n'.join('      ' + i for i in items)))
    return widget("QGroupBox", "groupBox", [prop("toolTip", s("", True)),
                                            prop("title", s("[Test points] [remark, set by code]"))],
                  '\n' + lay + '\n')


def form():
    grid = ('<layout class="QGridLayout" name="commonGridLayout">%s%s\n%s\n</layout>'
            % (prop("horizontalSpacing", num(0)), prop("verticalSpacing", num(10)),
               '\n'.join('      ' + item(r, c, x, span) for r, c, span, x in GRID)))
    top = ('<layout class="QHBoxLayout" name="horizontalLayout">%s%s%s%s%s\n'
           '<item>%s</item>\n<item>%s</item>\n<item>%s</item>\n<item>%s</item>\n</layout>'
           % (prop("spacing", num(10)), prop("leftMargin", num(0)), prop("topMargin", num(5)),
              prop("rightMargin", num(0)), prop("bottomMargin", num(5)),
              spacer("left_spacer", "Horizontal", "MinimumExpanding", 5, 20), grid, group_box(),
              spacer("right_spacer", "Horizontal", "MinimumExpanding", 10, 20)))
    root = widget("QWidget", "KTOOLS", [
        prop("geometry", '<rect><x>0</x><y>0</y><width>1200</width><height>784</height></rect>')],
        '\n' + top + '\n')
    tabs = '<tabstops>%s</tabstops>' % ''.join('<tabstop>%s</tabstop>' % t for t in TAB_ORDER)
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<ui version="4.0">\n<class>KTOOLS</class>\n'
            '%s\n%s\n<resources/>\n<connections/>\n</ui>\n' % (root, tabs))


if __name__ == "__main__":
    with open(os.path.join(HERE, "ktools.ui"), "w", encoding="utf-8") as f:
        f.write(form())
