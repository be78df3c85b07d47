/*
 * Tests the KDevice base through StubDevice, which is built with a type id. The rows check how
 * check_file_type finds "[Device]" or "[ Device ]" in a parsed tree, and how is_type compares a
 * signed byte. Error and upgrade reports go to the progress bar, and their message boxes are
 * recorded by MessageBoxAnswerer. Progress calls work with or without a bar and an animation. The
 * version and serial setters are logged by the stub, serial numbers are parsed and written through
 * the MemoryProto fake, and the widgets the device owns are deleted once and only once.
 */
#include <QtTest>
#include <memory>

#include <QProgressBar>
#include <QPropertyAnimation>
#include <QTabBar>
#include <QWidget>

#include "kconfignode.h"
#include "kdevice.h"
#include "memoryproto.h"
#include "messageboxanswerer.h"
#include "stubdevice.h"

class tst_KDevice : public QObject
{
    Q_OBJECT
private slots:
    void checkFileType_data();
    void checkFileType();
    void isType_data();
    void isType();
    void defaults();
    void reportError_data();
    void reportError();
    void reportUpgradeResult();
    void progressWithoutBar();
    void progressWithBar();
    void versionAndSerialHooks();
    void serialNumber_data();
    void serialNumber();
    void serialNumberRefused();
    void ownedWidgetsDeletedOnce();
};

void tst_KDevice::checkFileType_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("type_id");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("compact section") << QByteArray("[Device]\nid = 70\n") << 70 << true;
    QTest::newRow("spaced section") << QByteArray("[ Device ]\nid = 70\n") << 70 << true;
    QTest::newRow("other id") << QByteArray("[Device]\nid = 71\n") << 70 << false;
    // When both spellings exist, the compact "[Device]" section is the one read, even when "[
    // Device ]" comes first, as this row and the next show.
    QTest::newRow("compact preferred")
        << QByteArray("[ Device ]\nid = 71\n[Device]\nid = 70\n") << 70 << true;
    QTest::newRow("compact preferred, other id")
        << QByteArray("[ Device ]\nid = 70\n[Device]\nid = 71\n") << 70 << false;
    QTest::newRow("leading zero") << QByteArray("[Device]\nid = 070\n") << 70 << true;
    // Letters convert to 0, so the file is refused for type 70 but, as the next row shows,
    // accepted for type 0.
    QTest::newRow("letters read as 0") << QByteArray("[Device]\nid = abc\n") << 70 << false;
    QTest::newRow("letters match type 0") << QByteArray("[Device]\nid = abc\n") << 0 << true;
    QTest::newRow("digits then letters") << QByteArray("[Device]\nid = 70x\n") << 70 << false;
    QTest::newRow("negative id") << QByteArray("[Device]\nid = -3\n") << -3 << true;
    // 65606 is 65536 + 70, so an id cut to 16 bits would match 70; this row shows it is refused
    // instead.
    QTest::newRow("beyond 16 bits") << QByteArray("[Device]\nid = 65606\n") << 70 << false;
    QTest::newRow("first id of the section")
        << QByteArray("[Device]\nid = 70\nid = 71\n") << 70 << true;
    QTest::newRow("no id key") << QByteArray("[Device]\nname = ZVR-370\n") << 70 << false;
    // The id is looked up only inside the device section, not anywhere in the tree.
    QTest::newRow("id key only in another section")
        << QByteArray("[Device]\nname = x\n[Channel 1]\nid = 70\n") << 70 << false;
    QTest::newRow("no section") << QByteArray("[Channel 1]\nid = 70\n") << 70 << false;
    QTest::newRow("section in other case") << QByteArray("[device]\nid = 70\n") << 70 << false;
    // The header is parsed as "[Device] " with a trailing blank, which matches neither spelling.
    QTest::newRow("blank before comment")
        << QByteArray("[Device] ;x\nid = 70\n") << 70 << false;
    QTest::newRow("empty root") << QByteArray("\xEF\xBB\xBF") << 70 << false;
}

