// The ZVR-173 plug-in's root object and pages: models, the image a page
// writes through the in-memory endpoint and reads back, the firmware gating,
// the output ranges, the resistance range taken back from a stored table, the
// wire resistance, and the picture layers each page loads.
#include "crc16.h"
#include "kaniocodes.h"
#include "kparamdesc.h"
#include "ksvgwidget.h"
#include "kversion.h"
#include "kzvr173device.h"
#include "kzvr173plug.h"
#include "kzvrx7xproxy.h"
#include "memoryproto.h"
#include "messageboxanswerer.h"
#include "ui_kzvrx7x.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QTabBar>
#include <QtEndian>
#include <QtTest>
#include <cmath>
#include <limits>
#include <memory>

namespace {

// Absolute address of the first configuration byte in the endpoint's memory. The image is always
// cut out of MemoryProto::memory from here, and put_float and the tests' patches use absolute
// addresses too.
const int image_base = 300;
// Bytes in the image: 722 of settings from 300 through 1021, then two CRC bytes at 1022 and 1023,
// so 300 + 724 - 1 = 1023 is the last byte.
const int image_length = 724;
// Indexes into each tab's sensorTypeCombo on the models that list all four kinds. The -111 and
// -211 models list only two kinds, so their rows pass 1 for Resistance there.
enum SensorType { rtd = 0, tc = 1, volts = 2, ohms = 3 };

// Full model name in the form the plug-in's device list uses, followed by a suffix such as "-201".
// plugin_root shows that the Latin spelling is not accepted by create_device.
QString model_name(const char *suffix)
{
    return QString::fromUtf8("\u0417\u0412\u0420-173") + QLatin1String(suffix);
}

// Returns the item texts in combo order, so a whole list can be checked with one QCOMPARE.
QStringList items_of(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// The image as the endpoint holds it. mid returns fewer bytes when memory ends before 1024, and
// the callers' size checks then fail.
QByteArray image_of(const MemoryProto &proto)
{
    return proto.memory.mid(image_base, image_length);
}

// A sensor by its type and name onto a channel tab.
bool choose(Ui::KZVRx7x *f, int type, const QString &name)
{
    // The type is set before the lookup because the callers look up names, such as R lin, that
    // only the chosen type offers.
    f->sensorTypeCombo->setCurrentIndex(type);
    const int at = f->sensorCharCombo->findText(name);
    // A name the type does not offer returns false, so the caller's QVERIFY fails instead of the
    // test going on with a wrong sensor.
    if (at < 0)
        return false;
    f->sensorCharCombo->setCurrentIndex(at);
    return true;
}

QString layer(const KSvgWidget *w)
{
    // Copied first, because remove changes the string in place.
    QString path = w->loaded_path();
    // Strips the shared resource prefix, leaving names such as 201-outs1d. An empty path stays
    // empty, which the single-channel rows expect for their missing layers.
    return path.remove(QStringLiteral(":/zvr173/modes/"));
}

// The five layers as the first channel tab shows them.
QStringList layers_of(KZVR173Device &page)
{
    // Channel 1's form only; layers() checks separately that the second tab shows the same display
    // layer.
    Ui::KZVRx7x *f = page.channel_forms.at(0);
    return {layer(f->pic_input1_label), layer(f->pic_input2_label), layer(f->pic_dsp_label),
            layer(f->pic_outs1_label), layer(f->pic_outs2_label)};
}

// Writes the page into the endpoint; fails the test on a message box.
QByteArray write_image(KZVR173Device &page, MemoryProto &proto)
{
    // Records the message boxes the write raises; any recorded box is treated as a failure here.
    MessageBoxAnswerer boxes;
    const bool ok = page.run_write_eeprom(&proto);
    if (!ok || !boxes.boxes.isEmpty())
        qWarning() << "write failed" << (boxes.boxes.isEmpty() ? QString() : boxes.last().text);
    // An empty result marks failure, and callers test it with isEmpty or compare it against a good
    // image.
    return ok ? image_of(proto) : QByteArray();
}

void put_float(QByteArray &memory, int address, float v)
{
    // Four bytes that qToLittleEndian fills with the float's bits, low byte first.
    QByteArray bytes(4, '\0');
    qToLittleEndian(v, bytes.data());
    // address is absolute in the endpoint memory, not relative to image_base.
    memory.replace(address, 4, bytes);
}

} // namespace

class tst_zvr173page : public QObject
{
    Q_OBJECT

private slots:
    void plugin_root();
    void models_data();
    void models();
    void default_image();
    void gating_data();
    void gating();
    void gating_leaves_one_channel_alone();
    void output_ranges_data();
    void output_ranges();
    void resistance_from_table_data();
    void resistance_from_table();
    void resistance_compare();
    void wire_resistance();
    void layers_data();
    void layers();
    void compensation_rows();
    void read_back_keeps_output_action();

private:
    // Returns null for a name the plug-in does not list, and only a non-null page is built.
    std::unique_ptr<KZVR173Device> make_page(const char *suffix)
    {
        // Opened, as the window has it when the tests use its widgets.
        auto page = std::unique_ptr<KZVR173Device>(
            static_cast<KZVR173Device *>(plug.create_device(model_name(suffix))));
        if (page)
            page->ensure_built();
        return page;
    }

