// The YLM-5XX plug-in as the program loads it: its root object, the pages of
// the five models, what they write into the device image, how they show what
// they read, configuration files and the compare column.
#include "kdevice.h"
#include "kdeviceinterface.h"
#include "memoryproto.h"
#include "messageboxanswerer.h"
#include "shownvalue.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPluginLoader>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

// The order must match device_list exactly. Index 4, YLM-523, is the fixed model that several
// cases switch on.
const QStringList model_list{"YLM-512-100-420-222-211", "YLM-512-110-420-222-211",
                         "YLM-512-100-420-111-111", "YLM-512-110-420-111-111", "YLM-523"};

QByteArray hex(const char *text)
{
    // Spaces are removed so byte tables can be written in readable groups.
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// The image (addresses 1 to 44) a fresh page writes: 19200 baud, interval 4.
QByteArray fresh_image()
{
    // Index 0 of the result is address 1, so address n sits at index n - 1.
    return hex("01 01 00 01 FF FF FF FF"  //  1- 8 address, baud, parity, stop bits
               "01 01 01 01 00 00 01 01"  //  9-16 24 V, relays opened, CC on
               "02 02 05 FF 00 F4 01 FF"  // 17-24 no change after 5 s, by self, 0.5 s
               "F4 01 FF 00 3F FF 82 00"  // 25-32 0.5 s, line ok, sensibility normal
               "01 FF FF FF FF FF FF FF"  // 33-40 interval pattern
               "01 01 01 01");            // 41-44 not inverted
}

// The YLM-523 has no voltage choice and no circuit-check control.
QByteArray fresh_fixed_image()
{
    // Sets the twelve bytes the fixed model does not use to 0xFF: the four voltage codes, the
    // start states, the management byte, both activation times and the coils byte. For example,
    // address 9 becomes index 8.
    QByteArray image = fresh_image();
    for (int address : {9, 10, 11, 12, 15, 16, 21, 22, 23, 25, 26, 28})
        image[address - 1] = char(0xFF);
    return image;
}

} // namespace

class tst_ylm5xxpage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void plugin_root();
    void models_data();
    void models();
    void default_image_data();
    void default_image();
    void written_bytes_data();
    void written_bytes();
    void read_image_data();
    void read_image();
    void file_round_trip_data();
    void file_round_trip();
    void refused_file_changes_nothing();
    void failed_read_keeps_page_data();
    void failed_read_keeps_page();
    void compare_column();
    void compare_with_file();
    void reset_defaults();

private:
    std::unique_ptr<KDevice> page_of(const QString &model);
    template <class T> static T *widget(KDevice *d, const QString &name)
    {
        return d->page->findChild<T *>(name);
    }
    static void set(KDevice *d, const QString &name, double value);
    static QString shown(KDevice *d, const QString &name);
    static QByteArray written(KDevice *d);

    QPluginLoader loader{QStringLiteral(YLM5XX_PLUGIN)};
    KDeviceInterface *plug = nullptr;
};

void tst_ylm5xxpage::initTestCase()
{
    // If the plug-in cannot load, the loader's error text becomes the failure message. Every later
    // case relies on plug.
    QObject *root = loader.instance();
    QVERIFY2(root, qPrintable(loader.errorString()));
    plug = qobject_cast<KDeviceInterface *>(root);
    QVERIFY(plug);
}

std::unique_ptr<KDevice> tst_ylm5xxpage::page_of(const QString &model)
{
    // Returns null when create_device does. ensure_built is needed because the editors the cases
    // set and read are looked up under page.
    std::unique_ptr<KDevice> page(plug->create_device(model));
    // Opened, as the window hands it to a user: the editors the cases set
    // and read are there.
    if (page)
        page->ensure_built();
    return page;
}

// Dispatches on the widget class. For combos the value is an item index, not a stored code; for
// example, 3.0 on a four-voltage combo picks 220 V. Check boxes take any non-zero value as
// checked, and an unknown widget class fails the test with its name.
void tst_ylm5xxpage::set(KDevice *d, const QString &name, double value)
{
    QWidget *w = widget<QWidget>(d, name);
    QVERIFY2(w, qPrintable(name));
    if (auto combo = qobject_cast<QComboBox *>(w))
        combo->setCurrentIndex(int(value));
    else if (auto check = qobject_cast<QCheckBox *>(w))
        check->setChecked(value != 0);
    else if (auto spin = qobject_cast<QSpinBox *>(w))
        spin->setValue(int(value));
    else if (auto dspin = qobject_cast<QDoubleSpinBox *>(w))
        dspin->setValue(value);
    else
        QFAIL(qPrintable(name));
}

