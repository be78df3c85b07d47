// Every model of every device line keeps its settings: a page holding its
// defaults, and a page a user has set away from them (sensors, ranges,
// thresholds, commutations, module places, address lists, serial settings),
// is written to a device; a fresh page reads that device and writes it again,
// and both writes store the same bytes. The same through a configuration
// file: saved, loaded onto a fresh page, saved again, the same file.
//
// The pages come from the built plug-ins through their create_device, as the
// program makes them; the device is the in-memory endpoint, which stores
// exactly the blocks a write sends and answers a read from them (a table
// below shows a simulated USB device behind the real transport storing the
// same); the files are real files in a temporary folder, written as the
// window writes them.
#include "devicelines.h"
#include "kbitwidget.h"
#include "kdevice.h"
#include "kpelmory.h"
#include "ktarvo.h"
#include "kusbhid.h"
#include "memoryproto.h"
#include "messageboxanswerer.h"
#include "roundtrip.h"
#include "simpelmorydevice.h"
#include "simtarvodevice.h"
#include "simusblink.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <QStackedLayout>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

// What a user sets on a page, one editor after another, as
// "Tab/editor=value": the tab is chosen first (as a click on it would),
// then the editor takes the value: a combo box the item of that text, a
// spin box the number, a check box "on" or "off", a bit row its bits
// ("10100000", bit 0 first, clicked one by one). "editor:below" is the bit
// row in the grid cell under the editor; "table@3" the address editor in
// the table's column 3, typed into. "#advanced" presses Advanced.
//
// A leading '?' marks a setting only some models of the line offer: on a
// model without that tab, without that row shown or without that item in
// the combo box, it is left out. Any other setting must be there, shown and
// enabled, or the set is wrong.
const QStringList zvr_370_set = {
    "#advanced",
    // A voltage input first, then the resistance thermometer after all: the
    // voltage limits the user set stay stored under the thermometer.
    "Channel 1/sensorTypeCombo=Voltage",
    "Channel 1/v_max_spin=100",
    "Channel 1/v_min_spin=-100",
    "Channel 1/sensorTypeCombo=Thermoresistance",
    "Channel 1/sensorCharCombo=Pt \u03b1=0.00385",
    "Channel 1/threshold_combo=Both limit",
    "Channel 1/high_threshold_spin=120",
    "Channel 1/low_threshold_spin=-20",
    "Channel 1/threshold_delay_spin=5",
    "Channel 1/freq_combo=16.7 Hz (a)",
    "Channel 1/filter_combo=Alpha-beta filter",
    "Channel 1/ab_power_spin=20",
    "Channel 1/glitch_combo=On",
    "Channel 1/glitch_duration_spin=7",
    "?Channel 1/out_combo=0..5 V",
    "?Channel 2/sensorTypeCombo=Thermocouple",
    "?Channel 2/t_max_spin=600",
    "?Channel 2/t_min_spin=0",
    "?Channel 2/tc_comp_combo=Manual",
    "?Channel 2/tc_temp_spin=25.5",
    "?Channel 2/threshold_combo=Both limit",
    "?Channel 2/high_threshold_spin=500",
    "?Channel 2/low_threshold_spin=200",
    "?Channel 2/filter_combo=Running average",
    "?Channel 2/avg_window_spin=12",
    "?Channel 2/out_combo=4..20 mA",
    "?Channel 2/output_action_combo=Discrete",
    "Communication/mb_address_spin=17",
    "Communication/baud_rate_combo=19200",
    "Communication/parity_combo=Even",
    "Communication/stop_bits_combo=2",
    "Communication/mb_interval_spin=10",
    "Communication/mb_link_check_combo=On",
    "Communication/mb_break_spin=2500",
};

const QStringList zvr_173_set = {
    "#advanced",
    "Channel 1/sensorTypeCombo=Resistance",
    "Channel 1/r_max_spin=200",
    "Channel 1/r_min_spin=20",
    "Channel 1/conn_combo=2 wire",
    "Channel 1/wire_comp_combo=On",
    "Channel 1/wire_res_spin=1.27",
    "?Channel 1/output_action_combo=Discrete",
    "Channel 1/freq_combo=16.7 Hz (a)",
    "Channel 1/filter_combo=Alpha-beta filter",
    "Channel 1/glitch_combo=On",
    "Channel 1/glitch_duration_spin=9",
    "?Channel 1/out_combo=20..4 mA",
    "?Channel 2/sensorCharCombo=Cu \u03b1=0.00428",
    "?Channel 2/t_max_spin=100",
    "?Channel 2/t_min_spin=-20",
    "?Channel 2/conn_combo=4 wire",
    "?Channel 2/filter_combo=Running average",
    "?Channel 2/avg_window_spin=20",
};

