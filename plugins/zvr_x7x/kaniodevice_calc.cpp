// The Tools calculator of an analog device page: the sensor and range
// choices, the conversions between temperature, input and output in every
// direction, and the table of test points. It works on the page's own Tools
// characteristic and reads or writes no device.
#include "kaniodevice.h"

#include "kaniodescr.h"
#include "koutputrange.h"
#include "ksensorrange.h"
#include "ksensorcontrols.h"
#include "ksensorref.h"
#include "ktoolscalc.h"
#include "kwidgettreeitem.h"
#include "ui_ktools.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>

namespace {

using namespace sensor_kind;

const quint8 tools_channel = 255;

bool temperature_kind(int kind)
{
    return kind == thermoresistance || kind == thermocouple;
}

// Holds back the signals of the three calculator fields while a slot writes
// them, and gives each its previous state back, so the calculator never
// re-enters itself.
class KCalcGuard
{
public:
    explicit KCalcGuard(Ui::KTOOLS *t)
        : spins{t->calc_temp_spin, t->calc_input_spin, t->calc_out_spin}
    {
        for (int i = 0; i < 3; ++i)
            was_blocked[i] = spins[i]->blockSignals(true);
    }
    ~KCalcGuard()
    {
        for (int i = 0; i < 3; ++i)
            spins[i]->blockSignals(was_blocked[i]);
    }
    KCalcGuard(const KCalcGuard &) = delete;
    KCalcGuard &operator=(const KCalcGuard &) = delete;

private:
    QDoubleSpinBox *spins[3];
    bool was_blocked[3];
};

} // namespace

// ---- connections ------------------------------------------------------------

void KAnIODevice::connect_calculator()
{
    // The slots check tools_ui themselves as well, so leaving the calculator unconnected when the
    // Tools form is absent costs nothing.
    if (!tools_ui)
        return;
    Ui::KTOOLS *t = tools_ui;
    // QOverload picks the int and double variants out of the overloaded currentIndexChanged and
    // valueChanged signals.
    const auto combo_index = QOverload<int>::of(&QComboBox::currentIndexChanged);
    const auto spin_value = QOverload<double>::of(&QDoubleSpinBox::valueChanged);
    connect(t->sensorTypeCombo, combo_index, this, &KAnIODevice::calc_sensorTypeChanged);
    connect(t->sensorCharCombo, combo_index, this, &KAnIODevice::calc_sensorCharChanged);
    connect(t->sensor_base_combo, combo_index, this, &KAnIODevice::calc_sensor_base_changed);
    connect(t->t_max_spin, spin_value, this, &KAnIODevice::calc_t_max_changed);
    connect(t->t_min_spin, spin_value, this, &KAnIODevice::calc_t_min_changed);
    connect(t->v_max_spin, spin_value, this, &KAnIODevice::calc_v_max_changed);
    connect(t->v_min_spin, spin_value, this, &KAnIODevice::calc_v_min_changed);
    connect(t->r_max_spin, spin_value, this, &KAnIODevice::calc_r_max_changed);
    connect(t->r_min_spin, spin_value, this, &KAnIODevice::calc_r_min_changed);
    connect(t->out_combo, combo_index, this, &KAnIODevice::calc_out_changed);
    connect(t->ref_point_spin, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &KAnIODevice::calc_ref_point_count_changed);
    connect(t->ref_offset_spin, spin_value, this, &KAnIODevice::calc_ref_offset_changed);
    // The three calculator fields feed each other. Each of their slots writes the other fields
    // under a KCalcGuard, so these connections fire on user edits and on unguarded setValue calls
    // only.
    connect(t->calc_temp_spin, spin_value, this, &KAnIODevice::calc_temp_changed);
    connect(t->calc_input_spin, spin_value, this, &KAnIODevice::calc_input_changed);
    connect(t->calc_comp_temp_spin, spin_value, this, &KAnIODevice::calc_tc_temp_changed);
    connect(t->calc_out_spin, spin_value, this, &KAnIODevice::calc_output_changed);
    // clicked rather than toggled: the radio slots see only the button that was clicked, not the
    // unchecking of the others.
    connect(t->calc_temp_radio, &QRadioButton::clicked, this, &KAnIODevice::calc_temp_radio_clicked);
    connect(t->calc_input_radio, &QRadioButton::clicked, this, &KAnIODevice::calc_input_radio_clicked);
    connect(t->calc_output_radio, &QRadioButton::clicked, this, &KAnIODevice::calc_output_radio_clicked);
}

