// The rack page: defaults, the image read and written through the in-memory
// endpoint, configuration files, the two slot groups and their question,
// comparing, and the wheel filter of the rack tab.
#include "kbitwidget.h"
#include "kconfignode.h"
#include "kzvr460.h"
#include "memoryproto.h"
#include "messageboxanswerer.h"
#include "ui_kserial.h"
#include "ui_kzvr460.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QSignalSpy>
#include <QSpacerItem>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtTest>
#include <memory>

namespace {

// The image a freshly built 8-place page writes. Byte 0 is read back as the Modbus address, bytes
// 5 to 8 are the channel masks, bytes 9 to 24 hold one module code per place (place s at 9 + s),
// and byte 25 is the fault status mode. In the masks a set bit marks a channel that is not
// counted. The 8-place rack packs M5–M8 into byte 5 and M1–M4 into byte 6, and writes FF into
// bytes 7 and 8.
const QByteArray defaults8 =
    QByteArray::fromHex("0101010104" "0000FFFF" "03030303030303030303030303030303" "00");
// Differs from defaults8 only in bytes 7 and 8. On the 16-place rack byte 5 holds M13–M16, byte 6
// M9–M12, byte 7 M5–M8 and byte 8 M1–M4, two bits per place from bit 0 up. So "all counted" is
// four zero bytes.
const QByteArray defaults16 =
    QByteArray::fromHex("0101010104" "00000000" "03030303030303030303030303030303" "00");

// A rack page of either model, opened, with a device behind the in-memory
// endpoint.
struct Rack
{
    // Type 70 picks the 8-place model name and any other type the 16-place one. The helpers below
    // reach straight into page.form and page.slot_widgets, so the page is built before any test
    // uses them.
    explicit Rack(int type)
        : page(type, type == 70 ? QStringLiteral("ZVR-460-102") : QStringLiteral("ZVR-460-202"))
    {
        // Opened, as the window hands it to a user: the fixture's editors
        // are there from the start.
        page.ensure_built();
    }

    // Places are 0-based: place 0 is M1 and place 15 is M16.
    QComboBox *combo(int place) { return page.slot_widgets[place].barrier_combo; }
    KBitWidget *bits(int place) { return page.slot_widgets[place].channel_bits; }
    KBitWidget *compare_bits(int place) { return page.slot_widgets[place].compare_bits; }
    // Group 0 covers places 0 to 7 and group 1 places 8 to 15, as place / 8 picks it in
    // masks_written. Index 0 is "Grouped" and index 1 is "Individual", the mode that shows the
    // slot rows.
    QComboBox *mode(int group) { return group ? page.form->conf_type2_combo : page.form->conf_type_combo; }
    QComboBox *group_module(int group)
    {
        // The group's own module combo. It takes effect on the group's slots only through its
        // change signal, which some tests block on purpose.
        return group ? page.form->grp2_barrier_combo : page.form->grp_barrier_combo;
    }

    // Channel values as the check boxes show them: bit 0 channel 1.
    int counted(int place) { return (bits(place)->testBit(0) ? 1 : 0) | (bits(place)->testBit(1) ? 2 : 0); }
    // value uses the same bits as counted(): 2 leaves channel 1 unchecked and channel 2 checked.
    // It goes through setBit, not a click on the box.
    void set_counted(int place, int value)
    {
        bits(place)->setBit(0, value & 1);
        bits(place)->setBit(1, value & 2);
    }
    // Assumes the bit widget lays out two items per bit, with bit n's check box at item 2n. A box
    // is "shown" when that widget is not hidden.
    static bool box_shown(KBitWidget *bits, int bit)
    {
        return !bits->layout_item(2 * bit)->widget()->isHidden();
    }
    // Clicks the real check box, so the page sees the change through the widget's own signals, as
    // it would from a user.
    void click(KBitWidget *bits, int bit) { static_cast<QCheckBox *>(bits->layout_item(2 * bit)->widget())->click(); }

    // Returns -1 when column 0 of that config_lay row holds no spacer. The tests read 0 as a
    // collapsed slot row and 20 as an open one.
    int spacer_height(int row)
    {
        QLayoutItem *item = page.form->config_lay->itemAtPosition(row, 0);
        return item && item->spacerItem() ? item->spacerItem()->sizeHint().height() : -1;
    }

    // Every call writes to a new device, so each image comes from one write only. It returns empty
    // when the write fails. It returns a marker text when the page did anything other than exactly
    // one block write at address 0, so an image comparison then fails instead of passing by
    // chance.
    QByteArray write()
    {
        MemoryProto device;
        if (!page.run_write_eeprom(&device))
            return QByteArray();
        const QList<MemoryProto::Call> calls = device.calls_of(MemoryProto::WriteCfgBlock);
        if (calls.size() != 1 || calls.first().address != 0)
            return QByteArray("unexpected writes");
        return calls.first().data;
    }

    // Only the first image.size() bytes of the device memory are seeded. The page then reads from
    // that device, and its result is returned.
    bool read(const QByteArray &image)
    {
        MemoryProto device;
        device.memory.replace(0, image.size(), image);
        return page.run_read_cfg_from_device(&device);
    }

    // Empty when saving fails, so two failed saves would compare equal. The tests that compare
    // saves check other outcomes as well.
    QByteArray saved()
    {
        QByteArray text;
        return page.run_save_config(text) ? text : QByteArray();
    }

