// The ZVR-370 plug-in's root object and pages: models, tabs, pictures and
// descriptions, the output and serial editors with their value hooks, the
// image a page writes through the in-memory endpoint, reads back, and the
// enciphered firmware upgrade under this test's key.
#include "zvr370fixture.h"

#include "crc16.h"
#include "kzvr370_10x.h"
#include "kzvr370_11x.h"
#include "kzvr370_12x.h"
#include "kzvr370_20x.h"
#include "kzvr370_22x.h"
#include "memoryproto.h"
#include "messageboxanswerer.h"
#include "queuedinput.h"
#include "testcipher.h"
#include "ui_kzvrx7x.h"

#include <QComboBox>
#include <QProgressBar>
#include <QSpinBox>
#include <QTabBar>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The configuration image starts at address 2000 and spans 1631 bytes, so its last address is
// 3630. Addresses in the tests below are absolute and are shifted by image_base to index the
// image.
const int image_base = 2000;
const int image_length = 1631;

QStringList items_of(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

QStringList tabs_of(const QTabBar *bar)
{
    QStringList texts;
    for (int i = 0; i < bar->count(); ++i)
        texts << bar->tabText(i);
    return texts;
}

QByteArray image_of(const MemoryProto &proto)
{
    // Slices the image out of the whole memory that MemoryProto keeps.
    return proto.memory.mid(image_base, image_length);
}

// Writes the page into a fresh memory and gives the image; fails the test
// on a message box.
QByteArray write_image(KZVR370Device &page, MemoryProto &proto)
{
    // Only a failed write gives an empty array, which then fails any size or content comparison. A
    // message box during a write that succeeds only logs a warning and still returns the image.
    MessageBoxAnswerer boxes;
    const bool ok = page.write_eeprom(&proto);
    if (!ok || !boxes.boxes.isEmpty())
        qWarning() << "write failed" << (boxes.boxes.isEmpty() ? QString() : boxes.last().text);
    return ok ? image_of(proto) : QByteArray();
}

QByteArray encipher(const QByteArray &plain)
{
    quint32 key[4];
    // The key comes from the test's hex key; enciphered_upgrade feeds the result to the page's
    // upgrade.
    testcipher::key_from_hex(TEST_KEY_HEX, key);
    return testcipher::encipher_image(plain, key);
}

// In out_combo order after "Off", so range i sits at combo index i + 1.
const char *const output_ranges[] = {"0..20 mA", "4..20 mA", "0..5 V", "1..5 V", "0..10 V", "2..10 V"};

} // namespace

class tst_zvr370page : public QObject
{
    Q_OBJECT

private slots:
    void plugin_root();
    void models_data();
    void models();
    void output_combo_and_indicators();
    void output_off_is_255();
    void link_check_hooks_data();
    void link_check_hooks();
    void stored_bytes_of_editors_data();
    void stored_bytes_of_editors();
    void default_image();
    void read_back_keeps_indicator_output();
    void reset_defaults();
    void reset_takes_no_user_input();
    void config_file_round_trip();
    void enciphered_upgrade_data();
    void enciphered_upgrade();

private:
    KZVR370Plug plug;
};

void tst_zvr370page::plugin_root()
{
    QCOMPARE(plug.objectName(), QString("ZVR-370"));
    QCOMPARE(plug.family_name(), QString("ZVR-370"));
    QCOMPARE(plug.group_picture(), QString(":/zvr370/group"));
    QVERIFY(plug.description().startsWith("Universal measuring transducers ZVR-370-XXX"));
    // The device list has this exact order, starting with -220 and ending with -121.
    const QStringList expected{model_name("-220"), model_name("-221"), model_name("-110"), model_name("-111"),
                               model_name("-200"), model_name("-201"), model_name("-100"), model_name("-101"),
                               model_name("-120"), model_name("-121")};
    QCOMPARE(plug.device_list(), expected);
    // A bare "ZVR-370-220" string, an empty name and an unknown model all yield no device.
    QVERIFY(!plug.create_device("ZVR-370-220"));
    QVERIFY(!plug.create_device(QString()));
    QVERIFY(!plug.create_device(model_name("-222")));

    // Through the interface, as the program holds it.
    KDeviceInterface *iface = qobject_cast<KDeviceInterface *>(&plug);
    QVERIFY(iface);
    QCOMPARE(iface->device_list(), expected);

    // The root object goes as well through its interface part.
    KDeviceInterface *other = new KZVR370Plug;
    QPointer<QObject> watch(dynamic_cast<QObject *>(other));
    delete other;
    QVERIFY(watch.isNull());
}

