#!/usr/bin/env python3
"""Writes kzvrx7x.ui, the channel page form of the converter pages.

The form is long and regular: every setting row has a caption, an editor, a
difference mark ("!!!") and a compare field in a grid of seven columns. The
rows are kept here as a table; run the script after changing it and commit
both files:
    python3 plugins/zvr_x7x/forms/gen_kzvrx7x.py
"""
import os
from xml.sax.saxutils import escape

HERE = os.path.dirname(os.path.abspath(__file__))

# Editor settings: items (list of texts), min, max, step, decimals, suffix,
# value, current (combo index).
# (grid row, label name, caption, editor class, editor name, settings, tool tip,
#  mark name, compare name)
ROWS = [
    (1, "inputLabel", "Input", "QComboBox", "inputCombo",
     dict(items=["Off", "On"]), "Input mode", "inputH", "inputCmp"),
    (2, "sensorTypeLabel", "Type", "QComboBox", "sensorTypeCombo",
     dict(), "Physical type of sensor connected", "sensorTypeH", "sensorTypeCmp"),
    (3, "sensorCharLabel", "Characteristic", "QComboBox", "sensorCharCombo",
     dict(), "Characteristic of temperature sensor", "sensorCharH", "sensorCharCmp"),
    (4, "sensor_base_label", "Base resistance", "QComboBox", "sensor_base_combo",
     dict(items=["50 Ohm", "100 Ohm"]), "Sensor base resistance", "sensor_base_h", "sensor_base_cmp"),
    (5, "t_max_label", "T max", "QDoubleSpinBox", "t_max_spin",
     dict(min=-250, max=1000, step=50, decimals=0, suffix=" °C"),
     "Upper bound on temperature", "t_max_h", "t_max_cmp"),
    (6, "t_min_label", "T min", "QDoubleSpinBox", "t_min_spin",
     dict(min=-250, max=1000, step=50, decimals=0, suffix=" °C"),
     "Lower bound on temperature", "t_min_h", "t_min_cmp"),
    (7, "v_max_label", "U max", "QDoubleSpinBox", "v_max_spin",
     dict(min=-140, max=140, step=10, decimals=0, suffix=" mV", value=140),
     "Upper bound on voltage", "v_max_h", "v_max_cmp"),
    (8, "v_min_label", "U min", "QDoubleSpinBox", "v_min_spin",
     dict(min=-140, max=140, step=10, decimals=0, suffix=" mV", value=-140),
     "Lower bound on voltage", "v_min_h", "v_min_cmp"),
    (9, "r_max_label", "R max", "QDoubleSpinBox", "r_max_spin",
     dict(min=5, max=235, step=10, decimals=0, suffix=" Ohm", value=235),
     "Upper bound on resistance", "r_max_h", "r_max_cmp"),
    (10, "r_min_label", "R min", "QDoubleSpinBox", "r_min_spin",
     dict(min=5, max=235, step=10, decimals=0, suffix=" Ohm", value=5),
     "Lower bound on resistance", "r_min_h", "r_min_cmp"),
    (11, "conn_label", "Connection type", "QComboBox", "conn_combo",
     dict(items=["2 wires", "3 wires", "4 wires"]), "Type of sensor connection", "conn_h", "conn_cmp"),
    (12, "tc_comp_label", "Thermocouple base", "QComboBox", "tc_comp_combo",
     dict(items=["Internal", "Manual"]), "Cold junction compensation type", "tc_comp_h", "tc_comp_cmp"),
    (13, "tc_temp_label", "Base temperature", "QDoubleSpinBox", "tc_temp_spin",
     dict(min=-20, max=50, step=0.5, decimals=1, suffix=" °C", value=15),
     "Set cold junction temperature", "tc_temp_h", "tc_temp_cmp"),
    (14, "wire_comp_label", "Wire compensation", "QComboBox", "wire_comp_combo",
     dict(items=["Off", "On"], current=1), "Sensors wires compensation", "wire_comp_h", "wire_comp_cmp"),
    (15, "wire_temp_label", "Equivalent temperature", "QDoubleSpinBox", "wire_temp_spin",
     dict(min=-50, max=50, step=1, decimals=1, suffix=" °C"),
     "Temperature equivalent to sensor wires resistance", None, None),
    (16, "wire_res_label", "Wire resistance", "QDoubleSpinBox", "wire_res_spin",
     dict(min=0, max=20, step=0.1, decimals=2, suffix=" Ohm"),
     "Sensor wires resistance", "wire_res_h", "wire_res_cmp"),
    (18, "threshold_label", "Threshold mode", "QComboBox", "threshold_combo",
     dict(items=["Off", "High limit", "Low limit", "Both limit"]),
     "Threshold mode of input signal", "threshold_h", "threshold_cmp"),
    (19, "high_threshold_label", "High threshold", "QSpinBox", "high_threshold_spin",
     dict(min=0, max=0, step=1, suffix=""), "High threshold of input signal",
     "high_threshold_h", "high_threshold_cmp"),
    (20, "low_threshold_label", "Low threshold", "QSpinBox", "low_threshold_spin",
     dict(min=0, max=0, step=1, suffix=""), "Low threshold of input signal",
     "low_threshold_h", "low_threshold_cmp"),
    (22, "splitting_label", "Splitting to outputs", "QComboBox", "splitting_combo",
     dict(items=["Off", "On"]), "Use measured signal on both outputs", "splitting_h", "splitting_cmp"),
    (24, "out_label", "Output", "QComboBox", "out_combo",
     dict(items=["", ""]), "Output signal type", "out_h", "out_cmp"),
    (28, "threshold_delay_label", "Threshold delay", "QSpinBox", "threshold_delay_spin",
     dict(min=0, max=255, step=1, suffix=" clk", value=0), "Delay of threshold action",
     "threshold_delay_h", "threshold_delay_cmp"),
    (29, "freq_label", "Sample frequency", "QComboBox", "freq_combo",
     dict(), "Acquisition frequency of internal ADC", "freq_h", "freq_cmp"),
    (30, "output_action_label", "Output action", "QComboBox", "output_action_combo",
     dict(items=["Analog", "Discrete", "Idle"]), "What to set output to?",
     "output_action_h", "output_action_cmp"),
    (31, "filter_label", "Input filter type", "QComboBox", "filter_combo",
     dict(items=["No filter", "Running average", "Alpha-beta filter"], current=1),
     "Type of filter to apply to input data", "filter_h", "filter_cmp"),
    (32, "avg_window_label", "Averaging window", "QSpinBox", "avg_window_spin",
     dict(min=2, max=50, value=3), "Number of latest measures to average",
     "avg_window_h", "avg_window_cmp"),
    (33, "ab_power_label", 'Filter "power"', "QSpinBox", "ab_power_spin",
     dict(min=0, max=500), "The more, the longer the response of the filter",
     "ab_power_h", "ab_power_cmp"),
    (34, "ab_alpha_label", "Alpha parameter", "QDoubleSpinBox", "ab_alpha_spin",
     dict(min=0, max=99.99, step=0.01, decimals=3), "Alpha parameter of α-β filter",
     "ab_alpha_h", "ab_alpha_cmp"),
    (35, "ab_beta_label", "Beta parameter", "QDoubleSpinBox", "ab_beta_spin",
     dict(min=0, max=99.99, step=0.001, decimals=4), "Beta parameter of α-β filter",
     "ab_beta_h", "ab_beta_cmp"),
    (36, "glitch_label", "Glitch filter", "QComboBox", "glitch_combo",
     dict(items=["Off", "On"]), "Glitch detection algorithm", "glitch_h", "glitch_cmp"),
    (37, "glitch_duration_label", "Glitch max duration", "QSpinBox", "glitch_duration_spin",
     dict(min=1, max=99), "Glitch duration over than this is not considered a glith",
     "glitch_duration_h", "glitch_duration_cmp"),
]

