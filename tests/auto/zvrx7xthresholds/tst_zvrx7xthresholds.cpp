// The threshold spins of the converter pages after a read from a device, a
// dump and a configuration file, on pages the built plug-ins make: each
// threshold keeps the value stored, its limits are those of its channel's own
// input (whatever voltage and resistance limits the device also holds), and
// an unchanged write-back gives the bytes that were read.
#include "crc16.h"
#include "kdevice.h"
#include "kdeviceinterface.h"
#include "kfileproto.h"
#include "loadedplugin.h"
#include "memoryproto.h"
#include "messageboxanswerer.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QStackedLayout>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <memory>

namespace {

// The ZVR-370 image: 2000 to 3630, the checksum in its last two bytes.
const int zvr370_base = 2000;
const int zvr370_length = 1631;
const int zvr370_sensor_ids = 2044;  // two 16-bit ids, channel 1 first
const int zvr370_low_thresholds = 2072;  // 16 bits per channel
const int zvr370_high_thresholds = 2076; // 16 bits per channel

enum SensorType { rtd = 0, tc = 1, volts = 2, ohms = 3 };
enum Source { device, dump, file };
enum ThresholdMode { both_limits = 3 };

// A channel as a person sets it up: limits of the linear inputs first, then
// the sensor (which gives the thresholds its range), then the thresholds.
struct Setup
{
    QString model_suffix;
    int channel;
    int type;
    QString sensor;
    int t_min, t_max; // 0 .. 0: the sensor's whole range
    int v_min, v_max;
    int r_min, r_max;
    int low, high;
};

QWidget *channel_tab(KDevice *page, int channel)
{
    auto *stack = qobject_cast<QStackedLayout *>(page->page->layout());
    const int first = page->ask_tools_tab_index() == 0 ? 1 : 0;
    return stack ? stack->widget(first + channel) : nullptr;
}

template <class T> T *editor(KDevice *page, int channel, const char *name)
{
    QWidget *tab = channel_tab(page, channel);
    return tab ? tab->findChild<T *>(QLatin1String(name)) : nullptr;
}

bool choose(KDevice *page, int channel, int type, const QString &sensor)
{
    auto *types = editor<QComboBox>(page, channel, "sensorTypeCombo");
    auto *chars = editor<QComboBox>(page, channel, "sensorCharCombo");
    if (!types || !chars)
        return false;
    // Another type first, so the sensor is selected even where it is shown.
    types->setCurrentIndex(type == 0 ? 1 : 0);
    types->setCurrentIndex(type);
    const int at = chars->findText(sensor);
    if (at < 0)
        return false;
    chars->setCurrentIndex(at);
    return true;
}

// The range of the channel's own input, each end toward zero, as the
// thresholds take it.
QPair<int, int> own_range(KDevice *page, int channel)
{
    const char *min = "t_min_spin";
    const char *max = "t_max_spin";
    const int type = editor<QComboBox>(page, channel, "sensorTypeCombo")->currentIndex();
    if (type == volts) {
        min = "v_min_spin";
        max = "v_max_spin";
    } else if (type == ohms) {
        min = "r_min_spin";
        max = "r_max_spin";
    }
    return {int(std::trunc(editor<QDoubleSpinBox>(page, channel, min)->value())),
            int(std::trunc(editor<QDoubleSpinBox>(page, channel, max)->value()))};
}

QPair<int, int> threshold_limits(KDevice *page, int channel, const char *spin)
{
    const QSpinBox *s = editor<QSpinBox>(page, channel, spin);
    return {s->minimum(), s->maximum()};
}

void put_crc(QByteArray &memory)
{
    const quint16 crc = crc16(memory.mid(zvr370_base, zvr370_length - 2), 0xFFFF, 0xA001);
    memory[zvr370_base + zvr370_length - 2] = char(crc & 0xFF);
    memory[zvr370_base + zvr370_length - 1] = char(crc >> 8);
}

} // namespace

Q_DECLARE_METATYPE(Setup)

class tst_zvrx7xthresholds : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void reads_keep_thresholds_data();
    void reads_keep_thresholds();
    void blank_thresholds_settle_data();
    void blank_thresholds_settle();

private:
    std::unique_ptr<KDevice> make_page(const QString &suffix);
    // Takes what `from` holds onto `to` the way the window does for the
    // source; false when the page refused it.
    bool transfer(Source source, const MemoryProto &from, const QByteArray &text, KDevice *to);

    LoadedPlugin zvr370{QStringLiteral(ZVR370_PLUGIN)};
    LoadedPlugin zvr173{QStringLiteral(ZVR173_PLUGIN)};
    KDeviceInterface *plugin370 = nullptr;
    KDeviceInterface *plugin173 = nullptr;
    QTemporaryDir dir;
};

void tst_zvrx7xthresholds::initTestCase()
{
    QVERIFY(dir.isValid());
    plugin370 = zvr370.load();
    QVERIFY2(plugin370, qPrintable(zvr370.loader.errorString()));
    plugin173 = zvr173.load();
    QVERIFY2(plugin173, qPrintable(zvr173.loader.errorString()));
}