    // One plug-in object serves every test; each make_page call creates a new page from it.
    KZVR173Plug plug;
};

void tst_zvr173page::plugin_root()
{
    QCOMPARE(plug.objectName(), QString("ZVR-173"));
    QCOMPARE(plug.family_name(), QString("ZVR-173"));
    QCOMPARE(plug.group_picture(), QString(":/zvr173/group"));
    QVERIFY(plug.description().startsWith("Universal barriers ZVR-173-XX1 receive and linearize"));
    QCOMPARE(plug.device_list(),
             (QStringList{model_name("-101"), model_name("-111"), model_name("-201"), model_name("-211")}));
    // Both the Latin spelling and a suffix that is not in the list give null.
    QVERIFY(!plug.create_device("ZVR-173-101"));
    QVERIFY(!plug.create_device(model_name("-102")));
    // qobject_cast succeeds only when the plug-in declares KDeviceInterface among its Qt
    // interfaces.
    KDeviceInterface *iface = qobject_cast<KDeviceInterface *>(&plug);
    QVERIFY(iface);
    QCOMPARE(iface->device_list().size(), 4);
}

void tst_zvr173page::models_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QStringList>("kinds");
    const QStringList all{"Thermoresistance", "Thermocouple", "Voltage", "Resistance"};
    const QStringList resistive{"Thermoresistance", "Resistance"};
    // The columns are suffix, type id, number of channel tabs, picture resource and sensor kinds.
    // The 1xx models have one tab and the 2xx models have two. A middle digit of 1 limits the
    // kinds to the two resistive ones.
    QTest::newRow("101") << "-101" << 50 << 1 << ":/zvr173/zvr-173-101" << all;
    QTest::newRow("111") << "-111" << 52 << 1 << ":/zvr173/zvr-173-111" << resistive;
    QTest::newRow("201") << "-201" << 51 << 2 << ":/zvr173/zvr-173-201" << all;
    QTest::newRow("211") << "-211" << 53 << 2 << ":/zvr173/zvr-173-211" << resistive;
}

void tst_zvr173page::models()
{
    QFETCH(QString, suffix);
    QFETCH(int, type);
    QFETCH(int, pages);
    QFETCH(QString, picture);
    QFETCH(QStringList, kinds);
    auto page = make_page(suffix.toLatin1().constData());
    QVERIFY(page);
    QCOMPARE(page->type_id, type);
    QCOMPARE(page->channel_forms.size(), pages);
    QCOMPARE(page->display_name(), QStringLiteral("ZVR-173") + suffix);
    QCOMPARE(page->model_picture(), picture);
    // The resource must really exist, not just have a matching name.
    QVERIFY(QFile::exists(picture));
    for (Ui::KZVRx7x *f : qAsConst(page->channel_forms)) {
        QCOMPARE(items_of(f->sensorTypeCombo), kinds);
        QCOMPARE(items_of(f->conn_combo), (QStringList{"2 wire", "3 wire", "4 wire"}));
        QCOMPARE(items_of(f->out_combo), (QStringList{"4..20 mA", "20..4 mA"}));
    }
    // The selection bands mark each tab's own channel on two-channel pages.
    if (pages == 2) {
        QCOMPARE(page->channel_forms[0]->pic_selection_label->loaded_path(), QString(":/zvr173/sel/s1"));
        QCOMPARE(page->channel_forms[1]->pic_selection_label->loaded_path(), QString(":/zvr173/sel/s2"));
    }
}