void tst_KDevice::checkFileType()
{
    QFETCH(QByteArray, text);
    QFETCH(int, type_id);
    QFETCH(bool, accepted);
    std::unique_ptr<KConfigNode> root(parse_config(text));
    StubDevice page(type_id);
    QCOMPARE(page.check_file_type(root.get()), accepted);
}

void tst_KDevice::isType_data()
{
    QTest::addColumn<int>("type_id");
    QTest::addColumn<int>("byte");
    QTest::addColumn<bool>("match");
    QTest::newRow("same") << 70 << 70 << true;
    QTest::newRow("other") << 70 << 71 << false;
    // is_type takes a signed byte, so 0x80 arrives as -128 and cannot equal 128; in the same way
    // 0xC6 arrives as -58, and 0xFF arrives as -1.
    QTest::newRow("0x80 never matches 128") << 128 << 0x80 << false;
    QTest::newRow("0xC6 never matches 198") << 198 << 0xC6 << false;
    QTest::newRow("0xFF is -1") << -1 << 0xFF << true;
}

void tst_KDevice::isType()
{
    QFETCH(int, type_id);
    QFETCH(int, byte);
    QFETCH(bool, match);
    StubDevice page(type_id);
    // Casting to quint8 and then to qint8 reinterprets the byte's bits, so 198 becomes 198 - 256 =
    // -58.
    QCOMPARE(page.is_type(qint8(quint8(byte))), match);
}

void tst_KDevice::defaults()
{
    StubDevice page(70);
    QCOMPARE(page.type_id, 70);
    QCOMPARE(page.device_title, QStringLiteral("Device settings"));
    QVERIFY(!page.fw_version.is_valid());
    QVERIFY(!page.bl_version.is_valid());
    QCOMPARE(page.serial, 0u);
    QVERIFY(page.tab_bar);
    QVERIFY(!page.tab_bar->drawBase());
    QVERIFY(!page.tab_bar->usesScrollButtons());
    QCOMPARE(page.add_tab(QStringLiteral("Channel 1")), 0);
    QCOMPARE(page.add_tab(QStringLiteral("Channel 2")), 1);
    QCOMPARE(page.tab_bar->tabText(1), QStringLiteral("Channel 2"));
    QCOMPARE(page.firmware_filters(), QStringList{QStringLiteral("ZVR firmware (*.fw)")});
    QCOMPARE(page.config_filters(),
             (QStringList{QStringLiteral("Configuration (*.cfg)"), QStringLiteral("All files (*.*)")}));
    QVERIFY(page.ask_can_reset_defaults());
    // Among the ask hooks, only resetting to defaults is allowed by default.
    QVERIFY(!page.ask_can_upgrade() && !page.ask_can_set_serial() && !page.ask_has_advanced());
    QCOMPARE(page.ask_tools_tab_index(), -1);
    // These two spellings are the section names check_file_type looks for, compact first.
    QCOMPARE(KDevice::device_section(true), QStringLiteral("[Device]"));
    QCOMPARE(KDevice::device_section(false), QStringLiteral("[ Device ]"));

    float value = 2.5f;
    // With no widget, the default value hooks still report success and leave the value at 2.5.
    QVERIFY(page.run_value_from_widget(nullptr, 0, &value));
    QVERIFY(page.run_value_to_widget(nullptr, 0, &value, true));
    QCOMPARE(value, 2.5f);
}

void tst_KDevice::reportError_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("shown_title");
    // An empty title falls back to "Error" in the box.
    QTest::newRow("no title") << QString() << QStringLiteral("Error");
    QTest::newRow("own title") << QStringLiteral("Read config failed")
                               << QStringLiteral("Read config failed");
}