    KZVR460 page;
};

// The key's value in a section of a configuration text; null when missing.
QString key_in(const QByteArray &text, const QString &section, const QString &key)
{
    // The parsed tree is owned here and freed on return. Section nodes are found under their
    // bracketed name, for example "[Slot M11]".
    std::unique_ptr<KConfigNode> root(parse_config(text));
    KConfigNode *s = root ? root->find_by_name(QStringLiteral("[%1]").arg(section)) : nullptr;
    KConfigNode *k = s ? s->find_by_name(key) : nullptr;
    // A missing section or key gives a null QString, not an empty one;
    // unselected_module_is_skipped checks exactly that.
    return k ? k->value.toString() : QString();
}

// Overwrites bytes starting at index, so image_with(defaults16, 11, "\x08") sets only M3's module
// byte, because place 2 sits at 9 + 2.
QByteArray image_with(const QByteArray &base, int index, const QByteArray &bytes)
{
    QByteArray image = base;
    image.replace(index, bytes.size(), bytes);
    return image;
}

} // namespace

class tst_zvr460page : public QObject
{
    Q_OBJECT
private slots:
    void models_data();
    void models();
    void reset_writes_defaults_data();
    void reset_writes_defaults();
    void module_choice_sets_channel_boxes_data();
    void module_choice_sets_channel_boxes();
    void masks_written_data();
    void masks_written();
    void read_keeps_the_device_values_data();
    void read_keeps_the_device_values();
    void module_byte_read_data();
    void module_byte_read();
    void failed_device_operations_data();
    void failed_device_operations();
    void file_keys_data();
    void file_keys();
    void unselected_module_is_skipped();
    void file_load_keeps_channels();
    void grouped_over_equal_slots_asks_nothing();
    void grouped_over_differing_slots_data();
    void grouped_over_differing_slots();
    void group_row_sets_the_slots();
    void group_mode_after_read_data();
    void group_mode_after_read();
    void compare_makes_groups_individual_data();
    void compare_makes_groups_individual();
    void device_compare_after_a_file_without_masks_data();
    void device_compare_after_a_file_without_masks();
    void wheel_over_rack_combos_data();
    void wheel_over_rack_combos();
};

void tst_zvr460page::models_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("places");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("picture");
    // Type 70 is the 8-place model and 71 the 16-place one. The picture paths are resource paths.
    QTest::newRow("8 places") << 70 << 8 << "Module with 8 places." << ":/zvr460/zvr-460-102";
    QTest::newRow("16 places") << 71 << 16 << "Module with 16 places." << ":/zvr460/zvr-460-202";
}

void tst_zvr460page::models()
{
    QFETCH(int, type);
    QFETCH(int, places);
    QFETCH(QString, description);
    QFETCH(QString, picture);
    Rack rack(type);
    QCOMPARE(rack.page.places(), places);
    QCOMPARE(rack.page.model_description(), description);
    QCOMPARE(rack.page.model_picture(), picture);
    QCOMPARE(rack.page.tab_bar->count(), 2);
    QCOMPARE(rack.page.tab_bar->tabText(0), QStringLiteral("Slots"));
    QCOMPARE(rack.page.tab_bar->tabText(1), QStringLiteral("Communication"));
    // The second group exists only on the 16-place rack.
    QCOMPARE(rack.mode(1)->isHidden(), places == 8);
    // Group 0 switched to Individual must show slot M8's combo, and place 7 lies in group 0 on
    // both models.
    rack.mode(0)->setCurrentIndex(1);
    QVERIFY(!rack.combo(7)->isHidden());
    // Neither model offers a firmware upgrade, and run_upgrade fails even with no device.
    QVERIFY(!rack.page.ask_can_upgrade());
    QByteArray firmware;
    QVERIFY(!rack.page.run_upgrade(nullptr, firmware));
}

void tst_zvr460page::reset_writes_defaults_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("image");
    QTest::newRow("8 places") << 70 << defaults8;
    QTest::newRow("16 places") << 71 << defaults16;
}

void tst_zvr460page::reset_writes_defaults()
{
    QFETCH(int, type);
    QFETCH(QByteArray, image);
    // Any question would be answered Yes. The count of 0 at the end shows that neither the writes
    // nor the reset asked anything.
    MessageBoxAnswerer boxes(QMessageBox::Yes);
    Rack rack(type);
    // A fresh page already writes the defaults, before any reset.
    QCOMPARE(rack.write().toHex(), image.toHex());

    // Reset from a page the user changed everywhere, groups split.
    rack.mode(0)->setCurrentIndex(1);
    rack.combo(1)->setCurrentIndex(0);
    // Index 10 is the last module of the combo ("ZVR-809").
    rack.combo(7)->setCurrentIndex(10);
    rack.click(rack.bits(2), 0);
    rack.page.form->fault_status_combo->setCurrentIndex(1);
    // Qualified because the page carries two form members: its own rack form and the serial form
    // of KSerialDataFace.
    rack.page.KSerialDataFace::form->baud_rate_combo->setCurrentIndex(3);
    // With true the call reports false and the test goes on. The reset that counts is the one with
    // false, and the later write proves the image is back at the defaults.
    QVERIFY(!rack.page.run_reset_defaults(true));
    QVERIFY(rack.page.run_reset_defaults(false));

    QCOMPARE(rack.write().toHex(), image.toHex());
    // The reset regroups both halves, even on the 8-place rack, with module index 3 and both group
    // channels counted.
    for (int group = 0; group < 2; ++group) {
        QCOMPARE(rack.mode(group)->currentText(), QStringLiteral("Grouped"));
        QCOMPARE(rack.group_module(group)->currentText(), QStringLiteral("2 channels monitored"));
        QVERIFY(rack.page.group_bits[group]->testBit(0));
        QVERIFY(rack.page.group_bits[group]->testBit(1));
    }
    for (int place = 0; place < 16; ++place)
        QCOMPARE(rack.counted(place), 3);
    QCOMPARE(rack.page.form->fault_status_combo->currentIndex(), 0);
    QCOMPARE(boxes.count(), 0);
}