const QStringList zvr_460_set = {
    "Slots/fault_status_combo=By Modbus cell reading",
    "Slots/conf_type_combo=Individual",
    "Slots/m1_barrier_combo=ZVR-370-22X",
    "Slots/m2_barrier_combo=1 channel monitored",
    "Slots/m3_barrier_combo=None",
    "Slots/m4_barrier_combo=ZVR-809",
    "Slots/m5_barrier_combo=ZVR-370-10X",
    "Slots/m6_barrier_combo=Unmonitored",
    "Slots/m8_barrier_combo=ZVR-2XX",
    "Slots/m1_barrier_combo:below=01",
    "Slots/m7_barrier_combo:below=10",
    "?Slots/conf_type2_combo=Individual",
    "?Slots/m9_barrier_combo=ZVR-370-20X",
    "?Slots/m12_barrier_combo=None",
    "?Slots/m16_barrier_combo=ZVR-370-12X",
    "?Slots/m9_barrier_combo:below=10",
    "Communication/mb_address_spin=33",
    "Communication/baud_rate_combo=38400",
    "Communication/parity_combo=Odd",
    "Communication/stop_bits_combo=2",
    "Communication/mb_interval_spin=12",
};

// The commutations are chosen in the order the lists allow: the receiver
// off first, so that the transmitter may take port 1, then the receiver on
// the port left. Which ports a model offers depends on its port kinds and
// optics; the directions follow the commutations.
const QStringList zvr_625_set = {
    "?Device settings/optical_rx_comm_combo=Off",
    "?Device settings/optical_tx_comm_combo=Port 1",
    "?Device settings/optical_tx_coding_combo=7 bit with delimiter",
    "?Device settings/optical_rx_comm_combo=Port 2",
    "?Device settings/optical_rx_comm_combo=Port 1",
    "?Device settings/optical_rx_coding_combo=No delimiter",
    "?Device settings/safe_used_combo=Yes",
    "?Device settings/safe1_bits=10110001",
    "?Device settings/safe2_bits=01001110",
};

const QStringList ylm_5xx_set = {
    "?Input/Output settings/i1_nominal_combo=220 V",
    "?Input/Output settings/i3_nominal_combo=60 V",
    "Input/Output settings/i2_inv_check=on",
    "Input/Output settings/i4_inv_check=on",
    "Input/Output settings/i1_sense_combo=High",
    "Input/Output settings/o1_state_combo=Closed",
    "Input/Output settings/o2_state_combo=No change",
    "Input/Output settings/ss_time_spin=17",
    "Input/Output settings/o1_ss_combo=Opened",
    "?Input/Output settings/o2_start_cc_combo=Off",
    "?Input/Output settings/o1_cc_time_spin=2.5",
    "?Input/Output settings/coils_when_cc_off_combo=1 - line fault",
    "?Input/Output settings/cc_management_combo=by master",
    "Input/Output settings/cc2_sense_combo=High",
    "Communication/mb_address_spin=45",
    "Communication/baud_rate_combo=57600",
    "Communication/parity_combo=Even",
    "Communication/stop_bits_combo=2",
    "Communication/mb_interval_spin=7",
};

const QStringList ylm_308_set = {
    "Master settings/slave_qnty_spin=5",
    "Master settings/slave_addrs_table@0=12",
    "Master settings/slave_addrs_table@1=7",
    "Master settings/slave_addrs_table@2=247",
    "Master settings/slave_addrs_table@3=30",
    "Master settings/slave_addrs_table@4=1",
    "Master settings/polling_time_spin=250",
    "Communication with YLM/baud_rate_combo=57600",
    "Communication with YLM/parity_combo=Odd",
    "Communication with YLM/mb_interval_spin=15",
    "Communication with YLM/mb_break_spin=5000",
    "Communication with PLC/mb_address_spin=99",
    "Communication with PLC/baud_rate_combo=19200",
    "Communication with PLC/stop_bits_combo=2",
    "Communication with PLC/mb_interval_spin=20",
    "Communication with PLC/mb_break_spin=700",
};

const QStringList &set_of(const QString &line)
{
    static const QHash<QString, QStringList> sets = {
        {"ZVR-370", zvr_370_set}, {"ZVR-173", zvr_173_set}, {"ZVR-460", zvr_460_set},
        {"ZVR-625", zvr_625_set}, {"YLM-5XX", ylm_5xx_set}, {"YLM-308", ylm_308_set},
    };
    static const QStringList none;
    auto it = sets.find(line);
    return it == sets.end() ? none : *it;
}

// The bit row in the grid cell under an editor.
KBitWidget *bits_below(QWidget *editor)
{
    for (QWidget *parent = editor->parentWidget(); parent; parent = parent->parentWidget()) {
        auto *grid = qobject_cast<QGridLayout *>(parent->layout());
        if (!grid)
            continue;
        const int index = grid->indexOf(editor);
        if (index < 0)
            continue;
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(index, &row, &column, &rows, &columns);
        QLayoutItem *below = grid->itemAtPosition(row + rows, column);
        return below ? qobject_cast<KBitWidget *>(below->widget()) : nullptr;
    }
    return nullptr;
}

// Sets a page as a user does; each call one setting. Answers an empty
// text, "skipped" for an optional setting the model does not offer, or what
// is wrong with the setting.
class PageUser
{
public:
    explicit PageUser(KDevice *page_)
        : page(page_)
    {
        // A user sets what the window shows: the page is opened first.
        page->ensure_built();
    }