std::unique_ptr<KDevice> tst_zvrx7xthresholds::make_page(const QString &suffix)
{
    KDeviceInterface *plugin = suffix.startsWith(QLatin1String("370")) ? plugin370 : plugin173;
    for (const QString &name : plugin->device_list()) {
        if (name.endsWith(suffix.mid(3))) {
            // Opened: the tests set its editors at once, as a user does.
            std::unique_ptr<KDevice> page(plugin->create_device(name));
            if (page)
                page->ensure_built();
            return page;
        }
    }
    return nullptr;
}

bool tst_zvrx7xthresholds::transfer(Source source, const MemoryProto &from, const QByteArray &text, KDevice *to)
{
    switch (source) {
    case device: {
        MemoryProto proto;
        proto.memory = from.memory;
        return to->run_read_cfg_from_device(&proto);
    }
    case dump: {
        const QString path = dir.filePath(QStringLiteral("%1.bin").arg(QTest::currentDataTag()));
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(from.memory) != from.memory.size())
            return false;
        out.close();
        KFileProto proto(path, KFileProto::ReadOnly);
        return to->run_read_cfg_from_device(&proto);
    }
    case file:
        return to->run_load_config(text);
    }
    return false;
}

void tst_zvrx7xthresholds::reads_keep_thresholds_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<int>("source");

    // Each input with stored limits of another input that do not hold its
    // thresholds: a thermoresistance and a thermocouple over voltage limits
    // of -100 .. 100 mV, a voltage input over a resistance range above its
    // low threshold, a resistance input over voltage limits below its
    // thresholds.
    const QList<QPair<const char *, Setup>> setups = {
        {"370 Pt", {"370-220", 0, rtd, QString::fromUtf8("Pt \u03b1=0.00385"), -50, 150, -100, 100, 5, 130, -20, 120}},
        {"370 K", {"370-220", 1, tc, QStringLiteral("K"), 0, 0, -100, 100, 5, 130, 200, 500}},
        {"370 U lin", {"370-220", 0, volts, QStringLiteral("U lin"), 0, 0, -100, 100, 50, 200, -50, 50}},
        {"370 R lin", {"370-220", 1, ohms, QStringLiteral("R lin"), 0, 0, -100, 100, 10, 200, 150, 180}},
        // The ZVR-173 keeps no thresholds, but its spins take the same limits.
        {"173 Pt", {"173-201", 0, rtd, QString::fromUtf8("Pt \u03b1=0.00385"), -50, 150, -100, 100, 5, 130, 0, 0}},
        {"173 K", {"173-201", 1, tc, QStringLiteral("K"), 0, 0, -100, 100, 5, 130, 0, 0}},
    };
    const QList<QPair<const char *, Source>> sources = {{"device", device}, {"dump", dump}, {"file", file}};
    for (const auto &s : setups)
        for (const auto &from : sources)
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(s.first, from.first))) << s.second << int(from.second);
}

void tst_zvrx7xthresholds::reads_keep_thresholds()
{
    QFETCH(Setup, setup);
    QFETCH(int, source);

    MessageBoxAnswerer boxes;
    std::unique_ptr<KDevice> original = make_page(setup.model_suffix);
    QVERIFY(original);
    const int c = setup.channel;
    editor<QDoubleSpinBox>(original.get(), c, "v_min_spin")->setValue(setup.v_min);
    editor<QDoubleSpinBox>(original.get(), c, "v_max_spin")->setValue(setup.v_max);
    editor<QDoubleSpinBox>(original.get(), c, "r_min_spin")->setValue(setup.r_min);
    editor<QDoubleSpinBox>(original.get(), c, "r_max_spin")->setValue(setup.r_max);
    QVERIFY(choose(original.get(), c, setup.type, setup.sensor));
    if (setup.t_min != setup.t_max) {
        editor<QDoubleSpinBox>(original.get(), c, "t_max_spin")->setValue(setup.t_max);
        editor<QDoubleSpinBox>(original.get(), c, "t_min_spin")->setValue(setup.t_min);
    }
    const bool stored = setup.model_suffix.startsWith(QLatin1String("370"));
    if (stored) {
        editor<QComboBox>(original.get(), c, "threshold_combo")->setCurrentIndex(both_limits);
        editor<QSpinBox>(original.get(), c, "high_threshold_spin")->setValue(setup.high);
        editor<QSpinBox>(original.get(), c, "low_threshold_spin")->setValue(setup.low);
        QCOMPARE(editor<QSpinBox>(original.get(), c, "high_threshold_spin")->value(), setup.high);
        QCOMPARE(editor<QSpinBox>(original.get(), c, "low_threshold_spin")->value(), setup.low);
    }
    MemoryProto held;
    QVERIFY(original->run_write_eeprom(&held));
    QByteArray text;
    QVERIFY(original->run_save_config(text));
    QCOMPARE(boxes.count(), 0);

    std::unique_ptr<KDevice> fresh = make_page(setup.model_suffix);
    QVERIFY(transfer(Source(source), held, text, fresh.get()));
    QCOMPARE(boxes.count(), 0);

    QCOMPARE(editor<QComboBox>(fresh.get(), c, "sensorCharCombo")->currentText(), setup.sensor);
    const QPair<int, int> range = own_range(fresh.get(), c);
    QCOMPARE(range, own_range(original.get(), c));
    QCOMPARE(threshold_limits(fresh.get(), c, "high_threshold_spin"), range);
    QCOMPARE(threshold_limits(fresh.get(), c, "low_threshold_spin"), range);
    if (stored) {
        QCOMPARE(editor<QSpinBox>(fresh.get(), c, "high_threshold_spin")->value(), setup.high);
        QCOMPARE(editor<QSpinBox>(fresh.get(), c, "low_threshold_spin")->value(), setup.low);
        QCOMPARE(editor<QSpinBox>(fresh.get(), c, "high_threshold_spin")->styleSheet(), QString());
    }

    // Unchanged, the page gives back what it read.
    MemoryProto again;
    QVERIFY(fresh->run_write_eeprom(&again));
    QCOMPARE(again.memory.toHex(), held.memory.toHex());
    // The ZVR-173 image has no place for the resistance limits, which its
    // file holds: its file comes back whole from a file only.
    if (stored || source == file) {
        QByteArray saved;
        QVERIFY(fresh->run_save_config(saved));
        QCOMPARE(saved, text);
    }
    QCOMPARE(boxes.count(), 0);
}

