// The analog page base on a small test page over the ZVR-370 table: the
// image it writes (sensor id, input connection, ADC gain, linearisation
// table, CRC), its questions before writing, reading the image back, and the
// configuration file's channel sections. The device is the in-memory
// endpoint; the message-box answerer stands in for the user.
#include "kanalogtestpage.h"
#include "kaniocodes.h"
#include "kaniodescr.h"
#include "ksensorinterface.h"
#include "ksensorchar.h"
#include "ksensorref.h"
#include "kwidgettreeitem.h"
#include "memoryproto.h"
#include "messageboxanswerer.h"
#include "zvr370params.h"

#include <QBuffer>
#include <QDir>
#include <QLabel>
#include <QPluginLoader>
#include <QSpinBox>
#include <QtTest>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>

namespace {

// The image runs from address 2000 for 1631 bytes, so its last byte is 3630. 25 blocks of 64 plus
// one of 31 give the 26 block transfers the tests expect.
const int base = 2000;
const int length = 1631;

// A characteristic entry made here, so the tests do not depend on the
// sensor plug-ins: count values at x0 + i * step.
std::shared_ptr<KSensorCharEntry> make_entry(quint32 id, quint8 kind, float x0, float step,
                                             int count, const std::function<double(double)> &value)
{
    // The entry is zeroed first, so every field not set below, and every value slot beyond count,
    // reads as 0.
    auto entry = std::make_shared<KSensorCharEntry>();
    std::memset(entry.get(), 0, sizeof(KSensorCharEntry));
    entry->id = id;
    entry->name = "test";
    entry->kind = kind;
    entry->x0 = x0;
    entry->step = step;
    entry->count = quint16(count);
    // Point i sits at x0 + i * step. For tc, i = 270 gives t = 0 and the value 0.
    for (int i = 0; i < count; ++i)
        entry->values[i] = float(value(x0 + i * step));
    return entry;
}

// Platinum thermoresistance, 100 Ohm at 0 °C, rounded to 0.01 Ohm.
double platinum(double t)
{
    // The c term is used only below 0 °C. Example: t = 100 gives 100 * (1 + 0.39083 - 0.005775) =
    // 138.5055, which rounds to 138.51 Ohm.
    const double a = 3.9083e-3, b = -5.775e-7, c = -4.183e-12;
    double r = 100 * (1 + a * t + b * t * t + (t < 0 ? c * (t - 100) * t * t * t : 0));
    return std::round(r * 100) / 100;
}

// Spans follow from x0, step and count. pt covers -200..850, tc -270..1372 and steep -210..1200.
// u_lin covers -140..140 in steps of 10, and r_lin covers 5..265 in steps of 10.
struct Sensors
{
    std::shared_ptr<KSensorCharEntry> pt = make_entry(1, 1, -200, 1, 1051, platinum);
    // Thermocouples with a straight characteristic: 0.04 mV/°C and 0.2 mV/°C.
    std::shared_ptr<KSensorCharEntry> tc = make_entry(12, 2, -270, 1, 1643, [](double t) { return 0.04 * t; });
    std::shared_ptr<KSensorCharEntry> steep = make_entry(11, 2, -210, 1, 1411, [](double t) { return 0.2 * t; });
    std::shared_ptr<KSensorCharEntry> u_lin = make_entry(19, 3, -140, 10, 29, [](double x) { return x; });
    std::shared_ptr<KSensorCharEntry> r_lin = make_entry(20, 4, 5, 10, 27, [](double x) { return x; });