    QString apply(const QString &step)
    {
        if (step == QLatin1String("#advanced")) {
            if (!page->ask_has_advanced())
                return QStringLiteral("no Advanced here");
            page->run_toggle_advanced();
            return QString();
        }
        const bool optional = step.startsWith(QLatin1Char('?'));
        const QString setting = optional ? step.mid(1) : step;
        // Tab texts may hold a slash ("Input/Output settings"), editor names never.
        const int equals = setting.indexOf(QLatin1Char('='));
        const int slash = setting.lastIndexOf(QLatin1Char('/'), equals);
        if (slash < 0 || equals < 0)
            return QStringLiteral("not a setting");
        const QString tab = setting.left(slash);
        QString name = setting.mid(slash + 1, equals - slash - 1);
        const QString value = setting.mid(equals + 1);
        const QString missing = optional ? QStringLiteral("skipped") : QStringLiteral("not offered");

        QWidget *root = open_tab(tab);
        if (!root)
            return optional ? missing : QStringLiteral("no tab \"%1\"").arg(tab);
        int column = -1;
        bool below = false;
        if (name.endsWith(QLatin1String(":below"))) {
            below = true;
            name.chop(6);
        }
        const int at = name.indexOf(QLatin1Char('@'));
        if (at >= 0) {
            column = name.mid(at + 1).toInt();
            name = name.left(at);
        }
        QWidget *editor = root->findChild<QWidget *>(name);
        if (editor && below)
            editor = bits_below(editor);
        if (auto *table = qobject_cast<QTableWidget *>(editor))
            editor = column >= 0 && column < table->columnCount() ? table->cellWidget(0, column) : nullptr;
        if (!editor || !editor->isVisibleTo(root) || !editor->isEnabled())
            return missing;
        if (optional) {
            auto *combo = qobject_cast<QComboBox *>(editor);
            if (combo && combo->findText(value) < 0)
                return missing;
        }
        return set(editor, value);
    }

private:
    QWidget *open_tab(const QString &text)
    {
        int index = -1;
        for (int i = 0; i < page->tab_bar->count(); ++i) {
            if (page->tab_bar->tabText(i) == text)
                index = i;
        }
        if (index < 0)
            return nullptr;
        page->tab_bar->setCurrentIndex(index);
        auto *stack = qobject_cast<QStackedLayout *>(page->page->layout());
        return stack ? stack->currentWidget() : page->page.data();
    }

    static QString set(QWidget *editor, const QString &value)
    {
        if (auto *combo = qobject_cast<QComboBox *>(editor)) {
            const int index = combo->findText(value);
            if (index < 0)
                return QStringLiteral("%1 does not offer \"%2\"").arg(combo->objectName(), value);
            combo->setCurrentIndex(index);
            return combo->currentText() == value
                       ? QString()
                       : QStringLiteral("%1 shows \"%2\"").arg(combo->objectName(), combo->currentText());
        }
        if (auto *spin = qobject_cast<QSpinBox *>(editor)) {
            const int number = value.toInt();
            if (number < spin->minimum() || number > spin->maximum())
                return QStringLiteral("%1 takes %2 to %3").arg(spin->objectName()).arg(spin->minimum()).arg(spin->maximum());
            spin->setValue(number);
            return spin->value() == number ? QString() : QStringLiteral("%1 changed").arg(spin->objectName());
        }
        if (auto *spin = qobject_cast<QDoubleSpinBox *>(editor)) {
            const double number = value.toDouble();
            if (number < spin->minimum() || number > spin->maximum())
                return QStringLiteral("%1 takes %2 to %3").arg(spin->objectName()).arg(spin->minimum()).arg(spin->maximum());
            spin->setValue(number);
            return qFuzzyCompare(spin->value() + 1, number + 1) ? QString()
                                                                : QStringLiteral("%1 changed").arg(spin->objectName());
        }
        if (auto *check = qobject_cast<QCheckBox *>(editor)) {
            if ((value == QLatin1String("on")) != check->isChecked())
                check->click();
            return QString();
        }
        if (auto *bits = qobject_cast<KBitWidget *>(editor)) {
            for (int i = 0; i < value.size() && i < bits->size(); ++i) {
                const bool on = value.at(i) == QLatin1Char('1');
                if (bits->testBit(i) == on)
                    continue;
                auto *box = qobject_cast<QCheckBox *>(bits->layout_item(2 * i)->widget());
                if (!box || !box->isEnabled())
                    return QStringLiteral("bit %1 not offered").arg(i);
                box->click();
            }
            return QString();
        }
        if (auto *line = qobject_cast<QLineEdit *>(editor)) {
            line->setFocus();
            line->selectAll();
            QTest::keyClick(line, Qt::Key_Delete);
            QTest::keyClicks(line, value);
            QTest::keyClick(line, Qt::Key_Return);
            return line->text() == value ? QString() : QStringLiteral("the editor shows \"%1\"").arg(line->text());
        }
        return QStringLiteral("%1: no editor kind known").arg(editor->metaObject()->className());
    }

    KDevice *page;
};

// The same numbers every run: a small linear congruential generator.
class Draw
{
public:
    explicit Draw(quint32 seed)
        : state(seed * 2654435761u + 12345u)
    {
    }
    quint32 next()
    {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }

private:
    quint32 state;
};

