// A device keeps its settings on the pages of the built plug-ins, driven
// through the calls the window makes: a rack whose module codes the page's
// table lacks, a transceiver write the device refuses, a YLM firmware
// upgrade over settings the editors cannot hold, and the converter filter
// power, which no row stores. Each case also holds for a page that held
// other settings before (the round-trip kit's same_as_fresh).
#include "devicelines.h"
#include "kdevice.h"
#include "memoryproto.h"
#include "messageboxanswerer.h"
#include "roundtrip.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QSpinBox>
#include <QStackedLayout>
#include <QTemporaryDir>
#include <QtTest>
#include <cstring>
#include <memory>

namespace {

const char *const rack = "ZVR-460-102";
const char *const transceiver = "ZVR-625-123";
const char *const gateway = "YLM-308-100-000-100";
const char *const module = "YLM-512-110-420-222-211";

QString converter()
{
    return QString::fromUtf8("\u0417\u0412\u0420-370-100");
}

// A converter model by the rest of its name ("370-220").
QString converter(const char *rest)
{
    return QString::fromUtf8("\u0417\u0412\u0420-") + QLatin1String(rest);
}

// The editor of that name on channel 1's form: each channel form is a page
// of the page stack, the first one before the second (the Tools page has
// editors of the same names, but no input choice).
QAbstractSpinBox *channel_1_editor(KDevice *page, const QString &name)
{
    QAbstractSpinBox *first = nullptr;
    int first_at = -1;
    for (QAbstractSpinBox *spin : page->page->findChildren<QAbstractSpinBox *>(name)) {
        QWidget *form = spin;
        while (form->parentWidget() && !qobject_cast<QStackedLayout *>(form->parentWidget()->layout()))
            form = form->parentWidget();
        auto *stack = form->parentWidget() ? qobject_cast<QStackedLayout *>(form->parentWidget()->layout()) : nullptr;
        if (!stack || !form->findChild<QComboBox *>(QStringLiteral("inputCombo")))
            continue;
        const int at = stack->indexOf(form);
        if (!first || at < first_at) {
            first = spin;
            first_at = at;
        }
    }
    return first;
}

// The mark of a value read or loaded that its editor could not hold, as
// against the red text of a span too narrow or crossed thresholds.
const QString value_mark = QStringLiteral("background-color: hsv(0, 140, 255);");

// The module places M1 to M3 of a rack and the modules they hold, codes at
// addresses 9 to 11.
const QByteArray rack_a = QByteArray::fromHex("0a0809"); // ZVR-809, ZVR-370-22X, ZVR-2XX
const QByteArray rack_b = QByteArray::fromHex("107fff"); // codes no module of the table has

// The combo of place M<n>.
QComboBox *module_combo(KDevice *page, int place)
{
    return page->page->findChild<QComboBox *>(QStringLiteral("m%1_barrier_combo").arg(place));
}

// The text of a file with one key's value replaced in one section.
QByteArray with_value(const QByteArray &text, const QByteArray &section, const QByteArray &key,
                      const QByteArray &value)
{
    QList<QByteArray> lines = text.split('\n');
    bool inside = false;
    for (QByteArray &line : lines) {
        const QByteArray bare = line.trimmed();
        if (bare.startsWith('['))
            inside = bare == section;
        else if (inside && line.split('=').first().trimmed() == key)
            line = key + " = " + value + '\r';
    }
    return lines.join('\n');
}

// The keys of one section of a file.
QList<QByteArray> keys_of(const QByteArray &text, const QByteArray &section)
{
    QList<QByteArray> keys;
    bool inside = false;
    for (const QByteArray &line : text.split('\n')) {
        const QByteArray bare = line.trimmed();
        if (bare.startsWith('['))
            inside = bare == section;
        else if (inside && bare.contains('='))
            keys << bare.split('=').first().trimmed();
    }
    return keys;
}

} // namespace