// ---- helpers ----------------------------------------------------------------

KSensorRef *KAnIODevice::tools_sensor() const
{
    // Returns the sensor chosen by the type and characteristic combos, or null when the form is
    // absent or lookupSensor finds none. Most slots do nothing while this is null.
    if (!tools_ui)
        return nullptr;
    return lookupSensor(tools_ui->sensorTypeCombo->currentIndex(),
                        tools_ui->sensorCharCombo->currentIndex());
}

// The sensor slots act only when the signal came from a widget whose parent is named KTOOLS. A
// direct call has no sender, so it gives false.
bool KAnIODevice::sent_from_tools() const
{
    const QObject *from = sender();
    return from && from->parent() && from->parent()->objectName() == QLatin1String("KTOOLS");
}

// Picks the pair of limit fields that bound the measured quantity. Voltage and resistance have
// their own pair; every other kind, thermocouples and thermoresistances included, uses the
// temperature limits. tools_ui must exist and both out-pointers must be valid.
void KAnIODevice::quantity_spins(QDoubleSpinBox **min_spin, QDoubleSpinBox **max_spin) const
{
    Ui::KTOOLS *t = tools_ui;
    switch (tools_char.data.kind) {
    case voltage:
        *min_spin = t->v_min_spin;
        *max_spin = t->v_max_spin;
        break;
    case resistance:
        *min_spin = t->r_min_spin;
        *max_spin = t->r_max_spin;
        break;
    default:
        *min_spin = t->t_min_spin;
        *max_spin = t->t_max_spin;
        break;
    }
}

const KOutputRange &KAnIODevice::tools_output_range()
{
    // Without a model description the calculator still has a range to use.
    static const KOutputRange fallback = output_ranges[1];
    if (!anio_descr || anio_descr->output_range_count == 0)
        return fallback;
    // At most nine ids are read from output_range_ids, whatever output_range_count says.
    const int count = int(qMin<quint32>(anio_descr->output_range_count, 9));
    int position = tools_ui ? tools_ui->out_combo->currentIndex() : 0;
    // A position out of range falls back to the first id. For example, -1 from an empty combo, or
    // 5 when the count is 3, both become 0.
    if (position < 0 || position >= count) {
        position = 0;
        if (tools_ui && tools_ui->out_combo->count() > 0) {
            // Quietly: the caller is already working out this very range.
            const QSignalBlocker quiet(tools_ui->out_combo);
            tools_ui->out_combo->setCurrentIndex(0);
        }
    }
    // An id outside the full table also gives the fallback instead of indexing past output_ranges.
    const int id = anio_descr->output_range_ids[position];
    if (id < 0 || id >= output_range_count_all)
        return fallback;
    return output_ranges[id];
}

// Both conversions read the limits from the given fields at call time. So they follow the limits
// the user set, not the sensor's full range.
double KAnIODevice::calc_output_value(double x, QDoubleSpinBox *min_spin, QDoubleSpinBox *max_spin)
{
    return tools_output_value(x, min_spin->value(), max_spin->value(), tools_output_range());
}

double KAnIODevice::calc_input_from_output(double y, QDoubleSpinBox *min_spin,
                                           QDoubleSpinBox *max_spin)
{
    return tools_input_from_output(y, min_spin->value(), max_spin->value(), tools_output_range());
}

// Shows y in the output field with the current range's unit, and y plus and minus the band in the
// two labels. For example, y 12 with a band of 0.05 shows 12.05 above and 11.95 below.
void KAnIODevice::show_output_band(double y)
{
    if (!tools_ui)
        return;
    Ui::KTOOLS *t = tools_ui;
    const KOutputRange &out = tools_output_range();
    const double band = tools_output_band(out, anio_descr ? double(anio_descr->output_band) : 0.0);
    t->calc_out_top_value->setText(tools_band_text(y + band, out));
    t->calc_out_bot_value->setText(tools_band_text(y - band, out));
    // Guarded so that setting the value does not call calc_output_changed, which would convert it
    // back into input and temperature.
    KCalcGuard guard(t);
    t->calc_out_spin->setSuffix(QStringLiteral(" ") + out.unit_text());
    t->calc_out_spin->setValue(y);
}