    // Linear search over the five entries. An id that is not among them gives null.
    const KSensorCharEntry *by_id(int id) const
    {
        for (const auto &e : {pt, tc, steep, u_lin, r_lin})
            if (int(e->id) == id)
                return e.get();
        return nullptr;
    }
};

// Offers every test characteristic in the page's sensor list, as the sensor
// plug-ins would.
void offer_all(KAnIODevice &page, const Sensors &sensors)
{
    // Each characteristic gets its own KSensorChar and KSensorRef. The pointers stay with the page
    // only when add_sensor accepts them; a refused pair is deleted here.
    for (int id : {1, 12, 11, 19, 20}) {
        auto chr = new KSensorChar;
        chr->load(sensors.by_id(id));
        auto entry = new KSensorRef{chr, 255, 255};
        if (!page.add_sensor(entry)) {
            delete chr;
            delete entry;
        }
    }
}

// Loads the characteristic into the page's own channel slot and sets the range the page reports
// through channel_ranges. An r0 of 0 keeps the r0 the characteristic loaded with; the Pt50 rows
// pass 50.
void set_channel(KAnalogTestPage &page, const Sensors &sensors, int ch, int id, float lo, float hi,
                 float r0 = 0)
{
    QVERIFY(page.channel_chars[ch].load(sensors.by_id(id)));
    if (r0 > 0)
        page.channel_chars[ch].r0 = r0;
    page.range_min[ch] = lo;
    page.range_max[ch] = hi;
}

// Copied rather than cast, so odd addresses such as 2116 need no alignment. The bytes are taken in
// host order.
float float_at(const QByteArray &memory, int address)
{
    float value;
    std::memcpy(&value, memory.constData() + address, 4);
    return value;
}

// A range that runs past the end of memory gives a shorter mid, so it compares false.
bool all_ff(const QByteArray &memory, int from, int count)
{
    return memory.mid(from, count) == QByteArray(count, char(0xFF));
}

} // namespace

// Every test builds its own page, proto and answerer. Only the characteristics in sensors are
// shared.
class tst_AnIODevice : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void write_and_read_back_data();
    void write_and_read_back();
    void two_channels();
    void count_byte_form_data();
    void count_byte_form();
    void gain_question_data();
    void gain_question();
    void no_range_cannot_linearize();
    void too_few_segments();
    void failed_block_write();
    void read_failures_data();
    void read_failures();
    void unknown_sensor_in_image();
    void config_file_sections();
    void compare_file();
    void sensor_tables_data();
    void sensor_tables();

private:
    // Built once with the test object and handed to every page, so every test sees the same
    // characteristic data.
    Sensors sensors;
};

// Several tests point the global descriptor at a local copy. Restoring it after each test keeps
// later tests off a destroyed local and back on the ZVR-370 description.
void tst_AnIODevice::cleanup()
{
    anio_descr = &zvr370_descr;
}

// connection and gain are the bytes expected at 2010 and 2012 after writing. wiring_read is what
// byte 2010 holds after sensor_from_image has read the image back. The two Pt50 rows differ only
// in the range top, which moves the gain from 0 to 1.
void tst_AnIODevice::write_and_read_back_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<float>("lo");
    QTest::addColumn<float>("hi");
    QTest::addColumn<float>("r0");
    QTest::addColumn<int>("connection");
    QTest::addColumn<int>("gain");
    QTest::addColumn<int>("wiring_read");

    QTest::newRow("thermocouple up to 8 mV") << 12 << 0.f << 200.f << 0.f << 2 << 7 << 0;
    QTest::newRow("thermocouple up to 20 mV") << 12 << 0.f << 500.f << 0.f << 2 << 5 << 0;
    QTest::newRow("U lin") << 19 << -140.f << 140.f << 0.f << 3 << 3 << 0;
    QTest::newRow("Pt100 up to 450 °C") << 1 << -50.f << 450.f << 0.f << 1 << 0 << 1;
    QTest::newRow("Pt50 up to 450 °C") << 1 << -50.f << 450.f << 50.f << 1 << 0 << 1;
    QTest::newRow("Pt50 up to 100 °C") << 1 << 0.f << 100.f << 50.f << 1 << 1 << 1;
    QTest::newRow("R lin up to 60 Ohm") << 20 << 5.f << 60.f << 0.f << 5 << 2 << 1;
}