void tst_zvr460page::module_choice_sets_channel_boxes_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("counted");
    QTest::addColumn<bool>("box1");
    QTest::addColumn<bool>("box2");
    // Index 0 ("None"), index 1 ("Unmonitored") and indexes 9 and 10 leave no channel to count and
    // hide both boxes. Index 2 and index 4 give one channel, index 8 gives two.
    QTest::newRow("None") << 0 << 0 << false << false;
    QTest::newRow("Unmonitored") << 1 << 0 << false << false;
    QTest::newRow("1 channel monitored") << 2 << 1 << true << false;
    QTest::newRow("ZVR-370-10X") << 4 << 1 << true << false;
    QTest::newRow("ZVR-370-22X") << 8 << 3 << true << true;
    QTest::newRow("ZVR-2XX") << 9 << 0 << false << false;
    QTest::newRow("ZVR-809") << 10 << 0 << false << false;
}

void tst_zvr460page::module_choice_sets_channel_boxes()
{
    QFETCH(int, index);
    QFETCH(int, counted);
    QFETCH(bool, box1);
    QFETCH(bool, box2);
    // Place 12 is M13, in group 1, so that group must be Individual before its slot combo can be
    // used.
    Rack rack(71);
    rack.mode(1)->setCurrentIndex(1);
    rack.set_counted(12, 0); // a new module counts its channels afresh
    QSignalSpy modified(&rack.page, &KDevice::modified);
    // The choice sets the boxes from the module: channels it has become counted and shown, the
    // others cleared and hidden. For example index 2 gives counted 1 with only box 1 shown.
    rack.combo(12)->setCurrentIndex(index);
    QCOMPARE(rack.counted(12), counted);
    QCOMPARE(Rack::box_shown(rack.bits(12), 0), box1);
    QCOMPARE(Rack::box_shown(rack.bits(12), 1), box2);
    // At least one, since a single choice may report several changes (module, then boxes).
    QVERIFY(modified.count() >= 1);
}

void tst_zvr460page::masks_written_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("place");
    QTest::addColumn<int>("counted");
    QTest::addColumn<QByteArray>("masks"); // bytes 5 to 8

    // place 7 with counted 0 sets bits 6 and 7 of byte 5, giving C0. place 0 with counted 2 sets
    // bit 0 of byte 6, giving 01.
    QTest::newRow("8 places, M8 both clear") << 70 << 7 << 0 << QByteArray::fromHex("C000FFFF");
    QTest::newRow("8 places, M1 channel 1 clear") << 70 << 0 << 2 << QByteArray::fromHex("0001FFFF");
    QTest::newRow("16 places, M9 channel 1 clear") << 71 << 8 << 2 << QByteArray::fromHex("00010000");
    QTest::newRow("16 places, M4 channel 2 clear") << 71 << 3 << 1 << QByteArray::fromHex("00000080");
    QTest::newRow("16 places, M13 both clear") << 71 << 12 << 0 << QByteArray::fromHex("03000000");
}

void tst_zvr460page::masks_written()
{
    QFETCH(int, type);
    QFETCH(int, place);
    QFETCH(int, counted);
    QFETCH(QByteArray, masks);
    Rack rack(type);
    // place / 8 is the place's group, made Individual so its slot boxes can be used.
    rack.mode(place / 8)->setCurrentIndex(1);
    // Two clicks turn channel 1 off and back on, so the box ends as it started and set_counted
    // alone decides the mask bits.
    rack.click(rack.bits(place), 0);
    rack.click(rack.bits(place), 0);
    rack.set_counted(place, counted);
    const QByteArray image = rack.write();
    QCOMPARE(image.size(), 26);
    QCOMPARE(image.mid(5, 4).toHex(), masks.toHex());
    // Only the masks change: every module byte stays at the default code 3.
    QCOMPARE(image.mid(9, 16), QByteArray(16, char(3)));
}

void tst_zvr460page::read_keeps_the_device_values_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QVector<int>>("counted"); // M1 to M4

    // Byte 8 A5: M1 and M2 channel 1 not counted, M3 and M4 channel 2 not
    // counted. The modules differ from the page's, so reading sets every
    // combo, and a module choice resets its boxes: the masks still win.
    const QByteArray a5 = QByteArray::fromHex("1102020205" "000000A5" "06060606060606060808080808080808" "01");
    // Byte 0 is 0x11, which the Modbus address spin must show after the read. The image written
    // back is the image read.
    QTest::newRow("16 places, byte 8 A5") << 71 << a5 << a5 << QVector<int>{2, 2, 1, 1};
    // Byte 5 0C clears M6 and byte 6 30 clears M3, giving M3 counted 0. Bytes 7 and 8 are 0000 on
    // the device, but the 8-place page writes FFFF there, so that is all the written image differs
    // in.
    const QByteArray eight = QByteArray::fromHex("0705030204" "0C300000" "04040707070707070303030303030303" "00");
    QTest::newRow("8 places, bytes 7 and 8 ignored")
        << 70 << eight << image_with(eight, 7, QByteArray::fromHex("FFFF"))
        << QVector<int>{3, 3, 0, 3};
}

