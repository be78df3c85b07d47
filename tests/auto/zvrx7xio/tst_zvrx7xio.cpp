// The converter page against a device and configuration files: reading and
// comparing through the in-memory endpoint, the check before writing, the
// sensor sections of a file, reads that keep the stored values, the wiring
// code and the firmware upgrade.
#include "ktestconverter.h"

#include "kaniocodes.h"
#include "kaniodescr.h"
#include "ksensorchar.h"
#include "ksensorref.h"
#include "kwidgettreeitem.h"
#include "memoryproto.h"
#include "messageboxanswerer.h"
#include "testcipher.h"
#include "ui_kzvrx7x.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QSpinBox>
#include <QTabBar>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Indices into sensorTypeCombo, in its item order. set_channel uses them to pick the spin pair for
// the range, and rtd and tc both fall through to the temperature spins.
enum Type { rtd = 0, tc = 1, volts = 2, ohms = 3 };
// Together with image_length, marks the device configuration image inside MemoryProto's memory:
// image_length bytes starting at address image_base. The sensor id address 2046 used later is an
// absolute address, so it is taken relative to this base.
const int image_base = 2000;
const int image_length = 1631;

// A channel set up as a user would: sensor, range, thresholds, filter.
void set_channel(KZVRx7xDevice &page, int channel, int type, int characteristic, double lo, double hi,
                 int threshold_mode = 0, int low = 0, int high = 0)
{
    // channel_forms holds one generated form per channel, indexed from 0, so form 0 is the one
    // that files and sections call Channel 1.
    Ui::KZVRx7x *f = page.channel_forms[channel];
    // The steps run in this order: input, sensor type, characteristic, range, thresholds. The type
    // decides which spin pair holds the range, and the page ties the threshold limits to the range
    // (read_keeps_the_stored_thresholds checks low_threshold_spin's minimum following v_min), so
    // thresholds come last.
    f->inputCombo->setCurrentIndex(1);
    f->sensorTypeCombo->setCurrentIndex(type);
    f->sensorCharCombo->setCurrentIndex(characteristic);
    // Only volts and ohms switch away from the temperature pair; any other type, tc included,
    // keeps t_min_spin and t_max_spin.
    QDoubleSpinBox *min = f->t_min_spin;
    QDoubleSpinBox *max = f->t_max_spin;
    if (type == volts) {
        min = f->v_min_spin;
        max = f->v_max_spin;
    } else if (type == ohms) {
        min = f->r_min_spin;
        max = f->r_max_spin;
    }
    min->setValue(lo);
    max->setValue(hi);
    // With mode 0 the threshold spins are left as they were, so low and high matter only for a
    // nonzero mode. QSpinBox clamps setValue, so both values must lie inside the range set just
    // above.
    f->threshold_combo->setCurrentIndex(threshold_mode);
    if (threshold_mode) {
        f->high_threshold_spin->setValue(high);
        f->low_threshold_spin->setValue(low);
    }
}

// What a channel tab shows, as text, for before/after comparisons.
QStringList snapshot(KZVRx7xDevice &page)
{
    // Collects visible text, not values, so combos compare by their shown entry and spins by their
    // formatted text, decimals included.
    QStringList values;
    for (Ui::KZVRx7x *f : qAsConst(page.channel_forms)) {
        // A fixed order of seventeen editors per channel. The glitch, delay and wiring editors are
        // not listed, so tests that care about them check them separately.
        const QList<QWidget *> editors = {f->inputCombo, f->sensorTypeCombo, f->sensorCharCombo,
                                          f->t_max_spin, f->t_min_spin, f->v_max_spin, f->v_min_spin,
                                          f->r_max_spin, f->r_min_spin, f->threshold_combo,
                                          f->high_threshold_spin, f->low_threshold_spin, f->filter_combo,
                                          f->freq_combo, f->out_combo, f->tc_comp_combo, f->splitting_combo};
        // qobject_cast picks the text to read: a combo gives currentText, a spin box gives text,
        // and a widget of any other class adds nothing.
        for (QWidget *w : editors) {
            if (auto *combo = qobject_cast<QComboBox *>(w))
                values << combo->currentText();
            else if (auto *spin = qobject_cast<QAbstractSpinBox *>(w))
                values << spin->text();
        }
    }
    // For a two-channel page this gives 34 entries, and equal lists mean equal editors position by
    // position.
    return values;
}