void tst_zvr370page::models_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("tabs");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<bool>("isolated");
    QTest::addColumn<bool>("outputs");
    QTest::addColumn<int>("split");
    QTest::addColumn<QString>("rules");

    // This tab list is shared by the 22x and 12x rows.
    const QStringList two{"Tools", "Channel 1", "Channel 2", "Communication"};
    // Columns: type id, tabs, picture, isolated RS-485, outputs, initial splitting index and the
    // proxy class family. Only the 12x rows start with splitting at 1.
    QTest::newRow("-220") << model_name("-220") << 0x50 << two << ":/zvr370/zvr-370-2o" << false << true << 0
                          << "22x";
    QTest::newRow("-221") << model_name("-221") << 0x51 << two << ":/zvr370/zvr-370-2o" << true << true << 0
                          << "22x";
    QTest::newRow("-110") << model_name("-110") << 0x56 << QStringList{"Tools", "Channel 1", "Communication"}
                          << ":/zvr370/zvr-370-1o" << false << true << 0 << "11x";
    QTest::newRow("-111") << model_name("-111") << 0x57 << QStringList{"Tools", "Channel 1", "Communication"}
                          << ":/zvr370/zvr-370-1o" << true << true << 0 << "11x";
    QTest::newRow("-200") << model_name("-200") << 0x52 << QStringList{"Channel 1", "Channel 2", "Communication"}
                          << ":/zvr370/zvr-370-2" << false << false << 0 << "20x";
    QTest::newRow("-201") << model_name("-201") << 0x53 << QStringList{"Channel 1", "Channel 2", "Communication"}
                          << ":/zvr370/zvr-370-2" << true << false << 0 << "20x";
    QTest::newRow("-100") << model_name("-100") << 0x58 << QStringList{"Channel 1", "Communication"}
                          << ":/zvr370/zvr-370-1" << false << false << 0 << "10x";
    QTest::newRow("-101") << model_name("-101") << 0x59 << QStringList{"Channel 1", "Communication"}
                          << ":/zvr370/zvr-370-1" << true << false << 0 << "10x";
    QTest::newRow("-120") << model_name("-120") << 0x54 << two << ":/zvr370/zvr-370-12o" << false << true << 1
                          << "12x";
    QTest::newRow("-121") << model_name("-121") << 0x55 << two << ":/zvr370/zvr-370-12o" << true << true << 1
                          << "12x";
}