void tst_AnIODevice::write_and_read_back()
{
    QFETCH(int, id);
    QFETCH(float, lo);
    QFETCH(float, hi);
    QFETCH(float, r0);
    QFETCH(int, connection);
    QFETCH(int, gain);
    QFETCH(int, wiring_read);

    // A one-input page, so everything of channel 2 in the image must stay at 0xFF.
    KAnalogTestPage page(1, 1);
    offer_all(page, sensors);
    set_channel(page, sensors, 0, id, lo, hi, r0);
    page.address->setValue(17);
    MemoryProto proto;
    MessageBoxAnswerer boxes;

    // The default answerer counts boxes. A clean write must raise none.
    QVERIFY(page.run_write_eeprom(&proto));
    QCOMPARE(boxes.count(), 0);

    // 26 blocks from 2000, the last of 31 bytes.
    const QList<MemoryProto::Call> writes = proto.calls_of(MemoryProto::WriteCfgBlock);
    QCOMPARE(writes.size(), 26);
    for (int i = 0; i < writes.size(); ++i) {
        QCOMPARE(int(writes[i].address), base + 64 * i);
        QCOMPARE(writes[i].size, i < 25 ? 64 : 31);
    }
    const QByteArray &memory = proto.memory;
    QVERIFY(image_crc_ok(memory.mid(base, length)));

    // Address 17 lands at 2002, and channel 1's default poll value 3 at 2014. The two-byte sensor
    // id sits at 2044..2045, with the high byte 0 for these small ids.
    QCOMPARE(quint8(memory[2002]), quint8(17)); // the table's rows
    QCOMPARE(quint8(memory[2014]), quint8(3));
    QCOMPARE(quint8(memory[2044]), quint8(id));
    QCOMPARE(quint8(memory[2045]), quint8(0));
    QCOMPARE(int(quint8(memory[2010])), connection);
    QCOMPARE(int(qint8(memory[2012])), gain);

    // The table: rising ends up to the signal at the range top, 0xFF beyond.
    const int n = qint8(memory[2034]) + 1;
    QVERIFY(n >= 1 && n <= 61);
    // Channel 1's ends sit at 2112 + 8 * i; channel 2 uses the other four bytes of each 8-byte
    // slot.
    for (int i = 1; i < n; ++i)
        QVERIFY(float_at(memory, 2112 + 8 * i) > float_at(memory, 2112 + 8 * (i - 1)));
    // The last end must be exactly the signal the characteristic gives at the range top.
    QCOMPARE(float_at(memory, 2112 + 8 * (n - 1)), float(page.channel_chars[0].forward(hi)));
    // 61 slots of 8 bytes from 2112 reach 2600, and the same again reach 3088. So the first unused
    // slot of each of the three tables starts with 0xFF.
    if (n < 61) {
        QVERIFY(all_ff(memory, 2112 + 8 * n, 4));
        QVERIFY(all_ff(memory, 2600 + 8 * n, 4));
        QVERIFY(all_ff(memory, 3088 + 8 * n, 4));
    }
    // A one-channel page writes nothing of channel 2, nor the unused tail.
    QVERIFY(all_ff(memory, 2011, 1));
    QVERIFY(all_ff(memory, 2013, 1));
    QVERIFY(all_ff(memory, 2035, 1));
    QVERIFY(all_ff(memory, 2046, 2));
    for (int i = 0; i < 61; ++i)
        QVERIFY(all_ff(memory, 2116 + 8 * i, 4));
    // The 51 bytes from 3578 end at 3628, just before the image's last two bytes.
    QVERIFY(all_ff(memory, 3578, 51));

    // Read back: the image as written, and the sensor with its wiring code.
    std::unique_ptr<QByteArray> image(page.read_image(&proto));
    QVERIFY(image);
    QCOMPARE(image->size(), base + length);
    QCOMPARE(image->mid(base), memory.mid(base, length));
    const QList<MemoryProto::Call> reads = proto.calls_of(MemoryProto::ReadCfgBlock);
    QCOMPARE(reads.size(), 26);
    QCOMPARE(reads.last().size, 31);

    // The prefix only heads the debug message. The result is one of the sensors offered above.
    KSensorRef *entry = page.sensor_from_image(0, *image, "[test] ");
    QVERIFY(entry);
    QCOMPARE(int(entry->chr->data.id), id);
    // Reading the image back rewrites byte 2010 in the image. A thermocouple's written 2 becomes
    // 0, and R lin's 5 becomes 1.
    QCOMPARE(int(quint8((*image)[2010])), wiring_read);
}