class tst_keptsettings : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void rack_modules_the_table_lacks_data();
    void rack_modules_the_table_lacks();
    void rack_file_code_the_table_lacks_data();
    void rack_file_code_the_table_lacks();
    void rack_file_value_no_byte_holds_data();
    void rack_file_value_no_byte_holds();
    void rack_file_byte_codes_stay();
    void rack_compare_with_codes_the_table_lacks();
    void refused_transceiver_write_is_reported();
    void upgrade_writes_back_what_it_read_data();
    void upgrade_writes_back_what_it_read();
    void filter_power_after_taking_settings_data();
    void filter_power_after_taking_settings();
    void converter_mark_stays_until_its_editor_changes_data();
    void converter_mark_stays_until_its_editor_changes();
    void resistance_limits_from_the_table_are_marked_data();
    void resistance_limits_from_the_table_are_marked();

private:
    int model(const QString &name) const;
    // The device memory of a model with bytes put at an address.
    QByteArray memory_with(const QString &name, const QString &kind, int address, const QByteArray &bytes);

    DeviceLines lines;
    QTemporaryDir folder;
    std::unique_ptr<RoundTrip> trip;
};

void tst_keptsettings::initTestCase()
{
    QString error;
    QVERIFY2(lines.load(QCoreApplication::applicationDirPath() + QStringLiteral("/plugins"), &error),
             qPrintable(error));
    QVERIFY(folder.isValid());
    trip.reset(new RoundTrip(lines, folder.path()));
}

int tst_keptsettings::model(const QString &name) const
{
    return lines.index_of(name);
}

QByteArray tst_keptsettings::memory_with(const QString &name, const QString &kind, int address,
                                         const QByteArray &bytes)
{
    QByteArray memory = trip->seed(model(name), kind);
    memory.replace(address, bytes.size(), bytes);
    return memory;
}

// A rack read after another rack: places whose codes name no module of the
// table show no module, marked, not the modules of the rack read before, and
// an unchanged write gives each such place its code back as read: a newer
// module's code stays, and a blank rack writes back blank.
void tst_keptsettings::rack_modules_the_table_lacks_data()
{
    QTest::addColumn<QByteArray>("before"); // codes of M1-M3 read first
    QTest::addColumn<QByteArray>("after");  // codes of M1-M3 read next
    QTest::addColumn<bool>("blank");        // the whole rack blank
    QTest::newRow("rack A, then rack B") << rack_a << rack_b << false;
    QTest::newRow("rack A, then a blank rack") << rack_a << QByteArray::fromHex("ffffff") << true;
    QTest::newRow("fresh page, rack B") << QByteArray() << rack_b << false;
}

void tst_keptsettings::rack_modules_the_table_lacks()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(bool, blank);
    MessageBoxAnswerer boxes;
    const int index = model(QString::fromLatin1(rack));
    std::unique_ptr<KDevice> page = trip->fresh_page(index);
    if (!before.isEmpty())
        QVERIFY(trip->take(page.get(), RoundTrip::FromDevice, memory_with(rack, "varied", 9, before)));
    const QByteArray device = blank ? QByteArray(0x10000, char(0xFF)) : memory_with(rack, "varied", 9, after);
    MemoryProto read;
    read.memory = device;
    QVERIFY(page->run_read_cfg_from_device(&read));
    for (int place = 1; place <= 3; ++place) {
        QComboBox *combo = module_combo(page.get(), place);
        QCOMPARE(combo->currentIndex(), -1);
        QVERIFY2(!combo->styleSheet().isEmpty(), "a code the page cannot show is marked");
    }
    MemoryProto written;
    QVERIFY(page->run_write_eeprom(&written));
    QCOMPARE(written.memory.mid(9, 3).toHex(' '), after.toHex(' '));
    if (blank)
        QCOMPARE(written.memory.mid(9, 16), QByteArray(16, char(0xFF)));
    QCOMPARE(boxes.count(), 0);

    // The page shows and writes what a fresh page reading the rack shows
    // and writes.
    const QString fault = trip->same_as_fresh(index, page.get(), RoundTrip::FromDevice, device);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));

    // Choosing a module takes the mark and the code away; the places left
    // alone keep theirs.
    module_combo(page.get(), 1)->setCurrentIndex(10);
    QVERIFY(module_combo(page.get(), 1)->styleSheet().isEmpty());
    MemoryProto chosen;
    QVERIFY(page->run_write_eeprom(&chosen));
    QVERIFY(chosen.memory.at(9) != after.at(0));
    QVERIFY(chosen.memory.at(9) != char(0xFF));
    QCOMPARE(chosen.memory.mid(10, 2).toHex(' '), after.mid(1).toHex(' '));

    // Reset defaults gives every place the page's default module.
    std::unique_ptr<KDevice> fresh = trip->fresh_page(index);
    QVERIFY(fresh->run_reset_defaults(false));
    MemoryProto fresh_defaults;
    QVERIFY(fresh->run_write_eeprom(&fresh_defaults));
    QVERIFY(page->run_reset_defaults(false));
    MemoryProto defaults;
    QVERIFY(page->run_write_eeprom(&defaults));
    QCOMPARE(defaults.memory.mid(9, 16).toHex(' '), fresh_defaults.memory.mid(9, 16).toHex(' '));
    QVERIFY(!defaults.memory.mid(9, 16).contains(char(0xFF)));
}