// ---- sensor -----------------------------------------------------------------

void KAnIODevice::fill_tools_sensor_chars(quint8 channel, Ui::KTOOLS *form, const KSensorChar &chr,
                                          int type_index, int char_index,
                                          QDoubleSpinBox *input_editor)
{
    if (!form)
        return;
    // Both combos stay blocked while they are refilled and set, so their index changes do not
    // re-enter calc_sensorTypeChanged or calc_sensorCharChanged.
    const QSignalBlocker quiet_type(form->sensorTypeCombo);
    const QSignalBlocker quiet_char(form->sensorCharCombo);

    // fill_sensor_controls calls back with the sensor kind. Only the four listed kinds change the
    // input field's suffix and decimals; any other kind leaves them as they were.
    fill_sensor_controls(*this, channel, form, chr, type_index, [input_editor](int kind) {
        if (!input_editor)
            return;
        // The input of a thermoresistance or resistance in Ohm, else in mV.
        const bool ohm = kind == thermoresistance || kind == resistance;
        if (ohm || kind == thermocouple || kind == voltage) {
            input_editor->setSuffix(ohm ? KAnIODevice::tr(" Ohm") : KAnIODevice::tr(" mV"));
            input_editor->setDecimals(ohm ? 2 : 3);
        }
    });

    form->sensorTypeCombo->setCurrentIndex(type_index);
    form->sensorCharCombo->setCurrentIndex(char_index);
}

void KAnIODevice::apply_tools_limits(Ui::KTOOLS *form, const KSensorChar &chr)
{
    // When the characteristic's id names no known sensor, the function returns at once and every
    // limit and calculator field stays as it was.
    if (!form || !lookupSensor(int(chr.data.id)))
        return;
    form->sensor_base_combo->setEnabled(true);
    form->t_max_spin->setEnabled(true);
    form->t_min_spin->setEnabled(true);

    const KSensorRange *row = chr.range;
    // Without a range row the limits default to 0 and 1.
    const double lo = row ? double(row->t_min) : 0.0;
    const double hi = row ? double(row->t_max) : 1.0;
    // Only temperature sensors reset the temperature limits to the row's full range. The voltage
    // and resistance limits are left to the user.
    if (temperature_kind(chr.data.kind)) {
        tools_min_span = row ? row->min_span : 1.0f;
        // Each range is set before its value, so setValue is not clamped by the previous range.
        form->t_max_spin->setRange(lo, hi);
        form->t_max_spin->setValue(hi);
        form->t_min_spin->setRange(lo, hi);
        form->t_min_spin->setValue(lo);
        // The span guard of each limit, also where a value did not change
        // and so no slot set it.
        form->t_min_spin->setMaximum(form->t_max_spin->value() - double(tools_min_span));
        form->t_max_spin->setMinimum(form->t_min_spin->value() + double(tools_min_span));
    }

    KCalcGuard guard(form);
    form->calc_temp_spin->setRange(lo, hi);
    // The temperature field starts at the middle of the range. For example, -50 to 150 gives -50 +
    // 200 * 0.5 = 50.
    form->calc_temp_spin->setValue(lo + (hi - lo) * 0.5);
    // The input field's range is the characteristic's forward value at the two temperature limits.
    form->calc_input_spin->setRange(chr.forward(float(lo)), chr.forward(float(hi)));
}