QString tst_ylm5xxpage::shown(KDevice *d, const QString &name)
{
    QWidget *w = widget<QWidget>(d, name);
    // A missing widget gives a placeholder holding its name, so the comparison fails showing which
    // widget was absent instead of dereferencing null.
    return w ? shown_value(w) : QStringLiteral("<no widget %1>").arg(name);
}

// What a write sends: the bytes at addresses 1 to 44 of a device that held
// something else everywhere.
QByteArray tst_ylm5xxpage::written(KDevice *d)
{
    // The device is 256 bytes filled with 0xAA. A failed write, a count of block writes other than
    // one, or a block that does not start at address 1 each return a short text instead of bytes,
    // so the caller's hex comparison fails readably.
    MemoryProto device(0x100, char(0xAA));
    if (!d->run_write_eeprom(&device))
        return QByteArray("write failed");
    if (device.count(MemoryProto::WriteCfgBlock) != 1)
        return QByteArray("not one block");
    const MemoryProto::Call call = device.calls_of(MemoryProto::WriteCfgBlock).first();
    if (call.address != 1)
        return QByteArray("block not at 1");
    return call.data;
}

void tst_ylm5xxpage::plugin_root()
{
    // QPluginLoader::metaData gives the plug-in's IID, className and MetaData keys as JSON.
    const QJsonObject meta = loader.metaData();
    QCOMPARE(meta.value("IID").toString(), QString("ylm_5xx_plug"));
    QCOMPARE(meta.value("className").toString(), QString("TYLM5xxPlug"));
    QCOMPARE(meta.value("MetaData").toObject().value("Keys").toArray(),
             QJsonArray{QString("ylm_5xx_plug")});

    QObject *root = loader.instance();
    for (const char *name : {"TYLM5xxPlug", "KDeviceInterface", "KZVRDevPlug"})
        QVERIFY2(root->qt_metacast(name), name);
    // Casting by this interface id must give the same pointer qobject_cast produced in
    // initTestCase.
    QCOMPARE(root->qt_metacast("zvr.ylmcanvas.device_interface/1.3"),
             static_cast<void *>(plug));

    QCOMPARE(plug->device_list(), model_list);
    QCOMPARE(plug->family_name(), QString("YLM-5XX"));
    QVERIFY(plug->description().startsWith("The YLM-5XX devices are input/output blocks"));
    QVERIFY(plug->description().endsWith("by Modbus RTU protocol is provided."));
    QCOMPARE(plug->group_picture(), QString(":/ylm_5xx/group"));
}

void tst_ylm5xxpage::models_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QStringList>("voltages"); // empty: no voltage rows
    const QString intro = "The device are input/output block of discrete signals.";
    const QString configurable =
        " The input voltage configuration and the output circuit checking control is provided.";
    const QString isolated = " The galvanic isolation of T-BUS is provided.";
    const QStringList four{"24 V", "60 V", "110 V", "220 V"};
    // The 111 models offer only 24 V and 220 V, while the 222 models offer all four voltages.
    const QStringList two{"24 V", "220 V"};
    QTest::newRow("9") << model_list[0] << intro + configurable << four;
    QTest::newRow("10") << model_list[1] << intro + configurable + isolated << four;
    QTest::newRow("11") << model_list[2] << intro + configurable << two;
    QTest::newRow("12") << model_list[3] << intro + configurable + isolated << two;
    QTest::newRow("17") << model_list[4]
                        << intro + " The input voltage and the output circuit checking is fixed."
                        << QStringList();
}