// QByteArray::mid copies the slice and returns fewer bytes, or none, when memory is shorter than
// image_base + image_length.
QByteArray stored_image(const MemoryProto &proto)
{
    return proto.memory.mid(image_base, image_length);
}

// Builds configuration text in the section layout the loader reads: a Device section with id and
// name, then the given lines, each ended by CRLF. For example, config_text(0x50, {"[Channel 1]"})
// yields "[Device]", "id = 80", "name = test", an empty line, then "[Channel 1]".
QByteArray config_text(int type_id, const QStringList &lines)
{
    QByteArray text = QByteArray("[Device]\r\nid = ") + QByteArray::number(type_id) + "\r\nname = test\r\n\r\n";
    for (const QString &line : lines)
        text += line.toLatin1() + "\r\n";
    return text;
}

} // namespace

// Each slot builds its own KTestConverter pages and MemoryProto, so no state carries from one test
// to the next. MessageBoxAnswerer records the boxes a page opens, so tests can count them and read
// each box's title, text and icon.
class tst_zvrx7xio : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void connection_code_data();
    void connection_code();
    void check_before_write_data();
    void check_before_write();
    void refused_write_sends_nothing();
    void read_takes_the_device_values();
    void read_keeps_the_stored_thresholds();
    void failed_read_changes_nothing_data();
    void failed_read_changes_nothing();
    void unknown_sensor_in_the_image();
    void compare_with_the_device();
    void file_round_trip();
    void file_sections_in_file_order();
    void file_sensor_id_not_a_number();
    void one_channel_ignores_channel_two();
    void compare_with_a_file();
    void compare_with_a_file_lacking_a_channel_data();
    void compare_with_a_file_lacking_a_channel();
    void upgrade_in_chunks_of_1024();
};

void tst_zvrx7xio::initTestCase()
{
    // Stops the whole run unless lookupSensor finds both id 12 and id 19. These are the ids the
    // later tests expect for a thermocouple of characteristic index 1 and for the voltage channel.
    KTestConverter page(two_in_two_out);
    QVERIFY2(page.lookupSensor(12) && page.lookupSensor(19),
             "the sensor plug-ins are not in the plugins folder beside the test");
}

void tst_zvrx7xio::connection_code_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("code");

    // The description offers one wiring, three-wire (code list 1, 0, 0).
    QTest::newRow("index 0") << int(two_in_two_out) << 0 << int(rtd) << 0 << 1;
    // Index 1 is the first of the two items added in connection_code, and it yields 0.
    QTest::newRow("index 1") << int(two_in_two_out) << 1 << int(rtd) << 1 << 0;
    // The expected code is 3 in several rows: an ohms channel at index 2, a voltage channel, a
    // channel on a model without that input, and channel 5 below.
    QTest::newRow("index 2") << int(two_in_two_out) << 0 << int(ohms) << 2 << 3;
    QTest::newRow("thermocouple") << int(two_in_two_out) << 0 << int(tc) << 0 << 1;
    QTest::newRow("voltage") << int(two_in_two_out) << 1 << int(volts) << 0 << 3;
    // On one_in_two_out the second form has no input, so the RTD type and index 0 still give 3.
    QTest::newRow("channel 2 without input") << int(one_in_two_out) << 1 << int(rtd) << 0 << 3;
}

void tst_zvrx7xio::connection_code()
{
    QFETCH(int, model);
    QFETCH(int, channel);
    QFETCH(int, type);
    QFETCH(int, index);
    QFETCH(int, code);

    KTestConverter page(model);
    Ui::KZVRx7x *f = page.channel_forms[channel];
    // The type is set before the wiring because the expected code depends on both.
    f->sensorTypeCombo->setCurrentIndex(type);
    // Two more wirings than the description lists, to reach past its codes.
    f->conn_combo->addItem(QStringLiteral("x"));
    f->conn_combo->addItem(QStringLiteral("y"));
    f->conn_combo->setCurrentIndex(index);
    QCOMPARE(page.connection_code(quint8(channel)), code);
    // A channel number past the page's forms gives 3 on every row.
    QCOMPARE(page.connection_code(5), 3);
}