void tst_KDevice::reportError()
{
    QFETCH(QString, title);
    QFETCH(QString, shown_title);
    StubDevice page(70);
    QProgressBar bar;
    page.set_progress_bar(&bar);
    // boxes counts the message boxes raised during this test and keeps the title, text, icon and
    // buttons of the last one.
    MessageBoxAnswerer boxes;

    QString text = QStringLiteral("Incompatible config file");
    // The text is passed by reference and comes back with a '!' appended; that same text is what
    // the bar and the box then show.
    page.report_error(text, title);

    QCOMPARE(text, QStringLiteral("Incompatible config file!"));
    QCOMPARE(bar.format(), text);
    QVERIFY(bar.isTextVisible());
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().title, shown_title);
    QCOMPARE(boxes.last().text, text);
    QCOMPARE(boxes.last().icon, QMessageBox::Critical);
    QCOMPARE(boxes.last().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

void tst_KDevice::reportUpgradeResult()
{
    StubDevice page(70);
    QProgressBar bar;
    page.set_progress_bar(&bar);
    MessageBoxAnswerer boxes;

    // Success only sets the bar's text. Failure also raises a single "Error" box with the same
    // text.
    page.report_upgrade_result(true);
    QCOMPARE(bar.format(), QStringLiteral("Firmware upgraded successfully"));
    QCOMPARE(boxes.count(), 0);

    page.report_upgrade_result(false);
    QCOMPARE(bar.format(), QStringLiteral("Firmware upgrade failed!"));
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().title, QStringLiteral("Error"));
    QCOMPARE(boxes.last().text, QStringLiteral("Firmware upgrade failed!"));
}

void tst_KDevice::progressWithoutBar()
{
    StubDevice page(70);
    QPropertyAnimation animation;
    page.set_animation(&animation);
    page.show_progress_text(QStringLiteral("x"));
    page.set_progress(5);
    page.set_progress_max(10);
    // With no bar set, the animation is never given a target and stays stopped.
    page.play_progress_animation(); // returns at once: no bar to animate
    QCOMPARE(animation.state(), QAbstractAnimation::Stopped);
    QVERIFY(!animation.targetObject());

    // step_progress still lets queued work run.
    bool ran = false;
    // The queued lambda can run only if step_progress processes pending events, which is what ran
    // shows.
    QMetaObject::invokeMethod(this, [&ran] { ran = true; }, Qt::QueuedConnection);
    page.step_progress(3);
    QVERIFY(ran);
}

void tst_KDevice::progressWithBar()
{
    StubDevice page(70);
    QProgressBar bar;
    bar.setRange(0, 100);
    page.set_progress_bar(&bar);
    QCOMPARE(page.progress_bar, &bar);

    // The maximum is raised first because the bar's range is 0 to 100 and QProgressBar ignores a
    // value outside its range, so setting 1024 first would leave the bar unchanged.
    page.set_progress_max(3000);
    page.set_progress(1024);
    QCOMPARE(bar.maximum(), 3000);
    QCOMPARE(bar.value(), 1024);
    // A step adds to the current value: 1024 + 10 = 1034.
    page.step_progress(10);
    QCOMPARE(bar.value(), 1034);
    page.show_progress_text(QStringLiteral("Reading"));
    QCOMPARE(bar.format(), QStringLiteral("Reading"));

    // Without an animation the bar is left as it is.
    page.play_progress_animation();
    QCOMPARE(bar.value(), 1034);

    QPropertyAnimation animation;
    page.set_animation(&animation);
    // The call returns only once the 2000 ms animation on the bar has finished, with the value at
    // the maximum of 3000.
    page.play_progress_animation();
    QCOMPARE(animation.targetObject(), &bar);
    QCOMPARE(animation.duration(), 2000);
    QCOMPARE(animation.state(), QAbstractAnimation::Stopped);
    QCOMPARE(bar.value(), 3000);
}