// Identity, texts and the rows each model shows.
void tst_ylm5xxpage::models()
{
    QFETCH(QString, model);
    QFETCH(QString, description);
    QFETCH(QStringList, voltages);
    auto d = page_of(model);
    QVERIFY(d && d->page);
    QCOMPARE(d->model_name(), model);
    QCOMPARE(d->display_name(), model);
    QCOMPARE(d->model_description(), description);
    QCOMPARE(d->model_picture(), QString(":/ylm_5xx/ylm_5xx"));
    QCOMPARE(d->tab_bar->count(), 2);
    QCOMPARE(d->tab_bar->tabText(0), QString("Input/Output settings"));

    // An empty voltage list marks the fixed model. Its voltage rows and five circuit-check rows
    // must be hidden, and the other models must show them.
    const bool fixed = voltages.isEmpty();
    QCOMPARE(widget<QWidget>(d.get(), "nominal_title")->isHidden(), fixed);
    for (int i = 1; i <= 4; ++i) {
        const QString base = QString("i%1_nominal").arg(i);
        auto combo = widget<QComboBox>(d.get(), base + "_combo");
        QCOMPARE(combo->isHidden(), fixed);
        QCOMPARE(widget<QWidget>(d.get(), base + "_label")->isHidden(), fixed);
        if (!fixed) {
            QStringList items;
            for (int k = 0; k < combo->count(); ++k)
                items << combo->itemText(k);
            QCOMPARE(items, voltages);
        }
        // Every model sets inversion and sensibility of its four inputs.
        QVERIFY(!widget<QWidget>(d.get(), QString("i%1_inv_check").arg(i))->isHidden());
        QVERIFY(!widget<QWidget>(d.get(), QString("i%1_sense_combo").arg(i))->isHidden());
    }
    // Under the circuit-checking title the YLM-523 keeps only the two
    // sensibility rows.
    QVERIFY(!widget<QWidget>(d.get(), "cc_title_label")->isHidden());
    for (const char *base : {"o1_start_cc", "o2_start_cc", "o1_cc_time", "o2_cc_time",
                             "coils_when_cc_off", "cc_management"}) {
        QCOMPARE(widget<QWidget>(d.get(), QString(base) + "_label")->isHidden(), fixed);
        // The _h marks and _cmp fields are hidden for every model here, since no comparison has
        // run.
        QCOMPARE(widget<QWidget>(d.get(), QString(base) + "_h")->isHidden(), true);
        QCOMPARE(widget<QWidget>(d.get(), QString(base) + "_cmp")->isHidden(), true);
    }
    for (const char *editor : {"o1_start_cc_combo", "o2_start_cc_combo", "o1_cc_time_spin",
                               "o2_cc_time_spin", "coils_when_cc_off_combo",
                               "cc_management_combo"})
        QCOMPARE(widget<QWidget>(d.get(), editor)->isHidden(), fixed);
    for (const char *editor : {"cc1_sense_combo", "cc2_sense_combo", "o1_state_combo",
                               "o2_ss_combo", "ss_time_spin"})
        QVERIFY(!widget<QWidget>(d.get(), editor)->isHidden());

    // The serial page: the short baud list, no Modbus extras.
    auto baud = widget<QComboBox>(d.get(), "baud_rate_combo");
    // Five baud items, from 9600 at index 0 to 115200 at index 4. Indices 0 and 4 are the codes
    // the write and read cases use.
    QCOMPARE(baud->count(), 5);
    QCOMPARE(baud->itemText(0), QString("9600"));
    QCOMPARE(baud->itemText(4), QString("115200"));
    for (const char *editor : {"mb_crc_errors_reaction_combo", "mb_link_check_combo",
                               "mb_break_spin", "mb_fault_status_combo", "line_term_combo"})
        QVERIFY2(widget<QWidget>(d.get(), editor)->isHidden(), editor);
    for (const char *editor : {"mb_address_spin", "parity_combo", "stop_bits_combo",
                               "mb_interval_spin"})
        QVERIFY2(!widget<QWidget>(d.get(), editor)->isHidden(), editor);

    // Outside a comparison no compare field, mark or title shows.
    for (const char *name : {"in_cmp_dest", "out_cmp_dest", "cmp_dest", "i1_inv_cmp",
                             "cc1_sense_cmp", "baud_rate_cmp", "i1_sense_h"})
        QVERIFY2(widget<QWidget>(d.get(), name)->isHidden(), name);
}

void tst_ylm5xxpage::default_image_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QByteArray>("image");
    for (int i = 0; i < 4; ++i)
        QTest::newRow(qPrintable(model_list[i])) << model_list[i] << fresh_image();
    QTest::newRow("YLM-523") << model_list[4] << fresh_fixed_image();
}