void tst_zvrx7xio::check_before_write_data()
{
    // Each narrow flag picks a range too small for the write check on that channel.
    QTest::addColumn<bool>("narrow1");
    QTest::addColumn<bool>("narrow2");
    QTest::addColumn<bool>("tc_error");
    QTest::addColumn<QString>("text");

    const QString range = QStringLiteral("Range of input signal is too small. Unable to write this data!");
    QTest::newRow("fine") << false << false << false << QString();
    QTest::newRow("channel 1 too narrow") << true << false << false << range;
    QTest::newRow("channel 2 too narrow") << false << true << false << range;
    // Both channels narrow still give one box, so the check stops at its first refusal.
    QTest::newRow("both too narrow: one report") << true << true << false << range;
    QTest::newRow("compensation") << false << false << true
                                  << QStringLiteral("Thermocouple compensation configuration is incorrect. "
                                                    "Unable to write this data!");
    // When the range and the compensation both fail, the range message is the one shown, so the
    // range is checked first.
    QTest::newRow("range before compensation") << true << false << true << range;
}

void tst_zvrx7xio::check_before_write()
{
    QFETCH(bool, narrow1);
    QFETCH(bool, narrow2);
    QFETCH(bool, tc_error);
    QFETCH(QString, text);

    KTestConverter page(two_in_two_out);
    // narrow1 makes the range 0..1 instead of 0..600.
    set_channel(page, 0, tc, 0, 0, narrow1 ? 1 : 600);
    set_channel(page, 1, volts, 0, -100, narrow2 ? -99.5 : 100);
    // Forces the maximum to equal the minimum, a span of zero, whatever the spin's own limits made
    // of -99.5.
    if (narrow2)
        page.channel_forms[1]->v_max_spin->setValue(page.channel_forms[1]->v_min_spin->value());
    // Sets the proxy's tc_error flag, which the compensation row expects to bring up the
    // compensation message.
    page.test_proxy()->tc_error = tc_error;
    MessageBoxAnswerer boxes;
    // check_before_write returns true exactly when no message is expected, and the box count
    // confirms it.
    QCOMPARE(page.check_before_write(), text.isEmpty());
    if (text.isEmpty()) {
        QCOMPARE(boxes.count(), 0);
        return;
    }
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().text, text);
    // The title is compared as the exact UTF-8 bytes written here.
    QCOMPARE(boxes.last().title, QString::fromUtf8("\xD0\xA1onfiguration data error"));
    QCOMPARE(boxes.last().icon, QMessageBox::Critical);
}

void tst_zvrx7xio::refused_write_sends_nothing()
{
    // A refused write leaves the device untouched: no configuration block is written, and saving
    // to text is refused too.
    KTestConverter page(two_in_two_out);
    // The range 0..1 on channel 0 is the narrow case from check_before_write.
    set_channel(page, 0, tc, 0, 0, 1);
    MemoryProto proto;
    MessageBoxAnswerer boxes;
    QVERIFY(!page.run_write_eeprom(&proto));
    QCOMPARE(proto.count(MemoryProto::WriteCfgBlock), 0);
    QByteArray out("kept");
    QVERIFY(!page.run_save_config(out));
    // Two boxes are expected: one for the EEPROM write and one for the save.
    QCOMPARE(boxes.count(), 2);
}

