// What a ZVR-625 page writes after it took a device image, a dump or a file
// whose choices the page does not offer: a blank device (every byte 0xFF), a
// device configured by other means, a damaged file. The pages are the
// plug-in's own, made by create_device, and driven by the calls the window
// makes: read, reset, load, save and write.
#include "kdevice.h"
#include "kdeviceinterface.h"
#include "kfileproto.h"
#include "kfixablecombobox.h"
#include "loadedplugin.h"
#include "memoryproto.h"

#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <set>

namespace {

using Page = std::unique_ptr<KDevice>;

const int window_base = 10;
const int window_size = 29;

// The sections and keys of the configuration file, by image address; the
// file holds the same codes as the image.
const struct {
    int address;
    const char *section;
    const char *key;
} file_rows[] = {
    {10, "Fiber TX", "Commutation"},
    {14, "Fiber TX", "Line coding"},
    {11, "Fiber RX", "Commutation"},
    {15, "Fiber RX", "Line coding"},
    {16, "Port 1", "Direction"},
    {20, "Port 1", "Safe state"},
    {17, "Port 2", "Direction"},
    {21, "Port 2", "Safe state"},
    {18, "Common", "Safe state enable"},
    {33, "UART", "UART proto"},
    {34, "UART", "UART baudrate"},
    {35, "UART", "UART bit count"},
    {36, "UART", "UART stop bits"},
    {37, "UART", "UART parity"},
    {38, "UART", "UART role"},
    {29, "SPI", "SPI bit count"},
};

// A whole configuration window of valid choices, from address 10: transmit
// and receive commutation "Off", codings 1, safe state used with patterns,
// RS-485 master at 19200, 8 bit, two stop bits, odd parity, SPI 16 bit.
const QByteArray valid_window = QByteArray::fromHex(
    // 10 11 12 13 14 15 16 17 18 19 20 21 22 ... 28           29 30 31 32 33 34 35 36 37 38
    "00 00 ff ff 01 01 00 00 01 ff 3c c3 ff ff ff ff ff ff ff 01 ff ff ff 01 04 02 08 02 01");

QByteArray blank_window()
{
    return QByteArray(window_size, char(0xFF));
}

// valid_window with its first bytes (from address 10) replaced by head.
QByteArray window_with(const QByteArray &head)
{
    QByteArray window = valid_window;
    window.replace(0, head.size(), head);
    return window;
}

QByteArray with_spi_8_bit(QByteArray window)
{
    window[29 - window_base] = char(0);
    return window;
}

QByteArray config_text(const QString &model, const QByteArray &window)
{
    QString text = QStringLiteral("[Device]\r\nid = 60\r\nname = %1\r\n").arg(model);
    QString section;
    for (const auto &row : file_rows) {
        if (section != QLatin1String(row.section)) {
            section = QLatin1String(row.section);
            text += QStringLiteral("\r\n[%1]\r\n").arg(section);
        }
        text += QStringLiteral("%1 = %2\r\n")
                    .arg(QLatin1String(row.key))
                    .arg(quint8(window.at(row.address - window_base)));
    }
    return text.toLatin1();
}

// The value of key in section of a saved configuration text.
QString saved_value(const QByteArray &text, const QString &section, const QString &key)
{
    const QStringList lines = QString::fromLatin1(text).split(QStringLiteral("\r\n"));
    bool inside = false;
    for (const QString &line : lines) {
        if (line.startsWith(QLatin1Char('['))) {
            inside = line == QLatin1Char('[') + section + QLatin1Char(']');
            continue;
        }
        if (inside && line.startsWith(key + QStringLiteral(" = ")))
            return line.mid(key.size() + 3);
    }
    return QString();
}

QComboBox *combo(const Page &page, const char *name)
{
    return page->page->findChild<QComboBox *>(QLatin1String(name));
}

QStringList items(QComboBox *box)
{
    QStringList list;
    for (int i = 0; i < box->count(); ++i)
        list << box->itemText(i);
    return list;
}

bool marked(QWidget *editor)
{
    return !editor->styleSheet().isEmpty();
}

// The names of the page's marked choice editors, sorted.
QStringList marked_combos(const Page &page)
{
    QStringList names;
    for (QComboBox *box : page->page->findChildren<QComboBox *>()) {
        if (marked(box))
            names << box->objectName();
    }
    names.sort();
    return names;
}

// The window the page writes, from address 10.
QByteArray written(const Page &page)
{
    MemoryProto device;
    if (!page->run_write_eeprom(&device))
        return QByteArray("write failed");
    return device.memory.mid(window_base, window_size);
}

bool read_window(const Page &page, const QByteArray &window)
{
    MemoryProto device;
    device.memory.replace(window_base, window.size(), window);
    return page->run_read_cfg_from_device(&device);
}

QString hex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex(' '));
}

} // namespace