void tst_AnIODevice::two_channels()
{
    // Channel 1 is U lin, an identity over -140..140. Channel 2 is Pt100 over -50..300, which
    // needs several segments.
    KAnalogTestPage page(2, 2);
    offer_all(page, sensors);
    set_channel(page, sensors, 0, 19, -140, 140);
    set_channel(page, sensors, 1, 1, -50, 300);
    page.poll[1]->setValue(5);
    MemoryProto proto;
    MessageBoxAnswerer boxes;
    QVERIFY(page.run_write_eeprom(&proto));
    QCOMPARE(boxes.count(), 0);

    const QByteArray &memory = proto.memory;
    // poll[1] is row 23 and lands at 2015. Channel 2's id goes to 2046, its connection to 2011 and
    // its gain to 2013.
    QCOMPARE(quint8(memory[2015]), quint8(5));
    QCOMPARE(quint8(memory[2046]), quint8(1));
    QCOMPARE(quint8(memory[2011]), quint8(1));
    QCOMPARE(qint8(memory[2013]), qint8(0));
    QCOMPARE(qint8(memory[2034]), qint8(0)); // the straight voltage input: one segment
    const int n = qint8(memory[2035]) + 1;
    QVERIFY(n > 1);
    QCOMPARE(float_at(memory, 2116 + 8 * (n - 1)), float(page.channel_chars[1].forward(300)));
    // The identity characteristic needs a single segment, whose end is the range top of 140.
    QCOMPARE(float_at(memory, 2112), 140.f);

    // Each channel gets its own sensor back from the image.
    std::unique_ptr<QByteArray> image(page.read_image(&proto));
    QVERIFY(image);
    QCOMPARE(int(page.sensor_from_image(0, *image, "")->chr->data.id), 19);
    QCOMPARE(int(page.sensor_from_image(1, *image, "")->chr->data.id), 1);
}

// count_is_n 0 stores the last index and 1 stores the count. So a single segment writes 0 or 1.
void tst_AnIODevice::count_byte_form_data()
{
    QTest::addColumn<int>("count_is_n");
    QTest::addColumn<int>("count_byte");
    QTest::newRow("last index") << 0 << 0;
    QTest::newRow("count") << 1 << 1;
}

void tst_AnIODevice::count_byte_form()
{
    QFETCH(int, count_is_n);
    QFETCH(int, count_byte);
    // A copy of the ZVR-370 description with one field changed; cleanup points the global back
    // afterwards.
    KAnIODescr descr = zvr370_descr;
    descr.count_is_n = quint8(count_is_n);
    anio_descr = &descr;

    KAnalogTestPage page(1, 1);
    // R lin over 5..260 is an identity, so one segment ends at 260 and the second slot at 2120
    // stays 0xFF.
    set_channel(page, sensors, 0, 20, 5, 260);
    MemoryProto proto;
    MessageBoxAnswerer boxes;
    QVERIFY(page.run_write_eeprom(&proto));
    QCOMPARE(int(qint8(proto.memory[2034])), count_byte);
    QCOMPARE(float_at(proto.memory, 2112), 260.f);
    QVERIFY(all_ff(proto.memory, 2120, 4));
}

// steep gives 0.2 mV/°C, so 800 °C means 160 mV, above the 146 mV in the row name. The "without
// wiring" rows set wiring 3, the code connection_code also gives for channels the page lacks.
void tst_AnIODevice::gain_question_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<float>("hi");
    QTest::addColumn<int>("wiring");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<int>("answer");

    const QString high = QStringLiteral("high limit of ADC range is exceeded");
    const QString wiring = QStringLiteral("incorrect connection type for resistance sensor");
    QTest::newRow("above 146 mV, No") << 11 << 800.f << 1 << high << int(QMessageBox::No);
    QTest::newRow("above 146 mV, Yes") << 11 << 800.f << 1 << high << int(QMessageBox::Yes);
    QTest::newRow("Pt without wiring, No") << 1 << 200.f << 3 << wiring << int(QMessageBox::No);
    QTest::newRow("R lin without wiring, Yes") << 20 << 200.f << 3 << wiring << int(QMessageBox::Yes);
    QTest::newRow("Pt100 above the ADC, No") << 1 << 600.f << 1 << high << int(QMessageBox::No);
}

void tst_AnIODevice::gain_question()
{
    QFETCH(int, id);
    QFETCH(float, hi);
    QFETCH(int, wiring);
    QFETCH(QString, reason);
    QFETCH(int, answer);

    KAnalogTestPage page(1, 1);
    set_channel(page, sensors, 0, id, 10, hi);
    page.wiring[0] = wiring;
    MemoryProto proto;
    // The answerer replies with the row's button to every box it sees.
    MessageBoxAnswerer boxes{QMessageBox::StandardButton(answer)};

    QCOMPARE(page.run_write_eeprom(&proto), answer == QMessageBox::Yes);
    QCOMPARE(boxes.count(), 1);
    const MessageBoxAnswerer::Box box = boxes.last();
    QCOMPARE(box.title, QStringLiteral("Attention!"));
    QCOMPARE(box.icon, QMessageBox::Warning);
    QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(box.text, QStringLiteral("Channel 1: %1. The device may not work properly. "
                                      "Write data to device?").arg(reason));
    // No stops the write before any block, leaving the whole memory at 0xFF. Yes writes all 26
    // blocks with byte 2012 left at 0xFF, and a valid checksum.
    if (answer == QMessageBox::No) {
        QCOMPARE(proto.count(MemoryProto::WriteCfgBlock), 0);
        QVERIFY(all_ff(proto.memory, 0, proto.memory.size()));
    } else {
        // Written without a gain code.
        QCOMPARE(proto.count(MemoryProto::WriteCfgBlock), 26);
        QCOMPARE(quint8(proto.memory[2012]), quint8(0xFF));
        QVERIFY(image_crc_ok(proto.memory.mid(base, length)));
    }
}