void tst_zvr460page::read_keeps_the_device_values()
{
    QFETCH(int, type);
    QFETCH(QByteArray, image);
    QFETCH(QByteArray, written);
    QFETCH(QVector<int>, counted);
    // No preset answer: the count of 0 below shows that a read asks nothing, even when it splits
    // groups.
    MessageBoxAnswerer boxes;
    Rack rack(type);
    QVERIFY(rack.read(image));
    for (int place = 0; place < counted.size(); ++place)
        QCOMPARE(rack.counted(place), counted.at(place));
    // Compared as an unsigned byte, so a value of 0x80 or more would not turn negative.
    QCOMPARE(rack.page.KSerialDataFace::form->mb_address_spin->value(), quint8(image.at(0)));
    // Writing back what was read changes nothing on the device.
    QCOMPARE(rack.write().toHex(), written.toHex());
    QCOMPARE(boxes.count(), 0);
}

void tst_zvr460page::module_byte_read_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<QString>("shown");
    QTest::newRow("0 is None") << 0 << "None";
    QTest::newRow("3") << 3 << "2 channels monitored";
    QTest::newRow("10") << 10 << "ZVR-809";
    // No module of the table: no choice, marked, whatever was shown before.
    QTest::newRow("11 names no module") << 11 << "";
    QTest::newRow("FF names no module") << 0xFF << "";
}

void tst_zvr460page::module_byte_read()
{
    QFETCH(int, byte);
    QFETCH(QString, shown);
    Rack rack(71);
    // Group 0 is made Individual and M3 set to index 5 first, so a read that left the combo alone
    // would show "5", not the expected text.
    rack.mode(0)->setCurrentIndex(1);
    rack.combo(2)->setCurrentIndex(5);
    // Byte 11 is M3's module code, 9 + 2.
    QVERIFY(rack.read(image_with(defaults16, 11, QByteArray(1, char(byte)))));
    QCOMPARE(rack.combo(2)->currentText(), shown);
    // Only codes 0 to 10 belong to a module in the table. Any other code leaves the combo without
    // a choice and marks it with a style sheet.
    QCOMPARE(rack.combo(2)->styleSheet().isEmpty(), byte <= 10);
    // The stored byte goes back as it came, also when it names no module:
    // the page keeps a code it cannot show.
    const QByteArray back = rack.write();
    // The unknown code comes back as it was read: 11 goes out as 11 and FF as FF.
    QCOMPARE(int(quint8(back.at(11))), byte);
}

void tst_zvr460page::failed_device_operations_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("text");
    QTest::newRow("read") << "read" << "Read device failed!";
    QTest::newRow("compare") << "compare" << "Read device failed!";
    QTest::newRow("write") << "write" << "Write device failed!";
}

void tst_zvr460page::failed_device_operations()
{
    QFETCH(QString, operation);
    QFETCH(QString, text);
    MessageBoxAnswerer boxes;
    Rack rack(71);
    rack.mode(0)->setCurrentIndex(1);
    // Changes are made before the failure, so an operation that lost or reset them would make the
    // save below differ.
    rack.combo(3)->setCurrentIndex(9);
    rack.set_counted(5, 1);
    const QByteArray before = rack.saved();

    MemoryProto device;
    // Memory is zeroed so that a read that still got through would change the page. Both block
    // calls are set to fail, so each of the three operations fails at the device.
    device.memory.replace(0, 26, QByteArray(26, char(0)));
    device.fail(MemoryProto::ReadCfgBlock);
    device.fail(MemoryProto::WriteCfgBlock);
    bool result = true;
    if (operation == QLatin1String("read"))
        result = rack.page.run_read_cfg_from_device(&device);
    else if (operation == QLatin1String("compare"))
        result = rack.page.run_compare_to_device(&device);
    else
        result = rack.page.run_write_eeprom(&device);
    QVERIFY(!result);
    // Each failure shows exactly one critical error box, with the title "Error" and the read or
    // write text of the data row.
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().title, QStringLiteral("Error"));
    QCOMPARE(boxes.last().text, text);
    QCOMPARE(boxes.last().icon, QMessageBox::Critical);
    // The save is unchanged: a failed read or compare left every value, and the group mode stays
    // Individual.
    QCOMPARE(rack.saved(), before);
    QCOMPARE(rack.mode(0)->currentIndex(), 1);
    // The compare view was never opened.
    QVERIFY(rack.page.form->cmp_dest->isHidden());
}

void tst_zvr460page::file_keys_data()
{
    QTest::addColumn<int>("module");
    QTest::addColumn<int>("counted");
    QTest::addColumn<int>("fault_status");
    QTest::addColumn<QString>("barrier");
    QTest::addColumn<QString>("mask");
    // One "Ch1 mask" key per place holds both channels as the counted value (0 to 3). No "Ch2
    // mask" key is ever written.
    QTest::newRow("both counted") << 3 << 3 << 0 << "3" << "3";
    QTest::newRow("channel 1 only") << 6 << 1 << 1 << "6" << "1";
    QTest::newRow("channel 2 only") << 7 << 2 << 0 << "7" << "2";
    QTest::newRow("none counted") << 8 << 0 << 1 << "8" << "0";
    QTest::newRow("None stores 0") << 0 << 0 << 0 << "0" << "0";
}

