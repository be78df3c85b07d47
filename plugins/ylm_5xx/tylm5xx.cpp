/*
 * Builds and drives the page of the YLM-5XX input/output modules: one tab of input and output
 * settings and one of the serial face. build makes the tabs, trims the editors to the model, adds
 * the rows to the widget tree, fills the defaults and only then connects the editors, so filling
 * the defaults calls no change slot. row_widgets is the one map from a parameter row to its label,
 * editor, mark and compare widgets, and trimming, the tree and the defaults all go through it. The
 * value hooks turn combo indexes into the device's voltage codes and shown interframe intervals
 * into the device's pattern for the current baud rate, and back.
 */
#include "tylm5xx.h"

#include "kparamwidgets.h"
#include "kwidgettreeitem.h"
#include "ui_ylm_5xx_io.h"
#include "ylm5xxparams.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QSpinBox>
#include <QStackedLayout>
#include <QTabBar>

using namespace ylm5xx;

namespace {

constexpr int fixed_io_type = 17; // the YLM-523

// Nominal voltage codes of the device: 1 = 24 V, 2 = 60 V, 3 = 110 V, 4 = 220 V.
// The two-voltage models offer 24 V and 220 V only.
constexpr float code_220v = 4;

// What the YLM-523 has no editor for: its input voltage and its
// circuit-check control are fixed.
const int fixed_io_rows[] = {U1_INDEX, U2_INDEX, U3_INDEX, U4_INDEX, OUT1_CC_STATE,
                             OUT2_CC_STATE, OUT1_CC_TIME, OUT2_CC_TIME, COILS_CC_OFF, CC_MODE};

// Order of the I/O rows in the widget tree (the serial face adds its own
// after them).
const int common_rows[] = {IN1_NOT_INV, IN2_NOT_INV, IN3_NOT_INV, IN4_NOT_INV,
                           IN1_SENSE, IN2_SENSE, IN3_SENSE, IN4_SENSE,
                           OUT1_STATE, OUT2_STATE, OUT1_SAFE, OUT2_SAFE, SAFE_TIMEOUT,
                           CC1_SENSE, CC2_SENSE};

// Hides a row's four widgets. A null one, as row_widgets gives for a row it does not map, is
// skipped. The mark is cast so that all four share one element type in the list.
void hide_widgets(const TYLM5xx::RowWidgets &w)
{
    for (QWidget *widget : {w.label, w.editor, static_cast<QWidget *>(w.mark), w.compare}) {
        if (widget)
            widget->hide();
    }
}

} // namespace

// type_id belongs to the base part, which is built before two_voltage is initialised. Types 11 and
// 12 are the models whose voltage combos keep only 24 V and 220 V.
TYLM5xx::TYLM5xx(const QString &model)
    : TYLMDevice(model)
    , two_voltage(type_id == 11 || type_id == 12)
{
    // The catalogue and the device matching ask only for the model's names,
    // description and picture; the tabs are made when the page is first
    // opened.
    defer_build();
}

// trim_by_type runs before load_defaults because the defaults are indexes into the trimmed combos.
void TYLM5xx::build()
{
    // io_form is owned here and freed by the destructor. Until it exists, row_widgets returns
    // empty rows.
    io_form = new Ui::ylm_5xx_io;
    // Tab 0: inputs and outputs; tab 1: the serial face.
    QStackedLayout *stack = create_page();
    add_tab(tr("Input/Output settings"));
    auto io_page = new QWidget;
    io_form->setupUi(io_page);
    stack->addWidget(io_page);
    add_tab(title);
    stack->addWidget(build_page());
    // Tabs and stack pages are added in the same order, so a tab's index is also its page's index
    // in the stack.
    connect(tab_bar, &QTabBar::currentChanged, stack, &QStackedLayout::setCurrentIndex);

    hide_modbus_extras();
    set_short_baud_list();

    trim_by_type();
    build_tree();
    load_defaults();
    connect_editors();

    // The compare destination labels stay hidden until show_compare_labels fills and shows them.
    io_form->in_cmp_dest->hide();
    io_form->out_cmp_dest->hide();
    set_tree_compare(false);
}

TYLM5xx::~TYLM5xx()
{
    delete io_form;
}

bool TYLM5xx::fixed_io() const
{
    return type_id == fixed_io_type;
}