// A place whose code the table lacks goes through a file as it is: saved as
// its code, loaded (also after rack A) marked, and written and saved again
// as that code: device -> file -> device keeps the rack.
void tst_keptsettings::rack_file_code_the_table_lacks_data()
{
    QTest::addColumn<QByteArray>("codes"); // codes of M1-M3 on the device
    QTest::addColumn<bool>("blank");       // the whole rack blank
    QTest::newRow("newer modules") << rack_b << false;
    QTest::newRow("blank rack") << QByteArray::fromHex("ffffff") << true;
}

void tst_keptsettings::rack_file_code_the_table_lacks()
{
    QFETCH(QByteArray, codes);
    QFETCH(bool, blank);
    MessageBoxAnswerer boxes;
    const int index = model(QString::fromLatin1(rack));
    const QByteArray device = blank ? QByteArray(0x10000, char(0xFF)) : memory_with(rack, "varied", 9, codes);
    std::unique_ptr<KDevice> reader = trip->fresh_page(index);
    QVERIFY(trip->take(reader.get(), RoundTrip::FromDevice, device));
    QByteArray file;
    QVERIFY(reader->run_save_config(file));
    for (int place = 1; place <= 3; ++place) {
        const QByteArray section = "[Slot M" + QByteArray::number(place) + "]";
        QVERIFY2(file.contains(section + "\r\nBarrier = " + QByteArray::number(quint8(codes.at(place - 1)))),
                 section.constData());
    }

    std::unique_ptr<KDevice> page = trip->fresh_page(index);
    QVERIFY(trip->take(page.get(), RoundTrip::FromDevice, memory_with(rack, "varied", 9, rack_a)));
    QCOMPARE(module_combo(page.get(), 1)->currentText(), QStringLiteral("ZVR-809"));
    QVERIFY(page->run_load_config(file));
    for (int place = 1; place <= 3; ++place) {
        QCOMPARE(module_combo(page.get(), place)->currentIndex(), -1);
        QVERIFY(!module_combo(page.get(), place)->styleSheet().isEmpty());
    }
    QByteArray saved;
    QVERIFY(page->run_save_config(saved));
    QCOMPARE(saved, file);
    MemoryProto written;
    QVERIFY(page->run_write_eeprom(&written));
    QCOMPARE(written.memory.mid(9, 3).toHex(' '), codes.toHex(' '));
    if (blank)
        QCOMPARE(written.memory.mid(9, 16), QByteArray(16, char(0xFF)));
    const QString fault = trip->same_as_fresh(index, page.get(), RoundTrip::FromFile, file);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QCOMPARE(boxes.count(), 0);
}

// A file's "Barrier" that is a number but no byte (no whole number from 0
// to 255) is no module code, as a text is none: the place takes what a
// fresh page holds, marked, exactly as for "abc"; an unchanged write gives
// the device that module over the one it held, and a save writes it, so
// the saved file loads it unmarked. A compare shows nothing for the place,
// and marks it.
void tst_keptsettings::rack_file_value_no_byte_holds_data()
{
    QTest::addColumn<QByteArray>("value");
    for (const char *value : {"-1", "256", "300", "16.5", "2.5", "-0.5", "nan", "inf", "-inf", "1e9", "abc"})
        QTest::newRow(value) << QByteArray(value);
    // A value that is no number, in every case and sign.
    for (const char *value : {"NaN", "NAN", "+nan", "-nan", "INF", "+inf", "+INF", "-Inf", "infinity", "Infinity",
                              "-Infinity", "+INFINITY"})
        QTest::newRow(value) << QByteArray(value);
}