// Every value of a file drawn at random (-3 to 300), the device section and
// the keys kept; the slave address line gets random entries as well.
QByteArray noise_file(const QByteArray &text, quint32 seed)
{
    Draw draw(seed);
    QList<QByteArray> out;
    bool device_section = false;
    for (QByteArray line : text.split('\n')) {
        const QByteArray bare = line.trimmed();
        if (bare.startsWith('['))
            device_section = bare == "[Device]";
        const int equals = line.indexOf('=');
        if (!device_section && equals > 0) {
            if (line.startsWith("YLM_Addr")) {
                QByteArray entries;
                for (int i = 0; i < int(draw.next() % 8); ++i)
                    entries += QByteArray::number(int(draw.next() % 304) - 3).rightJustified(4, ' ');
                line = line.left(equals + 1) + entries + '\r';
            } else {
                line = line.left(equals + 1) + ' ' + QByteArray::number(int(draw.next() % 304) - 3) + '\r';
            }
        }
        out << line;
    }
    return out.join('\n');
}

// Every value of a file's settings made a text that is no number, the
// device section and the slave address line kept.
QByteArray text_file(const QByteArray &text)
{
    QList<QByteArray> out;
    bool device_section = false;
    for (QByteArray line : text.split('\n')) {
        const QByteArray bare = line.trimmed();
        if (bare.startsWith('['))
            device_section = bare == "[Device]";
        const int equals = line.indexOf('=');
        if (!device_section && equals > 0 && !line.startsWith("YLM_Addr"))
            line = line.left(equals + 1) + " abc\r";
        out << line;
    }
    return out.join('\n');
}

// The first count sections of a file, the device section first.
QByteArray first_sections(const QByteArray &text, int count)
{
    QList<QByteArray> out;
    int sections = 0;
    for (const QByteArray &line : text.split('\n')) {
        if (line.trimmed().startsWith('[') && ++sections > count)
            break;
        out << line;
    }
    return out.join('\n');
}

} // namespace

class tst_roundtrip : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void through_the_device_data();
    void through_the_device();
    void through_a_file_data();
    void through_a_file();
    void sensor_changes_data();
    void sensor_changes();
    void through_the_transport_data();
    void through_the_transport();
    void damaged_files_data();
    void damaged_files();
    void history_data();
    void history();
    void reset_after_taking_data();
    void reset_after_taking();
    void compare_while_comparing_data();
    void compare_while_comparing();
    void failures_part_way_data();
    void failures_part_way();
    void upgrade_keeps_settings_data();
    void upgrade_keeps_settings();

private:
    void models_table();
    // What a device holds or a file says, by name: a fuzz seed's kind
    // ("defaults", "varied", "blank", "varied.cfg", ...), "noise" (every
    // byte of the configuration windows drawn at random: codes no page can
    // show), "noise.cfg" (the varied file with every value drawn at random),
    // "text.cfg" (every value of the varied file a text that is no number),
    // "first.cfg" (the varied file with its device section and its first
    // section of settings only) or "bare.cfg" (its device section only).
    QByteArray input(int model, const QString &kind);
    // A fresh page of the model, set by a user with its line's set when
    // varied; an empty text, or why the set does not fit the model.
    QString prepare(int model, bool varied, std::unique_ptr<KDevice> *page);

    DeviceLines lines;
    QTemporaryDir folder;
    std::unique_ptr<RoundTrip> trip;
};

void tst_roundtrip::initTestCase()
{
    QString error;
    QVERIFY2(lines.load(QCoreApplication::applicationDirPath() + QStringLiteral("/plugins"), &error),
             qPrintable(error));
    QVERIFY(folder.isValid());
    // Every line, every model it lists.
    QStringList seen;
    for (const DeviceLines::Model &model : qAsConst(lines.models)) {
        if (!seen.contains(model.line->name))
            seen << model.line->name;
    }
    QCOMPARE(seen.size(), DeviceLines::lines().size());
    trip.reset(new RoundTrip(lines, folder.path()));
}

void tst_roundtrip::models_table()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<bool>("varied");
    for (int i = 0; i < lines.models.size(); ++i) {
        const QByteArray name = lines.models.at(i).name.toUtf8();
        QTest::newRow((name + " defaults").constData()) << i << false;
        QTest::newRow((name + " varied").constData()) << i << true;
    }
}

QString tst_roundtrip::prepare(int model, bool varied, std::unique_ptr<KDevice> *page)
{
    *page = trip->fresh_page(model);
    if (!*page)
        return QStringLiteral("no page");
    if (!varied)
        return QString();
    PageUser user(page->get());
    int applied = 0;
    for (const QString &step : set_of(lines.models.at(model).line->name)) {
        const QString result = user.apply(step);
        if (result == QLatin1String("skipped"))
            continue;
        if (!result.isEmpty())
            return step + QStringLiteral(": ") + result;
        ++applied;
    }
    return applied < 2 ? QStringLiteral("fewer than two settings changed") : QString();
}

void tst_roundtrip::through_the_device_data()
{
    models_table();
}

void tst_roundtrip::through_the_device()
{
    QFETCH(int, model);
    QFETCH(bool, varied);
    MessageBoxAnswerer boxes;
    std::unique_ptr<KDevice> page;
    const QString unfit = prepare(model, varied, &page);
    QVERIFY2(unfit.isEmpty(), qPrintable(unfit));

    bool written = false;
    const QString fault = trip->through_device(model, page.get(), &written);
    QVERIFY2(written, "the page refused to write its settings");
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QVERIFY(!trip->first_writes.isEmpty());
    if (varied) {
        // The set reached the device: not what a fresh page writes.
        std::unique_ptr<KDevice> fresh = trip->fresh_page(model);
        MemoryProto device;
        QVERIFY(fresh->run_write_eeprom(&device));
        QVERIFY(device.memory != MemoryProto().memory);
        MemoryProto again;
        QVERIFY(page->run_write_eeprom(&again));
        QVERIFY(again.memory != device.memory);
    }
    QCOMPARE(boxes.count(), 0);
}

