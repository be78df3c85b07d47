// The YLM-308 plug-in as a Russian program meets it: its own translation
// loads, and the plug-in's and the page's texts come out in Russian.
#include "kdevice.h"
#include "kdeviceinterface.h"
#include "loadedplugin.h"

#include <QTabBar>
#include <QtTest>
#include <memory>

class tst_ylm308russian : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void translationLoads();
    void russianTexts();

private:
    LoadedPlugin built{QStringLiteral(YLM308_PLUGIN)};
    KDeviceInterface *plugin = nullptr;
};

void tst_ylm308russian::initTestCase()
{
    plugin = built.load();
    QVERIFY2(plugin, qPrintable(built.loader.errorString()));
}

void tst_ylm308russian::translationLoads()
{
    for (const QString &line : built.failed_translations())
        QVERIFY2(!line.contains(QLatin1String("ylm-308_ru")), qPrintable(line));
}

void tst_ylm308russian::russianTexts()
{
    QVERIFY(plugin->description().startsWith(QStringLiteral("Устройства YLM-308")));
    std::unique_ptr<KDevice> page(plugin->create_device(QStringLiteral("YLM-308-110-000-110")));
    QVERIFY(page);
    QCOMPARE(page->model_description(),
             QStringLiteral("Устройство является блоком связи ПЛК и YLM-5XX. "
                            "Шина RS-485 и T-BUS имеют гальваническую изоляцию."));
    // Opened, as the window shows it: the tabs and labels read below exist.
    page->ensure_built();
    QCOMPARE(page->tab_bar->tabText(0), QStringLiteral("Настройки мастера"));
    QCOMPARE(page->tab_bar->tabText(1), QStringLiteral("Связь с YLM"));
    QCOMPARE(page->tab_bar->tabText(2), QStringLiteral("Связь с ПЛК"));
    auto label = page->page->findChild<QWidget *>(QStringLiteral("slave_qnty_label"));
    QVERIFY(label);
    QCOMPARE(label->property("text").toString(), QStringLiteral("Количество ведомых"));
    // Both serial faces, whose form belongs to the framework.
    const QList<QWidget *> baud = page->page->findChildren<QWidget *>(QStringLiteral("baud_rate_label"));
    QCOMPARE(baud.size(), 2);
    for (QWidget *w : baud)
        QCOMPARE(w->property("text").toString(), QStringLiteral("Скорость обмена"));
}

QTEST_MAIN(tst_ylm308russian)
#include "tst_ylm308russian.moc"