# Combo boxes that keep one line's height and grow only sideways.
FIXED_HEIGHT_COMBOS = {"sensorTypeCombo", "sensorCharCombo", "sensor_base_combo", "conn_combo",
                       "tc_comp_combo", "wire_comp_combo", "threshold_combo", "splitting_combo",
                       "out_combo"}

# Fixed gaps between groups of rows, across the whole grid.
GAP_ROWS = [17, 21, 23]

TAB_ORDER = ["inputCombo", "sensorTypeCombo", "sensorCharCombo", "sensor_base_combo",
             "t_min_spin", "t_max_spin", "v_min_spin", "v_max_spin", "r_min_spin", "r_max_spin",
             "conn_combo", "tc_comp_combo", "tc_temp_spin", "wire_comp_combo", "wire_temp_spin",
             "wire_res_spin", "threshold_combo", "high_threshold_spin", "low_threshold_spin",
             "splitting_combo", "out_combo", "threshold_delay_spin", "freq_combo", "filter_combo",
             "avg_window_spin", "ab_power_spin", "ab_alpha_spin", "ab_beta_spin", "glitch_combo",
             "glitch_duration_spin", "scrollArea"]

ADVANCED_TEXT = (
    '<html><head/><body>'
    '<p align="center"><span style=" font-size:10pt; font-weight:600;">Additional settings</span></p>'
    '<p align="justify">Attention! All additional settings must be adjusted by trained personnel. '
    'Consult user manual before changing any of the following settings.</p>'
    '</body></html>')