void tst_zvrx7xio::read_takes_the_device_values()
{
    // The device page writes its editors into MemoryProto's memory, and a second, fresh page reads
    // them back as if from a device.
    KTestConverter device(two_in_two_out);
    set_channel(device, 0, tc, 1, 0, 600, 3, 100, 500);
    set_channel(device, 1, volts, 0, -100, 100, 2, -20, 60);
    // The filter, the frequency, and the second channel's glitch and delay are moved off their
    // defaults, so the read must carry each of them.
    device.channel_forms[0]->filter_combo->setCurrentIndex(2);
    device.channel_forms[0]->freq_combo->setCurrentIndex(6);
    device.channel_forms[1]->inputCombo->setCurrentIndex(1);
    device.channel_forms[1]->glitch_combo->setCurrentIndex(1);
    device.channel_forms[1]->threshold_delay_spin->setValue(17);
    MemoryProto proto;
    MessageBoxAnswerer boxes;
    QVERIFY(device.run_write_eeprom(&proto));
    QCOMPARE(boxes.count(), 0);

    KTestConverter page(two_in_two_out);
    QVERIFY(page.run_read_cfg_from_device(&proto));
    QCOMPARE(boxes.count(), 0);
    // Equal snapshots mean every listed editor of both channels came through the image.
    QCOMPARE(snapshot(page), snapshot(device));
    // The read resolves the stored sensors to id 12 for the thermocouple and id 19 for the voltage
    // channel.
    QCOMPARE(page.channel_chars[0].data.id, 12u);
    QCOMPARE(page.channel_chars[1].data.id, 19u);
    // Delay and glitch are checked apart because snapshot leaves them out.
    QCOMPARE(page.channel_forms[1]->threshold_delay_spin->value(), 17);
    QCOMPARE(page.channel_forms[1]->glitch_combo->currentIndex(), 1);
}

// Reading a device sets every editor with its rules running; the page must
// still end on what the device stores, whatever it showed before.
void tst_zvrx7xio::read_keeps_the_stored_thresholds()
{
    KTestConverter device(two_in_two_out);
    set_channel(device, 0, volts, 0, -100, 100, 3, -50, 50);
    MemoryProto proto;
    MessageBoxAnswerer boxes;
    QVERIFY(device.run_write_eeprom(&proto));
    const QByteArray written = stored_image(proto);

    KTestConverter page(two_in_two_out);
    // The page starts at range 100..140 with thresholds 110..130. Since QSpinBox clamps, a read
    // that set -50 before lowering the minimum would end at 100, and the checks below catch that.
    set_channel(page, 0, volts, 0, 100, 140, 3, 110, 130);
    QCOMPARE(page.channel_forms[0]->low_threshold_spin->minimum(), 100);
    QVERIFY(page.run_read_cfg_from_device(&proto));
    Ui::KZVRx7x *f = page.channel_forms[0];
    QCOMPARE(f->v_min_spin->value(), -100.0);
    QCOMPARE(f->v_max_spin->value(), 100.0);
    QCOMPARE(f->low_threshold_spin->value(), -50);
    QCOMPARE(f->high_threshold_spin->value(), 50);

    // An unchanged write-back stores the same bytes.
    MemoryProto again;
    QVERIFY(page.run_write_eeprom(&again));
    // The whole image is compared byte for byte, so any editor value drifting in the read-write
    // cycle shows up.
    QCOMPARE(stored_image(again), written);
    QCOMPARE(boxes.count(), 0);

    // The same through a configuration file.
    QByteArray text;
    QVERIFY(device.run_save_config(text));
    KTestConverter loaded(two_in_two_out);
    // The same conflicting start as above, now for a load from text.
    set_channel(loaded, 0, volts, 0, 100, 140, 3, 110, 130);
    QVERIFY(loaded.run_load_config(text));
    QCOMPARE(loaded.channel_forms[0]->low_threshold_spin->value(), -50);
    QCOMPARE(loaded.channel_forms[0]->high_threshold_spin->value(), 50);
    QCOMPARE(loaded.channel_forms[0]->v_min_spin->value(), -100.0);
    QCOMPARE(boxes.count(), 0);
}

void tst_zvrx7xio::failed_read_changes_nothing_data()
{
    QTest::addColumn<bool>("damaged");
    QTest::addColumn<QString>("text");

    // In the first row the proxy fails the block read; in the second a byte in the image is
    // flipped so the stored checksum no longer matches.
    QTest::newRow("block read fails") << false << "Unable to read the configuration data!";
    QTest::newRow("checksum wrong") << true
                                    << "Configuration checksum is incorrect! The stored in device settings are "
                                       "probably damaged!";
}