class tst_zvr625writeback : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void reset_after_read_data();
    void reset_after_read();
    void load_after_blank_read_data();
    void load_after_blank_read();
    void walk_ends_on_final_commutations_data();
    void walk_ends_on_final_commutations();
    void damaged_file_keeps_directions_data();
    void damaged_file_keeps_directions();
    void serial_rows_out_of_range_data();
    void serial_rows_out_of_range();

private:
    Page make(const QString &code);
    // Reads a blank device onto a fresh page: the worst state a page starts
    // an operation from.
    Page blanked(const QString &code);
    bool take(const Page &page, const QString &source, const QString &code,
              const QByteArray &window);

    LoadedPlugin built{QStringLiteral(ZVR625_PLUGIN)};
    KDeviceInterface *plugin = nullptr;
    QTemporaryDir dir;
};

void tst_zvr625writeback::initTestCase()
{
    QVERIFY(dir.isValid());
    plugin = built.load();
    QVERIFY2(plugin, qPrintable(built.loader.errorString()));
}

Page tst_zvr625writeback::make(const QString &code)
{
    return Page(plugin->create_device(QStringLiteral("ZVR-625-") + code));
}

Page tst_zvr625writeback::blanked(const QString &code)
{
    Page page = make(code);
    if (page && !read_window(page, blank_window()))
        page.reset();
    return page;
}

// Gives the page the window through a device read, a dump read or a file load.
bool tst_zvr625writeback::take(const Page &page, const QString &source, const QString &code,
                               const QByteArray &window)
{
    if (source == QLatin1String("device"))
        return read_window(page, window);
    if (source == QLatin1String("dump")) {
        const QString path = dir.filePath(QStringLiteral("dump-%1.bin").arg(code));
        QFile file(path);
        QByteArray bytes(64, char(0x5A));
        bytes.replace(window_base, window.size(), window);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != 64)
            return false;
        file.close();
        KFileProto dump(path, KFileProto::ReadOnly);
        return page->run_read_cfg_from_device(&dump);
    }
    return page->run_load_config(config_text(QStringLiteral("ZVR-625-") + code, window));
}

void tst_zvr625writeback::reset_after_read_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QByteArray>("window");
    // What a reset gives, from address 10: commutations, (12, 13), codings,
    // directions as the commutations give them.
    QTest::addColumn<QByteArray>("head");

    const QByteArray both = QByteArray::fromHex("02 01 ff ff 03 03 01 02");
    const struct {
        const char *code;
        QByteArray head;
    } models[] = {
        {"003", both},
        {"023", both},
        {"103", both},
        {"123", both},
        // The receiver alone drives both ports; the transmit rows are hidden.
        {"111", QByteArray::fromHex("00 03 ff ff 01 04 01 01")},
        // The transmitter alone reads both ports; the receive rows are hidden.
        {"222", QByteArray::fromHex("03 00 ff ff 04 01 02 02")},
    };
    for (const auto &model : models) {
        QTest::addRow("%s blank device", model.code)
            << QString::fromLatin1(model.code) << blank_window() << model.head;
        // Choices the lists never offer together: both directions on port 1,
        // a coding of two ports, the UART commutation, out-of-range serial
        // rows.
        QTest::addRow("%s foreign device", model.code)
            << QString::fromLatin1(model.code)
            << QByteArray::fromHex("01 01 ff ff 04 07 02 02 05 ff 3c c3 ff ff ff ff ff ff ff"
                                   " 00 ff ff ff 03 0b 04 09 00 02")
            << model.head;
        // Valid choices, also on the rows a model hides. (The SPI bit count
        // is left as it is: a reset keeps what the user chose there.)
        QTest::addRow("%s other choices", model.code)
            << QString::fromLatin1(model.code)
            << with_spi_8_bit(window_with(QByteArray::fromHex("00 02 ff ff 03 02")))
            << model.head;
        QTest::addRow("%s UART both ways", model.code)
            << QString::fromLatin1(model.code)
            << with_spi_8_bit(window_with(QByteArray::fromHex("04 04 ff ff 02 03")))
            << model.head;
    }
}