void KAnIODevice::tools_sensor_changed(int type_index, int char_index)
{
    if (!tools_ui)
        return;
    Ui::KTOOLS *t = tools_ui;
    // A type_index of -1 marks a change of characteristic only: the current type is kept and
    // char_index is used. A type change always arrives with char_index 0.
    const bool type_change = type_index != -1;
    if (!type_change)
        type_index = t->sensorTypeCombo->currentIndex();
    // copy_sensor fills tools_char. When it fails, the form and the table stay as they were.
    if (!copy_sensor(tools_char, type_index, char_index))
        return;
    fill_tools_sensor_chars(tools_channel, t, tools_char, type_index, char_index, t->calc_input_spin);
    apply_tools_limits(t, tools_char);
    // Temperature sensors recompute from the temperature field, the others from the input field.
    // Only a type change to a non-temperature sensor clicks the input radio, which leaves the
    // input field as the only editable one.
    if (temperature_kind(tools_char.data.kind)) {
        calc_temp_changed(t->calc_temp_spin->value());
    } else {
        calc_input_changed(t->calc_input_spin->value());
        if (type_change)
            t->calc_input_radio->click();
    }
    update_test_points();
    if (tools_tree)
        tools_tree->set_visible(true);
}

// Sensor changes count only when they come from the Tools form; see sent_from_tools.
void KAnIODevice::calc_sensorTypeChanged(int index)
{
    if (!is_built())
        return;
    if (sent_from_tools())
        tools_sensor_changed(index, 0);
}

void KAnIODevice::calc_sensorCharChanged(int index)
{
    if (!is_built())
        return;
    if (sent_from_tools())
        tools_sensor_changed(-1, index);
}

void KAnIODevice::calc_sensor_base_changed(int index)
{
    if (!is_built())
        return;
    if (!sent_from_tools() || !tools_ui)
        return;
    // comboPosTo_TR_base changes tools_char's base, and with it every forward value computed
    // below.
    comboPosTo_TR_base(index, tools_char);
    // The input field's range follows the base resistance, or a 50 Ohm
    // sensor's low inputs would be cut off at the 100 Ohm ones.
    if (const KSensorRange *row = tools_char.range) {
        if (tools_sensor()) {
            KCalcGuard guard(tools_ui);
            tools_ui->calc_input_spin->setRange(tools_char.forward(row->t_min),
                                                tools_char.forward(row->t_max));
        }
    }
    // calc_out_changed recomputes the calculator fields and the test points with the new base.
    calc_out_changed(tools_ui->out_combo->currentIndex());
    if (tools_tree)
        tools_tree->set_visible(true);
}

// ---- ranges -----------------------------------------------------------------

void KAnIODevice::calc_t_max_changed(double value)
{
    if (!is_built())
        return;
    if (!tools_ui)
        return;
    // Keeps the minimum at least tools_min_span below the new maximum, then refreshes the output
    // and the test points. For example, a maximum of 150 with a span of 10 caps the minimum at
    // 140.
    tools_ui->t_min_spin->setMaximum(value - double(tools_min_span));
    calc_temp_changed(tools_ui->calc_temp_spin->value());
    update_test_points();
}

void KAnIODevice::calc_t_min_changed(double value)
{
    if (!is_built())
        return;
    if (!tools_ui)
        return;
    // The mirror of calc_t_max_changed: the maximum must stay at least tools_min_span above the
    // new minimum.
    tools_ui->t_max_spin->setMinimum(value + double(tools_min_span));
    calc_temp_changed(tools_ui->calc_temp_spin->value());
    update_test_points();
}

void KAnIODevice::calc_v_max_changed(double value)
{
    if (!is_built())
        return;
    if (!tools_ui)
        return;
    // Without a model description the voltage span is 1.
    const double span = anio_descr ? double(anio_descr->min_span(KSensorRange::linear_voltage_id)) : 1.0;
    tools_ui->v_min_spin->setMaximum(value - span);
    calc_input_changed(tools_ui->calc_input_spin->value());
    update_test_points();
}

void KAnIODevice::calc_v_min_changed(double value)
{
    if (!is_built())
        return;
    if (!tools_ui)
        return;
    const double span = anio_descr ? double(anio_descr->min_span(KSensorRange::linear_voltage_id)) : 1.0;
    tools_ui->v_max_spin->setMinimum(value + span);
    calc_input_changed(tools_ui->calc_input_spin->value());
    update_test_points();
}

