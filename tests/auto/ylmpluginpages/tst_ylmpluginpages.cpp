// The YLM pages as the program gets them: both YLM plug-ins loaded from their
// built files, each page made by the plug-in's create_device and driven
// through the calls the window makes. The firmware goes to the simulated YLM
// uploader, the configuration to the in-memory endpoint in front of it.
#include "kdevice.h"
#include "kdeviceinterface.h"
#include "loadedplugin.h"
#include "memoryproto.h"
#include "messageboxanswerer.h"
#include "shownvalue.h"
#include "simylmuploader.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QTableWidget>
#include <QtTest>
#include <memory>

namespace {

const QString gateway = QStringLiteral("YLM-308-100-000-100");
const QString module = QStringLiteral("YLM-512-110-420-222-211");

QByteArray bytes(const QList<int> &list)
{
    QByteArray out;
    for (int b : list)
        out.append(char(b));
    return out;
}

// A gateway's configuration as the device holds it: PLC address 5 at 9600
// baud, interval 10; master at 115200, interval 10; breaks 3000 and 10000;
// the polling time given; the list at 111 and the quantity at 59.
void fill_gateway(QByteArray &memory, const QList<int> &list, int quantity, int polling = 200)
{
    memory.replace(1, 4, bytes({5, 0, 2, 2}));
    memory.replace(31, 3, bytes({0x8B, 0x02, 0x00}));
    memory[35] = 0;
    memory.replace(52, 3, bytes({4, 1, 1}));
    memory.replace(56, 2, bytes({polling >> 8, polling & 0xFF}));
    memory[59] = char(quantity);
    memory[60] = 0;
    memory.replace(61, 2, bytes({0x0B, 0xB8}));
    memory.replace(63, 2, bytes({0x27, 0x10}));
    memory.replace(71, 3, bytes({0x36, 0x00, 0x05}));
    memory.replace(111, list.size(), bytes(list));
    memory[104] = 34;
}

// A firmware file of two records with the kind tag (image bytes 66 and 67,
// characters 132 to 135 of the file): "29EE" for a gateway.
QByteArray firmware(quint8 tag_high = 0x29, quint8 tag_low = 0xEE)
{
    QByteArray image;
    for (int length : {100, 30}) {
        image.append(char(length >> 8));
        image.append(char(length & 0xFF));
        for (int i = 0; i < length; ++i)
            image.append(char(0x20 + i));
    }
    image[66] = char(tag_high);
    image[67] = char(tag_low);
    return image.toHex().toUpper();
}

QByteArray gateway_firmware()
{
    return firmware();
}

// A module firmware file: the tag "E8F2".
QByteArray module_firmware()
{
    return firmware(0xE8, 0xF2);
}

QTableWidget *address_table(KDevice *page)
{
    return page->page->findChild<QTableWidget *>(QStringLiteral("slave_addrs_table"));
}

// The texts of the address editors.
QStringList addresses(KDevice *page)
{
    QStringList out;
    QTableWidget *table = address_table(page);
    for (int i = 0; table && i < table->columnCount(); ++i) {
        auto editor = qobject_cast<QLineEdit *>(table->cellWidget(0, i));
        out << (editor ? editor->text() : QStringLiteral("-"));
    }
    return out;
}

// What a person sees of the page: every widget of its forms, whether it
// shows and, when it does, what it shows; then every cell of the address
// table. Qt's own parts (scroll bar containers, which follow the layout) are
// left out.
QStringList page_state(KDevice *page)
{
    QStringList state;
    for (QWidget *w : page->page->findChildren<QWidget *>()) {
        if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        const bool shown = w->isVisibleTo(page->page);
        state << QStringLiteral("%1 %2 %3")
                     .arg(w->objectName(), shown ? QStringLiteral("shows") : QStringLiteral("hidden"),
                          shown ? shown_value(w) : QString());
    }
    QTableWidget *table = address_table(page);
    state << QStringLiteral("table %1 x %2").arg(table->rowCount()).arg(table->columnCount());
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column < table->columnCount(); ++column) {
            QWidget *cell = table->cellWidget(row, column);
            QString text = QStringLiteral("-");
            if (auto editor = qobject_cast<QLineEdit *>(cell))
                text = editor->text();
            else if (cell)
                text = shown_value(cell);
            state << QStringLiteral("cell %1 %2 %3").arg(row).arg(column).arg(text);
        }
    }
    return state;
}

} // namespace

class tst_ylmpluginpages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void upgradeWritesBackWhatWasRead_data();
    void upgradeWritesBackWhatWasRead();
    void failedCompareLeavesThePage_data();
    void failedCompareLeavesThePage();
    void failedWriteIsReported_data();
    void failedWriteIsReported();
    void refusedTypeIdFailsTheUpgrade_data();
    void refusedTypeIdFailsTheUpgrade();