// Reset defaults gives the page a fresh page has, whatever was read before.
void tst_zvr625writeback::reset_after_read()
{
    QFETCH(QString, code);
    QFETCH(QByteArray, window);
    QFETCH(QByteArray, head);

    Page fresh = make(code);
    QVERIFY(fresh);
    QVERIFY(fresh->run_reset_defaults(false));
    const QByteArray expected = written(fresh);
    QCOMPARE(hex(expected.left(head.size())), hex(head));

    Page page = make(code);
    QVERIFY(page);
    QVERIFY(read_window(page, window));
    QVERIFY(page->run_reset_defaults(false));
    QCOMPARE(hex(written(page)), hex(expected));
    QCOMPARE(marked_combos(page), QStringList());
    for (const char *name : {"optical_tx_comm_combo", "optical_rx_comm_combo",
                             "optical_tx_coding_combo", "optical_rx_coding_combo"})
        QCOMPARE(items(combo(page, name)), items(combo(fresh, name)));
}

void tst_zvr625writeback::load_after_blank_read_data()
{
    QTest::addColumn<QString>("code");
    // The commutations and codings of the saved page, from address 10.
    QTest::addColumn<QByteArray>("choices");
    // The directions the commutations give, at 16 and 17.
    QTest::addColumn<QByteArray>("directions");
    QTest::newRow("003 transmit port 1, receive port 2")
        << "003" << QByteArray::fromHex("01 02 ff ff 01 02") << QByteArray::fromHex("02 01");
    QTest::newRow("023 transmit from two ports")
        << "023" << QByteArray::fromHex("03 00 ff ff 04 02") << QByteArray::fromHex("02 02");
    QTest::newRow("103 receive into two ports")
        << "103" << QByteArray::fromHex("00 03 ff ff 02 04") << QByteArray::fromHex("01 01");
    QTest::newRow("111 receive into port 2")
        << "111" << QByteArray::fromHex("00 02 ff ff 01 03") << QByteArray::fromHex("00 01");
    QTest::newRow("123 receive into port 1")
        << "123" << QByteArray::fromHex("00 01 ff ff 01 02") << QByteArray::fromHex("01 00");
    QTest::newRow("222 transmit from port 1")
        << "222" << QByteArray::fromHex("01 00 ff ff 03 01") << QByteArray::fromHex("02 00");
}

// A file saved from a page, opened after a blank device was read, gives
// what it gives on a fresh page.
void tst_zvr625writeback::load_after_blank_read()
{
    QFETCH(QString, code);
    QFETCH(QByteArray, choices);
    QFETCH(QByteArray, directions);

    Page source = make(code);
    QVERIFY(source);
    QVERIFY(read_window(source, window_with(choices)));
    QByteArray saved;
    QVERIFY(source->run_save_config(saved));

    Page fresh = make(code);
    QVERIFY(fresh->run_load_config(saved));
    const QByteArray expected = written(fresh);
    QByteArray head = choices;
    head += directions;
    QCOMPARE(hex(expected.left(8)), hex(head));

    Page page = blanked(code);
    QVERIFY(page);
    QVERIFY(page->run_load_config(saved));
    QCOMPARE(hex(written(page)), hex(expected));
    QCOMPARE(marked_combos(page), QStringList());
    // Saved again, the file is the one loaded.
    QByteArray again;
    QVERIFY(page->run_save_config(again));
    QCOMPARE(QString::fromLatin1(again), QString::fromLatin1(saved));
}