void tst_roundtrip::through_a_file_data()
{
    models_table();
}

void tst_roundtrip::through_a_file()
{
    QFETCH(int, model);
    QFETCH(bool, varied);
    MessageBoxAnswerer boxes;
    std::unique_ptr<KDevice> page;
    const QString unfit = prepare(model, varied, &page);
    QVERIFY2(unfit.isEmpty(), qPrintable(unfit));

    bool saved = false;
    const QString fault = trip->through_file(model, page.get(), &saved);
    QVERIFY2(saved, "the page refused to save its settings");
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    if (varied) {
        std::unique_ptr<KDevice> fresh = trip->fresh_page(model);
        QByteArray defaults;
        QVERIFY(fresh->run_save_config(defaults));
        QVERIFY(trip->first_file != defaults);
    }
    QCOMPARE(boxes.count(), 0);
}

// A channel whose sensor the user changes keeps the rows of the sensor it had
// (the temperature range, the base resistance): hidden, but still stored.
// A fresh page reading them must take them as this page holds them, whatever
// sensor it showed before.
void tst_roundtrip::sensor_changes_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QStringList>("steps");
    const QString zvr_370 = QString::fromUtf8("\u0417\u0412\u0420-370-220");
    const QString zvr_173 = QString::fromUtf8("\u0417\u0412\u0420-173-201");
    const QString rtd_only = QString::fromUtf8("\u0417\u0412\u0420-173-211");
    const QStringList thermocouple_then_voltage = {
        "Channel 2/sensorTypeCombo=Thermocouple", "Channel 2/t_max_spin=1100",
        "Channel 2/t_min_spin=100", "Channel 2/sensorTypeCombo=Voltage"};
    const QStringList thermocouple_then_resistance = {
        "Channel 1/sensorTypeCombo=Thermocouple", "Channel 1/t_min_spin=-200",
        "Channel 1/sensorTypeCombo=Resistance"};
    const QStringList copper_then_thermocouple = {
        "Channel 1/sensorCharCombo=Cu \u03b1=0.00426", "Channel 1/sensor_base_combo=100 Ohm",
        "Channel 1/sensorTypeCombo=Thermocouple"};
    const QStringList copper_then_resistance = {
        "Channel 2/sensorCharCombo=Cu \u03b1=0.00426", "Channel 2/sensor_base_combo=100 Ohm",
        "Channel 2/sensorTypeCombo=Resistance"};
    for (const QString &model : {zvr_370, zvr_173}) {
        const QByteArray name = model.toUtf8();
        QTest::newRow((name + " thermocouple range, then voltage").constData()) << model << thermocouple_then_voltage;
        QTest::newRow((name + " thermocouple range, then resistance").constData()) << model << thermocouple_then_resistance;
        QTest::newRow((name + " 100 Ohm copper, then thermocouple").constData()) << model << copper_then_thermocouple;
    }
    QTest::newRow((rtd_only.toUtf8() + " 100 Ohm copper, then resistance").constData()) << rtd_only << copper_then_resistance;
}

void tst_roundtrip::sensor_changes()
{
    QFETCH(QString, model);
    QFETCH(QStringList, steps);
    const int index = lines.index_of(model);
    QVERIFY(index >= 0);
    MessageBoxAnswerer boxes;
    std::unique_ptr<KDevice> page = trip->fresh_page(index);
    PageUser user(page.get());
    for (const QString &step : qAsConst(steps)) {
        const QString result = user.apply(step);
        QVERIFY2(result.isEmpty(), qPrintable(step + QStringLiteral(": ") + result));
    }
    bool written = false;
    QString fault = trip->through_device(index, page.get(), &written);
    QVERIFY(written);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    bool saved = false;
    fault = trip->through_file(index, page.get(), &saved);
    QVERIFY(saved);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QCOMPARE(boxes.count(), 0);
}

// A file the user edited by hand or that got damaged: what the page loads
// from it and saves, loaded onto a fresh page and saved again, is the same
// file. Each row changes a fresh page's file: "key = value" puts that line in
// place of the key's line, "key" alone removes the key's line.
void tst_roundtrip::damaged_files_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QStringList>("changes");
    const QString zvr_370 = QString::fromUtf8("\u0417\u0412\u0420-370-101");
    QTest::newRow("link check the page does not offer, no timeout")
        << zvr_370 << QStringList({"Link check = 5", "Link break timeout"});
}

