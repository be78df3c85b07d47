#!/usr/bin/env python3
"""Writes kzvr460.ui, the rack tab of the ZVR-460 page.

The settings grid has sixteen slot rows of the same shape; they are listed
here once as a table and written out, so the form can be changed in one
place. Run from this folder after editing, and commit both files:

    python3 make_kzvr460_ui.py > kzvr460.ui
"""

from xml.sax.saxutils import escape

MIN_PREF = ("Minimum", "Preferred")
BIG_CAPTION = "font: 24pt 'MS Shell Dlg 2';"


def prop(name, inner):
    return f'<property name="{name}">{inner}</property>'


def string(text, notr=False):
    attr = ' notr="true"' if notr else ""
    return f"<string{attr}>{escape(text)}</string>"


def size_policy(h, v):
    return prop("sizePolicy",
                f'<sizepolicy hsizetype="{h}" vsizetype="{v}">'
                "<horstretch>0</horstretch><verstretch>0</verstretch></sizepolicy>")


def label(name, text="", style=None, align=None, policy=None):
    parts = []
    if policy:
        parts.append(size_policy(*policy))
    if style:
        parts.append(prop("styleSheet", string(style, notr=True)))
    parts.append(prop("text", string(text, notr=not text)))
    if align:
        parts.append(prop("alignment", f"<set>{align}</set>"))
    return f'<widget class="QLabel" name="{name}">{"".join(parts)}</widget>'


def combo(name, items, click_focus=False, current=None, tooltip=None, font_size=None):
    parts = []
    if font_size:
        parts.append(prop("font", f"<font><pointsize>{font_size}</pointsize></font>"))
    if click_focus:
        parts.append(prop("focusPolicy", "<enum>Qt::ClickFocus</enum>"))
    if tooltip:
        parts.append(prop("toolTip", string(tooltip)))
    if current is not None:
        parts.append(prop("currentIndex", f"<number>{current}</number>"))
    for item in items:
        parts.append(f"<item>{prop('text', string(item))}</item>")
    return f'<widget class="QComboBox" name="{name}">{"".join(parts)}</widget>'


spacer_count = 0


def spacer(w, h, hpolicy="Minimum", vpolicy="Minimum", orientation="Vertical"):
    global spacer_count
    spacer_count += 1
    return (f'<spacer name="spacer_{spacer_count}">'
            + prop("orientation", f"<enum>Qt::{orientation}</enum>")
            + prop("sizeType", f"<enum>QSizePolicy::{vpolicy if orientation == 'Vertical' else hpolicy}</enum>")
            + prop("sizeHint", f"<size><width>{w}</width><height>{h}</height></size>")
            + "</spacer>")


def cell(row, col, content, rowspan=1, colspan=1):
    span = ""
    if rowspan != 1 or colspan != 1:
        span = f' rowspan="{rowspan}" colspan="{colspan}"'
    return f'<item row="{row}" column="{col}"{span}>{content}</item>'


# The grid outside the slot rows: (row, column, row span, column span, item).
def fixed_rows():
    out = []
    out.append(cell(11, 0, label("ErrorMonitoringLabel", "Diagnostics",
                                 style="font-size:10pt;\nfont-weight: bold;",
                                 align="Qt::AlignCenter"), 1, 2))
    out.append(cell(11, 3, label("cmp_dest", "", style="font-size: 10pt;\nfont-weight: bold;",
                                 align="Qt::AlignLeading|Qt::AlignLeft|Qt::AlignVCenter",
                                 policy=("Preferred", "Preferred")), 1, 2))
    out.append(cell(12, 0, spacer(10, 20, vpolicy="Fixed"), 1, 3))
    out.append(cell(13, 0, label("fault_status_label", "Fault status reset")))
    out.append(cell(13, 1, combo("fault_status_combo", ["Automatic", "By Modbus cell reading"],
                                 tooltip="Reset mode of fault status in Modbus cell",
                                 font_size=10)))
    out.append(cell(13, 2, label("fault_status_h", policy=MIN_PREF)))
    out.append(cell(13, 3, label("fault_status_cmp", policy=MIN_PREF)))
    out.append(cell(14, 0, spacer(10, 30, vpolicy="Fixed"), 1, 3))
    return out


def group_rows(conf_row, name_suffix, caption):
    """Configuration combo, then the group's module row; the channel boxes
    of the group row (one row further down) are added by the page."""
    out = []
    grp = "grp" + name_suffix
    conf = "conf_type" + name_suffix
    out.append(cell(conf_row, 0, label(conf + "_label", "Configuration", policy=MIN_PREF)))
    out.append(cell(conf_row, 1, combo(conf + "_combo", ["Grouped", "Individual"],
                                       click_focus=True, current=0)))
    out.append(cell(conf_row + 1, 0, spacer(10, 5, vpolicy="Fixed"), 1, 3))
    out.append(cell(conf_row + 2, 0, label(grp + "_barrier_label", caption, style=BIG_CAPTION,
                                           align="Qt::AlignTop", policy=MIN_PREF), 2, 1))
    out.append(cell(conf_row + 2, 1, combo(grp + "_barrier_combo", ["None"],
                                           click_focus=True, current=0)))
    # Below the group row (row + 3): one of the spacers the page resizes.
    out.append(cell(conf_row + 4, 0, spacer(20, 20), 1, 3))
    return out


