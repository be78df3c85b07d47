// The ZVR-625 plug-in as the program meets it: metadata, interface, models,
// its Russian translation, and pages whose texts and lists are Russian while
// the model names keep the prefix that create_device splits.
#include "deviceplugintest.h"
#include "kdevice.h"
#include "kdeviceinterface.h"

#include <QApplication>
#include <QComboBox>
#include <QtTest>
#include <memory>

namespace {

QStringList items(QComboBox *combo)
{
    QStringList list;
    for (int i = 0; i < combo->count(); ++i)
        list << combo->itemText(i);
    return list;
}

} // namespace

class tst_zvr625plug : public DevicePluginTest
{
    Q_OBJECT
public:
    tst_zvr625plug() : DevicePluginTest(QStringLiteral(ZVR625_PLUGIN)) {}

private slots:
    void metadata_and_casts();
    void russian_texts();
    void pages_of_every_model();
};

void tst_zvr625plug::metadata_and_casts()
{
    const QStringList wrong = built.identity_mismatches(
        QStringLiteral("zvr_625_plug"), QStringLiteral("KZVR625Plug"), {QStringLiteral("zvr_625_plug")});
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    QCOMPARE(plugin->group_picture(), QStringLiteral(":/zvr625/group"));
}

void tst_zvr625plug::russian_texts()
{
    const QStringList failures = built.failed_translations();
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    // Translated, the model names keep "ZVR-625-" with its dashes.
    QCOMPARE(plugin->device_list(),
             QStringList({"ZVR-625-003", "ZVR-625-023", "ZVR-625-103", "ZVR-625-111",
                          "ZVR-625-123", "ZVR-625-222"}));
    QCOMPARE(plugin->family_name(), QStringLiteral("ZVR-625"));
    QVERIFY(plugin->description().startsWith(QStringLiteral("Устройства ZVR-625-XXX")));
}

void tst_zvr625plug::pages_of_every_model()
{
    const int windows = QApplication::topLevelWidgets().size();
    for (const QString &name : plugin->device_list()) {
        std::unique_ptr<KDevice> page(plugin->create_device(name));
        QVERIFY2(page, qPrintable(name));
        QCOMPARE(page->type_id, 60);
        QCOMPARE(page->model_name(), name);
        QVERIFY(page->model_description().startsWith(QStringLiteral("Порт 1 ")));
        QVERIFY(QFile::exists(page->model_picture()));
        // Opened, as the window shows it: its editors are there, translated.
        page->ensure_built();
        auto rx = page->page->findChild<QComboBox *>(QStringLiteral("optical_rx_comm_combo"));
        QVERIFY(rx);
        QCOMPARE(items(rx).first(), QStringLiteral("Выкл."));
        QVERIFY(!page->page->isVisible());
    }
    QCOMPARE(QApplication::topLevelWidgets().size(), windows);
    QVERIFY(!plugin->create_device(QStringLiteral("ZVR-625")));
}

QTEST_MAIN(tst_zvr625plug)
#include "tst_zvr625plug.moc"