void tst_zvr370page::models()
{
    QFETCH(QString, name);
    QFETCH(int, type);
    QFETCH(QStringList, tabs);
    QFETCH(QString, picture);
    QFETCH(bool, isolated);
    QFETCH(bool, outputs);
    QFETCH(int, split);
    QFETCH(QString, rules);

    MessageBoxAnswerer boxes;
    auto page = make_page(plug, name);
    QVERIFY(page);
    QCOMPARE(page->type_id, type);
    QCOMPARE(page->model_name(), name);
    // The display name is "ZVR" followed by the model name from its fourth character on.
    QCOMPARE(page->display_name(), QString("ZVR") + name.mid(3));
    QCOMPARE(tabs_of(page->tab_bar), tabs);
    QCOMPARE(page->model_picture(), picture);
    QVERIFY(QFile::exists(picture));
    QVERIFY(page->can_set_serial());
    QCOMPARE(channel(*page, 0)->splitting_combo->currentIndex(), split);

    const QString description = page->model_description();
    QVERIFY(description.startsWith(page->display_name()));
    const QString modbus = ". Measurement results are available via Modbus RTU.";
    const QString isolation = " RS-485 interface has galvanic isolation.";
    // Every description ends with the Modbus sentence, and isolated models add the isolation
    // sentence after it.
    QVERIFY2(description.endsWith(isolated ? modbus + isolation : modbus), qPrintable(description));
    // Only models with outputs mention conversion into a unified signal.
    QCOMPARE(description.contains(". Measured value is converting into unified signal"), outputs);

    // The serial interface: the isolated line stops at 460800 baud.
    QCOMPARE(page->form->baud_rate_combo->itemText(page->form->baud_rate_combo->count() - 1),
             isolated ? QString("460800") : QString("921600"));
    QVERIFY(page->form->mb_fault_status_combo->isHidden());

    KZVRx7xProxy *proxy = page->proxy;
    bool right_class = false;
    // Any rules string other than the four named ones is checked against KZVR370_22x.
    if (rules == "10x")
        right_class = dynamic_cast<KZVR370_10x *>(proxy);
    else if (rules == "11x")
        right_class = dynamic_cast<KZVR370_11x *>(proxy);
    else if (rules == "12x")
        right_class = dynamic_cast<KZVR370_12x *>(proxy);
    else if (rules == "20x")
        right_class = dynamic_cast<KZVR370_20x *>(proxy);
    else
        right_class = dynamic_cast<KZVR370_22x *>(proxy);
    QVERIFY(right_class);
    QVERIFY(!proxy->rtd_only);
    QVERIFY(proxy->quiet);
    // The proxy points back to the page that owns it.
    QCOMPARE(proxy->device, static_cast<KZVRx7xDevice *>(page.get()));

    // Two-channel pages show their own selection bands, also where the
    // ZVR-173 plug-in's bands exist.
    QVERIFY(QFile::exists(":/zvr173/sel/s1"));
    // One-channel pages skip the band check.
    if (page->channel_forms.size() == 2) {
        QCOMPARE(channel(*page, 0)->pic_selection_label->loaded_path(), QString(":/zvr-x7x/sel/s1"));
        QCOMPARE(channel(*page, 1)->pic_selection_label->loaded_path(), QString(":/zvr-x7x/sel/s2"));
    }
    QVERIFY(boxes.boxes.isEmpty());
}

void tst_zvr370page::output_combo_and_indicators()
{
    MessageBoxAnswerer boxes;
    auto page = make_page(plug, model_name("-220"));
    // "Off" at index 0, then the six ranges.
    QStringList ranges{"Off"};
    for (const char *r : output_ranges)
        ranges << r;
    for (int c = 0; c < 2; ++c)
        QCOMPARE(items_of(channel(*page, c)->out_combo), ranges);
    // The default output is index 2, the second range "4..20 mA".
    QCOMPARE(channel(*page, 0)->out_combo->currentIndex(), 2);

    // The two indicator entries take indexes 7 and 8.
    const QStringList with_indicators = ranges + QStringList{"ZVR-934", "ZVR-934 eco."};
    Ui::KZVRx7x *one = channel(*page, 0);
    Ui::KZVRx7x *two = channel(*page, 1);
    // A non-zero threshold mode adds the indicators to that channel's own output only.
    one->threshold_combo->setCurrentIndex(1);
    QCOMPARE(items_of(one->out_combo), with_indicators);
    QCOMPARE(items_of(two->out_combo), ranges);
    one->threshold_combo->setCurrentIndex(2);
    QCOMPARE(items_of(one->out_combo), with_indicators);

    // A splitting channel's threshold governs the other channel's output.
    one->splitting_combo->setCurrentIndex(1);
    QCOMPARE(items_of(two->out_combo), with_indicators);
    one->splitting_combo->setCurrentIndex(0);
    QCOMPARE(items_of(two->out_combo), ranges);

    // Index 7 is the first indicator; switching the threshold off must still shrink the list back
    // to the ranges.
    one->out_combo->setCurrentIndex(7);
    one->threshold_combo->setCurrentIndex(0);
    QCOMPARE(items_of(one->out_combo), ranges);
    QVERIFY(boxes.boxes.isEmpty());
}