void tst_zvr460page::file_keys()
{
    QFETCH(int, module);
    QFETCH(int, counted);
    QFETCH(int, fault_status);
    QFETCH(QString, barrier);
    QFETCH(QString, mask);
    Rack rack(71);
    rack.mode(1)->setCurrentIndex(1);
    // Place 10 is M11, in group 1, made Individual just above.
    rack.combo(10)->setCurrentIndex(module);
    rack.set_counted(10, counted);
    rack.page.form->fault_status_combo->setCurrentIndex(fault_status);

    const QByteArray text = rack.saved();
    QCOMPARE(key_in(text, QStringLiteral("Slot M11"), QStringLiteral("Barrier")), barrier);
    QCOMPARE(key_in(text, QStringLiteral("Slot M11"), QStringLiteral("Ch1 mask")), mask);
    QCOMPARE(key_in(text, QStringLiteral("Slot M1"), QStringLiteral("Ch1 mask")), QStringLiteral("3"));
    QVERIFY(!text.contains("Ch2 mask"));
    // Every place of the 16-place rack has a Barrier key and a Ch1 mask key.
    QCOMPARE(text.count("Barrier = "), 16);
    QCOMPARE(text.count("Ch1 mask = "), 16);
    QCOMPARE(key_in(text, QStringLiteral("Comm"), QStringLiteral("Fault status reset mode")),
             QString::number(fault_status));
    // Byte 25 carries the fault status mode, the same value as the file's Comm key.
    QCOMPARE(int(rack.write().at(25)), fault_status);

    // The file brings the same back into a fresh page.
    Rack other(71);
    // A fresh page loads the same module, channels and fault status and writes the same image.
    QVERIFY(other.page.run_load_config(text));
    QCOMPARE(other.combo(10)->currentIndex(), module);
    QCOMPARE(other.counted(10), counted);
    QCOMPARE(other.page.form->fault_status_combo->currentIndex(), fault_status);
    QCOMPARE(other.write(), rack.write());
}

void tst_zvr460page::unselected_module_is_skipped()
{
    Rack rack(71);
    rack.mode(0)->setCurrentIndex(1);
    // Index -1 is "no choice". The save then leaves out M3's Barrier key, and the write gives its
    // byte (11) as 0xFF, while M2's byte 10 keeps 3.
    rack.combo(2)->setCurrentIndex(-1);
    const QByteArray text = rack.saved();
    QVERIFY(key_in(text, QStringLiteral("Slot M3"), QStringLiteral("Barrier")).isNull());
    QCOMPARE(text.count("Barrier = "), 15);
    const QByteArray image = rack.write();
    QCOMPARE(int(quint8(image.at(11))), 0xFF);
    QCOMPARE(int(quint8(image.at(10))), 3);
}

// A file's module choice would reset the channel boxes; the file's boxes
// are what the page ends with, and the groups follow the file.
void tst_zvr460page::file_load_keeps_channels()
{
    Rack source(70);
    source.mode(0)->setCurrentIndex(1);
    // Every place of group 0 gets module 6 with only channel 2 counted, so the file describes
    // eight equal places.
    for (int place = 0; place < 8; ++place) {
        source.combo(place)->setCurrentIndex(6);
        source.set_counted(place, 2);
    }
    const QByteArray text = source.saved();

    MessageBoxAnswerer boxes;
    Rack rack(70);
    // A fresh page starts grouped. Loading equal places keeps group 0 grouped and moves the file's
    // values onto the group row.
    QVERIFY(rack.page.run_load_config(text));
    for (int place = 0; place < 8; ++place)
        QCOMPARE(rack.counted(place), 2);
    QCOMPARE(rack.mode(0)->currentIndex(), 0);
    QCOMPARE(rack.group_module(0)->currentIndex(), 6);
    QVERIFY(!rack.page.group_bits[0]->testBit(0));
    QVERIFY(rack.page.group_bits[0]->testBit(1));
    // The 8-place rack's second group stays Individual (index 1), since it has no places.
    QCOMPARE(rack.mode(1)->currentIndex(), 1);
    QCOMPARE(boxes.count(), 0);
}

void tst_zvr460page::grouped_over_equal_slots_asks_nothing()
{
    MessageBoxAnswerer boxes(QMessageBox::Yes);
    Rack rack(71);
    rack.mode(1)->setCurrentIndex(1);
    // Individual, so M9's row spacer is open at height 20. Each place spans three layout rows, and
    // M9 to M16 start at row 48.
    QCOMPARE(rack.spacer_height(48), 20);
    // Signals are blocked so that index 9 stays on the group row only and does not reach the
    // slots.
    rack.group_module(1)->blockSignals(true);
    rack.group_module(1)->setCurrentIndex(9);
    rack.group_module(1)->blockSignals(false);
    // All of M9 to M16 hold the default module 3 with both channels, so grouping finds nothing
    // differing and asks nothing.
    rack.mode(1)->setCurrentIndex(0);
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(rack.mode(1)->currentIndex(), 0);
    // The group row keeps what it showed; the slots keep theirs.
    QCOMPARE(rack.group_module(1)->currentIndex(), 9);
    for (int place = 8; place < 16; ++place)
        QCOMPARE(rack.combo(place)->currentIndex(), 3);
    for (int row : {48, 51, 54, 57, 60, 63, 66, 69})
        QCOMPARE(rack.spacer_height(row), 0);
    // The spacer below M16 keeps its size of 5 and does not collapse with the slot rows.
    QCOMPARE(rack.spacer_height(72), 5); // below M16: its own size
}