void KAnIODevice::calc_r_max_changed(double value)
{
    if (!is_built())
        return;
    if (!tools_ui)
        return;
    if (anio_descr) {
        const double span = double(anio_descr->min_span(KSensorRange::linear_resistance_id));
        // The minimum's cap is moved only while it stays at or above the description's
        // sensor_limit; otherwise the previous cap is kept.
        if (value - span >= anio_descr->sensor_limit(KSensorRange::linear_resistance_id, false, 3))
            tools_ui->r_min_spin->setMaximum(value - span);
    }
    calc_input_changed(tools_ui->calc_input_spin->value());
    update_test_points();
}

void KAnIODevice::calc_r_min_changed(double value)
{
    if (!is_built())
        return;
    if (!tools_ui)
        return;
    if (anio_descr) {
        const double span = double(anio_descr->min_span(KSensorRange::linear_resistance_id));
        // The mirror of calc_r_max_changed: the maximum's floor moves only while it stays at or
        // below the upper sensor_limit.
        if (value + span <= anio_descr->sensor_limit(KSensorRange::linear_resistance_id, true, 3))
            tools_ui->r_max_spin->setMinimum(value + span);
    }
    calc_input_changed(tools_ui->calc_input_spin->value());
    update_test_points();
}

void KAnIODevice::calc_out_changed(int)
{
    if (!is_built())
        return;
    if (!tools_ui)
        return;
    // The index itself is not used, because tools_output_range reads the combo directly.
    if (tools_sensor()) {
        if (temperature_kind(tools_char.data.kind))
            calc_temp_changed(tools_ui->calc_temp_spin->value());
        else
            calc_input_changed(tools_ui->calc_input_spin->value());
    }
    update_test_points();
}

void KAnIODevice::calc_ref_point_count_changed(int)
{
    if (!is_built())
        return;
    // The point count and the offset feed only the test point table.
    update_test_points();
}

void KAnIODevice::calc_ref_offset_changed(double)
{
    if (!is_built())
        return;
    update_test_points();
}

// ---- the three directions ---------------------------------------------------------

void KAnIODevice::calc_temp_changed(double temperature)
{
    if (!is_built())
        return;
    // Converts temperature to input and output. tools_from_temperature, given the compensation
    // temperature field, yields the input and the measured quantity; the measured quantity is then
    // scaled to the output range between the current limits.
    if (!tools_ui || !tools_sensor())
        return;
    Ui::KTOOLS *t = tools_ui;
    // The guard lives for the whole slot, so writing the input and output fields starts no further
    // conversion.
    KCalcGuard guard(t);
    const KToolsReading r =
        tools_from_temperature(tools_char, temperature, t->calc_comp_temp_spin->value());
    t->calc_input_spin->setValue(r.input);
    QDoubleSpinBox *lo, *hi;
    quantity_spins(&lo, &hi);
    show_output_band(calc_output_value(r.measured, lo, hi));
}

void KAnIODevice::calc_input_changed(double input)
{
    if (!is_built())
        return;
    if (!tools_ui || !tools_sensor())
        return;
    Ui::KTOOLS *t = tools_ui;
    KCalcGuard guard(t);
    const KToolsReading r = tools_from_input(tools_char, input, t->calc_comp_temp_spin->value());
    // For voltage and resistance the temperature field is left alone; only the output follows the
    // input.
    if (temperature_kind(tools_char.data.kind))
        t->calc_temp_spin->setValue(r.temperature);
    QDoubleSpinBox *lo, *hi;
    quantity_spins(&lo, &hi);
    show_output_band(calc_output_value(r.measured, lo, hi));
}

void KAnIODevice::calc_tc_temp_changed(double)
{
    if (!is_built())
        return;
    // A new compensation temperature is applied from the input side, so the input stays and the
    // temperature and output move.
    if (tools_ui)
        calc_input_changed(tools_ui->calc_input_spin->value());
}