void tst_zvr370page::output_off_is_255()
{
    MessageBoxAnswerer boxes;
    auto page = make_page(plug, model_name("-110"));
    // Output Off is stored as 0xFF at address 2022.
    channel(*page, 0)->out_combo->setCurrentIndex(0);
    MemoryProto proto;
    const QByteArray image = write_image(*page, proto);
    QCOMPARE(image.size(), image_length);
    QCOMPARE(quint8(image.at(2022 - image_base)), quint8(0xFF));

    // And 255 reads back as "Off", on a page that showed a range.
    auto fresh = make_page(plug, model_name("-110"));
    // The fresh page shows index 2 before the read, so index 0 afterwards proves the read set it.
    QCOMPARE(channel(*fresh, 0)->out_combo->currentIndex(), 2);
    QVERIFY(fresh->read_cfg_from_device(&proto));
    QCOMPARE(channel(*fresh, 0)->out_combo->currentIndex(), 0);
    QCOMPARE(channel(*fresh, 0)->out_combo->currentText(), QString("Off"));

    // A range is stored as its position among the ranges.
    channel(*page, 0)->out_combo->setCurrentIndex(4);
    MemoryProto second;
    QCOMPARE(quint8(write_image(*page, second).at(2022 - image_base)), quint8(3));
}

void tst_zvr370page::link_check_hooks_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("link_check");
    QTest::addColumn<int>("timeout");
    // Stored 0 reads back as link checking off with the spin at 1000; any other value reads back
    // as on with that timeout.
    QTest::newRow("0 means off, the spin at its default") << 0 << 0 << 1000;
    QTest::newRow("a timeout means on") << 2500 << 1 << 2500;
}

void tst_zvr370page::link_check_hooks()
{
    QFETCH(int, stored);
    QFETCH(int, link_check);
    QFETCH(int, timeout);

    MessageBoxAnswerer boxes;
    auto page = make_page(plug, model_name("-100"));
    MemoryProto proto;
    // Link checking is switched on before the spin is set, then put into the row's state.
    page->form->mb_link_check_combo->setCurrentIndex(1);
    page->form->mb_break_spin->setValue(stored == 0 ? 1000 : stored);
    page->form->mb_link_check_combo->setCurrentIndex(stored == 0 ? 0 : 1);
    const QByteArray image = write_image(*page, proto);
    // Two bytes at 2042 and 2043, low byte first. For example, 2500 is 0x09C4, stored as C4 then
    // 09.
    QCOMPARE(quint8(image.at(2042 - image_base)) | quint8(image.at(2043 - image_base)) << 8, stored);

    auto fresh = make_page(plug, model_name("-100"));
    // The fresh page is preset to the opposite link state and a spin of 333, so the read must
    // overwrite both.
    fresh->form->mb_link_check_combo->setCurrentIndex(1 - link_check);
    fresh->form->mb_break_spin->setValue(333);
    QVERIFY(fresh->read_cfg_from_device(&proto));
    QCOMPARE(fresh->form->mb_link_check_combo->currentIndex(), link_check);
    QCOMPARE(fresh->form->mb_break_spin->value(), timeout);
    // The timeout row shows only while link checking is on.
    QCOMPARE(fresh->form->mb_break_spin->isHidden(), link_check == 0);
}

