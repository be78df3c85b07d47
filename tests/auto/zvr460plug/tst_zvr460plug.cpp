// The ZVR-460 plug-in as the program meets it: metadata, interface, models,
// its Russian translation, and create_device, which the program also calls
// once only to learn the first model's type id.
#include "deviceplugintest.h"
#include "kdevice.h"
#include "kdeviceinterface.h"

#include <QtTest>
#include <memory>

class tst_zvr460plug : public DevicePluginTest
{
    Q_OBJECT
public:
    tst_zvr460plug() : DevicePluginTest(QStringLiteral(ZVR460_PLUGIN)) {}

private slots:
    void metadata_and_casts();
    void russian_texts();
    void create_device_data();
    void create_device();
};

void tst_zvr460plug::metadata_and_casts()
{
    const QStringList wrong = built.identity_mismatches(
        QStringLiteral("zvr_460_plug"), QStringLiteral("KZVR460Plug"), {QStringLiteral("zvr_460_plug")});
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    QVERIFY(loader.instance()->qt_metacast("KZVRDevPlug"));

    QCOMPARE(plugin->device_list(),
             QStringList({QStringLiteral("ZVR-460-102"), QStringLiteral("ZVR-460-202")}));
    QCOMPARE(plugin->family_name(), QStringLiteral("ZVR-460"));
    QCOMPARE(plugin->group_picture(), QStringLiteral(":/zvr460/group"));
}

// Its own translation loads from translations/ru beside the program; only
// the family's shared file, which this test folder does not hold, is missed.
void tst_zvr460plug::russian_texts()
{
    const QStringList failures = built.failed_translations();
    QCOMPARE(failures.size(), 1);
    QVERIFY(failures.first().contains(QLatin1String("zvr-x7x_ru")));
    QVERIFY(plugin->description().startsWith(QStringLiteral("Модули ZVR-460 на 8/16 мест")));
    QCOMPARE(QCoreApplication::translate("KZVR460ModuleDescr", "2 channels monitored"),
             QStringLiteral("Контроль 2 каналов"));
}

void tst_zvr460plug::create_device_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("description");
    QTest::newRow("first model") << "ZVR-460-102" << 70 << "Модуль на 8 мест.";
    QTest::newRow("second model") << "ZVR-460-202" << 71 << "Модуль на 16 мест.";
    QTest::newRow("other text") << "ZVR-460-102 " << 71 << "Модуль на 16 мест.";
    QTest::newRow("empty") << "" << 71 << "Модуль на 16 мест.";
}

void tst_zvr460plug::create_device()
{
    QFETCH(QString, model);
    QFETCH(int, type);
    QFETCH(QString, description);
    const int windows = QApplication::topLevelWidgets().size();
    std::unique_ptr<KDevice> device(plugin->create_device(model));
    QVERIFY(device);
    QCOMPARE(device->type_id, type);
    QCOMPARE(device->model_name(), model);
    QCOMPARE(device->display_name(), model);
    QCOMPARE(device->model_description(), description);
    // Opened, made and dropped without a trace: no window of its own shows
    // up.
    device->ensure_built();
    QVERIFY(device->page);
    QVERIFY(!device->page->isVisible());
    device.reset();
    QCOMPARE(QApplication::topLevelWidgets().size(), windows);
}

QTEST_MAIN(tst_zvr460plug)
#include "tst_zvr460plug.moc"