void tst_ylm5xxpage::default_image()
{
    QFETCH(QString, model);
    QFETCH(QByteArray, image);
    auto d = page_of(model);
    // Comparing spaced hex instead of raw bytes makes a mismatch print byte by byte.
    QCOMPARE(written(d.get()).toHex(' '), image.toHex(' '));
}

void tst_ylm5xxpage::written_bytes_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("editor");
    QTest::addColumn<double>("value");
    // Each entry is a 1-based address, a colon and the bytes expected from that address on; every
    // other byte must keep its default.
    QTest::addColumn<QStringList>("changed"); // "address:hex bytes"
    const QString four = model_list[0];
    const QString two = model_list[2];
    // On two-voltage models index 0 writes code 1 and index 1 writes code 4. On four-voltage
    // models index n writes n + 1, so 60 V at index 1 becomes 02.
    QTest::newRow("two voltages: 220 V") << two << "i1_nominal_combo" << 1.0 << QStringList{"9:04"};
    QTest::newRow("two voltages: 24 V") << two << "i4_nominal_combo" << 0.0 << QStringList{"12:01"};
    QTest::newRow("four voltages: 60 V") << four << "i2_nominal_combo" << 1.0 << QStringList{"10:02"};
    QTest::newRow("four voltages: 110 V") << four << "i3_nominal_combo" << 2.0 << QStringList{"11:03"};
    QTest::newRow("four voltages: 220 V") << four << "i4_nominal_combo" << 3.0 << QStringList{"12:04"};
    // Checking inversion writes 00 over the default 01; input n uses address 40 + n.
    QTest::newRow("input 1 inverted") << four << "i1_inv_check" << 1.0 << QStringList{"41:00"};
    QTest::newRow("input 4 inverted") << four << "i4_inv_check" << 1.0 << QStringList{"44:00"};
    // Activation times are stored as milliseconds, low byte first. 2.5 s is 2500 = 0x09C4, giving
    // C4 09; 0.7 s is 700 = 0x02BC, giving BC 02; and 10 s is 10000 = 0x2710, giving 10 27.
    QTest::newRow("2.5 s") << four << "o1_cc_time_spin" << 2.5 << QStringList{"22:C4 09"};
    QTest::newRow("0.7 s") << four << "o2_cc_time_spin" << 0.7 << QStringList{"25:BC 02"};
    QTest::newRow("10 s") << four << "o1_cc_time_spin" << 10.0 << QStringList{"22:10 27"};
    // Address 29 defaults to 3F, and choosing High clears one bit. Input 3 gives 3B (bit 2),
    // circuit 2 gives 1F (bit 5), and circuit 1 on YLM-523 gives 2F (bit 4).
    QTest::newRow("input 3 high") << four << "i3_sense_combo" << 0.0 << QStringList{"29:3B"};
    QTest::newRow("circuit 2 high") << four << "cc2_sense_combo" << 0.0 << QStringList{"29:1F"};
    QTest::newRow("YLM-523 circuit 1 high") << model_list[4] << "cc1_sense_combo" << 0.0 
                                            << QStringList{"29:2F"};
    QTest::newRow("relay closed") << four << "o2_state_combo" << 1.0 << QStringList{"14:01"};
    QTest::newRow("safe state opened") << four << "o1_ss_combo" << 0.0 << QStringList{"17:00"};
    // 65 seconds is stored as the single byte 0x41.
    QTest::newRow("safe state after 65 s") << four << "ss_time_spin" << 65.0 << QStringList{"19:41"};
    QTest::newRow("by master") << four << "cc_management_combo" << 1.0 << QStringList{"21:01"};
    QTest::newRow("CC off at power on") << four << "o1_start_cc_combo" << 0.0 << QStringList{"15:00"};
    QTest::newRow("line fault") << four << "coils_when_cc_off_combo" << 1.0 << QStringList{"28:01"};
    QTest::newRow("address 127") << four << "mb_address_spin" << 127.0 << QStringList{"1:7F"};
    QTest::newRow("even parity") << four << "parity_combo" << 2.0 << QStringList{"3:02"};
    // The stop bit code is index + 1, so index 1 writes 02 and the default index 0 writes 01.
    QTest::newRow("two stop bits") << four << "stop_bits_combo" << 1.0 << QStringList{"4:02"};
    // Changing the baud rate writes its code and also rewrites the three interval-pattern bytes at
    // 31 to 33, because the pattern depends on the rate.
    QTest::newRow("115200 baud") << four << "baud_rate_combo" << 4.0 << QStringList{"2:04", "31:16 00 FA"};
    // The interval pattern follows the baud rate chosen (19200 here).
    QTest::newRow("interval 100") << four << "mb_interval_spin" << 100.0 << QStringList{"31:B7 0C 01"};
}

