// The YLM pages as the program gets them: both YLM plug-ins loaded from their
// built files, each page made by the plug-in's create_device and driven
// through the calls the window makes, with the in-memory endpoint.
#include "kdevice.h"
#include "kdeviceinterface.h"
#include "loadedplugin.h"
#include "memoryproto.h"
#include "messageboxanswerer.h"

#include <QProgressBar>
#include <QtTest>
#include <memory>

namespace {

const QString gateway = QStringLiteral("YLM-308-100-000-100");
const QString module = QStringLiteral("YLM-512-110-420-222-211");

} // namespace

class tst_ylmpluginpages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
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