void KAnIODevice::calc_output_changed(double output)
{
    if (!is_built())
        return;
    if (!tools_ui)
        return;
    Ui::KTOOLS *t = tools_ui;
    KCalcGuard guard(t);
    // The output and its band are shown even without a sensor. With a sensor, the output is turned
    // back into the measured quantity between the current limits, and from there into temperature
    // and input.
    show_output_band(output);
    if (!tools_sensor())
        return;
    QDoubleSpinBox *lo, *hi;
    quantity_spins(&lo, &hi);
    const KToolsReading r = tools_from_measured(tools_char, calc_input_from_output(output, lo, hi),
                                                t->calc_comp_temp_spin->value());
    if (temperature_kind(tools_char.data.kind))
        t->calc_temp_spin->setValue(r.temperature);
    t->calc_input_spin->setValue(r.input);
}

void KAnIODevice::calc_temp_radio_clicked(bool checked)
{
    if (!is_built())
        return;
    // Each radio leaves exactly one of the three fields editable, so the user enters one direction
    // at a time. A click that leaves the button unchecked changes nothing.
    if (!checked || !tools_ui)
        return;
    tools_ui->calc_temp_spin->setEnabled(true);
    tools_ui->calc_input_spin->setEnabled(false);
    tools_ui->calc_out_spin->setEnabled(false);
}

void KAnIODevice::calc_input_radio_clicked(bool checked)
{
    if (!is_built())
        return;
    if (!checked || !tools_ui)
        return;
    tools_ui->calc_temp_spin->setEnabled(false);
    tools_ui->calc_input_spin->setEnabled(true);
    tools_ui->calc_out_spin->setEnabled(false);
}

void KAnIODevice::calc_output_radio_clicked(bool checked)
{
    if (!is_built())
        return;
    if (!checked || !tools_ui)
        return;
    tools_ui->calc_temp_spin->setEnabled(false);
    tools_ui->calc_input_spin->setEnabled(false);
    tools_ui->calc_out_spin->setEnabled(true);
}

// ---- test points ------------------------------------------------------------

void KAnIODevice::set_table_cell(double value, int row, int column, int decimals, bool bold)
{
    // Each call makes a new item; setItem gives it to the table, which deletes any item it
    // replaces.
    auto *item = new QTableWidgetItem(table_cell_text(value, decimals));
    // Read-only and not selectable, but enabled: an item without the enabled
    // flag is drawn in the disabled grey, which is hard to read.
    item->setFlags(Qt::ItemIsEnabled);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (bold) {
        QFont font = item->font();
        font.setBold(true);
        item->setFont(font);
    }
    tools_ui->tableWidget->setItem(row, column, item);
}

// Holds nest by count. While any hold lives, update_test_points only marks itself due; the last
// hold to end then rebuilds the table once.
KAnIODevice::TestPointHold::TestPointHold(KAnIODevice *device_)
    : device(device_)
{
    ++device->test_point_holds;
}

KAnIODevice::TestPointHold::~TestPointHold()
{
    // Only the outermost hold, when a rebuild is pending, rebuilds. The due flag is cleared before
    // the rebuild.
    if (--device->test_point_holds > 0 || !device->test_points_due)
        return;
    device->test_points_due = false;
    device->update_test_points();
}