private:
    std::unique_ptr<KDevice> make_page(const QString &model);

    LoadedPlugin gateway_plugin{QStringLiteral(YLM308_PLUGIN)};
    LoadedPlugin module_plugin{QStringLiteral(YLM5XX_PLUGIN)};
    KDeviceInterface *gateways = nullptr;
    KDeviceInterface *modules = nullptr;
};

void tst_ylmpluginpages::initTestCase()
{
    gateways = gateway_plugin.load();
    QVERIFY2(gateways, qPrintable(gateway_plugin.loader.errorString()));
    modules = module_plugin.load();
    QVERIFY2(modules, qPrintable(module_plugin.loader.errorString()));
}

std::unique_ptr<KDevice> tst_ylmpluginpages::make_page(const QString &model)
{
    KDeviceInterface *plugin = model.startsWith(QLatin1String("YLM-308")) ? gateways : modules;
    return std::unique_ptr<KDevice>(plugin->create_device(model));
}

void tst_ylmpluginpages::upgradeWritesBackWhatWasRead_data()
{
    QTest::addColumn<QList<int>>("list");      // the bytes at 111 on
    QTest::addColumn<bool>("list_read_fails");
    QTest::addColumn<QStringList>("shown");    // the table after the upgrade
    QTest::addColumn<QList<int>>("after");     // the bytes at 111 on after it

    // The address check of a write refuses these lists; the gateway held
    // them all the same, and gets them back.
    QTest::newRow("repeated entry") << QList<int>{10, 20, 10} << false
                                    << QStringList{"10", "20", "10"} << QList<int>{10, 20, 10};
    QTest::newRow("entries no editor takes") << QList<int>{0, 248, 5} << false
                                             << QStringList{"0", "248", "5"}
                                             << QList<int>{0, 248, 5};
    // The list ends at the first 0xFF, the bytes read run on to the quantity.
    QTest::newRow("list shorter than the quantity")
        << QList<int>{7, 0xFF, 9} << false << QStringList{"7"} << QList<int>{7, 0xFF, 9};
    // The block came: it goes back; the list did not: nothing is made up.
    QTest::newRow("list read fails") << QList<int>{10, 20, 30} << true
                                     << QStringList{"1", "2", "3"}
                                     << QList<int>{0xFF, 0xFF, 0xFF};
}

// The new firmware starts without settings; the upgrade puts back what it
// read before the upload, the block and the list each when its read came.
void tst_ylmpluginpages::upgradeWritesBackWhatWasRead()
{
    QFETCH(QList<int>, list);
    QFETCH(bool, list_read_fails);
    QFETCH(QStringList, shown);
    QFETCH(QList<int>, after);

    MemoryProto proto;
    fill_gateway(proto.memory, list, list.size());
    const QByteArray block = proto.memory.mid(1, 73);
    SimYlmUploader uploader;
    uploader.erase_on_end = &proto.memory;
    proto.set_backend(&uploader);
    if (list_read_fails)
        proto.fail(MemoryProto::ReadCfgBlock, 1);

    std::unique_ptr<KDevice> page = make_page(gateway);
    QProgressBar bar;
    page->set_progress_bar(&bar);
    QSignalSpy modified(page.get(), &KDevice::modified);
    MessageBoxAnswerer boxes;
    QByteArray file = gateway_firmware();
    QVERIFY(page->run_upgrade(&proto, file));

    QCOMPARE(uploader.records.size(), 2);
    QCOMPARE(uploader.end_frames, 1);
    QCOMPARE(proto.memory.mid(1, 73).toHex(' '), block.toHex(' '));
    QCOMPARE(proto.memory.mid(111, after.size()).toHex(' '), bytes(after).toHex(' '));
    QCOMPARE(proto.memory.at(104), char(34));
    QCOMPARE(addresses(page.get()), shown);
    QCOMPARE(modified.count(), 0);
    if (list_read_fails) {
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QStringLiteral("Read device failed!"));
    } else {
        QCOMPARE(boxes.count(), 0);
    }
    QCOMPARE(bar.format(), QStringLiteral("Firmware upgraded successfully"));
}

void tst_ylmpluginpages::failedCompareLeavesThePage_data()
{
    QTest::addColumn<bool>("compared_before");
    QTest::addColumn<int>("good_reads"); // reads that come before the failing one

    QTest::newRow("list read fails on the edited page") << false << 1;
    QTest::newRow("block read fails on the edited page") << false << 0;
    QTest::newRow("list read fails while a compare is shown") << true << 1;
}