void tst_keptsettings::rack_file_value_no_byte_holds()
{
    QFETCH(QByteArray, value);
    MessageBoxAnswerer boxes;
    const int index = model(QString::fromLatin1(rack));
    const QByteArray device = memory_with(rack, "varied", 9, rack_a);
    std::unique_ptr<KDevice> page = trip->fresh_page(index);
    QVERIFY(trip->take(page.get(), RoundTrip::FromDevice, device));
    QCOMPARE(module_combo(page.get(), 1)->currentText(), QStringLiteral("ZVR-809"));
    QByteArray text;
    QVERIFY(page->run_save_config(text));
    const QByteArray file = with_value(text, "[Slot M1]", "Barrier", value);
    QVERIFY(file != text);
    QVERIFY(page->run_load_config(file));
    std::unique_ptr<KDevice> fresh = trip->fresh_page(index);
    fresh->ensure_built();
    const int fresh_module = module_combo(fresh.get(), 1)->currentIndex();
    QVERIFY(fresh_module > 0);
    QCOMPARE(module_combo(page.get(), 1)->currentIndex(), fresh_module);
    QCOMPARE(module_combo(page.get(), 1)->styleSheet(), value_mark);
    QCOMPARE(module_combo(page.get(), 2)->currentText(), QStringLiteral("ZVR-370-22X"));

    // As a value that is no number: what the page shows, writes and saves.
    std::unique_ptr<KDevice> no_number = trip->fresh_page(index);
    QVERIFY(trip->take(no_number.get(), RoundTrip::FromDevice, device));
    QVERIFY(no_number->run_load_config(with_value(text, "[Slot M1]", "Barrier", "abc")));
    const QString look = RoundTrip::look_difference(page.get(), no_number.get());
    QVERIFY2(look.isEmpty(), qPrintable(QStringLiteral("the page shows") + look));

    // Written over the device's module; saved, and loaded from that file
    // unmarked.
    MemoryProto written;
    written.memory = device;
    QVERIFY(page->run_write_eeprom(&written));
    QCOMPARE(quint8(written.memory.at(9)), quint8(fresh_module));
    QCOMPARE(written.memory.mid(10, 2).toHex(' '), rack_a.mid(1).toHex(' '));
    QByteArray saved;
    QVERIFY(page->run_save_config(saved));
    QVERIFY(keys_of(saved, "[Slot M1]").contains("Barrier"));
    QVERIFY(saved.contains("[Slot M1]\r\nBarrier = " + QByteArray::number(fresh_module) + "\r\n"));
    std::unique_ptr<KDevice> reloaded = trip->fresh_page(index);
    QVERIFY(trip->take(reloaded.get(), RoundTrip::FromDevice, device));
    QVERIFY(reloaded->run_load_config(saved));
    QCOMPARE(module_combo(reloaded.get(), 1)->currentIndex(), fresh_module);
    QVERIFY(module_combo(reloaded.get(), 1)->styleSheet().isEmpty());

    // Compared with that file: no module to show, and the place differs.
    QTemporaryDir dir;
    QFile compared(dir.filePath(QStringLiteral("rack.cfg")));
    QVERIFY(compared.open(QIODevice::WriteOnly) && compared.write(file) == file.size());
    compared.close();
    QVERIFY(compared.open(QIODevice::ReadOnly));
    QVERIFY(reloaded->run_compare_file(&compared));
    auto field = reloaded->page->findChild<QLabel *>(QStringLiteral("m1_barrier_cmp"));
    auto mark = reloaded->page->findChild<QLabel *>(QStringLiteral("m1_barrier_h"));
    QCOMPARE(field->text(), QString());
    QVERIFY(!mark->isHidden());
    QCOMPARE(boxes.count(), 0);
}