void KAnIODevice::update_test_points()
{
    if (!tools_ui || !tools_sensor())
        return;
    // Requests made under a hold are collapsed into the single rebuild done when the last hold
    // ends.
    if (test_point_holds > 0) {
        test_points_due = true;
        return;
    }
    Ui::KTOOLS *t = tools_ui;
    const KOutputRange &out = tools_output_range();
    const int n = t->ref_point_spin->value();
    QTableWidget *table = t->tableWidget;
    // clear drops items and headers but keeps the dimensions. So a kind outside the four cases
    // returns with an empty table of n rows and the previous columns.
    table->clear();
    table->setRowCount(n);

    // A range without a unit letter leaves the letter out of the output headers.
    const QString letter = out.unit ? QString(QChar::fromLatin1(out.unit)) : QString();
    const QString unit = out.unit_text();
    const QString temperature_head = tr("T, °C");
    const QString voltage_head = tr("U, mV");
    const QString resistance_head = tr("R, Ohm");
    // The nominal column's "о" is the Cyrillic letter, as the device's
    // documents write it.
    const QStringList output_heads = {tr("%1 min, %2").arg(letter, unit),
                                      tr("%1о, %2").arg(letter, unit),
                                      tr("%1 max, %2").arg(letter, unit)};

    const int kind = tools_char.data.kind;
    QStringList heads;
    QDoubleSpinBox *lo_spin, *hi_spin;
    quantity_spins(&lo_spin, &hi_spin);
    // Inputs in mV get three decimals and inputs in Ohm two; the output columns always get three.
    int decimals = 2;
    QString title = tr("Test points");
    switch (kind) {
    case thermoresistance:
        heads << temperature_head << resistance_head;
        break;
    case thermocouple:
        heads << temperature_head << voltage_head;
        decimals = 3;
        title = tr("Test points for comp. temperature 0 °C");
        break;
    case voltage:
        heads << voltage_head;
        decimals = 3;
        break;
    case resistance:
        heads << resistance_head;
        break;
    default:
        return;
    }
    // The three output columns always come last: the band's lower edge, the nominal value and the
    // upper edge, with the two edges in bold.
    heads << output_heads;
    t->groupBox->setTitle(title);
    table->setColumnCount(heads.size());
    QStringList padded;
    for (const QString &head : qAsConst(heads))
        padded << join_text(head, table_text_pad);
    table->setHorizontalHeaderLabels(padded);

    const bool with_temperature = temperature_kind(kind);
    const double lo = lo_spin->value();
    const double hi = hi_spin->value();
    const double band = tools_output_band(out, anio_descr ? double(anio_descr->output_band) : 0.0);
    // The loop runs over the points test_point_positions returns for n and the offset field, so
    // any row beyond them stays empty.
    const QVector<double> points = test_point_positions(lo, hi, n, t->ref_offset_spin->value());
    for (int row = 0; row < points.size(); ++row) {
        double x = points[row];
        int column = 0;
        // For temperature sensors each point passes through test_point_temperature and is shown
        // with one decimal. The input and output columns are then computed from that same
        // temperature.
        if (with_temperature) {
            x = test_point_temperature(x);
            set_table_cell(x, row, column++, 1, false);
        }
        // The input column is forward of the point; for a thermocouple this is without
        // compensation, matching the table's title.
        set_table_cell(tools_char.forward(float(x)), row, column++, decimals, false);
        const double y = tools_output_value(x, lo, hi, out);
        set_table_cell(y - band, row, column++, 3, true);
        set_table_cell(y, row, column++, 3, false);
        set_table_cell(y + band, row, column++, 3, true);
    }
    fit_test_point_table();
}

// The columns share the table's width equally (stretched sections), so the
// table must be as wide as its column count times its widest header text or
// cell. Narrower, a right-aligned header text runs out of its section on the
// left and is cut under the section's left padding ("I min, mA" showed as
// "min, mA"). What a text needs depends on the style sheets above the table:
// the window's makes the header texts bold and larger, and the page only meets
// it when it joins the window, after the table was filled; hence the event
// filter on the header.
void KAnIODevice::fit_test_point_table()
{
    QTableWidget *table = tools_ui->tableWidget;
    const QHeaderView *header = table->horizontalHeader();
    // sizeHintForColumn is public only from the item view base.
    const QAbstractItemView *view = table;
    int widest = 0;
    for (int column = 0; column < table->columnCount(); ++column) {
        widest = qMax(widest, header->sectionSizeHint(column));
        widest = qMax(widest, view->sizeHintForColumn(column));
    }
    // The vertical bar is always shown and takes its room from the columns.
    const int width = table->columnCount() * widest + table->verticalScrollBar()->sizeHint().width()
                      + 2 * table->frameWidth();
    // test_point_least_width is the floor, even when the content is narrower.
    table->setMinimumWidth(qMax(test_point_least_width, width));
}

bool KAnIODevice::eventFilter(QObject *watched, QEvent *event)
{
    // The header is only compared, never reached, before the event type says
    // so: the window may take the page's widgets down before the page, and
    // the header still sends events while it goes.
    if ((event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)
        && watched == test_point_header && tools_ui)
        fit_test_point_table();
    // Every event still goes on to the base class filter; this filter never consumes one.
    return KCfgDevice::eventFilter(watched, event);
}