void tst_zvrx7xio::failed_read_changes_nothing()
{
    QFETCH(bool, damaged);
    QFETCH(QString, text);

    MessageBoxAnswerer boxes;
    KTestConverter device(two_in_two_out);
    set_channel(device, 0, tc, 1, 0, 600, 3, 100, 500);
    MemoryProto proto;
    QVERIFY(device.run_write_eeprom(&proto));
    if (damaged)
        proto.memory[image_base + 100] = char(proto.memory[image_base + 100] ^ 0x5A);
    else
        proto.fail(MemoryProto::ReadCfgBlock, 3);

    KTestConverter page(two_in_two_out);
    // The page gets a state of its own, so any partial copy from the failed read would show in the
    // snapshot.
    set_channel(page, 1, volts, 0, -60, 60);
    const QStringList before = snapshot(page);
    QCOMPARE(boxes.count(), 0);
    QVERIFY(!page.run_read_cfg_from_device(&proto));
    QCOMPARE(snapshot(page), before);
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().text, text);

    // A compare on the same failing proxy also fails; it leaves compare mode off and the header
    // hidden, and adds no editor change.
    QVERIFY(!page.run_compare_to_device(&proto));
    QVERIFY(!page.tree_root->compare_mode);
    QVERIFY(page.channel_forms[0]->cmp_dest->isHidden());
    QCOMPARE(snapshot(page), before);
}

void tst_zvrx7xio::unknown_sensor_in_the_image()
{
    MessageBoxAnswerer boxes;
    KTestConverter device(two_in_two_out);
    set_channel(device, 0, tc, 1, 0, 600);
    set_channel(device, 1, tc, 0, 0, 800);
    device.channel_forms[1]->filter_combo->setCurrentIndex(0);
    MemoryProto proto;
    QVERIFY(device.run_write_eeprom(&proto));
    // Channel 2's sensor id (at 2046) names a sensor nobody publishes.
    QByteArray image = stored_image(proto);
    // Overwrites the two bytes at 2046 and 2047. put_image_crc then redoes the checksum, so the
    // read passes the checksum check and reaches the unknown id.
    image[2046 - image_base] = char(99);
    image[2047 - image_base] = char(0);
    QVERIFY(put_image_crc(image));
    // replace puts the edited image back at the same address and length.
    proto.memory.replace(image_base, image_length, image);

    KTestConverter page(two_in_two_out);
    QCOMPARE(boxes.count(), 0);
    QVERIFY(page.run_read_cfg_from_device(&proto));
    // One "Attention!" box is expected, and the read above still succeeded.
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().title, QStringLiteral("Attention!"));
    QCOMPARE(page.channel_chars[0].data.id, 12u);
    QCOMPARE(page.channel_chars[1].data.id, 1u); // the channel's defaults
    // The rest of the image still reached the editors.
    QCOMPARE(page.channel_forms[1]->filter_combo->currentIndex(), 0);
    QCOMPARE(page.channel_forms[0]->t_max_spin->value(), 600.0);

    // Compared, the unknown sensor reads "Unsupported".
    KTestConverter other(two_in_two_out);
    // A separate fresh page does the compare, and the box count staying at 1 shows a compare opens
    // no box for the unknown sensor.
    QVERIFY(other.run_compare_to_device(&proto));
    QCOMPARE(other.channel_forms[1]->sensorTypeCmp->text(), QStringLiteral("Unsupported"));
    QCOMPARE(other.channel_forms[1]->sensorCharCmp->text(), QStringLiteral("Unsupported"));
    QCOMPARE(other.channel_forms[0]->sensorCharCmp->text(), QStringLiteral("K"));
    QCOMPARE(boxes.count(), 1);
}