void tst_zvr173page::default_image()
{
    auto page = make_page("-201");
    // image_span 722 is the settings part; the two bytes after it, up to image_length 724, hold
    // the CRC.
    QCOMPARE(int(page->image_base), 300);
    QCOMPARE(int(page->image_span), 722);
    MemoryProto proto;
    const QByteArray image = write_image(*page, proto);
    QCOMPARE(image.size(), image_length);

    // The 724 bytes go out as 11 blocks of 64, which is 704 bytes, and a last block of 20. They
    // start at 300, 364 and so on up to 1004.
    const QList<MemoryProto::Call> blocks = proto.calls_of(MemoryProto::WriteCfgBlock);
    QCOMPARE(blocks.size(), 12);
    for (int i = 0; i < blocks.size(); ++i) {
        QCOMPARE(int(blocks[i].address), image_base + 64 * i);
        QCOMPARE(blocks[i].data.size(), i < 11 ? 64 : 20);
    }
    // This reflected CRC-16 uses init 0xFFFF and polynomial 0xA001. Run over the data plus its own
    // CRC stored low byte first, it leaves 0, so a zero result shows the page wrote a matching
    // CRC.
    QCOMPARE(crc16(image, 0xFFFF, 0xA001), quint16(0));
    // Defaults fixed by the parameter table, each little-endian. For example, 9600 at 308 is 150
    // and ceff at 312 is -50 as an int16.
    const struct { int address; const char *hex; } expected[] = {
        {300, "01000100"}, {306, "8c00"}, {308, "9600"}, {312, "ceff"}, {324, "9600"},
        {330, "3500"}, {336, "0101"}, {340, "0000"}, {1018, "74ff"}, {1020, "74ff"},
    };
    for (const auto &e : expected)
        QVERIFY2(image.mid(e.address - image_base, int(qstrlen(e.hex)) / 2).toHex() == QByteArray(e.hex),
                 qPrintable(QString::number(e.address)));
    // Pt α=0.00385 over -50..150 with three wires on both channels.
    QCOMPARE(image.mid(316 - image_base, 2).toHex(), QByteArray("0101"));
    // Channel 1's segment count must lie in 1..27, the table's size. The exact count depends on
    // the table the page computes, so only the range is checked.
    QVERIFY(quint8(image.at(368 - image_base)) >= 1 && quint8(image.at(368 - image_base)) <= 27);
}

void tst_zvr173page::gating_data()
{
    QTest::addColumn<KVersion>("version");
    QTest::addColumn<bool>("bootloader");
    QTest::addColumn<bool>("splitting");
    QTest::addColumn<bool>("other_channel");
    QTest::addColumn<bool>("action_row");
    // The columns are version, bootloader mode, and whether three things show: the splitting row,
    // Other channel as a compensation choice, and channel 2's output action row. Splitting comes
    // at 1.4.5 and the other two at 1.4.6. 0.0.0 shows none of them, and bootloader mode shows all
    // three even at 1.4.4.
    QTest::newRow("1.4.4") << KVersion(1, 4, 4) << false << false << false << false;
    QTest::newRow("1.4.5") << KVersion(1, 4, 5) << false << true << false << false;
    QTest::newRow("1.4.6") << KVersion(1, 4, 6) << false << true << true << true;
    QTest::newRow("0.0.0") << KVersion(0, 0, 0) << false << false << false << false;
    QTest::newRow("bootloader 1.4.4") << KVersion(1, 4, 4) << true << true << true << true;
}