// Every whole number a place's byte holds goes through a file as it is:
// "None", a module of the table, or a code the table lacks (shown marked,
// kept for the write and the save).
void tst_keptsettings::rack_file_byte_codes_stay()
{
    MessageBoxAnswerer boxes;
    const int index = model(QString::fromLatin1(rack));
    const QByteArray device = memory_with(rack, "varied", 9, rack_a);
    std::unique_ptr<KDevice> page = trip->fresh_page(index);
    QVERIFY(trip->take(page.get(), RoundTrip::FromDevice, device));
    QByteArray text;
    QVERIFY(page->run_save_config(text));
    QComboBox *combo = module_combo(page.get(), 1);
    const int modules = combo->count() - 1;
    for (int code = 0; code <= 255; ++code) {
        const QByteArray number = QByteArray::number(code);
        QVERIFY(page->run_load_config(with_value(text, "[Slot M1]", "Barrier", number)));
        const bool listed = code <= modules;
        QCOMPARE(combo->currentIndex(), listed ? code : -1);
        QCOMPARE(combo->styleSheet(), listed ? QString() : value_mark);
        MemoryProto written;
        written.memory = device;
        QVERIFY(page->run_write_eeprom(&written));
        QCOMPARE(quint8(written.memory.at(9)), quint8(code));
        QByteArray saved;
        QVERIFY(page->run_save_config(saved));
        QVERIFY2(saved.contains("[Slot M1]\r\nBarrier = " + number + "\r\n"), number.constData());
    }
    QCOMPARE(boxes.count(), 0);
}

// Compared with a rack whose codes the table lacks, after one whose codes
// it has: the compare fields are empty, not those of the rack compared
// before, and each such place is marked as differing.
void tst_keptsettings::rack_compare_with_codes_the_table_lacks()
{
    MessageBoxAnswerer boxes;
    std::unique_ptr<KDevice> page = trip->fresh_page(model(QString::fromLatin1(rack)));
    QVERIFY(trip->take(page.get(), RoundTrip::FromDevice, memory_with(rack, "varied", 9, rack_a)));
    QVERIFY(trip->compare_and_back(page.get(), RoundTrip::FromDevice, memory_with(rack, "varied", 9, rack_a)));
    MemoryProto device;
    device.memory = memory_with(rack, "varied", 9, rack_b);
    QVERIFY(page->run_compare_to_device(&device));
    for (int place = 1; place <= 3; ++place) {
        auto compared = page->page->findChild<QLabel *>(QStringLiteral("m%1_barrier_cmp").arg(place));
        auto mark = page->page->findChild<QLabel *>(QStringLiteral("m%1_barrier_h").arg(place));
        QCOMPARE(compared->text(), QString());
        QVERIFY(!mark->isHidden());
    }
    QCOMPARE(boxes.count(), 0);
}

// The transceiver refuses the block: the write fails, and says so once as
// the other pages do; the window then keeps the page modified.
void tst_keptsettings::refused_transceiver_write_is_reported()
{
    MessageBoxAnswerer boxes;
    std::unique_ptr<KDevice> page = trip->fresh_page(model(QString::fromLatin1(transceiver)));
    QProgressBar bar;
    page->set_progress_bar(&bar);
    MemoryProto device;
    device.fail(MemoryProto::WriteCfgBlock);
    QVERIFY(!page->run_write_eeprom(&device));
    QCOMPARE(device.count(MemoryProto::WriteCfgBlock), 1);
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().text, QStringLiteral("Hardware fault or protocol error!"));
    QCOMPARE(boxes.last().title, QString());
    QCOMPARE(boxes.last().icon, QMessageBox::Critical);
    QCOMPARE(bar.format(), QStringLiteral("Hardware fault or protocol error!"));
}

// The upgrade reads the settings before the upload and writes back the bytes
// it read, on a device whose new firmware starts blank: what the editors
// cannot hold comes back as it was, and so do bytes no row covers.
void tst_keptsettings::upgrade_writes_back_what_it_read_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("address");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("gateway PLC baud byte 9, outside the list")
        << QString::fromLatin1(gateway) << 2 << QByteArray::fromHex("09");
    QTest::newRow("gateway interval word 7f 02 00")
        << QString::fromLatin1(gateway) << 31 << QByteArray::fromHex("7f0200");
    QTest::newRow("gateway bytes no row covers")
        << QString::fromLatin1(gateway) << 5 << QByteArray::fromHex("1122334455");
    QTest::newRow("module Out1 timeout of 256 ms")
        << QString::fromLatin1(module) << 22 << QByteArray::fromHex("0001");
    QTest::newRow("module interval word 7f 02 00")
        << QString::fromLatin1(module) << 31 << QByteArray::fromHex("7f0200");
    QTest::newRow("module bytes no row covers")
        << QString::fromLatin1(module) << 5 << QByteArray::fromHex("11223344");
}

