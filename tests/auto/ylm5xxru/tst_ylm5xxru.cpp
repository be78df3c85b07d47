// The YLM-5XX plug-in in Russian, as the Russian program loads it: its own
// translation loads (only the family's shared file, which this folder does
// not hold, is missed), and the plug-in's texts, the page's and the form's
// come out in Russian.
#include "kdevice.h"
#include "kdeviceinterface.h"
#include "loadedplugin.h"

#include <QComboBox>
#include <QLabel>
#include <QTabBar>
#include <QtTest>
#include <memory>

class tst_ylm5xxru : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void own_translation_loads();
    void texts_data();
    void texts();

private:
    LoadedPlugin built{QStringLiteral(YLM5XX_PLUGIN)};
    KDeviceInterface *plug = nullptr;
    std::unique_ptr<KDevice> page;
};

void tst_ylm5xxru::initTestCase()
{
    plug = built.load();
    QVERIFY2(plug, qPrintable(built.loader.errorString()));
    page.reset(plug->create_device(QStringLiteral("YLM-512-110-420-111-111")));
    QVERIFY(page);
    // Opened, as the window shows it: the tabs and editors read below exist.
    page->ensure_built();
}

void tst_ylm5xxru::own_translation_loads()
{
    const QStringList failures = built.failed_translations();
    QCOMPARE(failures.size(), 1);
    QVERIFY(failures.first().contains(QLatin1String("zvr-x7x_ru")));
}

void tst_ylm5xxru::texts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("russian");
    QTest::newRow("family") << plug->family_name() << QString("YLM-5XX");
    QTest::newRow("family description")
        << plug->description().left(40) << QString("Устройства YLM-5XX являются блоками ввод");
    QTest::newRow("model description")
        << page->model_description()
        << QString("Устройство является блоком ввода/вывода дискретных сигналов. Обеспечивается "
                   "настройка входного напряжения и управление контролем цепей выходов. "
                   "Обеспечивается гальваническая развязка T-BUS.");
    QTest::newRow("tab") << page->tab_bar->tabText(0) << QString("Настройки входов/выходов");
    auto combo = page->page->findChild<QComboBox *>("i1_nominal_combo");
    QTest::newRow("voltage") << combo->itemText(1) << QString("220 В");
    auto relay = page->page->findChild<QComboBox *>("o1_ss_combo");
    QTest::newRow("safe state") << relay->currentText() << QString("Без изменений");
    auto caption = page->page->findChild<QLabel *>("ss_time_label");
    QTest::newRow("caption") << caption->text() << QString("Время до безопасного состояния");
    auto title = page->page->findChild<QLabel *>("cc_title_label");
    QTest::newRow("title") << QString(title->text()).remove(QRegularExpression("<[^>]*>"))
                           << QString("Контроль цепи");
}

void tst_ylm5xxru::texts()
{
    QFETCH(QString, text);
    QFETCH(QString, russian);
    QCOMPARE(text, russian);
}

QTEST_MAIN(tst_ylm5xxru)
#include "tst_ylm5xxru.moc"