void tst_AnIODevice::no_range_cannot_linearize()
{
    KAnalogTestPage page(1, 1);
    set_channel(page, sensors, 0, 12, 0, 200);
    page.has_range[0] = false;
    MemoryProto proto;
    // Even after Yes to the gain question, a channel without a range has no table.
    MessageBoxAnswerer boxes(QMessageBox::Yes);
    QVERIFY(!page.run_write_eeprom(&proto));
    QCOMPARE(boxes.count(), 2);
    QCOMPARE(boxes.boxes[0].text, QStringLiteral("Channel 1: unable to make the piecewise linear "
                                                 "approximation table. The device may not work "
                                                 "properly. Write data to device?"));
    QCOMPARE(boxes.boxes[1].text,
             QStringLiteral("Unable to linearize. Change upper or lower limit of the channel 1."));
    QCOMPARE(proto.count(MemoryProto::WriteCfgBlock), 0);
}

void tst_AnIODevice::too_few_segments()
{
    KAnIODescr descr = zvr370_descr;
    // Two points allow one segment. The identity on channel 1 fits, and Pt100 over -200..450 on
    // channel 2 does not.
    descr.points = 2;
    anio_descr = &descr;

    KAnalogTestPage page(2, 2);
    set_channel(page, sensors, 0, 19, -140, 140);
    set_channel(page, sensors, 1, 1, -200, 450);
    MemoryProto proto;
    MessageBoxAnswerer boxes(QMessageBox::Yes);
    QVERIFY(!page.run_write_eeprom(&proto));
    // Only the refusal for channel 2 is shown, with a single Ok button. Channel 1 raises no
    // question.
    QCOMPARE(boxes.count(), 1);
    const MessageBoxAnswerer::Box box = boxes.last();
    QCOMPARE(box.title, QStringLiteral("Attention!"));
    QCOMPARE(box.icon, QMessageBox::Warning);
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(box.text,
             QStringLiteral("Unable to linearize. Change upper or lower limit of the channel 2."));
    QCOMPARE(proto.count(MemoryProto::WriteCfgBlock), 0);
}

void tst_AnIODevice::failed_block_write()
{
    KAnalogTestPage page(1, 1);
    set_channel(page, sensors, 0, 19, -140, 140);
    MemoryProto proto;
    // The fourth write call, index 3, fails.
    proto.fail(MemoryProto::WriteCfgBlock, 3);
    MessageBoxAnswerer boxes;
    QVERIFY(!page.run_write_eeprom(&proto));
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().text, QStringLiteral("Hardware fault or protocol error!"));
    QCOMPARE(boxes.last().title, QString());
    QCOMPARE(boxes.last().icon, QMessageBox::Critical);
    // It stopped at the failed block.
    QCOMPARE(proto.count(MemoryProto::WriteCfgBlock), 4);
    // Blocks 0 to 2 were written. The 1439 bytes from 2192 on stay 0xFF.
    QVERIFY(all_ff(proto.memory, base + 3 * 64, length - 3 * 64));
}

// -1 in either column means that kind of damage is not applied. The damaged bytes are the address
// setting at 2002, a byte of the second table at 3000 and the image's last byte at 3630.
void tst_AnIODevice::read_failures_data()
{
    QTest::addColumn<int>("failed_block");
    QTest::addColumn<int>("damaged_byte");
    QTest::addColumn<QString>("message");
    const QString unreadable = QStringLiteral("Unable to read the configuration data!");
    const QString damaged = QStringLiteral("Configuration checksum is incorrect! The stored in "
                                           "device settings are probably damaged!");
    QTest::newRow("first block") << 0 << -1 << unreadable;
    QTest::newRow("last block") << 25 << -1 << unreadable;
    QTest::newRow("setting changed") << -1 << 2002 << damaged;
    QTest::newRow("table byte changed") << -1 << 3000 << damaged;
    QTest::newRow("crc changed") << -1 << 3630 << damaged;
}