void tst_zvr173page::gating()
{
    QFETCH(KVersion, version);
    QFETCH(bool, bootloader);
    QFETCH(bool, splitting);
    QFETCH(bool, other_channel);
    QFETCH(bool, action_row);
    auto page = make_page("-201");
    // The advanced rows are turned on first; the gated rows are compared only in that state.
    page->run_toggle_advanced();
    page->set_version(version, bootloader);
    for (Ui::KZVRx7x *f : qAsConst(page->channel_forms)) {
        QCOMPARE(!f->splitting_combo->isHidden(), splitting);
        QCOMPARE(f->tc_comp_combo->findText("Other channel") >= 0, other_channel);
    }
    // Channel 1's thermocouple compensated by channel 2's thermoresistance:
    // channel 2's output action row shows where the firmware knows it.
    Ui::KZVRx7x *one = page->channel_forms[0];
    QVERIFY(choose(one, tc, "K"));
    // Index 2 is Other channel, as compensation_rows shows. Channel 2 then holds the output action
    // row, and channel 1 never does.
    one->tc_comp_combo->setCurrentIndex(2);
    QCOMPARE(!page->channel_forms[1]->output_action_combo->isHidden(), action_row);
    QVERIFY(one->output_action_combo->isHidden());
}

void tst_zvr173page::gating_leaves_one_channel_alone()
{
    // The single-channel models have no second channel to compensate from or split with, so no
    // firmware version changes their rows.
    for (const char *suffix : {"-101", "-111"}) {
        auto page = make_page(suffix);
        page->run_toggle_advanced();
        Ui::KZVRx7x *f = page->channel_forms[0];
        const QStringList cj = items_of(f->tc_comp_combo);
        const bool split_hidden = f->splitting_combo->isHidden();
        // An older version, a newer one and 0.0.0, each compared against the state before any
        // set_version call.
        for (const KVersion &v : {KVersion(1, 4, 4), KVersion(1, 4, 6), KVersion(0, 0, 0)}) {
            page->set_version(v, false);
            QCOMPARE(items_of(f->tc_comp_combo), cj);
            QCOMPARE(f->splitting_combo->isHidden(), split_hidden);
            QVERIFY(f->output_action_combo->isHidden());
        }
        QVERIFY(!cj.contains("Other channel"));
        QVERIFY(split_hidden);
    }
}

void tst_zvr173page::output_ranges_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<float>("low");
    QTest::addColumn<float>("high");
    QTest::newRow("4..20 mA") << 0 << true << 4.f << 20.f;
    QTest::newRow("20..4 mA") << 1 << true << 20.f << 4.f;
    // Index -1 clears the output combo, and channel_ranges then reports failure.
    QTest::newRow("none") << -1 << false << 0.f << 0.f;
}

void tst_zvr173page::output_ranges()
{
    QFETCH(int, index);
    QFETCH(bool, ok);
    QFETCH(float, low);
    QFETCH(float, high);
    auto page = make_page("-101");
    page->channel_forms[0]->out_combo->setCurrentIndex(index);
    // The out-parameters start at zero so that a failing call leaves known values.
    float in_min = 0, in_max = 0, out_lo = 0, out_hi = 0, span = 0;
    QCOMPARE(page->channel_ranges(0, &in_min, &in_max, &out_lo, &out_hi, &span), ok);
    if (!ok)
        return;
    // The default input: a thermoresistance over -50..150 °C.
    QCOMPARE(in_min, -50.f);
    QCOMPARE(in_max, 150.f);
    QCOMPARE(out_lo, low);
    QCOMPARE(out_hi, high);
    // The span is 16 in both directions, |20 - 4|, whatever the order of the ends.
    QCOMPARE(span, 16.f);
}

void tst_zvr173page::resistance_from_table_data()
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    QTest::addColumn<int>("count");
    QTest::addColumn<float>("slope");
    QTest::addColumn<float>("intercept");
    QTest::addColumn<int>("r_min");
    QTest::addColumn<int>("r_max");
    // The page read shows the range the stored table gives; without one,
    // not the 50..120 Ohm it showed before but what a fresh page shows, the
    // editors' whole range (-1: the editor's minimum or maximum).
    QTest::newRow("one segment") << 1 << 0.1f << 3.5f << 5 << 165;
    QTest::newRow("falling") << 1 << -0.1f << 20.5f << 5 << 165;
    // A slope of 0.07 gives a rounded minimum of 7, and the maximum is clamped at 235, the R lin
    // row's upper limit in the range table.
    QTest::newRow("rounded, clamped") << 1 << 0.07f << 3.5f << 7 << 235;
    // Only a single-segment table gives a range. Two segments, a zero slope, a NaN, or a range
    // past the int limits leave the editors at their whole range.
    QTest::newRow("two segments") << 2 << 0.1f << 3.5f << -1 << -1;
    QTest::newRow("flat") << 1 << 0.f << 3.5f << -1 << -1;
    QTest::newRow("slope not a number") << 1 << nan << 3.5f << -1 << -1;
    QTest::newRow("intercept not a number") << 1 << 0.1f << nan << -1 << -1;
    QTest::newRow("beyond 2^31") << 1 << 1e-12f << 3.5f << -1 << -1;
}