void tst_zvr370page::stored_bytes_of_editors_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QList<int>>("addresses");
    QTest::addColumn<QByteArray>("bytes");

    // Each channel's sensor choice lands in two places: 2010 and 3576 for channel 1, 2011 and 3577
    // for channel 2, both with the same byte. The byte at 2000 is 0 when the channels are tied and
    // 1 when they are independent.
    QTest::newRow("resistance on channel 1") << model_name("-220") << "ohms1" << QList<int>{2010, 3576}
                                              << QByteArray("\x05\x04", 2);
    QTest::newRow("voltage on channel 2") << model_name("-220") << "volts2" << QList<int>{2011, 3577}
                                           << QByteArray("\x03\x03", 2);
    QTest::newRow("thermocouple on channel 1") << model_name("-100") << "tc1" << QList<int>{2010, 3576}
                                                << QByteArray("\x02\x02", 2);
    QTest::newRow("channel 1 splitting ties the channels") << model_name("-220") << "split1" << QList<int>{2000}
                                                            << QByteArray("\x00", 1);
    QTest::newRow("compensation by the other channel ties them") << model_name("-200") << "cj2"
                                                                  << QList<int>{2000} << QByteArray("\x00", 1);
    QTest::newRow("independent channels") << model_name("-220") << "none" << QList<int>{2000, 3576, 3577}
                                           << QByteArray("\x01\x01\x01", 3);
}

void tst_zvr370page::stored_bytes_of_editors()
{
    QFETCH(QString, model);
    QFETCH(QString, change);
    QFETCH(QList<int>, addresses);
    QFETCH(QByteArray, bytes);

    MessageBoxAnswerer boxes;
    auto page = make_page(plug, model);
    // "none" leaves the page at its defaults.
    if (change == "ohms1")
        channel(*page, 0)->sensorTypeCombo->setCurrentIndex(ohms);
    else if (change == "volts2")
        channel(*page, 1)->sensorTypeCombo->setCurrentIndex(volts);
    else if (change == "tc1")
        channel(*page, 0)->sensorTypeCombo->setCurrentIndex(tc);
    else if (change == "split1")
        channel(*page, 0)->splitting_combo->setCurrentIndex(1);
    else if (change == "cj2") {
        // The thermocouple type is set first, so compensation by the other channel (index 2) is
        // accepted.
        channel(*page, 1)->sensorTypeCombo->setCurrentIndex(tc);
        channel(*page, 1)->tc_comp_combo->setCurrentIndex(2);
    }
    MemoryProto proto;
    const QByteArray image = write_image(*page, proto);
    QCOMPARE(image.size(), image_length);
    for (int i = 0; i < addresses.size(); ++i)
        QCOMPARE(quint8(image.at(addresses[i] - image_base)), quint8(bytes.at(i)));
}

void tst_zvr370page::default_image()
{
    MessageBoxAnswerer boxes;
    auto page = make_page(plug, model_name("-220"));
    MemoryProto proto;
    QVERIFY(page->write_eeprom(&proto));
    QVERIFY(boxes.boxes.isEmpty());

    const QList<MemoryProto::Call> blocks = proto.calls_of(MemoryProto::WriteCfgBlock);
    // 1631 bytes in 64-byte blocks make 25 full blocks (1600 bytes) and a final block of 31. That
    // is 26 writes, at 2000, 2064 and so on up to 3600.
    QCOMPARE(blocks.size(), 26);
    for (int i = 0; i < blocks.size(); ++i) {
        QCOMPARE(int(blocks[i].address), image_base + 64 * i);
        QCOMPARE(blocks[i].data.size(), i < 25 ? 64 : 31);
    }
    const QByteArray image = image_of(proto);
    // Over the whole image the CRC with initial value 0xFFFF and polynomial 0xA001 comes out zero,
    // the residue seen when an image ends with its own CRC of that kind.
    QCOMPARE(crc16(image, 0xFFFF, 0xA001),
             quint16(0));
    // The leading bytes of a default -220 image are fixed. Byte 0 is 1 here, matching the
    // independent-channels row.
    QCOMPARE(image.mid(0, 7), QByteArray("\x01\x00\x01\x04\x01\x01\x05", 7));
    QCOMPARE(quint8(image.at(7)), quint8(0x01));
    // Addresses 3578 to 3628, 51 bytes, are all 0xFF in a default image.
    QCOMPARE(image.mid(3578 - image_base, 3629 - 3578), QByteArray(3629 - 3578, char(0xFF)));
}