void tst_AnIODevice::read_failures()
{
    QFETCH(int, failed_block);
    QFETCH(int, damaged_byte);
    QFETCH(QString, message);

    KAnalogTestPage page(1, 1);
    set_channel(page, sensors, 0, 19, -140, 140);
    MemoryProto proto;
    {
        MessageBoxAnswerer boxes;
        QVERIFY(page.run_write_eeprom(&proto));
    }
    if (failed_block >= 0)
        proto.fail(MemoryProto::ReadCfgBlock, failed_block, 1);
    if (damaged_byte >= 0)
        proto.memory[damaged_byte] = char(proto.memory[damaged_byte] ^ 0x01);

    MessageBoxAnswerer boxes;
    std::unique_ptr<QByteArray> image(page.read_image(&proto));
    QVERIFY(!image);
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().text, message);
    QCOMPARE(boxes.last().title, QStringLiteral("Error"));
    QCOMPARE(boxes.last().icon, QMessageBox::Critical);
    // A failed block ends the read there.
    if (failed_block >= 0)
        QCOMPARE(proto.count(MemoryProto::ReadCfgBlock), failed_block + 1);
}

void tst_AnIODevice::unknown_sensor_in_image()
{
    KAnalogTestPage page(2, 2);
    offer_all(page, sensors);
    // An image of 0xFF except channel 1's connection byte 5 and the id 99, which no offered sensor
    // has.
    QByteArray image(base + length, char(0xFF));
    image[2010] = 5;
    image[2044] = 99; // no such sensor
    image[2045] = 0;
    const QByteArray before = image;
    QVERIFY(!page.sensor_from_image(0, image, "[test] "));
    // Nothing known, nothing changed: the connection byte stays the device's.
    QCOMPARE(image, before);

    // An image that ends before the sensor id can't be read for it.
    QByteArray cut = image.left(2045);
    QTest::ignoreMessage(QtDebugMsg, "[test] unable to convert sensor id from eeprom. Channel: 0, "
                                     "addr: 2044, size: 2");
    QVERIFY(!page.sensor_from_image(0, cut, "[test] "));

    // Channel 2's id (20, R lin) is found with its own bytes.
    image[2046] = 20;
    image[2047] = 0;
    image[2011] = 5;
    KSensorRef *entry = page.sensor_from_image(1, image, "");
    QVERIFY(entry);
    QCOMPARE(int(entry->chr->data.id), 20);
    QCOMPARE(int(image[2011]), 1);
    QCOMPARE(int(image[2010]), 5);
}

void tst_AnIODevice::config_file_sections()
{
    KAnalogTestPage page(2, 2);
    set_channel(page, sensors, 0, 12, 0, 200);
    set_channel(page, sensors, 1, 19, -140, 140);
    page.poll[1]->setValue(6);
    QByteArray text;
    // Sections use CRLF line ends. Channel 1's poll keeps the default 3, while channel 2's was set
    // to 6.
    QVERIFY(page.run_save_config(text));
    const int ch1 = text.indexOf("[Channel 1]\r\nSensor id = 12\r\nPoll frequency = 3\r\n");
    const int ch2 = text.indexOf("[Channel 2]\r\nSensor id = 19\r\nPoll frequency = 6\r\n");
    QVERIFY2(ch1 > 0, text.constData());
    QVERIFY2(ch2 > ch1, text.constData());
    QVERIFY(text.indexOf("[Serial]\r\nModbus address = 1\r\n") > 0);

    // A one-channel page has no second channel section.
    KAnalogTestPage one(1, 1);
    set_channel(one, sensors, 0, 12, 0, 200);
    QVERIFY(one.run_save_config(text));
    QVERIFY(text.contains("[Channel 1]\r\nSensor id = 12\r\n"));
    QVERIFY(!text.contains("[Channel 2]"));
}

