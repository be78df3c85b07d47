// The YLM pages as the program gets them: both YLM plug-ins loaded from their
// built files, each page made by the plug-in's create_device and driven
// through the calls the window makes, with the in-memory endpoint.
#include "kdevice.h"
#include "kdeviceinterface.h"
#include "loadedplugin.h"
#include "memoryproto.h"
#include "messageboxanswerer.h"
#include "shownvalue.h"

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

QTableWidget *address_table(KDevice *page)
{
    return page->page->findChild<QTableWidget *>(QStringLiteral("slave_addrs_table"));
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
    void failedCompareLeavesThePage_data();
    void failedCompareLeavesThePage();
    void failedWriteIsReported_data();
    void failedWriteIsReported();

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
    page->page->show();
    const QStringList edited = page_state(page.get());
    bool compare_active = false;
    if (compared_before) {
        MemoryProto first;
        fill_gateway(first.memory, {1, 2, 3, 4}, 4, 120);
        compare_active = page->compare_to_device(&first);
        QVERIFY(compare_active);
    }
    const QStringList before = page_state(page.get());

    MemoryProto failing;
    fill_gateway(failing.memory, {9, 8, 7}, 3, 300);
    failing.fail(MemoryProto::ReadCfgBlock, good_reads);
    MessageBoxAnswerer boxes;
    if (page->compare_to_device(&failing))
        compare_active = true;
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().text, QStringLiteral("Read device failed!"));
    QCOMPARE(boxes.last().title, QStringLiteral("Error"));
    QCOMPARE(compare_active, compared_before);
    QCOMPARE(page_state(page.get()), before);

    // Back.
    page->end_compare(compare_active);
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
    QVERIFY(!page->write_eeprom(&proto));
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().text, QStringLiteral("Hardware fault or protocol error!"));
    QCOMPARE(boxes.last().title, QString());
    QCOMPARE(boxes.last().icon, QMessageBox::Critical);
    QCOMPARE(bar.format(), QStringLiteral("Hardware fault or protocol error!"));
    QCOMPARE(proto.count(MemoryProto::WriteCfgBlock), good_writes + 1);

    // Written again once the device takes it: no report.
    proto.heal(MemoryProto::WriteCfgBlock);
    QVERIFY(page->write_eeprom(&proto));
    QCOMPARE(boxes.count(), 1);
}

QTEST_MAIN(tst_ylmpluginpages)
#include "tst_ylmpluginpages.moc"