// One edit on a fresh page changes exactly the bytes it owns.
void tst_ylm5xxpage::written_bytes()
{
    QFETCH(QString, model);
    QFETCH(QString, editor);
    QFETCH(double, value);
    QFETCH(QStringList, changed);
    auto d = page_of(model);
    // The fixed model starts from its own default, where its unused addresses hold FF.
    QByteArray expected = model == model_list[4] ? fresh_fixed_image() : fresh_image();
    for (const QString &patch : changed) {
        const QByteArray bytes = hex(patch.section(':', 1).toLatin1().constData());
        // The patch address is 1-based while QByteArray indices start at 0, hence the minus one.
        expected.replace(patch.section(':', 0, 0).toInt() - 1, bytes.size(), bytes);
    }
    set(d.get(), editor, value);
    // The edit goes in after the expected image is built, and written serialises the page only
    // then.
    QCOMPARE(written(d.get()).toHex(' '), expected.toHex(' '));
}

void tst_ylm5xxpage::read_image_data()
{
    QTest::addColumn<QString>("model");
    // "address:hex bytes" put over a default image
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("out_of_range");
    const QString four = model_list[1];
    const QString two = model_list[3];
    QTest::newRow("two voltages: 4") << two << QStringList{"9:04"} << "i1_nominal_combo" << "220 V"
                                     << false;
    QTest::newRow("two voltages: 1") << two << QStringList{"12:01"} << "i4_nominal_combo" << "24 V"
                                     << false;
    QTest::newRow("two voltages: 3") << two << QStringList{"10:03"} << "i2_nominal_combo" << ""
                                     << true;
    // 60 V is no choice here: marked, never taken for the second item, 220 V.
    QTest::newRow("two voltages: 2") << two << QStringList{"11:02"} << "i3_nominal_combo" << ""
                                     << true;
    QTest::newRow("four voltages: 1") << four << QStringList{"9:01"} << "i1_nominal_combo" << "24 V"
                                      << false;
    QTest::newRow("four voltages: 2") << four << QStringList{"10:02"} << "i2_nominal_combo" << "60 V"
                                      << false;
    QTest::newRow("four voltages: 3") << four << QStringList{"11:03"} << "i3_nominal_combo" << "110 V"
                                      << false;
    QTest::newRow("four voltages: 4") << four << QStringList{"12:04"} << "i4_nominal_combo" << "220 V"
                                      << false;
    QTest::newRow("inverted") << four << QStringList{"42:00"} << "i2_inv_check" << "checked" << false;
    QTest::newRow("2.5 s") << four << QStringList{"25:C4 09"} << "o2_cc_time_spin" << "2.5" << false;
    QTest::newRow("input 3 high") << four << QStringList{"29:3B"} << "i3_sense_combo" << "High"
                                  << false;
    QTest::newRow("input 4 normal") << four << QStringList{"29:3B"} << "i4_sense_combo" << "Normal"
                                    << false;
    QTest::newRow("no change") << four << QStringList{"18:02"} << "o2_ss_combo" << "No change"
                               << false;
    QTest::newRow("stop bits code 2") << four << QStringList{"4:02"} << "stop_bits_combo" << "2"
                                      << false;
    // The pattern is read with the baud rate read just before it.
    QTest::newRow("interval at 9600") << four << QStringList{"2:00", "31:8B 02 00"}
                                      << "mb_interval_spin" << "10" << false;
    QTest::newRow("interval at 115200") << four << QStringList{"2:04", "31:1F 02 F7"}
                                        << "mb_interval_spin" << "100" << false;
    QTest::newRow("interval 5 at 9600") << four << QStringList{"2:00", "31:46 01 FF"}
                                        << "mb_interval_spin" << "5" << false;
}

