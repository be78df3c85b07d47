// A device read that fails, on every page that reports one, in the Russian
// program with all those plug-ins loaded: each page shows the same text and
// title. The plug-ins share the report, and every plug-in's translation
// carries the one translation of it, so it does not matter which plug-in's
// translation the program consults first.
#include "kdevice.h"
#include "kdeviceinterface.h"
#include "loadedplugin.h"
#include "memoryproto.h"
#include "messageboxanswerer.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QTranslator>
#include <QtTest>
#include <memory>

namespace {

const QString read_failed = QStringLiteral("Ошибка чтения прибора");

} // namespace

class tst_readfailure : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyTranslationCarriesIt_data();
    void everyTranslationCarriesIt();
    void pagesReportIt_data();
    void pagesReportIt();

private:
    // In the order the program meets them in its plug-in folder: the
    // translation installed last is consulted first, so the YLM-5XX one
    // comes before the YLM-308 one.
    LoadedPlugin built[4] = {LoadedPlugin(QStringLiteral(ZVR460_PLUGIN)),
                             LoadedPlugin(QStringLiteral(ZVR625_PLUGIN)),
                             LoadedPlugin(QStringLiteral(YLM308_PLUGIN)),
                             LoadedPlugin(QStringLiteral(YLM5XX_PLUGIN))};
    KDeviceInterface *plugins[4] = {};
};

void tst_readfailure::initTestCase()
{
    for (int i = 0; i < 4; ++i) {
        plugins[i] = built[i].load();
        QVERIFY2(plugins[i], qPrintable(built[i].loader.errorString()));
        QVERIFY2(built[i].failed_translations().isEmpty(),
                 qPrintable(built[i].failed_translations().join(QLatin1Char('\n'))));
    }
}

void tst_readfailure::everyTranslationCarriesIt_data()
{
    QTest::addColumn<QString>("file");
    for (const char *file : {"zvr-460_ru", "zvr-625_ru", "ylm-308_ru", "ylm-5xx_ru", "zvr-x7x_ru"})
        QTest::newRow(file) << QString::fromLatin1(file);
}

// Each plug-in's file on its own, as when it is the only one installed or
// the one the program consults first.
void tst_readfailure::everyTranslationCarriesIt()
{
    QFETCH(QString, file);
    QTranslator translator;
    QVERIFY(translator.load(QCoreApplication::applicationDirPath() + QStringLiteral("/translations/ru/")
                            + file));
    QCOMPARE(translator.translate("KCfgDevice", "Read device failed"), read_failed);
    QCOMPARE(translator.translate("KCfgDevice", "Error"), QStringLiteral("Ошибка"));
    // The framework's refusal of an upgrade in a build without a key.
    QCOMPARE(translator.translate("KDevice", "Firmware upgrade failed: this build of the program holds no "
                                             "firmware key for %1 devices"),
             QStringLiteral("Не удалось обновить прошивку: в этой сборке программы нет ключа прошивки "
                            "для устройств %1"));
}

void tst_readfailure::pagesReportIt_data()
{
    QTest::addColumn<int>("plugin");
    QTest::addColumn<bool>("compare");
    const char *const names[4] = {"ZVR-460", "ZVR-625", "YLM-308", "YLM-5XX"};
    for (int i = 0; i < 4; ++i) {
        QTest::newRow(qPrintable(QStringLiteral("%1 read").arg(QLatin1String(names[i])))) << i << false;
        QTest::newRow(qPrintable(QStringLiteral("%1 compare").arg(QLatin1String(names[i])))) << i
                                                                                             << true;
    }
}

// Through the calls the window makes, on a device that does not answer.
void tst_readfailure::pagesReportIt()
{
    QFETCH(int, plugin);
    QFETCH(bool, compare);
    KDeviceInterface *source = plugins[plugin];
    QVERIFY(source);
    std::unique_ptr<KDevice> page(source->create_device(source->device_list().first()));
    QVERIFY(page);
    QProgressBar bar;
    page->set_progress_bar(&bar);
    MemoryProto silent;
    silent.fail(MemoryProto::ReadCfgBlock);
    MessageBoxAnswerer boxes;
    const bool done = compare ? page->run_compare_to_device(&silent) : page->run_read_cfg_from_device(&silent);
    QVERIFY(!done);
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().text, read_failed + QLatin1Char('!'));
    QCOMPARE(boxes.last().title, QStringLiteral("Ошибка"));
    QCOMPARE(boxes.last().icon, QMessageBox::Critical);
    QCOMPARE(bar.format(), read_failed + QLatin1Char('!'));
}

QTEST_MAIN(tst_readfailure)
#include "tst_readfailure.moc"