DESC_TEXT = (
    '<html><head/><body>'
    '<p><span style=" font-size:10pt; font-weight:600;">Abbreviations:</span></p>'
    '<p><span style=" font-size:10pt;">CJ - cold junction compensation</span></p>'
    '<p>DSP - digital signal processing</p>'
    '</body></html>')


def s(text, notr=False):
    attr = ' notr="true"' if notr else ''
    return '<string%s>%s</string>' % (attr, escape(text, {'"': '&quot;'}))


def prop(name, inner):
    return '<property name="%s">%s</property>' % (name, inner)


def num(v):
    return '<number>%d</number>' % v


def dbl(v):
    return '<double>%s</double>' % repr(float(v))


def size(w, h):
    return '<size><width>%d</width><height>%d</height></size>' % (w, h)


def enum(v):
    return '<enum>%s</enum>' % v


def boolean(v):
    return '<bool>%s</bool>' % ('true' if v else 'false')


def widget(cls, name, props, children=''):
    return '<widget class="%s" name="%s">%s%s</widget>' % (cls, name, ''.join(props), children)


def item(row, col, inner, colspan=1):
    span = ' rowspan="1" colspan="%d"' % colspan if colspan > 1 else ''
    return '<item row="%d" column="%d"%s>%s</item>' % (row, col, span, inner)


def spacer(name, orientation, size_type, w, h):
    return ('<spacer name="%s">%s%s%s</spacer>'
            % (name, prop("orientation", enum("Qt::" + orientation)),
               prop("sizeType", enum("QSizePolicy::" + size_type)), prop("sizeHint", size(w, h))))


def editor_xml(cls, name, st, tip):
    props = []
    if cls == "QComboBox" and name in FIXED_HEIGHT_COMBOS:
        props.append(prop("sizePolicy", '<sizepolicy hsizetype="Minimum" vsizetype="Fixed">'
                          '<horstretch>0</horstretch><verstretch>0</verstretch></sizepolicy>'))
    if name != "sensorTypeCombo":
        props.append(prop("minimumSize", size(120, 0)))
    props.append(prop("toolTip", s(tip)))
    items = ''
    if cls == "QComboBox":
        for text in st.get("items", []):
            items += '<item>%s</item>' % prop("text", s(text, notr=(text == "")))
        if "current" in st:
            props.append(prop("currentIndex", num(st["current"])))
    else:
        if "suffix" in st:
            props.append(prop("suffix", s(st["suffix"], notr=(st["suffix"] == ""))))
        if cls == "QDoubleSpinBox":
            if "decimals" in st:
                props.append(prop("decimals", num(st["decimals"])))
            props.append(prop("minimum", dbl(st["min"])))
            props.append(prop("maximum", dbl(st["max"])))
            if "step" in st:
                props.append(prop("singleStep", dbl(st["step"])))
            if "value" in st:
                props.append(prop("value", dbl(st["value"])))
        else:
            props.append(prop("minimum", num(st["min"])))
            props.append(prop("maximum", num(st["max"])))
            if "step" in st:
                props.append(prop("singleStep", num(st["step"])))
            if "value" in st:
                props.append(prop("value", num(st["value"])))
    return widget(cls, name, props, items)