void tst_ylm5xxpage::read_image()
{
    QFETCH(QString, model);
    QFETCH(QStringList, stored);
    QFETCH(QString, editor);
    QFETCH(QString, text);
    QFETCH(bool, out_of_range);
    // Here memory is indexed by address directly: byte 0 is unused and bytes 1 to 44 hold the
    // image, so patches need no minus one.
    MemoryProto device(0x100);
    device.memory.replace(1, 44, fresh_image());
    for (const QString &patch : stored) {
        const QByteArray bytes = hex(patch.section(':', 1).toLatin1().constData());
        device.memory.replace(patch.section(':', 0, 0).toInt(), bytes.size(), bytes);
    }
    auto d = page_of(model);
    // Reading fills the editors from the device memory. shown then reads back what the page
    // displays.
    d->run_read_cfg_from_device(&device);
    QCOMPARE(shown(d.get(), editor), text);
    // An out-of-range code leaves the editor text empty and tints it with this style. Only
    // in-range reads must write back byte for byte what was read; for example, code 2 on a
    // two-voltage model is marked rather than taken as 220 V.
    QCOMPARE(widget<QWidget>(d.get(), editor)->styleSheet().contains("hsv(0, 140, 255)"),
             out_of_range);
    // What the page read goes back unchanged.
    if (!out_of_range)
        QCOMPARE(written(d.get()).toHex(' '), device.memory.mid(1, 44).toHex(' '));
}

void tst_ylm5xxpage::file_round_trip_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    // Keys a YLM-523 file must not assign, because its voltages and circuit checks are fixed.
    const QStringList fixed_keys{"U1 index", "U4 index", "Out1 CC initial state",
                                 "Out2 CC initial state", "CC control mode", "Out1 CC timeout",
                                 "Out2 CC timeout", "Coils indication when CC off"};
    // Lines every model's file holds. Baud rate index 1 and interval 4 are the defaults of a fresh
    // page.
    const QStringList common{"[Device]", "id = ", "[I/O]", "[Serial]",
                             "In1 not inverted = 1", "CC2 low sensibility = 1",
                             "Safe state timeout = 5", "Baud rate index = 1",
                             "Stop bit index = 1", "Interframe interval = 4"};
    QTest::newRow("9") << model_list[0] << common + QStringList{"U1 index = 1", "Out1 CC timeout = 500"}
                       << QStringList();
    QTest::newRow("11") << model_list[2] << common + QStringList{"U4 index = 1"} << QStringList();
    QTest::newRow("17") << model_list[4] << common << fixed_keys;
}

// A file holds the interval as shown and the voltage codes; loading it into a
// page that holds other values brings back the file's values, and writing
// then stores the pattern.
void tst_ylm5xxpage::file_round_trip()
{
    QFETCH(QString, model);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    auto d = page_of(model);
    QByteArray text;
    QVERIFY(d->run_save_config(text));
    for (const QString &line : present)
        QVERIFY2(text.contains(line.toUtf8()), qPrintable(line));
    for (const QString &key : absent)
        QVERIFY2(!text.contains(key.toUtf8() + " ="), qPrintable(key));

    // A second page with different baud, interval, inversion and sensibility values, so the load
    // must replace them rather than match by chance.
    auto other = page_of(model);
    set(other.get(), "baud_rate_combo", 0);
    set(other.get(), "mb_interval_spin", 50);
    set(other.get(), "i2_inv_check", 1);
    set(other.get(), "cc1_sense_combo", 0);
    // The fixed model's voltage and activation-time editors are hidden and unused, so only
    // configurable models change them.
    if (model != model_list[4]) {
        set(other.get(), "i1_nominal_combo", 1);
        set(other.get(), "o2_cc_time_spin", 7.5);
    }
    // The spy is attached before the load so it catches modified signals emitted during loading.
    QSignalSpy modified(other.get(), &KDevice::modified);
    QVERIFY(other->run_load_config(text));
    QVERIFY(modified.count() > 0);
    const QByteArray image = written(other.get());
    // Indices 30 to 32 are addresses 31 to 33. They must hold the default pattern 82 00 01 built
    // from the file's baud index and shown interval, not the 9600 and 50 set on this page.
    QCOMPARE(image.mid(30, 3).toHex(' '), QByteArray("82 00 01"));
    QCOMPARE(image.toHex(' '), written(d.get()).toHex(' '));

    // A two-voltage page's 220 V goes to the file as code 4 and comes back.
    if (model == model_list[2]) {
        set(d.get(), "i3_nominal_combo", 1);
        QVERIFY(d->run_save_config(text));
        // The index 1 item, 220 V, is saved as code 4, not as its index, and each line ends with
        // CR LF.
        QVERIFY(text.contains("U3 index = 4\r\n"));
        QVERIFY(other->run_load_config(text));
        QCOMPARE(shown(other.get(), "i3_nominal_combo"), QString("220 V"));
    }
}