void tst_zvr625writeback::walk_ends_on_final_commutations_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("source");
    // Commutations and codings as stored, from address 10.
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("tx");
    QTest::addColumn<QString>("rx");
    QTest::addColumn<QStringList>("tx_items");
    QTest::addColumn<QStringList>("rx_items");
    // What the page writes back at 10, 11, 14, 15, 16 and 17.
    QTest::addColumn<QByteArray>("written_back");
    QTest::addColumn<QStringList>("marks");

    const QStringList all{"Off", "Port 1", "Port 2", "Two ports"};
    const struct {
        const char *name;
        const char *code;
        QByteArray stored;
        const char *tx;
        const char *rx;
        QStringList tx_items;
        QStringList rx_items;
        QByteArray written_back;
        QStringList marks;
    } cases[] = {
        {"no transmit choice", "003", QByteArray::fromHex("ff 01 ff ff 03 02"), "", "Port 1",
         {"Off", "Port 2"}, all, QByteArray::fromHex("ff 01 03 02 01 00"),
         {"optical_tx_comm_combo"}},
        {"both on port 1", "003", QByteArray::fromHex("01 01 ff ff 02 02"), "Port 1", "",
         all, {"Off", "Port 2"}, QByteArray::fromHex("01 ff 02 02 02 00"),
         {"optical_rx_comm_combo"}},
        {"coding the commutation does not allow", "003", QByteArray::fromHex("03 00 ff ff 02 01"),
         "Two ports", "Off", all, {"Off"}, QByteArray::fromHex("03 00 ff 01 02 02"),
         {"optical_tx_coding_combo"}},
        {"UART commutation", "023", QByteArray::fromHex("04 01 ff ff 02 02"), "", "Port 1",
         {"Off", "Port 2"}, {"Off", "Port 1"}, QByteArray::fromHex("ff 01 02 02 01 00"),
         {"optical_tx_comm_combo"}},
        {"hidden receive choice", "222", QByteArray::fromHex("03 01 ff ff 04 02"), "Two ports",
         "", all, {"Off"}, QByteArray::fromHex("03 ff 04 02 02 02"),
         {"optical_rx_comm_combo"}},
        {"hidden transmit choice", "111", QByteArray::fromHex("01 03 ff ff 02 04"), "",
         "Two ports", {"Off"}, all, QByteArray::fromHex("ff 03 02 04 01 01"),
         {"optical_tx_comm_combo"}},
        {"blank", "123", QByteArray::fromHex("ff ff ff ff ff ff"), "", "",
         {"Off", "Port 2"}, {"Off", "Port 1"}, QByteArray::fromHex("ff ff ff ff 00 00"),
         {"optical_rx_coding_combo", "optical_rx_comm_combo", "optical_tx_coding_combo",
          "optical_tx_comm_combo"}},
    };
    for (const auto &c : cases) {
        for (const char *source : {"device", "dump", "file"}) {
            QTest::addRow("%s %s from %s", c.code, c.name, source)
                << QString::fromLatin1(c.code) << QString::fromLatin1(source) << c.stored
                << QString::fromLatin1(c.tx) << QString::fromLatin1(c.rx) << c.tx_items
                << c.rx_items << c.written_back << c.marks;
        }
    }
}

// After a read, a dump or a file load the lists and the directions are those
// of the final commutations, whatever the page held before; a stored choice
// the final lists do not offer stays marked and goes back as 0xFF.
void tst_zvr625writeback::walk_ends_on_final_commutations()
{
    QFETCH(QString, code);
    QFETCH(QString, source);
    QFETCH(QByteArray, stored);
    QFETCH(QString, tx);
    QFETCH(QString, rx);
    QFETCH(QStringList, tx_items);
    QFETCH(QStringList, rx_items);
    QFETCH(QByteArray, written_back);
    QFETCH(QStringList, marks);

    const QByteArray window = window_with(stored);
    QByteArray first;
    Page pages[] = {make(code), blanked(code)};
    for (const Page &page : pages) {
        QVERIFY(page);
        QVERIFY(take(page, source, code, window));
        QCOMPARE(combo(page, "optical_tx_comm_combo")->currentText(), tx);
        QCOMPARE(combo(page, "optical_rx_comm_combo")->currentText(), rx);
        QCOMPARE(items(combo(page, "optical_tx_comm_combo")), tx_items);
        QCOMPARE(items(combo(page, "optical_rx_comm_combo")), rx_items);
        QCOMPARE(marked_combos(page), marks);

        const QByteArray out = written(page);
        QByteArray head;
        for (int address : {10, 11, 14, 15, 16, 17})
            head += out.at(address - window_base);
        QCOMPARE(hex(head), hex(written_back));
        // The port editors show the directions written.
        auto port1 = page->page->findChild<KFixableComboBox *>(QStringLiteral("port1_combo"));
        auto port2 = page->page->findChild<KFixableComboBox *>(QStringLiteral("port2_combo"));
        QCOMPARE(port1->currentIndex(), int(written_back.at(4)));
        QCOMPARE(port2->currentIndex(), int(written_back.at(5)));
        // Everything else comes back as stored.
        QCOMPARE(hex(out.mid(18 - window_base)), hex(window.mid(18 - window_base)));
        if (first.isNull())
            first = out;
        else
            QCOMPARE(hex(out), hex(first));
    }
}

void tst_zvr625writeback::damaged_file_keeps_directions_data()
{
    QTest::addColumn<QByteArray>("receive");
    QTest::addColumn<QByteArray>("coding");
    const struct {
        const char *name;
        QByteArray receive;
    } receives[] = {
        {"no number", "two"},
        {"past the list", "7"},
        {"no choice", "-1"},
        {"a port the receiver cannot drive", "1"},
    };
    for (const auto &r : receives) {
        QTest::addRow("receive %s", r.name) << r.receive << QByteArray("4");
        // "7 bit with delimiter" is no coding of two ports.
        QTest::addRow("receive %s, transmit coding not offered", r.name)
            << r.receive << QByteArray("2");
    }
}