// A compare whose device does not answer leaves the page as it was. The
// window counts a compare as shown only when one succeeded, and its Back
// ends the one shown, if any.
void tst_ylmpluginpages::failedCompareLeavesThePage()
{
    QFETCH(bool, compared_before);
    QFETCH(int, good_reads);

    std::unique_ptr<KDevice> page = make_page(gateway);
    // Opened and shown, as the window leaves it for a user.
    page->ensure_built();
    page->page->show();
    const QStringList edited = page_state(page.get());
    bool compare_active = false;
    if (compared_before) {
        MemoryProto first;
        fill_gateway(first.memory, {1, 2, 3, 4}, 4, 120);
        compare_active = page->run_compare_to_device(&first);
        QVERIFY(compare_active);
    }
    const QStringList before = page_state(page.get());

    MemoryProto failing;
    fill_gateway(failing.memory, {9, 8, 7}, 3, 300);
    failing.fail(MemoryProto::ReadCfgBlock, good_reads);
    MessageBoxAnswerer boxes;
    if (page->run_compare_to_device(&failing))
        compare_active = true;
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().text, QStringLiteral("Read device failed!"));
    QCOMPARE(boxes.last().title, QStringLiteral("Error"));
    QCOMPARE(compare_active, compared_before);
    QCOMPARE(page_state(page.get()), before);

    // Back.
    page->run_end_compare(compare_active);
    QCOMPARE(page_state(page.get()), edited);
}

void tst_ylmpluginpages::failedWriteIsReported_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("good_writes"); // block writes the device takes first

    QTest::newRow("YLM-5XX block refused") << module << 0;
    QTest::newRow("YLM-308 block refused") << gateway << 0;
    QTest::newRow("YLM-308 list refused") << gateway << 1;
}

// A write the device refuses is reported, in a box without a title, and the
// window keeps the page's changes unsaved.
void tst_ylmpluginpages::failedWriteIsReported()
{
    QFETCH(QString, model);
    QFETCH(int, good_writes);

    std::unique_ptr<KDevice> page = make_page(model);
    QProgressBar bar;
    page->set_progress_bar(&bar);
    MemoryProto proto;
    proto.fail(MemoryProto::WriteCfgBlock, good_writes);
    MessageBoxAnswerer boxes;
    QVERIFY(!page->run_write_eeprom(&proto));
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().text, QStringLiteral("Hardware fault or protocol error!"));
    QCOMPARE(boxes.last().title, QString());
    QCOMPARE(boxes.last().icon, QMessageBox::Critical);
    QCOMPARE(bar.format(), QStringLiteral("Hardware fault or protocol error!"));
    QCOMPARE(proto.count(MemoryProto::WriteCfgBlock), good_writes + 1);

    // Written again once the device takes it: no report.
    proto.heal(MemoryProto::WriteCfgBlock);
    QVERIFY(page->run_write_eeprom(&proto));
    QCOMPARE(boxes.count(), 1);
}

void tst_ylmpluginpages::refusedTypeIdFailsTheUpgrade_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("type_id");
    QTest::newRow("YLM-5XX") << module << 10;
    QTest::newRow("YLM-308") << gateway << 34;
}

// The upload went through, but the device refuses the type id, the upgrade's
// last write: the module is left with no type a page takes, so the upgrade
// failed, and says so as a refused write does. What went before stays.
void tst_ylmpluginpages::refusedTypeIdFailsTheUpgrade()
{
    QFETCH(QString, model);
    QFETCH(int, type_id);

    MemoryProto proto;
    fill_gateway(proto.memory, {10, 20}, 2);
    proto.memory[104] = char(type_id);
    const QByteArray held = proto.memory;
    SimYlmUploader uploader;
    uploader.erase_on_end = &proto.memory;
    proto.set_backend(&uploader);
    proto.fail(MemoryProto::WriteCfgData);

    std::unique_ptr<KDevice> page = make_page(model);
    QCOMPARE(page->type_id, type_id);
    QProgressBar bar;
    page->set_progress_bar(&bar);
    MessageBoxAnswerer boxes;
    QByteArray file = model == gateway ? gateway_firmware() : module_firmware();
    QVERIFY(!page->run_upgrade(&proto, file));

    // The firmware went, and the configuration went back before the refusal.
    QCOMPARE(uploader.records.size(), 2);
    QCOMPARE(uploader.end_frames, 1);
    QCOMPARE(proto.count(MemoryProto::WriteCfgData), 1);
    const QByteArray block = held.mid(1, model == gateway ? 73 : 44);
    QCOMPARE(proto.memory.mid(1, block.size()).toHex(' '), block.toHex(' '));
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().text, QStringLiteral("Hardware fault or protocol error!"));
    QCOMPARE(boxes.last().title, QString());
    QCOMPARE(boxes.last().icon, QMessageBox::Critical);
    QCOMPARE(bar.format(), QStringLiteral("Hardware fault or protocol error!"));
}

QTEST_MAIN(tst_ylmpluginpages)
#include "tst_ylmpluginpages.moc"