// A file of another model type is refused and the page keeps its values.
void tst_ylm5xxpage::refused_file_changes_nothing()
{
    auto source = page_of(model_list[0]);
    set(source.get(), "mb_interval_spin", 20);
    QByteArray text;
    QVERIFY(source->run_save_config(text));

    auto d = page_of(model_list[1]);
    set(d.get(), "i1_inv_check", 1);
    const QByteArray before = written(d.get());
    MessageBoxAnswerer boxes;
    // The file comes from model_list[0] and the page is model_list[1], so the load is refused with
    // one message box, which MessageBoxAnswerer answers.
    QVERIFY(!d->run_load_config(text));
    QVERIFY(boxes.wait_for(1));
    QCOMPARE(written(d.get()).toHex(' '), before.toHex(' '));
    // The interval stays at the default 4 rather than the file's 20.
    QCOMPARE(shown(d.get(), "mb_interval_spin"), QString("4"));
}

void tst_ylm5xxpage::failed_read_keeps_page_data()
{
    QTest::addColumn<bool>("compare");
    QTest::newRow("read") << false;
    QTest::newRow("compare") << true;
}

// A module that does not answer: one error box, and neither the editors nor
// the compare column take what an unanswered read would decode to.
void tst_ylm5xxpage::failed_read_keeps_page()
{
    QFETCH(bool, compare);
    auto d = page_of(model_list[0]);
    set(d.get(), "i3_nominal_combo", 2);
    set(d.get(), "mb_interval_spin", 12);
    const QByteArray before = written(d.get());
    MemoryProto device(0x100);
    device.memory.replace(1, 44, fresh_image());
    // Every ReadCfgBlock call on this device now fails, however the memory was filled.
    device.fail(MemoryProto::ReadCfgBlock);
    MessageBoxAnswerer boxes;
    // Both a plain read and a compare go through the failing block read and must report it the
    // same way.
    const bool ok = compare ? d->run_compare_to_device(&device) : d->run_read_cfg_from_device(&device);
    QVERIFY(!ok);
    QVERIFY(boxes.wait_for(1));
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().title, QString("Error"));
    QCOMPARE(boxes.last().text, QString("Read device failed!"));
    QCOMPARE(written(d.get()).toHex(' '), before.toHex(' '));
    // The compare title and fields stay hidden, so no column is shown from an unanswered read.
    for (const char *name : {"in_cmp_dest", "i1_nominal_cmp", "mb_interval_cmp"})
        QVERIFY2(widget<QWidget>(d.get(), name)->isHidden(), name);
}