def label(name, text, extra=()):
    return widget("QLabel", name, list(extra) + [prop("text", s(text))])


def mark(name):
    return label(name, "!!!", [prop("alignment", '<set>Qt::AlignCenter</set>')])


def grid_items():
    out = []
    out.append(item(0, 1, spacer("col1_spacer", "Horizontal", "Fixed", 10, 0)))
    out.append(item(0, 3, spacer("col3_spacer", "Horizontal", "Fixed", 10, 0)))
    out.append(item(0, 5, spacer("col5_spacer", "Horizontal", "Fixed", 10, 0)))
    out.append(item(0, 6, label("cmp_dest", "Compared",
                                [prop("styleSheet", s("font-size: 10pt;\nfont-weight: bold;", True))])))
    for row, lname, caption, cls, ename, st, tip, hname, cname in ROWS:
        extra = [prop("minimumSize", size(140, 0))] if lname == "sensorTypeLabel" else []
        out.append(item(row, 0, label(lname, caption, extra)))
        out.append(item(row, 2, editor_xml(cls, ename, st, tip)))
        if hname:
            out.append(item(row, 4, mark(hname)))
        if cname:
            out.append(item(row, 6, label(cname, "Compare 1")))
    for row in GAP_ROWS:
        out.append(item(row, 0, spacer("gap_spacer_%d" % row, "Vertical", "Fixed", 20, 10), 7))
    remark_props = [prop("alignment", '<set>Qt::AlignJustify|Qt::AlignTop</set>'),
                    prop("wordWrap", boolean(True))]
    out.append(item(25, 0, label("remark", "First remark for current device mode", [
        prop("styleSheet", s("font-size: 10pt; font-weight: bold; color: rgb(240, 0, 0);", True))]
        + remark_props), 4))
    out.append(item(26, 0, label("remark2", "Second remark for current device mode", [
        prop("styleSheet", s("font-size: 10pt; font-weight: bold;color: rgb(240, 0, 0);", True))]
        + remark_props), 4))
    out.append(item(27, 0, label("advanced_label", ADVANCED_TEXT, [
        prop("textFormat", enum("Qt::RichText")), prop("wordWrap", boolean(True)),
        prop("margin", num(5))]), 3))
    out.append(item(38, 0, spacer("bottom_spacer", "Vertical", "MinimumExpanding", 20, 1), 7))
    # Rows in order, so the file reads top to bottom like the page.
    out.sort(key=lambda x: (int(x.split('row="')[1].split('"')[0]),
                            int(x.split('column="')[1].split('"')[0])))
    return out