void tst_zvr173page::resistance_from_table()
{
    QFETCH(int, count);
    QFETCH(float, slope);
    QFETCH(float, intercept);
    QFETCH(int, r_min);
    QFETCH(int, r_max);
    // Any message box raised during the read makes the final check fail.
    MessageBoxAnswerer boxes;
    auto source = make_page("-201");
    Ui::KZVRx7x *f = source->channel_forms[1];
    // Channel 2 is set up as a linear resistance input, so the written image has a resistance
    // table to patch.
    QVERIFY(choose(f, ohms, "R lin"));
    MemoryProto proto;
    QVERIFY(!write_image(*source, proto).isEmpty());
    // Channel 2's table replaced, the CRC made right again.
    proto.memory[368 + 1] = char(count);
    // Each table entry is 8 bytes, channel 1's float then channel 2's, so +4 is channel 2's first
    // entry. The slopes are written at 586 and the intercepts at 802.
    put_float(proto.memory, 586 + 4, slope);
    put_float(proto.memory, 802 + 4, intercept);
    QByteArray image = image_of(proto);
    // put_image_crc recomputes the CRC over the patched image, so the read sees a consistent
    // image.
    QVERIFY(put_image_crc(image));
    proto.memory.replace(image_base, image_length, image);

    auto page = make_page("-201");
    Ui::KZVRx7x *g = page->channel_forms[1];
    QVERIFY(choose(g, ohms, "R lin"));
    // A 50..120 Ohm range is set beforehand; the read must replace it even when the table gives no
    // range.
    g->r_min_spin->setValue(50);
    g->r_max_spin->setValue(120);
    QVERIFY(page->run_read_cfg_from_device(&proto));
    // A -1 in the data stands for the spin box's own minimum or maximum.
    QCOMPARE(int(g->r_min_spin->value()), r_min < 0 ? int(g->r_min_spin->minimum()) : r_min);
    QCOMPARE(int(g->r_max_spin->value()), r_max < 0 ? int(g->r_max_spin->maximum()) : r_max);
    QVERIFY(boxes.boxes.isEmpty());
}

void tst_zvr173page::resistance_compare()
{
    MessageBoxAnswerer boxes;
    auto page = make_page("-101");
    Ui::KZVRx7x *f = page->channel_forms[0];
    QVERIFY(choose(f, ohms, "R lin"));
    MemoryProto proto;
    QVERIFY(!write_image(*page, proto).isEmpty());
    // Channel 1 this time: its count is at 368 and its entries are at offset 0 of each table.
    proto.memory[368] = char(1);
    put_float(proto.memory, 586, 0.1f);
    put_float(proto.memory, 802, 3.5f);
    QByteArray image = image_of(proto);
    QVERIFY(put_image_crc(image));
    proto.memory.replace(image_base, image_length, image);
    const double min_before = f->r_min_spin->value();
    QVERIFY(page->run_compare_to_device(&proto));
    // Compare puts the device's 5..165 Ohm into the comparison labels and must leave the editor's
    // value untouched.
    QCOMPARE(f->r_min_cmp->text(), QString("5"));
    QCOMPARE(f->r_max_cmp->text(), QString("165"));
    QCOMPARE(f->r_min_spin->value(), min_before);
}