def slot_first_row(n):
    return 17 + 3 * n if n <= 8 else 22 + 3 * n


def slot_rows(n):
    r = slot_first_row(n)
    m = f"m{n}"
    out = []
    out.append(cell(r, 0, label(m + "_barrier_label", f"M{n}", style=BIG_CAPTION,
                                align="Qt::AlignTop", policy=MIN_PREF), 2, 1))
    out.append(cell(r, 1, combo(m + "_barrier_combo", ["None"],
                                click_focus=(n == 1), current=(0 if n == 1 else None))))
    out.append(cell(r, 2, label(m + "_barrier_h", align="Qt::AlignCenter", policy=MIN_PREF)))
    out.append(cell(r, 3, label(m + "_barrier_cmp", policy=MIN_PREF), 1, 2))
    out.append(cell(r + 1, 2, label(m + "_ch_h", align="Qt::AlignCenter", policy=MIN_PREF)))
    if n == 1:
        below = spacer(20, 15)
    elif n == 16:
        below = spacer(20, 5, vpolicy="MinimumExpanding")
    else:
        below = spacer(20, 20)
    out.append(cell(r + 2, 0, below, 1, 3))
    return out


def grid():
    items = fixed_rows()
    # Group M1-M8: the configuration combo at 15, the group row at 17.
    items += group_rows(15, "", "M1-M8")
    for n in range(1, 9):
        items += slot_rows(n)
    # Group M9-M16: the spacer below M8 is that slot's own (row 43).
    items += group_rows(44, "2", "M9-M16")
    for n in range(9, 17):
        items += slot_rows(n)
    return "\n".join("         " + i for i in items)


def main():
    print(f"""<?xml version="1.0" encoding="UTF-8"?>
<!-- Generated by make_kzvr460_ui.py; edit the script, not this file. -->
<ui version="4.0">
 <class>KZVR460</class>
 <widget class="QWidget" name="KZVR460">
  {prop("geometry", "<rect><x>0</x><y>0</y><width>767</width><height>994</height></rect>")}
  {prop("windowTitle", string("", notr=True))}
  <layout class="QHBoxLayout" name="mainLayout">
   {prop("spacing", "<number>0</number>")}
   {prop("leftMargin", "<number>0</number>")}
   {prop("topMargin", "<number>0</number>")}
   {prop("rightMargin", "<number>0</number>")}
   {prop("bottomMargin", "<number>0</number>")}
   <item>{spacer(5, 0, hpolicy="MinimumExpanding", orientation="Horizontal")}</item>
   <item>
    <widget class="QScrollArea" name="scrollArea">
     {size_policy("MinimumExpanding", "MinimumExpanding")}
     {prop("frameShape", "<enum>QFrame::NoFrame</enum>")}
     {prop("frameShadow", "<enum>QFrame::Plain</enum>")}
     {prop("horizontalScrollBarPolicy", "<enum>Qt::ScrollBarAlwaysOff</enum>")}
     {prop("sizeAdjustPolicy", "<enum>QAbstractScrollArea::AdjustToContents</enum>")}
     {prop("widgetResizable", "<bool>true</bool>")}
     {prop("alignment", "<set>Qt::AlignLeading|Qt::AlignLeft|Qt::AlignTop</set>")}
     <widget class="QWidget" name="scrollAreaWidgetContents">
      {prop("geometry", "<rect><x>0</x><y>0</y><width>413</width><height>1562</height></rect>")}
      <layout class="QGridLayout" name="config_lay">
       {prop("topMargin", "<number>15</number>")}
       {prop("bottomMargin", "<number>0</number>")}
       {prop("horizontalSpacing", "<number>10</number>")}
       {prop("verticalSpacing", "<number>0</number>")}
{grid()}
      </layout>
     </widget>
    </widget>
   </item>
   <item>
    <widget class="QWidget" name="squirrel">
     <layout class="QVBoxLayout" name="squirrel_lay">
      {prop("spacing", "<number>5</number>")}
      {prop("leftMargin", "<number>0</number>")}
      {prop("topMargin", "<number>0</number>")}
      {prop("rightMargin", "<number>0</number>")}
      {prop("bottomMargin", "<number>0</number>")}
      <item>
       <widget class="QFrame" name="picture">
        <layout class="QGridLayout" name="picture_lay">
         {prop("leftMargin", "<number>0</number>")}
         {prop("topMargin", "<number>0</number>")}
         {prop("rightMargin", "<number>0</number>")}
         {prop("bottomMargin", "<number>0</number>")}
         {prop("spacing", "<number>5</number>")}
         <item row="0" column="0"><widget class="KSvgWidget" name="slots_label"/></item>
         <item row="0" column="0"><widget class="KSvgWidget" name="background_label"/></item>
        </layout>
       </widget>
      </item>
      <item>{spacer(0, 1, vpolicy="MinimumExpanding")}</item>
     </layout>
    </widget>
   </item>
   <item>{spacer(10, 0, hpolicy="MinimumExpanding", orientation="Horizontal")}</item>
  </layout>
 </widget>
 <customwidgets>
  <customwidget>
   <class>KSvgWidget</class>
   <extends>QWidget</extends>
   <header>ksvgwidget.h</header>
  </customwidget>
 </customwidgets>
 <resources/>
 <connections/>
</ui>""")


if __name__ == "__main__":
    main()