void tst_zvrx7xthresholds::blank_thresholds_settle_data()
{
    QTest::addColumn<int>("source");
    QTest::newRow("device") << int(device);
    QTest::newRow("dump") << int(dump);
}

// An image whose sensor ids the page does not know and whose thresholds were
// never written: both channels take their defaults (with a warning each), the
// blank thresholds are the value -1 that the defaults' range offers, and the
// write-back read and written again gives the same bytes.
void tst_zvrx7xthresholds::blank_thresholds_settle()
{
    QFETCH(int, source);

    MessageBoxAnswerer boxes;
    std::unique_ptr<KDevice> original = make_page(QStringLiteral("370-220"));
    QVERIFY(original);
    for (int c = 0; c < 2; ++c) {
        editor<QDoubleSpinBox>(original.get(), c, "v_min_spin")->setValue(-100);
        editor<QDoubleSpinBox>(original.get(), c, "v_max_spin")->setValue(100);
        editor<QDoubleSpinBox>(original.get(), c, "r_min_spin")->setValue(20);
        editor<QDoubleSpinBox>(original.get(), c, "r_max_spin")->setValue(230);
    }
    MemoryProto held;
    QVERIFY(original->run_write_eeprom(&held));
    const QByteArray unknown_id = QByteArray::fromHex("e703"); // 999
    held.memory.replace(zvr370_sensor_ids, 4, unknown_id + unknown_id);
    held.memory.replace(zvr370_low_thresholds, 8, QByteArray(8, char(0xFF)));
    put_crc(held.memory);
    QCOMPARE(boxes.count(), 0);

    std::unique_ptr<KDevice> first = make_page(QStringLiteral("370-220"));
    QVERIFY(transfer(Source(source), held, QByteArray(), first.get()));
    QCOMPARE(boxes.count(), 2);
    QCOMPARE(boxes.last().text, QStringLiteral("The sensor from configuration is absent in database. "
                                               "Configuration capabilities limited."));
    for (int c = 0; c < 2; ++c) {
        QCOMPARE(editor<QSpinBox>(first.get(), c, "high_threshold_spin")->value(), -1);
        QCOMPARE(editor<QSpinBox>(first.get(), c, "low_threshold_spin")->value(), -1);
        QCOMPARE(threshold_limits(first.get(), c, "high_threshold_spin"), own_range(first.get(), c));
    }
    MemoryProto written;
    QVERIFY(first->run_write_eeprom(&written));
    QCOMPARE(written.memory.mid(zvr370_low_thresholds, 4).toHex(), QByteArray("ffffffff"));
    QCOMPARE(written.memory.mid(zvr370_high_thresholds, 4).toHex(), QByteArray("ffffffff"));

    std::unique_ptr<KDevice> second = make_page(QStringLiteral("370-220"));
    QVERIFY(transfer(Source(source), written, QByteArray(), second.get()));
    MemoryProto again;
    QVERIFY(second->run_write_eeprom(&again));
    QCOMPARE(again.memory.mid(zvr370_base, zvr370_length).toHex(),
             written.memory.mid(zvr370_base, zvr370_length).toHex());
    QCOMPARE(boxes.count(), 2);
}

QTEST_MAIN(tst_zvrx7xthresholds)
#include "tst_zvrx7xthresholds.moc"