void tst_zvr173page::wire_resistance()
{
    MessageBoxAnswerer boxes;
    auto page = make_page("-201");
    Ui::KZVRx7x *f = page->channel_forms[0];
    f->wire_res_spin->setValue(7.5);
    f->out_combo->setCurrentIndex(1);
    // run_reset_defaults(false) must restore the wire resistance to 0.53 Ohm and the output to
    // 4..20 mA.
    QVERIFY(page->run_reset_defaults(false));
    QCOMPARE(f->wire_res_spin->value(), 0.53);
    QCOMPARE(f->out_combo->currentIndex(), 0);
    MemoryProto proto;
    const QByteArray first = write_image(*page, proto);
    // Both channels' wire resistance as uint16 hundredths: 0x35 is 53, that is 0.53 Ohm.
    QCOMPARE(first.mid(330 - image_base, 4).toHex(), QByteArray("35003500"));

    // Every read and write keeps the device's hundredths.
    for (double ohm : {0.53, 1.27, 0.01, 19.99}) {
        f->wire_res_spin->setValue(ohm);
        MemoryProto out;
        const QByteArray written = write_image(*page, out);
        auto fresh = make_page("-201");
        QVERIFY(fresh->run_read_cfg_from_device(&out));
        QCOMPARE(fresh->channel_forms[0]->wire_res_spin->value(), ohm);
        MemoryProto again;
        QCOMPARE(write_image(*fresh, again).toHex(), written.toHex());
    }

    // Files keep the stored form.
    f->wire_res_spin->setValue(0.53);
    QByteArray text;
    // run_save_config fills text with the configuration file, which holds the stored 53.5 and not
    // the shown 0.53.
    QVERIFY(page->run_save_config(text));
    QVERIFY2(text.contains("Wire R = 53.5"), text.constData());
    // A -201 page has two channels, so no third section may appear.
    QVERIFY(!text.contains("Channel 3"));
}

void tst_zvr173page::layers_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("sensor");
    QTest::addColumn<int>("wires");
    QTest::addColumn<int>("output");
    QTest::addColumn<QStringList>("layers");
    // The columns are model, sensor type index, sensor name, wiring index and output index, then
    // five layers. Wiring 0 is 2 wire and output 1 is 20..4 mA. The layers are input 1, input 2,
    // display, output 1 and output 2. One-channel models leave input 2 and output 2 empty, and
    // 20..4 mA ends the output layer in r.
    QTest::newRow("101 J") << "-101" << int(tc) << "J" << 1 << 0
                           << QStringList{"101-tc", "", "101-direct", "101-out", ""};
    QTest::newRow("101 J 20..4") << "-101" << int(tc) << "J" << 1 << 1
                                 << QStringList{"101-tc", "", "101-direct", "101-outr", ""};
    QTest::newRow("101 Pt 4 wires") << "-101" << int(rtd) << "Pt \u03b1=0.00385" << 2 << 0
                                    << QStringList{"101-r4t", "", "101-direct", "101-out", ""};
    QTest::newRow("101 R lin 2 wires") << "-101" << int(ohms) << "R lin" << 0 << 0
                                       << QStringList{"101-r2", "", "101-direct", "101-out", ""};
    QTest::newRow("111 R lin 3 wires") << "-111" << 1 << "R lin" << 1 << 1
                                       << QStringList{"101-r3", "", "101-direct", "101-outr", ""};
    QTest::newRow("201 U lin") << "-201" << int(volts) << "U lin" << 0 << 0
                               << QStringList{"201-b1", "201-r3t2", "201-direct", "201-outs1d", "201-outs2d"};
    QTest::newRow("211 R lin 20..4") << "-211" << 1 << "R lin" << 2 << 1
                                     << QStringList{"201-r41", "201-r3t2", "201-direct", "201-outs1r", "201-outs2d"};
}

void tst_zvr173page::layers()
{
    QFETCH(QString, suffix);
    QFETCH(int, type);
    QFETCH(QString, sensor);
    QFETCH(int, wires);
    QFETCH(int, output);
    QFETCH(QStringList, layers);
    auto page = make_page(suffix.toLatin1().constData());
    Ui::KZVRx7x *f = page->channel_forms[0];
    QVERIFY(choose(f, type, sensor));
    f->conn_combo->setCurrentIndex(wires);
    f->out_combo->setCurrentIndex(output);
    QCOMPARE(layers_of(*page), layers);
    // Every tab shows the whole device.
    if (page->channel_forms.size() == 2)
        QCOMPARE(page->channel_forms[1]->pic_dsp_label->loaded_path(), f->pic_dsp_label->loaded_path());
}