void tst_zvr460page::grouped_over_differing_slots_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("No") << false;
    QTest::newRow("Yes") << true;
}

void tst_zvr460page::grouped_over_differing_slots()
{
    QFETCH(bool, yes);
    MessageBoxAnswerer boxes(yes ? QMessageBox::Yes : QMessageBox::No);
    Rack rack(70);
    // M2 and M6 are changed and the group's channel 2 box is cleared without a click, so the slots
    // differ from each other and from the group row.
    rack.mode(0)->setCurrentIndex(1);
    rack.combo(1)->setCurrentIndex(1);
    rack.combo(5)->setCurrentIndex(7);
    rack.set_counted(5, 1);
    rack.page.group_bits[0]->setBit(1, false);

    // Grouping over differing slots asks one Yes/No warning before anything changes.
    rack.mode(0)->setCurrentIndex(0);
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().title, QStringLiteral("Individual configuration may be lost"));
    QCOMPARE(boxes.last().text,
             QStringLiteral("Do you want to set all slots in the group to the same settings?"));
    QCOMPARE(boxes.last().icon, QMessageBox::Warning);
    QCOMPARE(boxes.last().buttons, QMessageBox::Yes | QMessageBox::No);

    // No: the mode returns to Individual, the slot rows stay open at 20, and every slot keeps its
    // own values.
    if (!yes) {
        QCOMPARE(rack.mode(0)->currentText(), QStringLiteral("Individual"));
        for (int row : {19, 22, 25, 28, 31, 34, 37, 40})
            QCOMPARE(rack.spacer_height(row), 20);
        QCOMPARE(rack.combo(1)->currentIndex(), 1);
        QCOMPARE(rack.counted(5), 1);
        QVERIFY(!rack.combo(1)->isHidden());
    } else {
        QCOMPARE(rack.mode(0)->currentText(), QStringLiteral("Grouped"));
        for (int row : {19, 22, 25, 28, 31, 34, 37, 40})
            QCOMPARE(rack.spacer_height(row), 0);
        // Yes: every slot takes the group row's values, module index 3 with only channel 1
        // counted.
        for (int place = 0; place < 8; ++place) {
            QCOMPARE(rack.combo(place)->currentIndex(), 3);
            QCOMPARE(rack.counted(place), 1);
        }
        QVERIFY(rack.combo(1)->isHidden());
        QVERIFY(!rack.group_module(0)->isHidden());
        // On the 8-place rack byte 6 holds M1–M4. Channel 2 (odd bit) is not counted in each, so
        // 10101010 gives AA.
        QCOMPARE(int(quint8(rack.write().at(6))), 0xAA);
    }
}

void tst_zvr460page::group_row_sets_the_slots()
{
    Rack rack(71);
    rack.mode(1)->setCurrentIndex(1);
    // M10 is already on module 3 (the default), so the group choice below leaves its boxes.
    rack.set_counted(9, 1); // keeps its values: its module does not change
    rack.combo(10)->setCurrentIndex(6);
    rack.set_counted(10, 0);
    // Grouping and index 0 are set with signals blocked, so the setCurrentIndex(3) below is a real
    // change that reaches the slots.
    for (QComboBox *combo : {rack.mode(1), rack.group_module(1)})
        combo->blockSignals(true);
    rack.mode(1)->setCurrentIndex(0);
    rack.group_module(1)->setCurrentIndex(0);
    for (QComboBox *combo : {rack.mode(1), rack.group_module(1)})
        combo->blockSignals(false);

    rack.group_module(1)->setCurrentIndex(3);
    QCOMPARE(rack.counted(9), 1);
    // M11 had module 6; taking module 3 resets its boxes to both counted.
    QCOMPARE(rack.counted(10), 3);
    for (int place = 8; place < 16; ++place)
        QCOMPARE(rack.combo(place)->currentIndex(), 3);

    // A group channel box sets that channel in all eight places.
    QSignalSpy modified(&rack.page, &KDevice::modified);
    // One click on the group's channel 2 box clears channel 2 in all eight places and reports a
    // single change.
    rack.click(rack.page.group_bits[1], 1);
    QCOMPARE(modified.count(), 1);
    for (int place = 8; place < 16; ++place)
        QVERIFY(!rack.bits(place)->testBit(1));
    QCOMPARE(rack.counted(9), 1);

    // A module without channels hides the group's boxes.
    rack.group_module(1)->setCurrentIndex(10);
    QVERIFY(!Rack::box_shown(rack.page.group_bits[1], 0));
    QVERIFY(!Rack::box_shown(rack.page.group_bits[1], 1));
    rack.group_module(1)->setCurrentIndex(2);
    QVERIFY(Rack::box_shown(rack.page.group_bits[1], 0));
    QVERIFY(!Rack::box_shown(rack.page.group_bits[1], 1));
}