void tst_roundtrip::damaged_files()
{
    QFETCH(QString, model);
    QFETCH(QStringList, changes);
    const int index = lines.index_of(model);
    QVERIFY(index >= 0);
    MessageBoxAnswerer boxes;
    QByteArray text;
    QVERIFY(trip->fresh_page(index)->run_save_config(text));
    for (const QString &change : qAsConst(changes)) {
        const QByteArray key = change.section(QLatin1Char('='), 0, 0).trimmed().toLatin1();
        QList<QByteArray> lines_of_file = text.split('\n');
        int found = -1;
        for (int i = 0; i < lines_of_file.size(); ++i) {
            if (lines_of_file.at(i).split('=').first().trimmed() == key)
                found = i;
        }
        QVERIFY2(found >= 0, key.constData());
        if (change.contains(QLatin1Char('=')))
            lines_of_file[found] = change.toLatin1() + '\r';
        else
            lines_of_file.removeAt(found);
        text = lines_of_file.join('\n');
    }
    const QString fault = trip->from_config_file(index, text);
    QCOMPARE(int(trip->last_stage), int(RoundTrip::Checked));
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

// The in-memory endpoint stands for the device in the tests above. Here the
// device is a simulator behind the real USB transport and endpoint, one model
// for each protocol: what a page writes there is what the endpoint holds, and
// the round trip holds through it too.
void tst_roundtrip::through_the_transport_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("block_protocol");
    QTest::newRow("block protocol") << QString::fromUtf8("\u0417\u0412\u0420-173-201") << true;
    QTest::newRow("byte protocol") << QStringLiteral("ZVR-625-003") << false;
    QTest::newRow("byte protocol, slave list") << QStringLiteral("YLM-308-100-000-100") << false;
}

void tst_roundtrip::through_the_transport()
{
    QFETCH(QString, model);
    QFETCH(bool, block_protocol);
    const int index = lines.index_of(model);
    QVERIFY(index >= 0);
    MessageBoxAnswerer boxes;
    std::unique_ptr<KDevice> page;
    const QString unfit = prepare(index, true, &page);
    QVERIFY2(unfit.isEmpty(), qPrintable(unfit));

    MemoryProto held;
    QVERIFY(page->run_write_eeprom(&held));

    SimUsbLink link;
    SimPelmoryDevice block_device;
    SimTarvoDevice byte_device;
    std::unique_ptr<KProto> proto;
    QByteArray *memory = nullptr;
    if (block_protocol) {
        proto.reset(new KPelmory);
        memory = &block_device.memory;
    } else {
        proto.reset(new KTarvo);
        memory = &byte_device.memory;
    }
    // Erased memory, as the endpoint's, so both start from the same device.
    memory->fill(char(0xFF));
    (*memory)[104] = char(page->type_id);
    proto->set_backend(link.usb());
    QVERIFY(link.connect_device(block_protocol ? static_cast<SimHidDevice *>(&block_device) : &byte_device));
    QVERIFY(proto->is_attached);

    QVERIFY(page->run_write_eeprom(proto.get()));
    const QByteArray written = *memory;
    for (const DeviceLines::Window &window : lines.models.at(index).line->windows)
        QCOMPARE(written.mid(window.address, window.size).toHex(' '),
                 held.memory.mid(window.address, window.size).toHex(' '));

    std::unique_ptr<KDevice> reader = trip->fresh_page(index);
    QVERIFY(reader->run_read_cfg_from_device(proto.get()));
    QVERIFY(reader->run_write_eeprom(proto.get()));
    QCOMPARE(memory->toHex(' '), written.toHex(' '));
    QCOMPARE(boxes.count(), 0);
    link.disconnect_device();
}

QByteArray tst_roundtrip::input(int model, const QString &kind)
{
    if (kind == QLatin1String("noise")) {
        int size = 0;
        for (const DeviceLines::Window &window : lines.models.at(model).line->windows)
            size += window.size;
        Draw draw(quint32(model) + 1);
        QByteArray bytes(size, '\0');
        for (int i = 0; i < size; ++i)
            bytes[i] = char(draw.next());
        return lines.image_at(model, bytes);
    }
    if (kind == QLatin1String("noise.cfg"))
        return noise_file(trip->seed(model, QStringLiteral("varied.cfg")), quint32(model) + 1);
    if (kind == QLatin1String("text.cfg"))
        return text_file(trip->seed(model, QStringLiteral("varied.cfg")));
    if (kind == QLatin1String("first.cfg") || kind == QLatin1String("bare.cfg"))
        return first_sections(trip->seed(model, QStringLiteral("varied.cfg")), kind == QLatin1String("first.cfg") ? 2 : 1);
    return trip->seed(model, kind);
}

// A page takes settings from the device, a dump or a file after it held
// others: it read a device or loaded a file (A), or also showed a compare
// with it and went Back, or a user set it. It must then show, write and save
// what a fresh page taking the same settings (B) shows, writes and saves:
// editors, lists, marks, pictures and the rows shown. B is every kind of
// settings, codes no page can show among them.
void tst_roundtrip::history_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("history");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    const QStringList images = {"defaults", "varied", "blank", "noise"};
    const QStringList files = {"defaults.cfg", "varied.cfg", "noise.cfg"};
    const struct
    {
        RoundTrip::Source source;
        const char *name;
        QStringList histories;
    } sources[] = {
        {RoundTrip::FromDevice, "device", {"read", "compared", "user"}},
        {RoundTrip::FromDump, "dump", {"read", "user"}},
        {RoundTrip::FromFile, "file", {"read", "compared", "user"}},
    };
    for (int i = 0; i < lines.models.size(); ++i) {
        const QString name = lines.models.at(i).name;
        for (const auto &source : sources) {
            const bool file = source.source == RoundTrip::FromFile;
            for (const QString &history : source.histories) {
                for (const QString &after : file ? files : images) {
                    // Something other than what comes after.
                    QString before = file ? QStringLiteral("varied.cfg") : QStringLiteral("varied");
                    if (after == before)
                        before = file ? QStringLiteral("noise.cfg") : QStringLiteral("noise");
                    if (history == QLatin1String("user"))
                        before = QStringLiteral("the user's set");
                    QTest::newRow(qPrintable(QStringLiteral("%1, %2 %3, then the %4 %5")
                                                 .arg(name, history, before, source.name, after)))
                        << i << int(source.source) << history << before << after;
                }
            }
        }
    }
}