void tst_AnIODevice::compare_file()
{
    KAnalogTestPage page(1, 1);
    set_channel(page, sensors, 0, 12, 0, 200);
    QByteArray text;
    QVERIFY(page.run_save_config(text));
    // The file was saved with address 1, and the editor now holds 42, so the address row differs.
    page.address->setValue(42);

    QBuffer file(&text);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(page.run_compare_file(&file));
    KWidgetTreeItem *item = page.tree_root->find_by_editor(page.address);
    QVERIFY(item);
    QVERIFY(item->compare_mode);
    QCOMPARE(static_cast<QLabel *>(item->compare_widget)->text(), QStringLiteral("1"));
    QVERIFY(!item->is_equal());

    // A file of another device is refused, and the page is left as it was.
    QByteArray other = text;
    // The saved file carries "id = 77", the first value the page passes to its base. Changing it
    // to 78 makes the file another device's.
    other.replace("id = 77", "id = 78");
    QBuffer wrong(&other);
    QVERIFY(wrong.open(QIODevice::ReadOnly));
    MessageBoxAnswerer boxes;
    QVERIFY(!page.run_compare_file(&wrong));
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(page.address->value(), 42);
}

// segments is the table length the fit ends with, and 0 means the write is refused. The points
// column caps how many ends the table may hold.
void tst_AnIODevice::sensor_tables_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<float>("lo");
    QTest::addColumn<float>("hi");
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("segments"); // 0: no table

    // The segments the finest fitting tolerance needs with the real tables.
    QTest::newRow("S -50..450") << 17 << -50.f << 450.f << 61 << 61;
    QTest::newRow("K -270..1370") << 12 << -270.f << 1370.f << 61 << 38;
    // Coarser tolerances need fewer segments: 25 at 0.02 % of the span,
    // 22 at the coarsest.
    QTest::newRow("K -270..1370, 27 points") << 12 << -270.f << 1370.f << 27 << 25;
    QTest::newRow("K -270..1370, 21 points") << 12 << -270.f << 1370.f << 21 << 0;
}

void tst_AnIODevice::sensor_tables()
{
    QFETCH(int, id);
    QFETCH(float, lo);
    QFETCH(float, hi);
    QFETCH(int, points);
    QFETCH(int, segments);
    KAnIODescr descr = zvr370_descr;
    descr.points = quint32(points);
    anio_descr = &descr;

    // The characteristic as the sensor plug-ins publish it.
    KAnalogTestPage page(1, 1);
    // Only the sensor plug-ins: the device plug-ins beside them are not this test's.
    const QFileInfoList files = QDir(QStringLiteral(ZVR_PLUGIN_DIR))
                                    .entryInfoList({QStringLiteral("*sensors_plug*")}, QDir::Files,
                                                   QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &file : files)
        page.plugin_loaded(QPluginLoader(file.absoluteFilePath()).instance());
    // Without sensor plug-ins there is no characteristic with id 17 or 12 to test, so the test is
    // skipped rather than failed.
    if (page.sensors->isEmpty())
        QSKIP("no sensor plug-ins in " ZVR_PLUGIN_DIR);
    KSensorRef *entry = page.lookupSensor(id);
    QVERIFY(entry);
    // The page's channel gets a copy of the plug-in's characteristic. The range set next decides
    // how many segments the fit needs.
    page.channel_chars[0].assign(*entry->chr);
    page.range_min[0] = lo;
    page.range_max[0] = hi;

    MemoryProto proto;
    MessageBoxAnswerer boxes;
    QCOMPARE(page.run_write_eeprom(&proto), segments > 0);
    if (segments == 0) {
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QStringLiteral("Unable to linearize. Change upper or lower "
                                                   "limit of the channel 1."));
        QCOMPARE(proto.count(MemoryProto::WriteCfgBlock), 0);
        return;
    }
    QCOMPARE(boxes.count(), 0);
    // The ZVR-370 form stores the last index, so 38 segments show as 37.
    QCOMPARE(int(qint8(proto.memory[2034])), segments - 1);
    const QByteArray &memory = proto.memory;
    for (int i = 1; i < segments; ++i)
        QVERIFY(float_at(memory, 2112 + 8 * i) > float_at(memory, 2112 + 8 * (i - 1)));
    QCOMPARE(float_at(memory, 2112 + 8 * (segments - 1)), float(entry->chr->forward(hi)));
    if (segments < 61)
        QVERIFY(all_ff(memory, 2112 + 8 * segments, 4));
}

QTEST_MAIN(tst_AnIODevice)
#include "tst_aniodevice.moc"