void tst_KDevice::versionAndSerialHooks()
{
    StubDevice page(70);
    // true selects the bootloader version and false selects the firmware version; the stub logs
    // each change in order, together with its flag.
    page.set_version(KVersion(1, 2, 3), true);
    QCOMPARE(page.bl_version, KVersion(1, 2, 3));
    QVERIFY(!page.fw_version.is_valid());
    QCOMPARE(page.version(true), KVersion(1, 2, 3));
    page.set_version(KVersion(4, 5, 6), false);
    QCOMPARE(page.fw_version, KVersion(4, 5, 6));
    QCOMPARE(page.bl_version, KVersion(1, 2, 3));
    QCOMPARE(page.version(false), KVersion(4, 5, 6));
    QCOMPARE(page.version_changes.size(), 2);
    QCOMPARE(page.version_changes.at(0), qMakePair(KVersion(1, 2, 3), true));
    QCOMPARE(page.version_changes.at(1), qMakePair(KVersion(4, 5, 6), false));

    page.set_serial(12345678u);
    QCOMPARE(page.serial, 12345678u);
    QCOMPARE(page.serial_changes, QList<quint32>{12345678u});
}

void tst_KDevice::serialNumber_data()
{
    QTest::addColumn<QByteArray>("digits");
    QTest::addColumn<quint32>("written");
    QTest::newRow("plain") << QByteArray("12345678") << 12345678u;
    // The digits are read up to the first non-digit after leading blanks, so "123abc" gives 123,
    // and no digits give 0.
    QTest::newRow("digits then letters") << QByteArray("123abc") << 123u;
    QTest::newRow("no digit") << QByteArray("abc") << 0u;
    QTest::newRow("empty") << QByteArray("") << 0u;
    QTest::newRow("leading blanks") << QByteArray("   42") << 42u;
    QTest::newRow("leading zeros") << QByteArray("00000042") << 42u;
    QTest::newRow("blank inside ends it") << QByteArray("12 34") << 12u;
    QTest::newRow("largest") << QByteArray("4294967295") << 4294967295u;
    // Values above the largest quint32, 4294967295, are clamped to it rather than wrapping around:
    // 4294967296 would wrap to 0.
    QTest::newRow("one above clamps") << QByteArray("4294967296") << 4294967295u;
    QTest::newRow("far above clamps") << QByteArray("99999999999999999999999") << 4294967295u;
}

void tst_KDevice::serialNumber()
{
    QFETCH(QByteArray, digits);
    QFETCH(quint32, written);
    StubDevice page(70);
    MemoryProto device;
    QVERIFY(page.run_set_serial_number(&device, digits.constData()));
    // Each input, even one that gives 0, leads to exactly one write of the number.
    QCOMPARE(device.count(MemoryProto::WriteMfgNumber), 1);
    QCOMPARE(device.mfg_number, written);
}

void tst_KDevice::serialNumberRefused()
{
    StubDevice page(70);
    MemoryProto device;
    device.mfg_writable = false;
    QVERIFY(!page.run_set_serial_number(&device, "123"));
    // The refused write was still attempted once; the call reports failure. A null device also
    // gives failure.
    QCOMPARE(device.count(MemoryProto::WriteMfgNumber), 1);
    QVERIFY(!page.run_set_serial_number(nullptr, "123"));
}

void tst_KDevice::ownedWidgetsDeletedOnce()
{
    // Once the window has taken and destroyed the page and the tab bar, the
    // device must not delete them again.
    auto *page = new StubDevice(70);
    // The device holds page and tab_bar through QPointer-style handles, so deleting them through
    // the window's children clears the handles, and the device's destructor then has nothing left
    // to delete.
    page->page = new QWidget;
    QWidget window;
    page->page->setParent(&window);
    page->tab_bar->setParent(&window);
    delete page->page.data();
    delete page->tab_bar.data();
    delete page;

    // Still owned: the device deletes them.
    auto *other = new StubDevice(70);
    QPointer<QWidget> widget = new QWidget;
    other->page = widget;
    QPointer<QTabBar> bar = other->tab_bar.data();
    delete other;
    QVERIFY(!widget);
    QVERIFY(!bar);
}

// The tests build widgets, so they need the application object that QTEST_MAIN provides.
QTEST_MAIN(tst_KDevice)
#include "tst_kdevice.moc"