// Serial rows come from the base face's form, the rest from io_form. Any row not listed gives a
// set of null widgets, as does every row before build.
TYLM5xx::RowWidgets TYLM5xx::row_widgets(int param_index) const
{
    const Ui::ylm_5xx_io *f = io_form;
    const Ui::KSerial *s = KSerialDataFace::form;
    if (!f)
        return {};
    switch (param_index) {
    case U1_INDEX: return {f->i1_nominal_label, f->i1_nominal_combo, f->i1_nominal_h, f->i1_nominal_cmp};
    case U2_INDEX: return {f->i2_nominal_label, f->i2_nominal_combo, f->i2_nominal_h, f->i2_nominal_cmp};
    case U3_INDEX: return {f->i3_nominal_label, f->i3_nominal_combo, f->i3_nominal_h, f->i3_nominal_cmp};
    case U4_INDEX: return {f->i4_nominal_label, f->i4_nominal_combo, f->i4_nominal_h, f->i4_nominal_cmp};
    case IN1_NOT_INV: return {f->i1_inv_label, f->i1_inv_check, f->i1_inv_h, f->i1_inv_cmp};
    case IN2_NOT_INV: return {f->i2_inv_label, f->i2_inv_check, f->i2_inv_h, f->i2_inv_cmp};
    case IN3_NOT_INV: return {f->i3_inv_label, f->i3_inv_check, f->i3_inv_h, f->i3_inv_cmp};
    case IN4_NOT_INV: return {f->i4_inv_label, f->i4_inv_check, f->i4_inv_h, f->i4_inv_cmp};
    case OUT1_STATE: return {f->o1_state_label, f->o1_state_combo, f->o1_state_h, f->o1_state_cmp};
    case OUT2_STATE: return {f->o2_state_label, f->o2_state_combo, f->o2_state_h, f->o2_state_cmp};
    case OUT1_CC_STATE:
        return {f->o1_start_cc_label, f->o1_start_cc_combo, f->o1_start_cc_h, f->o1_start_cc_cmp};
    case OUT2_CC_STATE:
        return {f->o2_start_cc_label, f->o2_start_cc_combo, f->o2_start_cc_h, f->o2_start_cc_cmp};
    case OUT1_SAFE: return {f->o1_ss_label, f->o1_ss_combo, f->o1_ss_h, f->o1_ss_cmp};
    case OUT2_SAFE: return {f->o2_ss_label, f->o2_ss_combo, f->o2_ss_h, f->o2_ss_cmp};
    case SAFE_TIMEOUT: return {f->ss_time_label, f->ss_time_spin, f->ss_time_h, f->ss_time_cmp};
    case CC_MODE:
        return {f->cc_management_label, f->cc_management_combo, f->cc_management_h,
                f->cc_management_cmp};
    case OUT1_CC_TIME:
        return {f->o1_cc_time_label, f->o1_cc_time_spin, f->o1_cc_time_h, f->o1_cc_time_cmp};
    case OUT2_CC_TIME:
        return {f->o2_cc_time_label, f->o2_cc_time_spin, f->o2_cc_time_h, f->o2_cc_time_cmp};
    case COILS_CC_OFF:
        return {f->coils_when_cc_off_label, f->coils_when_cc_off_combo, f->coils_when_cc_off_h,
                f->coils_when_cc_off_cmp};
    case IN1_SENSE: return {f->i1_sense_label, f->i1_sense_combo, f->i1_sense_h, f->i1_sense_cmp};
    case IN2_SENSE: return {f->i2_sense_label, f->i2_sense_combo, f->i2_sense_h, f->i2_sense_cmp};
    case IN3_SENSE: return {f->i3_sense_label, f->i3_sense_combo, f->i3_sense_h, f->i3_sense_cmp};
    case IN4_SENSE: return {f->i4_sense_label, f->i4_sense_combo, f->i4_sense_h, f->i4_sense_cmp};
    case CC1_SENSE: return {f->cc1_sense_label, f->cc1_sense_combo, f->cc1_sense_h, f->cc1_sense_cmp};
    case CC2_SENSE: return {f->cc2_sense_label, f->cc2_sense_combo, f->cc2_sense_h, f->cc2_sense_cmp};
    case MB_ADDRESS:
        return {s->mb_address_label, s->mb_address_spin, s->mb_address_h, s->mb_address_cmp};
    case BAUD_INDEX:
        return {s->baud_rate_label, s->baud_rate_combo, s->baud_rate_h, s->baud_rate_cmp};
    case PARITY_INDEX: return {s->parity_label, s->parity_combo, s->parity_h, s->parity_cmp};
    case STOP_BITS:
        return {s->stop_bits_label, s->stop_bits_combo, s->stop_bits_h, s->stop_bits_cmp};
    case INTERVAL:
        return {s->mb_interval_label, s->mb_interval_spin, s->mb_interval_h, s->mb_interval_cmp};
    default:
        return {};
    }
}