void tst_keptsettings::upgrade_writes_back_what_it_read()
{
    QFETCH(QString, model);
    QFETCH(int, address);
    QFETCH(QByteArray, bytes);
    MessageBoxAnswerer boxes;
    trip->boxes = &boxes;
    bool upgraded = false;
    const QString fault = trip->through_upgrade(this->model(model), memory_with(model, "varied", address, bytes),
                                                true, &upgraded);
    trip->boxes = nullptr;
    QVERIFY(upgraded);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

// The alpha-beta filter's power only works out alpha and beta; no row
// stores it. A user set it on a page, then the page takes settings from
// elsewhere: it shows the power a fresh page shows with them.
void tst_keptsettings::filter_power_after_taking_settings_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("kind");
    QTest::newRow("device read") << int(RoundTrip::FromDevice) << "varied";
    QTest::newRow("device read, another filter") << int(RoundTrip::FromDevice) << "defaults";
    QTest::newRow("dump read") << int(RoundTrip::FromDump) << "varied";
    QTest::newRow("file loaded") << int(RoundTrip::FromFile) << "varied.cfg";
}

void tst_keptsettings::filter_power_after_taking_settings()
{
    QFETCH(int, source);
    QFETCH(QString, kind);
    MessageBoxAnswerer boxes;
    const int index = model(converter());
    std::unique_ptr<KDevice> page = trip->fresh_page(index);
    page->ensure_built();
    auto filter = page->page->findChild<QComboBox *>(QStringLiteral("filter_combo"));
    auto power = page->page->findChild<QSpinBox *>(QStringLiteral("ab_power_spin"));
    QVERIFY(filter && power);
    filter->setCurrentText(QStringLiteral("Alpha-beta filter"));
    power->setValue(364);
    const QByteArray settings = trip->seed(index, kind);

    std::unique_ptr<KDevice> fresh = trip->fresh_page(index);
    QVERIFY(trip->take(fresh.get(), RoundTrip::Source(source), settings));
    QVERIFY(trip->take(page.get(), RoundTrip::Source(source), settings));
    QCOMPARE(power->value(), fresh->page->findChild<QSpinBox *>(QStringLiteral("ab_power_spin"))->value());
    QCOMPARE(power->value(), 0);
    const QString fault = trip->same_as_fresh(index, page.get(), RoundTrip::Source(source), settings);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

// A converter limit or threshold read, dumped or loaded outside its
// editor's range shows clamped and marked, and stays marked through the rest
// of the operation (the span marks, the rules, the second walk); an
// unchanged write stores what it shows. The mark goes when the user changes
// that editor, or when a later read gives a value that fits.
void tst_keptsettings::converter_mark_stays_until_its_editor_changes_data()
{
    QTest::addColumn<QString>("name");     // the model
    QTest::addColumn<QString>("editor");   // channel 1's spin box
    QTest::addColumn<QString>("key");      // its row in a file
    QTest::addColumn<int>("address");      // its int16 in the image
    QTest::addColumn<int>("beyond");       // how far beyond its range: + above the maximum, - below the minimum
    QTest::addColumn<int>("source");
    const int device = RoundTrip::FromDevice;
    const int dump = RoundTrip::FromDump;
    const int file = RoundTrip::FromFile;
    const QString zvr370 = converter("370-220");
    const QString zvr173 = converter("173-111");
    QTest::newRow("370 temperature max, read") << zvr370 << "t_max_spin" << "Temperature max" << 2052 << 212 << device;
    QTest::newRow("370 temperature max, dump") << zvr370 << "t_max_spin" << "Temperature max" << 2052 << 212 << dump;
    QTest::newRow("370 temperature max, file") << zvr370 << "t_max_spin" << "Temperature max" << 2052 << 1550 << file;
    QTest::newRow("370 temperature min, read") << zvr370 << "t_min_spin" << "Temperature min" << 2048 << -100 << device;
    QTest::newRow("370 temperature min, file") << zvr370 << "t_min_spin" << "Temperature min" << 2048 << -100 << file;
    QTest::newRow("370 voltage max, read") << zvr370 << "v_max_spin" << "Voltage max" << 2068 << 500 << device;
    QTest::newRow("370 voltage min, dump") << zvr370 << "v_min_spin" << "Voltage min" << 2064 << -500 << dump;
    QTest::newRow("370 resistance max, read") << zvr370 << "r_max_spin" << "Resistance max" << 2060 << 3000 << device;
    QTest::newRow("370 resistance max, file") << zvr370 << "r_max_spin" << "Resistance max" << 2060 << 3000 << file;
    QTest::newRow("370 high threshold, read") << zvr370 << "high_threshold_spin" << "High threshold value" << 2076 << 300 << device;
    QTest::newRow("370 low threshold, file") << zvr370 << "low_threshold_spin" << "Low threshold value" << 2072 << -300 << file;
    QTest::newRow("173 voltage min, read") << zvr173 << "v_min_spin" << "Voltage min" << 1018 << -500 << device;
    QTest::newRow("173 temperature min, file") << zvr173 << "t_min_spin" << "Temperature min" << 312 << -100 << file;
    QTest::newRow("173 voltage max, dump") << zvr173 << "v_max_spin" << "Voltage max" << 306 << 500 << dump;
}

void tst_keptsettings::converter_mark_stays_until_its_editor_changes()
{
    QFETCH(QString, name);
    QFETCH(QString, editor);
    QFETCH(QString, key);
    QFETCH(int, address);
    QFETCH(int, beyond);
    QFETCH(int, source);
    MessageBoxAnswerer boxes;
    const int index = model(name);
    QVERIFY(index >= 0);
    const bool from_file = source == RoundTrip::FromFile;
    const QByteArray varied = trip->seed(index, from_file ? "varied.cfg" : "varied");
    std::unique_ptr<KDevice> page = trip->fresh_page(index);
    QVERIFY(trip->take(page.get(), RoundTrip::Source(source), varied));
    QAbstractSpinBox *spin = channel_1_editor(page.get(), editor);
    QVERIFY(spin);
    auto value_of = [spin]() {
        if (auto whole = qobject_cast<QSpinBox *>(spin))
            return double(whole->value());
        return qobject_cast<QDoubleSpinBox *>(spin)->value();
    };
    auto limit_of = [spin](bool above) {
        if (auto whole = qobject_cast<QSpinBox *>(spin))
            return double(above ? whole->maximum() : whole->minimum());
        auto real = qobject_cast<QDoubleSpinBox *>(spin);
        return above ? real->maximum() : real->minimum();
    };
    const double clamped = limit_of(beyond > 0);
    const int value = int(clamped) + beyond;
    QVERIFY(spin->styleSheet() != value_mark);

    QByteArray input;
    if (from_file) {
        input = with_value(varied, "[Channel 1]", key.toLatin1(), QByteArray::number(value));
    } else {
        QByteArray memory = varied;
        memory[address] = char(value & 0xFF);
        memory[address + 1] = char((value >> 8) & 0xFF);
        QByteArray windows;
        for (const DeviceLines::Window &window : lines.models.at(index).line->windows)
            windows += memory.mid(window.address, window.size);
        input = lines.image_at(index, windows);
    }
    QVERIFY(input != varied);
    QVERIFY(trip->take(page.get(), RoundTrip::Source(source), input));
    QCOMPARE(value_of(), clamped);
    QCOMPARE(spin->styleSheet(), value_mark);

    // What it shows is what an unchanged write stores.
    MemoryProto written;
    written.memory = QByteArray(0x10000, char(0xFF));
    QVERIFY(page->run_write_eeprom(&written));
    const qint16 stored = qint16(quint8(written.memory.at(address)) | (quint8(written.memory.at(address + 1)) << 8));
    QCOMPARE(double(stored), clamped);
    QCOMPARE(spin->styleSheet(), value_mark);
    const QString fault = trip->same_as_fresh(index, page.get(), RoundTrip::Source(source), input);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QCOMPARE(spin->styleSheet(), value_mark);

    // The user's change takes the mark away.
    spin->stepBy(beyond > 0 ? -1 : 1);
    QVERIFY(value_of() != clamped);
    QVERIFY(spin->styleSheet() != value_mark);

    // So does a later read of a value that fits.
    QVERIFY(trip->take(page.get(), RoundTrip::Source(source), input));
    QCOMPARE(spin->styleSheet(), value_mark);
    QVERIFY(trip->take(page.get(), RoundTrip::Source(source), varied));
    QVERIFY(spin->styleSheet() != value_mark);

    // And Reset defaults, which puts in the page's own values, also where
    // the default is the value the editor shows clamped (no change to
    // take the mark with it).
    QVERIFY(trip->take(page.get(), RoundTrip::Source(source), input));
    QCOMPARE(spin->styleSheet(), value_mark);
    QVERIFY(page->run_reset_defaults(false));
    QVERIFY(spin->styleSheet() != value_mark);
    QCOMPARE(boxes.count(), 0);
}

// The ZVR-173 keeps a resistance input's limits only in its linearisation
// table (one segment: the current at 4 and 20 mA). A table whose 20 mA end
// lies beyond the limit editor's range shows that limit clamped and marked,
// as any value read; the next read of a table that fits takes the mark away.
void tst_keptsettings::resistance_limits_from_the_table_are_marked_data()
{
    QTest::addColumn<int>("source");
    QTest::newRow("device read") << int(RoundTrip::FromDevice);
    QTest::newRow("dump read") << int(RoundTrip::FromDump);
}

void tst_keptsettings::resistance_limits_from_the_table_are_marked()
{
    QFETCH(int, source);
    MessageBoxAnswerer boxes;
    // Channel 1 of this model's varied image is a linear resistance input.
    const int index = model(converter("173-111"));
    QVERIFY(index >= 0);
    const QByteArray varied = trip->seed(index, "varied");
    std::unique_ptr<KDevice> page = trip->fresh_page(index);
    QVERIFY(trip->take(page.get(), RoundTrip::Source(source), varied));
    auto *r_max = qobject_cast<QDoubleSpinBox *>(channel_1_editor(page.get(), QStringLiteral("r_max_spin")));
    auto *r_min = qobject_cast<QDoubleSpinBox *>(channel_1_editor(page.get(), QStringLiteral("r_min_spin")));
    QVERIFY(r_max && r_min);
    QVERIFY(r_max->styleSheet() != value_mark);

    // I = k R + b with 4 mA within the editors' range, 20 mA 1000 Ohm
    // beyond it.
    const double low = r_min->minimum() + 10;
    const double beyond = r_max->maximum() + 1000;
    const float k = float(16.0 / (beyond - low));
    const float b = float(4.0 - double(k) * low);
    auto le_float = [](float value) {
        quint32 bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        QByteArray bytes(4, 0);
        for (int i = 0; i < 4; ++i)
            bytes[i] = char((bits >> (8 * i)) & 0xFF);
        return bytes;
    };
    QByteArray memory = varied;
    memory[368] = 1; // one segment
    memory.replace(586, 4, le_float(k));
    memory.replace(802, 4, le_float(b));
    QByteArray windows;
    for (const DeviceLines::Window &window : lines.models.at(index).line->windows)
        windows += memory.mid(window.address, window.size);
    const QByteArray table = lines.image_at(index, windows);

    QVERIFY(trip->take(page.get(), RoundTrip::Source(source), table));
    QCOMPARE(r_max->value(), r_max->maximum());
    QCOMPARE(r_max->styleSheet(), value_mark);
    QCOMPARE(r_min->value(), low);
    QVERIFY(r_min->styleSheet() != value_mark);

    QVERIFY(trip->take(page.get(), RoundTrip::Source(source), varied));
    QVERIFY(r_max->styleSheet() != value_mark);
    QCOMPARE(boxes.count(), 0);
}

QTEST_MAIN(tst_keptsettings)
#include "tst_keptsettings.moc"