def picture_column():
    layers = ''.join(
        '<item>%s</item>' % widget("KSvgWidget", name, [prop("minimumSize", size(5, 3))])
        for name in ["pic_input1_label", "pic_input2_label", "pic_dsp_label",
                     "pic_outs1_label", "pic_outs2_label", "pic_selection_label"])
    stack = ('<layout class="QStackedLayout" name="picture_lay">%s%s%s%s%s%s</layout>'
             % (prop("stackingMode", enum("QStackedLayout::StackAll")),
                prop("leftMargin", num(0)), prop("topMargin", num(0)),
                prop("rightMargin", num(0)), prop("bottomMargin", num(0)), layers))
    picture = widget("QFrame", "picture", [prop("toolTip", s("Data path schema"))], stack)
    underline = widget("QFrame", "squirrel_underline", [
        prop("styleSheet", s("margin-left: 10px; margin-right: 10px;", True)),
        prop("frameShape", enum("QFrame::HLine")), prop("frameShadow", enum("QFrame::Plain"))])
    desc = label("squirrel_desc", DESC_TEXT, [
        prop("textFormat", enum("Qt::RichText")),
        prop("alignment", '<set>Qt::AlignJustify|Qt::AlignTop</set>'),
        prop("wordWrap", boolean(True))])
    lay = ('<layout class="QVBoxLayout" name="squirrel_lay" stretch="0,0,0,1">%s%s%s%s%s'
           '<item>%s</item><item>%s</item><item>%s</item><item>%s</item></layout>'
           % (prop("spacing", num(5)), prop("leftMargin", num(0)), prop("topMargin", num(10)),
              prop("rightMargin", num(0)), prop("bottomMargin", num(10)),
              picture, underline, desc, spacer("squirrel_spacer", "Vertical", "Expanding", 20, 0)))
    return widget("QWidget", "squirrel", [], lay)


def form():
    grid = ('<layout class="QGridLayout" name="config_lay">%s%s%s\n%s\n</layout>'
            % (prop("topMargin", num(15)), prop("horizontalSpacing", num(0)),
               prop("verticalSpacing", num(10)),
               '\n'.join('          ' + i for i in grid_items())))
    hbox = ('<layout class="QHBoxLayout" name="horizontalLayout">%s%s%s%s%s%s\n'
            '<item>%s</item>\n<item>%s</item>\n<item>%s</item>\n<item>%s</item>\n</layout>'
            % (prop("spacing", num(5)), prop("sizeConstraint", enum("QLayout::SetMaximumSize")),
               prop("leftMargin", num(0)), prop("topMargin", num(0)),
               prop("rightMargin", num(0)), prop("bottomMargin", num(0)),
               spacer("left_spacer", "Horizontal", "MinimumExpanding", 5, 20), grid,
               picture_column(), spacer("right_spacer", "Horizontal", "MinimumExpanding", 10, 20)))
    contents = widget("QWidget", "scrollAreaWidgetContents", [
        prop("geometry", '<rect><x>0</x><y>0</y><width>863</width><height>1438</height></rect>')], hbox)
    scroll = widget("QScrollArea", "scrollArea", [
        prop("frameShape", enum("QFrame::NoFrame")), prop("frameShadow", enum("QFrame::Plain")),
        prop("widgetResizable", boolean(True)), prop("alignment", '<set>Qt::AlignCenter</set>')],
        '\n' + contents + '\n')
    main = ('<layout class="QVBoxLayout" name="mainLayout">%s%s%s%s%s%s\n<item>%s</item>\n</layout>'
            % (prop("spacing", num(5)), prop("sizeConstraint", enum("QLayout::SetMinimumSize")),
               prop("leftMargin", num(0)), prop("topMargin", num(0)),
               prop("rightMargin", num(0)), prop("bottomMargin", num(0)), scroll))
    root = widget("QWidget", "KZVRx7x", [
        prop("geometry", '<rect><x>0</x><y>0</y><width>890</width><height>1025</height></rect>'),
        prop("minimumSize", size(660, 0))], '\n' + main + '\n')
    custom = ('<customwidgets><customwidget><class>KSvgWidget</class><extends>QWidget</extends>'
              '<header>ksvgwidget.h</header></customwidget></customwidgets>')
    tabs = '<tabstops>%s</tabstops>' % ''.join('<tabstop>%s</tabstop>' % t for t in TAB_ORDER)
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<ui version="4.0">\n<class>KZVRx7x</class>\n'
            '%s\n%s\n%s\n<resources/>\n<connections/>\n</ui>\n' % (root, custom, tabs))


if __name__ == "__main__":
    with open(os.path.join(HERE, "kzvrx7x.ui"), "w", encoding="utf-8") as f:
        f.write(form())