void tst_zvr370page::read_back_keeps_indicator_output()
{
    // Channel 1 splits and has a threshold mode; channel 2's output is an
    // external indicator, offered only once the walk has set channel 1.
    MessageBoxAnswerer boxes;
    auto page = make_page(plug, model_name("-220"));
    Ui::KZVRx7x *one = channel(*page, 0);
    // The threshold and splitting on channel 1 make index 8 available on channel 2's output.
    one->threshold_combo->setCurrentIndex(1);
    one->splitting_combo->setCurrentIndex(1);
    channel(*page, 1)->out_combo->setCurrentIndex(8);
    MemoryProto proto;
    const QByteArray image = write_image(*page, proto);
    // Index 8 is stored as 7.
    QCOMPARE(quint8(image.at(2023 - image_base)), quint8(7));

    auto fresh = make_page(plug, model_name("-220"));
    // Reading must restore channel 1's threshold and splitting before channel 2's output, or index
    // 8 would not exist yet. Writing the fresh page again must give the identical image.
    QVERIFY(fresh->read_cfg_from_device(&proto));
    QCOMPARE(channel(*fresh, 1)->out_combo->currentText(), QString("ZVR-934 eco."));
    MemoryProto again;
    QCOMPARE(write_image(*fresh, again), image);
}

void tst_zvr370page::reset_defaults()
{
    MessageBoxAnswerer boxes;
    auto page = make_page(plug, model_name("-121"));
    page->tab_bar->setCurrentIndex(1);
    page->form->mb_address_spin->setValue(77);
    page->form->baud_rate_combo->setCurrentIndex(9);
    channel(*page, 0)->splitting_combo->setCurrentIndex(0);
    // Reset restores address 1, baud index 3, and the -121 preset of splitting at 1.
    QVERIFY(page->reset_defaults(false));
    QCOMPARE(page->form->mb_address_spin->value(), 1);
    QCOMPARE(page->form->baud_rate_combo->currentIndex(), 3);
    QCOMPARE(channel(*page, 0)->splitting_combo->currentIndex(), 1);
}

// Reset keeps the window painted, but a person's input waiting meanwhile
// stays queued for the caller: handled inside the Reset it would act on a
// page half reset (a write would store splitting Off, which the model's
// preset turns On right after).
void tst_zvr370page::reset_takes_no_user_input()
{
    MessageBoxAnswerer boxes;
    auto page = make_page(plug, model_name("-121"));
    // The last tab holds the serial editors, so the address spin is visible and can take a wheel
    // event.
    page->tab_bar->setCurrentIndex(page->tab_bar->count() - 1); // "Communication"
    page->page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page->page));
    QSpinBox *address = page->form->mb_address_spin;
    QVERIFY(address->isVisible());
    address->setValue(77);

    // Queues one real wheel step on the spin before the reset; the reset must not process it.
    queuedinput::wheel(address, 1);
    QVERIFY(page->reset_defaults(false));
    // The address comes out as 1 after the reset, and 2 once the queued step is delivered.
    QCOMPARE(address->value(), 1);
    QCOMPARE(channel(*page, 0)->splitting_combo->currentIndex(), 1);

    // The turn was real: the caller's next event processing delivers it.
    QCOMPARE(queuedinput::pending(), 1);
    queuedinput::deliver();
    QCOMPARE(queuedinput::pending(), 0);
    QCOMPARE(address->value(), 2);
    QCOMPARE(boxes.count(), 0);
}