void tst_roundtrip::history()
{
    QFETCH(int, model);
    QFETCH(int, source);
    QFETCH(QString, history);
    QFETCH(QString, before);
    QFETCH(QString, after);
    MessageBoxAnswerer boxes(QMessageBox::Yes);
    trip->boxes = &boxes;
    const auto from = RoundTrip::Source(source);
    // What came before goes in as from the device, or from a file.
    const RoundTrip::Source earlier = from == RoundTrip::FromFile ? RoundTrip::FromFile : RoundTrip::FromDevice;
    std::unique_ptr<KDevice> page;
    if (history == QLatin1String("user")) {
        const QString unfit = prepare(model, true, &page);
        QVERIFY2(unfit.isEmpty(), qPrintable(unfit));
        // The additional rows shown are the user's view, not a setting:
        // Advanced once more gives the view a fresh page has.
        if (set_of(lines.models.at(model).line->name).contains(QStringLiteral("#advanced")))
            page->run_toggle_advanced();
    } else {
        page = trip->fresh_page(model);
        QVERIFY(trip->take(page.get(), earlier, input(model, before)));
        if (history == QLatin1String("compared"))
            QVERIFY(trip->compare_and_back(page.get(), earlier, input(model, before)));
    }
    const QByteArray settings = input(model, after);
    QVERIFY(!settings.isEmpty());
    const QString fault = trip->same_as_fresh(model, page.get(), from, settings);
    trip->boxes = nullptr;
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

// Reset defaults after the page took settings that its editors cannot all
// hold (values out of range, codes no list offers, texts that are no
// number, which it shows marked): the page shows what a page that took a
// fresh page's settings the same way shows after Reset defaults. No mark of
// what it took stays, also where an editor's default is the value it
// showed. (A page that took settings, not a fresh one: a hidden spin box no
// row stores shows its text only once something sets it.)
void tst_roundtrip::reset_after_taking_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("before");
    const struct
    {
        RoundTrip::Source source;
        const char *kind;
    } inputs[] = {
        {RoundTrip::FromDevice, "noise"},
        {RoundTrip::FromDevice, "blank"},
        {RoundTrip::FromFile, "noise.cfg"},
        // Every row marked on the value a fresh page holds.
        {RoundTrip::FromFile, "text.cfg"},
    };
    for (int i = 0; i < lines.models.size(); ++i) {
        for (const auto &input : inputs) {
            QTest::newRow(qPrintable(QStringLiteral("%1, %2 %3")
                                         .arg(lines.models.at(i).name,
                                              QLatin1String(input.source == RoundTrip::FromFile ? "loaded" : "read"),
                                              QLatin1String(input.kind))))
                << i << int(input.source) << QString::fromLatin1(input.kind);
        }
    }
}

void tst_roundtrip::reset_after_taking()
{
    QFETCH(int, model);
    QFETCH(int, source);
    QFETCH(QString, before);
    MessageBoxAnswerer boxes(QMessageBox::Yes);
    const auto from = RoundTrip::Source(source);
    std::unique_ptr<KDevice> page = trip->fresh_page(model);
    QVERIFY(trip->take(page.get(), from, input(model, before)));
    std::unique_ptr<KDevice> like = trip->fresh_page(model);
    QVERIFY(trip->take(like.get(), from,
                       input(model, from == RoundTrip::FromFile ? QStringLiteral("defaults.cfg")
                                                                : QStringLiteral("defaults"))));
    // A converter's Reset gives the defaults of the tab open: the channels,
    // or the Tools page, which holds stored rows too. Both, as a user
    // resetting the whole page does.
    for (KDevice *reset : {page.get(), like.get()}) {
        QVERIFY(reset->run_reset_defaults(false));
        const int tools = reset->ask_tools_tab_index();
        if (tools < 0)
            continue;
        const int open = reset->tab_bar->currentIndex();
        reset->tab_bar->setCurrentIndex(tools);
        QVERIFY(reset->run_reset_defaults(false));
        reset->tab_bar->setCurrentIndex(open);
    }
    const QString look = RoundTrip::look_difference(page.get(), like.get());
    QVERIFY2(look.isEmpty(), qPrintable(QStringLiteral("the page shows") + look));
}