void tst_zvr460page::group_mode_after_read_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<QString>("mode1");
    QTest::addColumn<QString>("mode2");
    QTest::addColumn<int>("group_module");
    QTest::addColumn<int>("group_counted");

    // Masks AA on every byte mean channel 2 is not counted in each place (counted 1). Module 7 is
    // used in all sixteen places.
    const QByteArray equal = QByteArray::fromHex("0101010104" "AAAAAAAA" "07070707070707070505050505050505" "00");
    QTest::newRow("16 places, equal groups") << 71 << equal << "Grouped" << "Grouped" << 7 << 1;
    // Byte 11 is M3: a code of 8 there makes group 0 differ, so it turns Individual and its group
    // row is not checked.
    QTest::newRow("16 places, M3 module differs")
        << 71 << image_with(equal, 11, QByteArray(1, char(8))) << "Individual" << "Grouped" << -1 << -1;
    // On the 16-place rack byte 6 holds M9–M12. Byte 2A clears bit 7 from AA, so M12 counts
    // channel 2 and group 1 turns Individual.
    QTest::newRow("16 places, M12 channel differs")
        << 71 << image_with(equal, 6, QByteArray(1, char(0x2A))) << "Grouped" << "Individual" << 7 << 1;
    QTest::newRow("8 places, second group stays individual")
        << 70 << equal << "Grouped" << "Individual" << 7 << 1;
}

void tst_zvr460page::group_mode_after_read()
{
    QFETCH(int, type);
    QFETCH(QByteArray, image);
    QFETCH(QString, mode1);
    QFETCH(QString, mode2);
    QFETCH(int, group_module);
    QFETCH(int, group_counted);
    // Any question would be answered No. A count of 0 shows that a read and a load decide the
    // group mode without asking.
    MessageBoxAnswerer boxes(QMessageBox::No);
    Rack rack(type);
    QVERIFY(rack.read(image));
    QCOMPARE(rack.mode(0)->currentText(), mode1);
    QCOMPARE(rack.mode(1)->currentText(), mode2);
    if (group_module >= 0) {
        QCOMPARE(rack.group_module(0)->currentIndex(), group_module);
        const int counted = (rack.page.group_bits[0]->testBit(0) ? 1 : 0)
                            | (rack.page.group_bits[0]->testBit(1) ? 2 : 0);
        QCOMPARE(counted, group_counted);
    }
    QCOMPARE(boxes.count(), 0);

    // Loading a file decides the same way.
    const QByteArray text = rack.saved();
    Rack loaded(type);
    // The file saved from the read page gives the same group modes and the same image on a fresh
    // page.
    QVERIFY(loaded.page.run_load_config(text));
    QCOMPARE(loaded.mode(0)->currentText(), mode1);
    QCOMPARE(loaded.mode(1)->currentText(), mode2);
    QCOMPARE(loaded.write(), rack.write());
    QCOMPARE(boxes.count(), 0);
}

void tst_zvr460page::compare_makes_groups_individual_data()
{
    QTest::addColumn<bool>("with_file");
    QTest::newRow("device") << false;
    QTest::newRow("file") << true;
}

void tst_zvr460page::compare_makes_groups_individual()
{
    QFETCH(bool, with_file);
    MessageBoxAnswerer boxes(QMessageBox::No);
    // The compared page stays at its defaults, both groups grouped, so the compare has to open
    // every slot row.
    Rack rack(71);
    // What is compared: M2 an unmonitored module, M5 a one-channel module
    // with its channel not counted.
    Rack other(71);
    other.mode(0)->setCurrentIndex(1);
    other.combo(1)->setCurrentIndex(1);
    other.combo(4)->setCurrentIndex(4);
    other.set_counted(4, 0);

    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("rack.cfg")));
    bool compared = false;
    if (with_file) {
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(other.saved());
        file.close();
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file is reopened read-only, and its name is what the compare view shows as its
        // source.
        compared = rack.page.run_compare_file(&file);
    } else {
        MemoryProto device;
        device.memory.replace(0, 26, other.write());
        compared = rack.page.run_compare_to_device(&device);
    }
    QVERIFY(compared);
    QCOMPARE(rack.page.form->cmp_dest->text(),
             with_file ? QStringLiteral("rack.cfg") : QStringLiteral("Device settings"));
    QVERIFY(rack.page.form->squirrel->isHidden());
    // A compare makes both groups Individual, so each slot row and its compare fields can be
    // shown.
    for (int group = 0; group < 2; ++group)
        QCOMPARE(rack.mode(group)->currentText(), QStringLiteral("Individual"));
    QCOMPARE(rack.page.slot_widgets[1].barrier_compare->text(), QStringLiteral("Unmonitored"));
    // M2 differs (Unmonitored against the default module) and is marked. M3 matches and is not.
    QVERIFY(!rack.page.slot_widgets[1].barrier_mark->isHidden());
    QVERIFY(rack.page.slot_widgets[2].barrier_mark->isHidden());
    QCOMPARE(rack.page.slot_widgets[4].barrier_compare->text(), QStringLiteral("ZVR-370-10X"));
    // The compared M5 module has one channel: only box 1 is shown, unchecked as compared, and not
    // editable.
    QVERIFY(Rack::box_shown(rack.compare_bits(4), 0));
    QVERIFY(!Rack::box_shown(rack.compare_bits(4), 1));
    QVERIFY(!rack.compare_bits(4)->testBit(0));
    QVERIFY(!rack.compare_bits(4)->isEnabled());

    // After false the compare view stays. After true it closes: squirrel is shown, the marks and
    // fields are hidden, and saved_width is zero. Both groups stay Individual.
    rack.page.run_end_compare(false);
    QVERIFY(rack.page.form->squirrel->isHidden());
    rack.page.run_end_compare(true);
    QVERIFY(!rack.page.form->squirrel->isHidden());
    QVERIFY(rack.page.form->cmp_dest->isHidden());
    QVERIFY(rack.page.slot_widgets[1].barrier_mark->isHidden());
    QVERIFY(rack.page.slot_widgets[1].barrier_compare->isHidden());
    QCOMPARE(rack.page.saved_width, 0);
    for (int group = 0; group < 2; ++group)
        QCOMPARE(rack.mode(group)->currentText(), QStringLiteral("Individual"));
    QCOMPARE(boxes.count(), 0);
}