void tst_zvrx7xio::compare_with_the_device()
{
    // guard records any box the page opens; this test does not count them.
    MessageBoxAnswerer guard;
    KTestConverter device(two_in_two_out);
    set_channel(device, 0, tc, 1, 0, 600);
    MemoryProto proto;
    QVERIFY(device.run_write_eeprom(&proto));

    KTestConverter page(two_in_two_out);
    // device_title is the text cmp_dest shows during a device compare.
    page.device_title = QStringLiteral("Device ZVR-220");
    const QStringList before = snapshot(page);
    QVERIFY(page.run_compare_to_device(&proto));
    QCOMPARE(snapshot(page), before); // a comparison changes no editor
    QVERIFY(page.tree_root->compare_mode);
    // In compare mode each form hides squirrel, shows cmp_dest with device_title, and gives column
    // 4 of config_lay a minimum width of 20.
    for (Ui::KZVRx7x *f : qAsConst(page.channel_forms)) {
        QVERIFY(f->squirrel->isHidden());
        QVERIFY(!f->cmp_dest->isHidden());
        QCOMPARE(f->cmp_dest->text(), QStringLiteral("Device ZVR-220"));
        QCOMPARE(f->config_lay->columnMinimumWidth(4), 20);
    }
    QCOMPARE(page.channel_forms[0]->sensorTypeCmp->text(), QStringLiteral("Thermocouple"));
    QCOMPARE(page.channel_forms[0]->sensorCharCmp->text(), QStringLiteral("K"));
    QCOMPARE(page.channel_forms[0]->t_max_cmp->text().toDouble(), 600.0);
    QVERIFY(!page.channel_forms[0]->t_max_cmp->isHidden());

    // run_end_compare(false) leaves compare mode on. Only true ends it and restores each form:
    // squirrel shown, header hidden, column width 0, compare fields hidden.
    page.run_end_compare(false);
    QVERIFY(page.tree_root->compare_mode);
    page.run_end_compare(true);
    QVERIFY(!page.tree_root->compare_mode);
    for (Ui::KZVRx7x *f : qAsConst(page.channel_forms)) {
        QVERIFY(!f->squirrel->isHidden());
        QVERIFY(f->cmp_dest->isHidden());
        QCOMPARE(f->config_lay->columnMinimumWidth(4), 0);
        QVERIFY(f->t_max_cmp->isHidden());
    }
}

void tst_zvrx7xio::file_round_trip()
{
    MessageBoxAnswerer guard;
    KTestConverter saved(two_in_two_out);
    set_channel(saved, 0, tc, 1, 0, 600, 3, 100, 500);
    set_channel(saved, 1, volts, 0, -100, 100, 1, 0, 70);
    saved.channel_forms[1]->filter_combo->setCurrentIndex(2);
    QByteArray text;
    QVERIFY(saved.run_save_config(text));

    // The text goes through a real temporary file and back, as a user's saved file would.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("converter.cfg"));
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(text);
    out.close();
    QFile in(path);
    QVERIFY(in.open(QIODevice::ReadOnly));

    KTestConverter page(two_in_two_out);
    MessageBoxAnswerer boxes;
    QVERIFY(page.run_load_config(in.readAll()));
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(snapshot(page), snapshot(saved));
    QCOMPARE(page.channel_chars[1].data.id, 19u);
}

void tst_zvrx7xio::file_sections_in_file_order()
{
    KTestConverter page(two_in_two_out);
    // Clears the proxy's channels record, so only the entries from this load remain.
    page.test_proxy()->channels.clear();
    MessageBoxAnswerer boxes;
    // The sections come in reverse order, and " [ Channel 2 ] " has spaces inside the brackets.
    // Each section must still reach its own channel.
    QVERIFY(page.run_load_config(config_text(0x50, {"[ Channel 2 ]", "Sensor id = 12", "", "[Channel 1]",
                                                "Sensor id = 19", ""})));
    QCOMPARE(boxes.count(), 0);
    // Channel 1's section, with id 19, goes to form 0.
    QCOMPARE(page.channel_chars[0].data.id, 19u);
    QCOMPARE(page.channel_chars[1].data.id, 12u);
    // The proxy records channel indexes as the page handles them. The first is 1, and 0 comes
    // later, so sections are applied in file order.
    const QList<int> seen = page.test_proxy()->channels;
    QVERIFY(!seen.isEmpty());
    QCOMPARE(seen.first(), 1);
    QVERIFY(seen.indexOf(0) > seen.indexOf(1));
}

void tst_zvrx7xio::file_sensor_id_not_a_number()
{
    KTestConverter page(two_in_two_out);
    set_channel(page, 0, tc, 1, 0, 600);
    // The filter is set to 0 so the later check shows the load replaced it.
    page.channel_forms[0]->filter_combo->setCurrentIndex(0);
    MessageBoxAnswerer boxes;
    // "abc" is not a number. The load still succeeds, with one box, and channel 1 takes its
    // defaults: sensor id 1 and filter index 1.
    QVERIFY(page.run_load_config(config_text(0x50, {"[Channel 1]", "Sensor id = abc", ""})));
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().text, QStringLiteral("The sensor from configuration is absent in database. "
                                               "Configuration capabilities limited."));
    QCOMPARE(page.channel_chars[0].data.id, 1u);
    QCOMPARE(page.channel_forms[0]->filter_combo->currentIndex(), 1);
}