// A compare made while another one is shown (the window offers both compare
// buttons until Back) shows what it shows after Back ended the other: no
// header, compared value or difference mark of the compare before stays
// where the new one has nothing to show, a file lacking a channel or the
// address list among them.
void tst_roundtrip::compare_while_comparing_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("first_source");
    QTest::addColumn<QString>("first");
    QTest::addColumn<int>("second_source");
    QTest::addColumn<QString>("second");
    const int device = RoundTrip::FromDevice;
    const int file = RoundTrip::FromFile;
    const struct
    {
        int first_source;
        const char *first;
        int second_source;
        const char *second;
    } pairs[] = {
        {device, "varied", file, "varied.cfg"},
        {device, "varied", file, "first.cfg"},
        {device, "varied", file, "bare.cfg"},
        {device, "noise", device, "varied"},
        {file, "varied.cfg", device, "defaults"},
        {file, "noise.cfg", file, "first.cfg"},
        {file, "bare.cfg", device, "varied"},
    };
    for (int i = 0; i < lines.models.size(); ++i) {
        for (const auto &pair : pairs) {
            QTest::newRow(qPrintable(QStringLiteral("%1, the %2 %3, then the %4 %5")
                                         .arg(lines.models.at(i).name,
                                              QLatin1String(pair.first_source == file ? "file" : "device"),
                                              QLatin1String(pair.first),
                                              QLatin1String(pair.second_source == file ? "file" : "device"),
                                              QLatin1String(pair.second))))
                << i << pair.first_source << QString::fromLatin1(pair.first) << pair.second_source
                << QString::fromLatin1(pair.second);
        }
    }
}

void tst_roundtrip::compare_while_comparing()
{
    QFETCH(int, model);
    QFETCH(int, first_source);
    QFETCH(QString, first);
    QFETCH(int, second_source);
    QFETCH(QString, second);
    MessageBoxAnswerer boxes(QMessageBox::Yes);
    const auto first_from = RoundTrip::Source(first_source);
    const auto second_from = RoundTrip::Source(second_source);
    std::unique_ptr<KDevice> page = trip->fresh_page(model);
    QVERIFY(trip->compare(page.get(), first_from, input(model, first)));
    QVERIFY(trip->compare(page.get(), second_from, input(model, second)));
    std::unique_ptr<KDevice> after_back = trip->fresh_page(model);
    QVERIFY(trip->compare_and_back(after_back.get(), first_from, input(model, first)));
    QVERIFY(trip->compare(after_back.get(), second_from, input(model, second)));
    const QString look = RoundTrip::look_difference(page.get(), after_back.get());
    QVERIFY2(look.isEmpty(), qPrintable(QStringLiteral("the page shows") + look));
    QCOMPARE(boxes.count(), 0);
}

// The window's read, compare and write, each block or byte transfer of it
// refused by the device in turn: each time the operation answers false, the
// failure is reported once, and the page is as it was before: on the
// screen, in what it writes and in what it saves.
void tst_roundtrip::failures_part_way_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("operation");
    QTest::addColumn<QString>("device");
    for (int i = 0; i < lines.models.size(); ++i) {
        const QString name = lines.models.at(i).name;
        for (const QString &device : {QStringLiteral("defaults"), QStringLiteral("noise")}) {
            QTest::newRow(qPrintable(name + QStringLiteral(", read ") + device)) << i << int(RoundTrip::Read) << device;
            QTest::newRow(qPrintable(name + QStringLiteral(", compare ") + device))
                << i << int(RoundTrip::Compare) << device;
        }
        QTest::newRow(qPrintable(name + QStringLiteral(", write"))) << i << int(RoundTrip::Write)
                                                                    << QStringLiteral("blank");
    }
}

void tst_roundtrip::failures_part_way()
{
    QFETCH(int, model);
    QFETCH(int, operation);
    QFETCH(QString, device);
    MessageBoxAnswerer boxes(QMessageBox::Yes);
    trip->boxes = &boxes;
    // A page that holds other settings than the device.
    std::unique_ptr<KDevice> page = trip->fresh_page(model);
    QVERIFY(trip->take(page.get(), RoundTrip::FromDevice, input(model, QStringLiteral("varied"))));
    int transfers = 0;
    const QString fault = trip->failures_part_way(model, page.get(), RoundTrip::Operation(operation),
                                                  input(model, device), &transfers);
    trip->boxes = nullptr;
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QVERIFY(transfers > 0);
}

// A YLM firmware upgrade keeps the device's settings: the page reads them
// before the upload and writes back what it read, also what its editors
// cannot hold (noise), on a device that keeps its memory through the new
// firmware and on one that forgets it.
void tst_roundtrip::upgrade_keeps_settings_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("device");
    QTest::addColumn<bool>("forgets");
    for (int i = 0; i < lines.models.size(); ++i) {
        if (!lines.models.at(i).line->name.startsWith(QLatin1String("YLM")))
            continue;
        for (const char *device : {"defaults", "varied", "blank", "noise"}) {
            for (bool forgets : {false, true}) {
                QTest::newRow(qPrintable(QStringLiteral("%1, %2%3")
                                             .arg(lines.models.at(i).name, QLatin1String(device),
                                                  QLatin1String(forgets ? ", forgets" : ""))))
                    << i << QString::fromLatin1(device) << forgets;
            }
        }
    }
}

void tst_roundtrip::upgrade_keeps_settings()
{
    QFETCH(int, model);
    QFETCH(QString, device);
    QFETCH(bool, forgets);
    MessageBoxAnswerer boxes;
    trip->boxes = &boxes;
    bool upgraded = false;
    const QString fault = trip->through_upgrade(model, input(model, device), forgets, &upgraded);
    trip->boxes = nullptr;
    QVERIFY(upgraded);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

QTEST_MAIN(tst_roundtrip)
#include "tst_roundtrip.moc"