void tst_ylm5xxpage::compare_column()
{
    auto d = page_of(model_list[2]);
    MemoryProto device(0x100);
    device.memory.replace(1, 44, fresh_image());
    // memory[9] is address 9, the first input's voltage, where code 4 means 220 V on this
    // two-voltage model. Address 2 code 0 is 9600 baud, and address 41 set to 0 means input 1 is
    // inverted.
    device.memory[9] = char(4);                                   // 220 V
    device.memory[2] = char(0);                                   // 9600 baud
    device.memory.replace(31, 3, hex("8B 02 00"));                // 10 at 9600
    device.memory[41] = char(0);                                  // input 1 inverted
    QVERIFY(d->run_compare_to_device(&device));

    // All three compare titles appear and name the device as the source.
    for (const char *name : {"in_cmp_dest", "out_cmp_dest", "cmp_dest"}) {
        QVERIFY2(!widget<QWidget>(d.get(), name)->isHidden(), name);
        QCOMPARE(shown(d.get(), name), QString("Device settings"));
    }
    QCOMPARE(shown(d.get(), "i1_nominal_cmp"), QString("220 V"));
    QCOMPARE(shown(d.get(), "i2_nominal_cmp"), QString("24 V"));
    QCOMPARE(shown(d.get(), "baud_rate_cmp"), QString("9600"));
    QCOMPARE(shown(d.get(), "mb_interval_cmp"), QString("10"));
    QVERIFY(widget<QCheckBox>(d.get(), "i1_inv_cmp")->isChecked());
    // Marks on the rows that differ only.
    QVERIFY(!widget<QWidget>(d.get(), "i1_nominal_h")->isHidden());
    QVERIFY(widget<QWidget>(d.get(), "i2_nominal_h")->isHidden());
    QVERIFY(!widget<QWidget>(d.get(), "mb_interval_h")->isHidden());
    QVERIFY(!widget<QWidget>(d.get(), "i1_inv_h")->isHidden());
    QVERIFY(widget<QWidget>(d.get(), "i2_inv_h")->isHidden());
    // The page's own values stay.
    QCOMPARE(shown(d.get(), "i1_nominal_combo"), QString("24 V"));
    QCOMPARE(shown(d.get(), "mb_interval_spin"), QString("4"));

    // run_end_compare(false) leaves the compare column and marks on screen, while true hides them
    // all.
    d->run_end_compare(false);
    for (const char *name : {"in_cmp_dest", "out_cmp_dest", "i1_nominal_cmp", "mb_interval_cmp",
                             "i1_inv_cmp", "i1_nominal_h"})
        QVERIFY2(!widget<QWidget>(d.get(), name)->isHidden(), name);

    d->run_end_compare(true);
    for (const char *name : {"in_cmp_dest", "out_cmp_dest", "cmp_dest", "i1_nominal_cmp",
                             "mb_interval_cmp", "i1_inv_cmp", "i1_nominal_h", "mb_interval_h"})
        QVERIFY2(widget<QWidget>(d.get(), name)->isHidden(), name);
}

void tst_ylm5xxpage::compare_with_file()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    auto source = page_of(model_list[0]);
    set(source.get(), "mb_interval_spin", 30);
    set(source.get(), "o1_cc_time_spin", 2.5);
    QByteArray text;
    QVERIFY(source->run_save_config(text));
    QFile file(dir.filePath("module.cfg"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file is closed after writing and then reopened read-only, so the compare reads it from
    // the start.
    file.write(text);
    file.close();

    auto d = page_of(model_list[0]);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(d->run_compare_file(&file));
    // The compare title shows the file name alone, not the temporary directory path.
    QCOMPARE(shown(d.get(), "in_cmp_dest"), QString("module.cfg"));
    // Files hold the interval as shown: no pattern decoding.
    QCOMPARE(shown(d.get(), "mb_interval_cmp"), QString("30"));
    QCOMPARE(shown(d.get(), "o1_cc_time_cmp"), QString("2.5"));
    // Output 1's 2.5 s differs from the page's default 0.5 s and gets a mark; output 2 matches and
    // does not.
    QVERIFY(!widget<QWidget>(d.get(), "o1_cc_time_h")->isHidden());
    QVERIFY(widget<QWidget>(d.get(), "o2_cc_time_h")->isHidden());
    d->run_end_compare(true);
    QVERIFY(widget<QWidget>(d.get(), "o1_cc_time_cmp")->isHidden());
}

void tst_ylm5xxpage::reset_defaults()
{
    auto d = page_of(model_list[1]);
    set(d.get(), "i2_nominal_combo", 3);
    set(d.get(), "baud_rate_combo", 4);
    set(d.get(), "mb_interval_spin", 77);
    set(d.get(), "i4_inv_check", 1);
    // With true the call returns false and no value changes, so input 2 still shows 220 V from
    // index 3.
    QVERIFY(!d->run_reset_defaults(true));
    QCOMPARE(shown(d.get(), "i2_nominal_combo"), QString("220 V"));
    QSignalSpy modified(d.get(), &KDevice::modified);
    // With false every editor returns to its default and modified is emitted. The written image
    // then equals the fresh one, including baud code 01 and the interval pattern.
    QVERIFY(d->run_reset_defaults(false));
    QVERIFY(modified.count() > 0);
    QCOMPARE(written(d.get()).toHex(' '), fresh_image().toHex(' '));
}

QTEST_MAIN(tst_ylm5xxpage)
#include "tst_ylm5xxpage.moc"