void tst_zvrx7xio::one_channel_ignores_channel_two()
{
    KTestConverter page(one_in_one_out);
    set_channel(page, 0, volts, 0, -100, 100);
    MessageBoxAnswerer boxes;
    // This file's id matches one_in_one_out, so the load succeeds even though its only section is
    // for a channel this model lacks.
    QVERIFY(page.run_load_config(config_text(0x56, {"[Channel 2]", "Sensor id = 12", ""})));
    QCOMPARE(boxes.count(), 0);
    // Channel 1 takes nothing of channel 2's section; a file that gives it no
    // sensor gives it its default one, as a fresh page has it.
    KTestConverter fresh(one_in_one_out);
    QVERIFY(page.channel_chars[0].data.id != 12u);
    QCOMPARE(page.channel_chars[0].data.id, fresh.channel_chars[0].data.id);

    // A file of another model type is refused and changes nothing.
    const QStringList before = snapshot(page);
    // The 0x50 id that two_in_two_out accepted is refused here with one box, and the editors stay
    // as they were.
    QVERIFY(!page.run_load_config(config_text(0x50, {"[Channel 1]", "Sensor id = 12", ""})));
    QCOMPARE(snapshot(page), before);
    QCOMPARE(boxes.count(), 1);
}

void tst_zvrx7xio::compare_with_a_file()
{
    MessageBoxAnswerer guard;
    KTestConverter saved(two_in_two_out);
    // Only form 1 is set, to a thermocouple of characteristic 1.
    set_channel(saved, 1, tc, 1, 0, 600);
    QByteArray text;
    QVERIFY(saved.run_save_config(text));
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("other.cfg")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    QVERIFY(file.open(QIODevice::ReadOnly));

    KTestConverter page(two_in_two_out);
    const QStringList before = snapshot(page);
    // run_compare_file takes the open QFile; cmp_dest shows the file's name without its folder,
    // and no editor changes.
    QVERIFY(page.run_compare_file(&file));
    QCOMPARE(snapshot(page), before);
    Ui::KZVRx7x *f = page.channel_forms[1];
    QCOMPARE(f->cmp_dest->text(), QStringLiteral("other.cfg"));
    QCOMPARE(f->sensorTypeCmp->text(), QStringLiteral("Thermocouple"));
    QCOMPARE(f->sensorCharCmp->text(), QStringLiteral("K"));
    // A comparison leaves channel_chars alone, so form 1 keeps its default id 1.
    QCOMPARE(page.channel_chars[1].data.id, 1u);
}

void tst_zvrx7xio::compare_with_a_file_lacking_a_channel_data()
{
    QTest::addColumn<bool>("device_first"); // a device compare shown before
    QTest::addColumn<bool>("back");         // and ended by Back
    QTest::newRow("fresh page") << false << false;
    QTest::newRow("after a device compare") << true << false;
    QTest::newRow("after a device compare and Back") << true << true;
}