// A transmitter-only file with a receive commutation the page cannot take:
// the transmit choice and the directions it gives hold through any number
// of loads and saves.
void tst_zvr625writeback::damaged_file_keeps_directions()
{
    QFETCH(QByteArray, receive);
    QFETCH(QByteArray, coding);
    QByteArray text = config_text(QStringLiteral("ZVR-625-222"),
                                  window_with(QByteArray::fromHex("03 00 ff ff 04 01")));
    text.replace("[Fiber TX]\r\nCommutation = 3\r\nLine coding = 4",
                 "[Fiber TX]\r\nCommutation = 3\r\nLine coding = " + coding);
    text.replace("[Fiber RX]\r\nCommutation = 0", "[Fiber RX]\r\nCommutation = " + receive);
    QVERIFY(text.contains("Commutation = " + receive));

    Page pages[] = {make(QStringLiteral("222")), blanked(QStringLiteral("222"))};
    for (const Page &page : pages) {
        QVERIFY(page);
        QByteArray current = text;
        QByteArray previous;
        for (int round = 0; round < 3; ++round) {
            QVERIFY(page->run_load_config(current));
            QByteArray saved;
            QVERIFY(page->run_save_config(saved));
            QCOMPARE(saved_value(saved, "Fiber TX", "Commutation"), QString("3"));
            QCOMPARE(saved_value(saved, "Port 1", "Direction"), QString("2"));
            QCOMPARE(saved_value(saved, "Port 2", "Direction"), QString("2"));
            QCOMPARE(hex(written(page).mid(16 - window_base, 2)), QString("02 02"));
            if (round > 0)
                QCOMPARE(QString::fromLatin1(saved), QString::fromLatin1(previous));
            previous = saved;
            current = saved;
        }
    }
}

void tst_zvr625writeback::serial_rows_out_of_range_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("editor");
    // The code written back; 0xFF for a value the list does not hold.
    QTest::addColumn<int>("back");

    const struct {
        int address;
        const char *editor;
        int first;
        int last;
    } rows[] = {
        {34, "baud_rate_combo", 1, 10},
        {35, "uart_bit_count_combo", 1, 3},
        {36, "stop_bits_combo", 7, 8},
        {37, "parity_combo", 1, 3},
    };
    for (const auto &row : rows) {
        const std::set<int> cases{0xFF, 0, row.first - 1, row.first, row.last, row.last + 1};
        for (const char *source : {"device", "file"}) {
            for (int stored : cases) {
                const bool in_list = stored >= row.first && stored <= row.last;
                QTest::addRow("%s %d from %s", row.editor, stored, source)
                    << QString::fromLatin1(source) << row.address << stored
                    << QString::fromLatin1(row.editor) << (in_list ? stored : 0xFF);
            }
        }
    }
}

// A stored serial setting outside its list is marked and goes back as 0xFF,
// whatever the +1 or +7 of its code would make of "no choice".
void tst_zvr625writeback::serial_rows_out_of_range()
{
    QFETCH(QString, source);
    QFETCH(int, address);
    QFETCH(int, stored);
    QFETCH(QString, editor);
    QFETCH(int, back);

    QByteArray window = valid_window;
    window[address - window_base] = char(stored);
    for (const QString &code : {QStringLiteral("003"), QStringLiteral("222")}) {
        Page page = make(code);
        QVERIFY(page);
        QVERIFY(take(page, source, code, window));
        QComboBox *box = combo(page, qPrintable(editor));
        QCOMPARE(marked(box), back == 0xFF);
        QCOMPARE(box->currentIndex() < 0, back == 0xFF);
        const QByteArray out = written(page);
        QCOMPARE(int(quint8(out.at(address - window_base))), back);
        // The other serial rows keep their codes.
        for (int other = 33; other <= 38; ++other) {
            if (other != address)
                QCOMPARE(quint8(out.at(other - window_base)), quint8(window.at(other - window_base)));
        }
        // Saved, the row keeps no choice: loaded again, it is still marked and
        // still written back the same.
        QByteArray saved;
        QVERIFY(page->run_save_config(saved));
        Page again = make(code);
        QVERIFY(again->run_load_config(saved));
        QCOMPARE(marked(combo(again, qPrintable(editor))), back == 0xFF);
        QCOMPARE(hex(written(again).mid(33 - window_base)), hex(out.mid(33 - window_base)));
    }
}

QTEST_MAIN(tst_zvr625writeback)
#include "tst_zvr625writeback.moc"
