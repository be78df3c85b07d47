// The ZVR-370 plug-in as the program meets it: metadata, interface, the ten
// models, the family's Russian translation, and Russian pages of every model,
// the serial tab included.
#include "abbreviations.h"
#include "deviceplugintest.h"
#include "kdevice.h"
#include "kdeviceinterface.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTabBar>
#include <QtTest>
#include <memory>

namespace {

QStringList tabs_of(const QTabBar *bar)
{
    QStringList texts;
    for (int i = 0; i < bar->count(); ++i)
        texts << bar->tabText(i);
    return texts;
}

} // namespace

class tst_zvr370plug : public DevicePluginTest
{
    Q_OBJECT
public:
    tst_zvr370plug() : DevicePluginTest(QStringLiteral(ZVR370_PLUGIN)) {}

private slots:
    void metadata_and_casts();
    void russian_texts();
    void pages_of_every_model();
    void channel_abbreviations_explained();
};

void tst_zvr370plug::metadata_and_casts()
{
    const QStringList wrong = built.identity_mismatches(
        QStringLiteral("zvr_370_plug"), QStringLiteral("KZVR370Plug"), {QStringLiteral("zvr_370_plug")});
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    QObject *root = loader.instance();
    QCOMPARE(root->objectName(), QStringLiteral("ZVR-370"));
    QCOMPARE(plugin->group_picture(), QStringLiteral(":/zvr370/group"));
    QVERIFY(QFile::exists(plugin->group_picture()));
}

void tst_zvr370plug::russian_texts()
{
    const QStringList failures = built.failed_translations();
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    const QStringList names = plugin->device_list();
    QCOMPARE(names.size(), 10);
    QCOMPARE(names.first(), QStringLiteral("ЗВР-370-220"));
    QCOMPARE(names.last(), QStringLiteral("ЗВР-370-121"));
    QCOMPARE(plugin->family_name(), QStringLiteral("ЗВР-370"));
    QVERIFY(plugin->description().startsWith(QStringLiteral("Универсальные измерительные преобразователи")));
}

void tst_zvr370plug::pages_of_every_model()
{
    const int windows = QApplication::topLevelWidgets().size();
    for (const QString &name : plugin->device_list()) {
        std::unique_ptr<KDevice> page(plugin->create_device(name));
        QVERIFY2(page, qPrintable(name));
        QCOMPARE(page->model_name(), name);
        QCOMPARE(page->display_name(), name);
        QVERIFY(page->model_description().contains(QStringLiteral("Результаты измерений доступны по Modbus RTU.")));
        QVERIFY(QFile::exists(page->model_picture()));
        // The names and the picture serve the catalogue before the page is
        // opened; the tabs come with the opening.
        page->ensure_built();
        const QStringList tabs = tabs_of(page->tab_bar);
        QCOMPARE(tabs.first() == QStringLiteral("Инструменты"), !name.endsWith("00") && !name.endsWith("01"));
        QCOMPARE(tabs.last(), QStringLiteral("Связь"));
        // Channel 1's tab, not the Tools tab, which has an out_combo too.
        auto channel = page->page->findChild<QWidget *>(QStringLiteral("KZVRx7x"));
        QVERIFY(channel);
        auto out = channel->findChild<QComboBox *>(QStringLiteral("out_combo"));
        QVERIFY(out);
        QCOMPARE(out->itemText(0), QStringLiteral("Выкл."));
        // The stock and extra sensors are both offered.
        auto kinds = channel->findChild<QComboBox *>(QStringLiteral("sensorTypeCombo"));
        QVERIFY(kinds);
        QCOMPARE(kinds->itemText(1), QStringLiteral("Термопара"));
        QVERIFY(!page->page->isVisible());
    }
    QCOMPARE(QApplication::topLevelWidgets().size(), windows);
    QVERIFY(!plugin->create_device(QStringLiteral("ZVR-370-220")));
}

// Every abbreviation that a Russian channel page's labels use is explained in
// the legend under its picture, so the page keeps to the legend's terms.
void tst_zvr370plug::channel_abbreviations_explained()
{
    const QString fault = converter_legend_fault(plugin);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

QTEST_MAIN(tst_zvr370plug)
#include "tst_zvr370plug.moc"