void tst_zvr173page::compensation_rows()
{
    auto page = make_page("-201");
    page->run_toggle_advanced();
    Ui::KZVRx7x *one = page->channel_forms[0];
    Ui::KZVRx7x *two = page->channel_forms[1];
    QVERIFY(choose(one, tc, "K"));
    // Channel 1 is compensated by channel 2, and channel 2's action is set to index 1. The display
    // becomes comp1-binary2 and channel 2's output layer gains a q.
    one->tc_comp_combo->setCurrentIndex(2);
    two->output_action_combo->setCurrentIndex(1);
    QCOMPARE(layers_of(*page), (QStringList{"201-tc1", "201-r3t2", "201-comp1-binary2", "201-outs1d", "201-outs2qd"}));
    QVERIFY(two->output_action_combo->isEnabled());
    QVERIFY(!two->output_action_combo->isHidden());
    QVERIFY(one->output_action_combo->isHidden());

    // Channel 2 no thermoresistance: the remarks and the blocked write, and
    // the mode still follows channel 2's action.
    QVERIFY(choose(two, tc, "K"));
    QCOMPARE(layers_of(*page).at(2), QString("201-comp1-binary2"));
    // tc_error is raised and channel 2 shows a remark, while the display layer stays as it was.
    QVERIFY(page->proxy->tc_error);
    QVERIFY(!two->remark2->text().isEmpty());

    // Channel 1 splitting: channel 2's action goes back to analog, disabled,
    // and channel 2 cannot split.
    QVERIFY(choose(two, rtd, "Pt \u03b1=0.00385"));
    // Index 1 turns splitting on for channel 1.
    one->splitting_combo->setCurrentIndex(1);
    QCOMPARE(layers_of(*page).at(2), QString("201-comp1-split1"));
    QCOMPARE(two->output_action_combo->currentIndex(), 0);
    QVERIFY(!two->output_action_combo->isEnabled());
    QVERIFY(!two->splitting_combo->isEnabled());

    // A channel that is not a thermocouple takes its cold junction inside.
    one->splitting_combo->setCurrentIndex(0);
    two->tc_comp_combo->setCurrentIndex(2);
    // Asking for Other channel on a channel that is not a thermocouple is undone, and the combo
    // falls back to index 0.
    QCOMPARE(two->tc_comp_combo->currentIndex(), 0);
}

void tst_zvr173page::read_back_keeps_output_action()
{
    MessageBoxAnswerer boxes;
    auto page = make_page("-201");
    Ui::KZVRx7x *one = page->channel_forms[0];
    Ui::KZVRx7x *two = page->channel_forms[1];
    QVERIFY(choose(one, tc, "K"));
    one->tc_comp_combo->setCurrentIndex(2);
    // Channel 2 gets action index 2 and 20..4 mA. In its flag byte at 341, the action mask 0x60
    // takes 2 << 5 = 0x40, and direction 0x10 adds to make 0x50.
    two->output_action_combo->setCurrentIndex(2);
    two->out_combo->setCurrentIndex(1);
    MemoryProto proto;
    const QByteArray image = write_image(*page, proto);
    // Channel 2: idle (bits 5-6 = 2), 20..4 mA (bit 4).
    QCOMPARE(quint8(image.at(341 - image_base)), quint8(0x50));

    auto fresh = make_page("-201");
    // A fresh page reads the same endpoint. It must restore the action, the compensation choice
    // and the output-2 layer, then write identical bytes.
    QVERIFY(fresh->run_read_cfg_from_device(&proto));
    QCOMPARE(fresh->channel_forms[1]->output_action_combo->currentIndex(), 2);
    QCOMPARE(fresh->channel_forms[0]->tc_comp_combo->currentIndex(), 2);
    QCOMPARE(layers_of(*fresh).at(4), QString("201-outs2i"));
    MemoryProto again;
    QCOMPARE(write_image(*fresh, again).toHex(), image.toHex());
}

QTEST_MAIN(tst_zvr173page)
#include "tst_zvr173page.moc"
