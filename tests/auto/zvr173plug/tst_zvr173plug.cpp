// The ZVR-173 plug-in as the program meets it: metadata, interface, models,
// the family's Russian translation, a page per model, and the firmware a
// connected device reports as the window passes it to the page.
#include "abbreviations.h"
#include "deviceplugintest.h"
#include "kdevice.h"
#include "kdeviceinterface.h"
#include "kversion.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QStackedLayout>
#include <QtTest>
#include <memory>

namespace {

// A channel tab's editor; the Tools tab comes first.
template <class T> T *editor(KDevice *page, int channel, const char *name)
{
    auto *stack = qobject_cast<QStackedLayout *>(page->page->layout());
    return stack ? stack->widget(1 + channel)->findChild<T *>(QLatin1String(name)) : nullptr;
}

} // namespace

class tst_zvr173plug : public DevicePluginTest
{
    Q_OBJECT
public:
    tst_zvr173plug() : DevicePluginTest(QStringLiteral(ZVR173_PLUGIN)) {}

private slots:
    void metadata_and_casts();
    void russian_texts();
    void pages_of_every_model();
    void output_action_row_follows_firmware_data();
    void output_action_row_follows_firmware();
    void channel_abbreviations_explained();
};

void tst_zvr173plug::metadata_and_casts()
{
    // The key names the barrier line's old name; the host does not read it.
    const QStringList wrong = built.identity_mismatches(
        QStringLiteral("zvr_173_plug"), QStringLiteral("KZVR173Plug"), {QStringLiteral("zvr_170_plug")});
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    QObject *root = loader.instance();
    QCOMPARE(root->objectName(), QStringLiteral("ZVR-173"));
    QCOMPARE(plugin->group_picture(), QStringLiteral(":/zvr173/group"));
    QCOMPARE(QImage(plugin->group_picture()).size(), QSize(306, 47));
}

void tst_zvr173plug::russian_texts()
{
    const QStringList failures = built.failed_translations();
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    QCOMPARE(plugin->device_list(),
             QStringList({"ЗВР-173-101", "ЗВР-173-111", "ЗВР-173-201", "ЗВР-173-211"}));
    QCOMPARE(plugin->family_name(), QStringLiteral("ЗВР-173"));
    QVERIFY(plugin->description().startsWith(QStringLiteral("Универсальные барьеры ЗВР-173-XX1")));
}

void tst_zvr173plug::pages_of_every_model()
{
    const int types[] = {50, 52, 51, 53};
    const QStringList names = plugin->device_list();
    for (int i = 0; i < names.size(); ++i) {
        std::unique_ptr<KDevice> page(plugin->create_device(names[i]));
        QVERIFY2(page, qPrintable(names[i]));
        QCOMPARE(page->type_id, types[i]);
        QCOMPARE(page->model_name(), names[i]);
        QCOMPARE(QImage(page->model_picture()).size(), QSize(358, 47));
        // Opened, as the window opens it: built, yet not on screen by itself.
        page->ensure_built();
        QVERIFY(!page->page->isVisible());
    }
    QVERIFY(!plugin->create_device(QStringLiteral("ZVR-173-101")));
}

void tst_zvr173plug::output_action_row_follows_firmware_data()
{
    QTest::addColumn<KVersion>("firmware");
    QTest::addColumn<bool>("shown");
    QTest::newRow("1.4.6") << KVersion(1, 4, 6) << true;
    QTest::newRow("1.4.5") << KVersion(1, 4, 5) << false;
    QTest::newRow("1.4.4") << KVersion(1, 4, 4) << false;
    QTest::newRow("0.0.0") << KVersion(0, 0, 0) << false;
}

// The row is on screen first (a page without a device offers everything);
// then a device reports its firmware, as the window passes it on. Firmware
// up to 1.4.5 has no output action: the row goes, with "Other channel".
void tst_zvr173plug::output_action_row_follows_firmware()
{
    QFETCH(KVersion, firmware);
    QFETCH(bool, shown);

    QString name;
    for (const QString &n : plugin->device_list())
        if (n.endsWith(QLatin1String("-201")))
            name = n;
    std::unique_ptr<KDevice> page(plugin->create_device(name));
    QVERIFY(page);
    page->run_toggle_advanced();
    // Channel 1's thermocouple takes its cold junction from channel 2.
    auto *types = editor<QComboBox>(page.get(), 0, "sensorTypeCombo");
    types->setCurrentIndex(1);
    auto *cj = editor<QComboBox>(page.get(), 0, "tc_comp_combo");
    const QString other = cj->itemText(cj->count() - 1);
    cj->setCurrentIndex(cj->count() - 1);
    auto *action = editor<QComboBox>(page.get(), 1, "output_action_combo");
    auto *label = editor<QLabel>(page.get(), 1, "output_action_label");
    QVERIFY(action && label);
    QVERIFY(!action->isHidden());
    QVERIFY(!label->isHidden());
    QVERIFY(action->isEnabled());

    page->set_version(firmware, false);
    QCOMPARE(!action->isHidden(), shown);
    QCOMPARE(!label->isHidden(), shown);
    QCOMPARE(cj->findText(other) >= 0, shown);
    QVERIFY(editor<QComboBox>(page.get(), 0, "output_action_combo")->isHidden());

    // The window forgets the device again: the page offers everything, and
    // the row comes back when the user chooses the other channel once more.
    page->set_version(KVersion(255, 255, 255), false);
    cj->setCurrentIndex(cj->findText(other));
    QVERIFY(!action->isHidden());
}

// Every abbreviation that a Russian channel page's labels use is explained in
// the legend under its picture, so the page keeps to the legend's terms.
void tst_zvr173plug::channel_abbreviations_explained()
{
    const QString fault = converter_legend_fault(plugin);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

QTEST_MAIN(tst_zvr173plug)
#include "tst_zvr173plug.moc"