void TYLM5xx::trim_by_type()
{
    // The YLM-523 hides its voltage title and fixed rows and keeps the output spacer at its form
    // size.
    if (fixed_io()) {
        io_form->nominal_title->hide();
        for (int row : fixed_io_rows)
            hide_widgets(row_widgets(row));
        return;
    }
    // Without the YLM-523's lone circuit-check rows the output grid needs no
    // head room above its first title.
    io_form->out_top_spacer->changeSize(20, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
    // Invalidating the grid makes it lay out again with the spacer's new zero height.
    io_form->out_config_lay->invalidate();
    if (two_voltage) {
        for (QComboBox *combo : {io_form->i1_nominal_combo, io_form->i2_nominal_combo,
                                 io_form->i3_nominal_combo, io_form->i4_nominal_combo}) {
            // Item 2 goes before item 1: removing 60 V first would move 110 V down to index 1, and
            // the second call would then remove 220 V. The combo is left with 24 V at 0 and 220 V
            // at 1.
            combo->removeItem(2); // 110 V
            combo->removeItem(1); // 60 V
        }
    }
}

// Rows enter the tree in the order added: the voltage and circuit-check rows (only on models with
// editors for them), then common_rows, then the serial face's rows.
void TYLM5xx::build_tree()
{
    auto add = [this](int row) {
        const RowWidgets w = row_widgets(row);
        tree_root->addChild("1", new KWidgetTreeItem(row, 0, w.label, w.editor, w.mark, w.compare,
                                                     false, true));
    };
    if (!fixed_io()) {
        for (int row : fixed_io_rows)
            add(row);
    }
    for (int row : common_rows)
        add(row);
    // The two -1 arguments stand for the line terminator and break rows, which this device has no
    // rows for.
    add_serial_items(tree_root, MB_ADDRESS, BAUD_INDEX, PARITY_INDEX, STOP_BITS, INTERVAL, -1, -1);
}

// Every editor of the I/O tab and of the serial face is tied to a change slot. The two
// circuit-check time spins emit doubles and go to doubleParamChanged, and the checkboxes report
// through stateChanged.
void TYLM5xx::connect_editors()
{
    const Ui::ylm_5xx_io *f = io_form;
    const auto combo_changed = QOverload<int>::of(&QComboBox::currentIndexChanged);
    for (QComboBox *combo :
         {f->i1_nominal_combo, f->i2_nominal_combo, f->i3_nominal_combo, f->i4_nominal_combo,
          f->i1_sense_combo, f->i2_sense_combo, f->i3_sense_combo, f->i4_sense_combo,
          f->o1_start_cc_combo, f->o2_start_cc_combo, f->coils_when_cc_off_combo,
          f->cc_management_combo, f->o1_state_combo, f->o2_state_combo, f->o1_ss_combo,
          f->o2_ss_combo, f->cc1_sense_combo, f->cc2_sense_combo})
        connect(combo, combo_changed, this, &TYLM5xx::commonParamChanged);
    for (QCheckBox *check : {f->i1_inv_check, f->i2_inv_check, f->i3_inv_check, f->i4_inv_check})
        connect(check, &QCheckBox::stateChanged, this, &TYLM5xx::commonParamChanged);
    connect(f->ss_time_spin, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &TYLM5xx::commonParamChanged);
    for (QDoubleSpinBox *spin : {f->o1_cc_time_spin, f->o2_cc_time_spin})
        connect(spin, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
                &TYLM5xx::doubleParamChanged);

    const Ui::KSerial *s = KSerialDataFace::form;
    for (QComboBox *combo : {s->baud_rate_combo, s->parity_combo, s->stop_bits_combo,
                             s->line_term_combo, s->mb_crc_errors_reaction_combo,
                             s->mb_link_check_combo, s->mb_fault_status_combo})
        connect(combo, combo_changed, this, &TYLM5xx::serialParamChanged);
    for (QSpinBox *spin : {s->mb_address_spin, s->mb_interval_spin, s->mb_break_spin})
        connect(spin, QOverload<int>::of(&QSpinBox::valueChanged), this,
                &TYLM5xx::serialParamChanged);
}

QString TYLM5xx::model_description()
{
    QString text = tr("The device are input/output block of discrete signals.");
    if (fixed_io())
        text += tr(" The input voltage and the output circuit checking is fixed.");
    else
        text += tr(" The input voltage configuration and the output circuit checking control is provided.");
    // Types 10 and 12 add the T-BUS isolation sentence; type 12 is also a two-voltage model.
    if (type_id == 10 || type_id == 12)
        text += tr(" The galvanic isolation of T-BUS is provided.");
    return text;
}

QString TYLM5xx::model_picture()
{
    return QStringLiteral(":/ylm_5xx/ylm_5xx");
}

bool TYLM5xx::value_from_widget(QWidget *, int param_index, float *value)
{
    Q_ASSERT(is_built());
    // Indexes outside the table pass through unchanged.
    if (param_index < 0 || param_index >= ROW_COUNT)
        return true;
    // Files hold the interval as shown; the device holds its pattern.
    if (ylm5xx_params[param_index].type == PT_RAW24 && !config_text_mode)
        encode_interframe(value, KSerialDataFace::form->baud_rate_combo->currentText());
    // Rows up to U4_INDEX are the voltage rows. For example, on a two-voltage model index 1 (220
    // V) becomes 2 and then code 4; on the other models index 1 becomes code 2 (60 V).
    if (param_index <= U4_INDEX) {
        // Combo index to voltage code, in files too.
        *value += 1;
        if (two_voltage && *value == 2)
            *value = code_220v;
    }
    return true;
}

bool TYLM5xx::value_to_widget(QWidget *, int param_index, float *value, bool compare)
{
    Q_ASSERT(is_built());
    if (param_index < 0 || param_index >= ROW_COUNT)
        return true;
    // In config_text_mode the interval is left as the file holds it.
    if (ylm5xx_params[param_index].type == PT_RAW24 && !config_text_mode) {
        // The compare column decodes with the compared baud rate.
        const Ui::KSerial *s = KSerialDataFace::form;
        decode_interframe(value, compare ? s->baud_rate_cmp->text()
                                         : s->baud_rate_combo->currentText());
    }
    // For example, on a two-voltage model code 4 gives index 1 and code 1 gives index 0; on the
    // other models code 3 gives index 2 (110 V).
    if (param_index <= U4_INDEX) {
        // A two-voltage combo holds 24 V and 220 V; any other code lands past
        // its items and marks it out of range. Code 2 (60 V) would land on
        // "220 V" by position, show a voltage the device does not hold and
        // go back as 220 V on the next write.
        if (two_voltage && *value == code_220v)
            *value = 1;
        else if (two_voltage && *value == 2)
            *value = 2;
        else
            *value -= 1;
    }
    return true;
}

void TYLM5xx::load_defaults()
{
    Q_ASSERT(is_built());
    // Straight from the table, without the hooks: the defaults are already
    // combo indexes and shown values.
    for (int row = 0; row < ROW_COUNT; ++row) {
        const KParamDesc &p = ylm5xx_params[row];
        QWidget *editor = row_widgets(row).editor;
        const float value = float(p.shown_from_stored(double(p.default_value)));
        if (auto check = qobject_cast<QCheckBox *>(editor))
            check->setChecked(value != 0);
        else
            set_widget_value(editor, value, false);
    }
}

// Shows the destination labels and compare columns of the I/O tab, then the serial face's compare
// title.
void TYLM5xx::show_compare_header(const QString &title)
{
    Q_ASSERT(is_built());
    show_compare_labels(title);
    set_compare_title(title);
}

void TYLM5xx::show_compare_labels(const QString &title)
{
    Q_ASSERT(is_built());
    io_form->in_cmp_dest->setText(title);
    io_form->out_cmp_dest->setText(title);
    io_form->in_cmp_dest->show();
    io_form->out_cmp_dest->show();
    set_compare_columns(true);
    // Column 3 of the serial grid gets a least width of 10 pixels while a compare is shown.
    KSerialDataFace::form->config_lay->setColumnMinimumWidth(3, 10);
}

void TYLM5xx::hide_compare_labels()
{
    Q_ASSERT(is_built());
    io_form->in_cmp_dest->hide();
    io_form->out_cmp_dest->hide();
    // Undoes show_compare_labels except for the serial grid's column width, which is not reset
    // here.
    set_compare_columns(false);
}

void TYLM5xx::set_compare_columns(bool shown)
{
    // The I/O grids keep a wider gap before the compared value.
    for (QGridLayout *grid : {io_form->in_config_lay, io_form->out_config_lay})
        show_compare_columns(grid, shown, 10);
}

// A page that is not in a compare has nothing to undo. Otherwise the titles, labels, columns and
// tree compare state all go back.
void TYLM5xx::end_compare(bool comparing)
{
    if (!comparing)
        return;
    hide_compare_title();
    hide_compare_labels();
    set_tree_compare(false);
}