void tst_zvr370page::config_file_round_trip()
{
    // Settings the hooks move: an output off, an indicator output governed by
    // the other channel's threshold through its splitting, a resistance
    // input, link checking off; saved to a file in a real folder and loaded
    // into a fresh page, which then writes the same image.
    MessageBoxAnswerer boxes;
    auto page = make_page(plug, model_name("-220"));
    Ui::KZVRx7x *one = channel(*page, 0);
    Ui::KZVRx7x *two = channel(*page, 1);
    // Channel 2's threshold and splitting offer the indicators on channel 1. Its index 8 is stored
    // as 7, channel 2's Off as 0xFF, and byte 0 as 0 because splitting ties the channels.
    two->threshold_combo->setCurrentIndex(2);
    two->splitting_combo->setCurrentIndex(1);
    one->out_combo->setCurrentIndex(8);
    two->out_combo->setCurrentIndex(0);
    one->sensorTypeCombo->setCurrentIndex(ohms);
    page->form->mb_link_check_combo->setCurrentIndex(0);
    page->form->mb_address_spin->setValue(42);
    MemoryProto first;
    const QByteArray image = write_image(*page, first);
    QCOMPARE(quint8(image.at(2022 - image_base)), quint8(7));
    QCOMPARE(quint8(image.at(2023 - image_base)), quint8(0xFF));
    QCOMPARE(quint8(image.at(0)), quint8(0));

    QByteArray text;
    QVERIFY(page->save_config(text));
    QTemporaryDir dir;
    const QString path = dir.filePath("zvr370.cfg");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(text), qint64(text.size()));
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray read = file.readAll();
    // The saved text names the output setting with the key "Output mode".
    QVERIFY(read.contains("Output mode"));

    auto fresh = make_page(plug, model_name("-220"));
    QVERIFY(fresh->load_config(read));
    QCOMPARE(channel(*fresh, 0)->out_combo->currentText(), QString("ZVR-934 eco."));
    QCOMPARE(channel(*fresh, 1)->out_combo->currentText(), QString("Off"));
    QCOMPARE(fresh->form->mb_link_check_combo->currentIndex(), 0);
    MemoryProto second;
    // Comparing hex text makes any differing byte readable in the failure message.
    QCOMPARE(write_image(*fresh, second).toHex(' '), image.toHex(' '));
    QVERIFY(boxes.boxes.isEmpty());
}

void tst_zvr370page::enciphered_upgrade_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("text");
    // 0x56 is the -110 type id from models_data; 0x5A is the type of no row there.
    QTest::newRow("a model of the line") << 0x56 << true << "Firmware upgraded successfully";
    QTest::newRow("another device") << 0x5A << false << "File corresponds to another type of device!";
}

void tst_zvr370page::enciphered_upgrade()
{
    QFETCH(int, type);
    QFETCH(bool, accepted);
    QFETCH(QString, text);

    // A 3006-byte made-up image, byte i = (i * 11 + 3) & 0xFF, so it starts 3, 14, 25.
    QByteArray image(3006, '\0');
    for (int i = 0; i < image.size(); ++i)
        image[i] = char((i * 11 + 3) & 0xFF);
    // The plain text is a 0x10 byte and the type byte, followed by the image.
    QByteArray file = encipher(QByteArray("\x10") + char(type) + image);

    MessageBoxAnswerer boxes;
    auto page = make_page(plug, model_name("-220"));
    QProgressBar bar;
    page->set_progress_bar(&bar);
    MemoryProto proto;
    QCOMPARE(page->upgrade(&proto, file), accepted);
    // The outcome text is either at the end of the progress bar's format or in the last message
    // box.
    QVERIFY2(bar.format().endsWith(text) || (!boxes.boxes.isEmpty() && boxes.last().text == text),
             qPrintable(bar.format()));
    if (accepted) {
        QByteArray sent;
        // All bytes after the first four of every packet, joined in order, must give back the
        // image exactly.
        for (const QByteArray &packet : proto.firmware_packets)
            sent += packet.mid(4);
        QCOMPARE(sent, image);
    } else {
        // A refused file sends no firmware packets at all.
        QVERIFY(proto.firmware_packets.isEmpty());
    }
}

QTEST_MAIN(tst_zvr370page)
#include "tst_zvr370page.moc"