// A file without channel 2's sections: channel 2 shows no compare header
// (its picture, as after Back), its sensor fields empty and differing, as
// a row the file lacks; not the header and sensor of a device compare shown
// before, nor the form's placeholders. Channel 1 shows the file.
void tst_zvrx7xio::compare_with_a_file_lacking_a_channel()
{
    QFETCH(bool, device_first);
    QFETCH(bool, back);
    MessageBoxAnswerer guard;
    KTestConverter saved(two_in_two_out);
    set_channel(saved, 0, tc, 1, 0, 600);
    set_channel(saved, 1, tc, 1, 0, 800);
    QByteArray text;
    QVERIFY(saved.run_save_config(text));
    MemoryProto proto;
    QVERIFY(saved.run_write_eeprom(&proto));
    // Every section but channel 2's.
    QByteArray part;
    bool kept = true;
    // Splitting on '\n' leaves '\r' on each piece, so trimmed is used for the tests and line +
    // '\n' rebuilds the CRLF ending. A header line turns kept on or off, and only an exact
    // "[Channel 2]" header drops its section.
    for (const QByteArray &line : text.split('\n')) {
        if (line.trimmed().startsWith('['))
            kept = line.trimmed() != "[Channel 2]";
        if (kept)
            part += line + '\n';
    }
    // Checks that the saved text had that exact header, so the file really lacks a section the
    // full one has.
    QVERIFY(text.contains("[Channel 2]") && !part.contains("[Channel 2]"));
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("part.cfg")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(part);
    file.close();
    QVERIFY(file.open(QIODevice::ReadOnly));

    KTestConverter page(two_in_two_out);
    page.device_title = QStringLiteral("Device settings");
    // Rows with device_first leave a device compare on the forms, and with back also end it,
    // before the file compare runs.
    if (device_first) {
        QVERIFY(page.run_compare_to_device(&proto));
        QCOMPARE(page.channel_forms[1]->sensorTypeCmp->text(), QStringLiteral("Thermocouple"));
        if (back)
            page.run_end_compare(true);
    }
    QVERIFY(page.run_compare_file(&file));
    QVERIFY(page.tree_root->compare_mode);
    Ui::KZVRx7x *first = page.channel_forms[0];
    QVERIFY(!first->cmp_dest->isHidden());
    QCOMPARE(first->cmp_dest->text(), QStringLiteral("part.cfg"));
    QCOMPARE(first->sensorTypeCmp->text(), QStringLiteral("Thermocouple"));
    QCOMPARE(first->t_max_cmp->text().toDouble(), 600.0);
    Ui::KZVRx7x *second = page.channel_forms[1];
    // Channel 2 returns to its non-compare picture: header hidden, squirrel shown, column width 0.
    // Its sensor and t_max compare texts are empty, with sensorTypeH and t_max_h shown.
    QVERIFY(second->cmp_dest->isHidden());
    QVERIFY(!second->squirrel->isHidden());
    QCOMPARE(second->config_lay->columnMinimumWidth(4), 0);
    QCOMPARE(second->sensorTypeCmp->text(), QString());
    QCOMPARE(second->sensorCharCmp->text(), QString());
    QVERIFY(!second->sensorTypeH->isHidden());
    QCOMPARE(second->t_max_cmp->text(), QString());
    QVERIFY(!second->t_max_h->isHidden());
}

void tst_zvrx7xio::upgrade_in_chunks_of_1024()
{
    // A file made for another model of the line is accepted on this page.
    QByteArray image(2500, '\0');
    // Byte i is i*7+3 truncated to char, a varying pattern, so shifted or missing bytes show in
    // the final comparison.
    for (int i = 0; i < image.size(); ++i)
        image[i] = char(i * 7 + 3);
    // plain is one leading byte, the device code of one_in_no_out, then the image: 2502 bytes.
    QByteArray plain = QByteArray("\x10") + char(test_models[one_in_no_out].device_code) + image;
    // Pads to a multiple of 8: 2502 leaves 6, so two zero bytes make 2504.
    while (plain.size() % 8)
        plain.append(char(0));
    quint32 key[4];
    testcipher::key_from_hex(TEST_KEY_HEX, key);
    QByteArray file = testcipher::encipher_image(plain, key);

    KTestConverter page(two_in_two_out);
    QProgressBar bar;
    // Gives the page a progress bar to update during the upgrade.
    page.set_progress_bar(&bar);
    MemoryProto proto;
    MessageBoxAnswerer boxes;
    QVERIFY(page.run_upgrade(&proto, file));
    // The page sends plain without its first two bytes: 2502 bytes, as 1024 + 1024 + 454, hence
    // three packets.
    QCOMPARE(proto.firmware_packets.size(), 3);
    QByteArray sent;
    for (const QByteArray &packet : qAsConst(proto.firmware_packets))
        sent += packet.mid(4); // position, then the piece: no length byte
    QCOMPARE(proto.firmware_packets[0].size(), 4 + 1024);
    // The two leading bytes are not sent, while the zero padding is.
    QCOMPARE(sent, plain.mid(2));
}

// QTEST_MAIN creates the application object the widget pages need, and the moc include supplies
// Q_OBJECT's code for a class declared in this file.
QTEST_MAIN(tst_zvrx7xio)
#include "tst_zvrx7xio.moc"