void tst_zvr460page::device_compare_after_a_file_without_masks_data()
{
    QTest::addColumn<bool>("back"); // Back between the two compares
    QTest::newRow("after Back") << true;
    QTest::newRow("without Back") << false;
}

// The channel boxes have no place in the image: a device compare fills
// their compare fields itself. A file compared before that lacked them
// marked them as differing; the device compare, which gives every place its
// channels, marks only what differs.
void tst_zvr460page::device_compare_after_a_file_without_masks()
{
    QFETCH(bool, back);
    MessageBoxAnswerer boxes(QMessageBox::No);
    Rack rack(70);
    QByteArray text;
    // Every line that starts with "Ch1 mask" is dropped, so the file has no channel values for any
    // place.
    for (const QByteArray &line : rack.saved().split('\n')) {
        if (!line.startsWith("Ch1 mask"))
            text += line + '\n';
    }
    QVERIFY(!text.contains("Ch1 mask"));
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("rack.cfg")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Without mask keys every place's channels count as differing and are marked.
    QVERIFY(rack.page.run_compare_file(&file));
    for (int place = 0; place < rack.page.places(); ++place)
        QVERIFY(!rack.page.slot_widgets[place].channel_mark->isHidden());
    if (back)
        rack.page.run_end_compare(true);

    MemoryProto device;
    // The device holds exactly what the page would write, so after this compare no mark may
    // remain, whether or not the file compare was ended first.
    device.memory.replace(0, 26, rack.write());
    QVERIFY(rack.page.run_compare_to_device(&device));
    for (int place = 0; place < rack.page.places(); ++place) {
        QVERIFY(rack.page.slot_widgets[place].channel_mark->isHidden());
        QVERIFY(rack.page.slot_widgets[place].barrier_mark->isHidden());
    }
    QCOMPARE(boxes.count(), 0);
}

void tst_zvr460page::wheel_over_rack_combos_data()
{
    QTest::addColumn<QString>("combo");
    QTest::addColumn<bool>("filtered");
    // The names are object names looked up under the shown page. Combos of the rack tab eat the
    // wheel, while the serial tab's parity combo keeps it.
    QTest::newRow("slot module") << "m1_barrier_combo" << true;
    QTest::newRow("slot module M12") << "m12_barrier_combo" << true;
    QTest::newRow("group module") << "grp_barrier_combo" << true;
    QTest::newRow("configuration") << "conf_type_combo" << true;
    QTest::newRow("fault status") << "fault_status_combo" << true;
    QTest::newRow("serial page keeps the wheel") << "parity_combo" << false;
}

void tst_zvr460page::wheel_over_rack_combos()
{
    QFETCH(QString, combo);
    QFETCH(bool, filtered);
    MessageBoxAnswerer boxes(QMessageBox::No);
    Rack rack(71);
    // The page is shown and exposed so that mapToGlobal and the cursor position refer to real
    // screen points.
    rack.page.page->resize(1200, 900);
    rack.page.page->show();
    QVERIFY(QTest::qWaitForWindowExposed(rack.page.page));
    auto *box = rack.page.page->findChild<QComboBox *>(combo);
    QVERIFY(box);
    // The tab holding the combo is made current: 0 for the rack combos, 1 for the serial one.
    rack.page.tab_bar->setCurrentIndex(filtered ? 0 : 1);
    // Index 1 leaves room for a turn to move the choice, so an unfiltered wheel shows up as a
    // change of index.
    box->setCurrentIndex(1);
    const int before = box->currentIndex();

    const QPoint inside(5, 7);
    const QPoint pointer = box->mapToGlobal(inside);
    QCursor::setPos(pointer);
    // One notch down (-120) at a point inside the box, sent straight to the box.
    QWheelEvent turn(QPointF(inside), QPointF(pointer), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(box, &turn);
    QCOMPARE(box->currentIndex() == before, filtered);
    // The eaten turn leaves the pointer just above the box, so the next one
    // reaches the scroll area.
    const QPoint above(pointer.x(), box->mapToGlobal(QPoint(0, 0)).y() - 1);
    // A filtered turn leaves the index unchanged and moves the pointer to one pixel above the box.
    // An unfiltered one changes the index and leaves the pointer where it was.
    QCOMPARE(QCursor::pos(), filtered ? above : pointer);
}

QTEST_MAIN(tst_zvr460page)
#include "tst_zvr460page.moc"
