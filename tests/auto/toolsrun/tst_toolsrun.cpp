// The Tools calculator in the running program: a ZVR-370 -220 opened from the
// catalogue without a device, its Tools tab used in every direction, then
// Back. Only a changed test-point setting, which is stored, brings the
// unsaved-changes question.
#include "core.h"
#include "kabstractdevicetile.h"
#include "kdevice.h"
#include "messageboxanswerer.h"
#include "usbwindowtest.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedLayout>
#include <QTabBar>
#include <QtTest>

namespace {

QString model()
{
    return QString::fromUtf8("\u0417\u0412\u0420-370-220");
}

} // namespace

class tst_toolsrun : public UsbWindowTest
{
    Q_OBJECT
private slots:
    void initTestCase();
    void calculator_leaves_no_question();
    void test_point_setting_asks_data();
    void test_point_setting_asks();

private:
    void open_offline();
    void use_calculator();
    // The channel tabs have editors of the same names: look on the Tools page.
    template <class T> T *tool(const char *name)
    {
        QWidget *tools = page->page->findChild<QWidget *>(QStringLiteral("KTOOLS"));
        return tools ? tools->findChild<T *>(QLatin1String(name)) : nullptr;
    }

    KDevice *page = nullptr;
};

void tst_toolsrun::initTestCase()
{
    // No device comes: the USB monitor stays off.
    UsbMainWindow::Settings settings;
    settings.usb_ids = false;
    QVERIFY(start(settings));
    QTRY_VERIFY_WITH_TIMEOUT(window->devices.size() >= 10, 15000);
    for (KDevice *d : qAsConst(window->devices))
        if (d->model_name() == model())
            page = d;
    QVERIFY(page);
}

// As a user does it: unfold the group, click the model.
void tst_toolsrun::open_offline()
{
    KAbstractDeviceTile *tile = nullptr;
    for (KAbstractDeviceTile *group : qAsConst(window->group_tiles))
        for (KAbstractDeviceTile *t : group->children())
            if (t->name() == page->display_name())
                tile = t;
    QVERIFY(tile);
    if (!tile->mother->expanded())
        QTest::mouseClick(tile->mother, Qt::LeftButton);
    QTest::mouseClick(tile, Qt::LeftButton);
    QCOMPARE(window->current_device, page);
    QVERIFY(!window->is_modified);
    // Into the Tools tab from channel 1: the calculator takes its sensor.
    page->tab_bar->setCurrentIndex(1);
    page->tab_bar->setCurrentIndex(0);
    QTRY_VERIFY(tool<QWidget>("groupBox")->isVisible());
    QCOMPARE(tool<QComboBox>("sensorTypeCombo")->currentText(), QStringLiteral("Thermoresistance"));
}

void tst_toolsrun::use_calculator()
{
    auto *type = tool<QComboBox>("sensorTypeCombo");
    auto *out = tool<QComboBox>("out_combo");
    // The page keeps its calculator state from one visit to the next.
    tool<QDoubleSpinBox>("calc_comp_temp_spin")->setValue(0);
    QTest::mouseClick(tool<QRadioButton>("calc_temp_radio"), Qt::LeftButton);
    type->setCurrentIndex(1);
    tool<QDoubleSpinBox>("t_min_spin")->setValue(0);
    tool<QDoubleSpinBox>("t_max_spin")->setValue(1000);
    out->setCurrentIndex(1);
    tool<QDoubleSpinBox>("calc_temp_spin")->setValue(100);
    QCOMPARE(tool<QDoubleSpinBox>("calc_out_spin")->value(), 5.6);
    tool<QDoubleSpinBox>("calc_comp_temp_spin")->setValue(25);
    QTest::mouseClick(tool<QRadioButton>("calc_output_radio"), Qt::LeftButton);
    QVERIFY(tool<QDoubleSpinBox>("calc_out_spin")->isEnabled());
    tool<QDoubleSpinBox>("calc_out_spin")->setValue(12);
    QCOMPARE(tool<QLabel>("calc_out_top_value")->text(), QStringLiteral("12.016 mA"));
    QTest::mouseClick(tool<QRadioButton>("calc_input_radio"), Qt::LeftButton);
    tool<QDoubleSpinBox>("calc_input_spin")->setValue(10);
    type->setCurrentIndex(2);
    tool<QDoubleSpinBox>("v_max_spin")->setValue(100);
    type->setCurrentIndex(0);
    tool<QComboBox>("sensor_base_combo")->setCurrentIndex(0);
}

void tst_toolsrun::calculator_leaves_no_question()
{
    MessageBoxAnswerer boxes(QMessageBox::No);
    open_offline();
    use_calculator();
    QVERIFY(!window->is_modified);
    window->back_btn_click();
    QCOMPARE(boxes.count(), 0);
    QVERIFY(!window->current_device);
}

void tst_toolsrun::test_point_setting_asks_data()
{
    QTest::addColumn<QString>("spin");
    QTest::newRow("test point count") << "ref_point_spin";
    QTest::newRow("border offset") << "ref_offset_spin";
}

void tst_toolsrun::test_point_setting_asks()
{
    QFETCH(QString, spin);
    MessageBoxAnswerer boxes(QMessageBox::No);
    open_offline();
    use_calculator();
    if (auto *count = tool<QSpinBox>(spin.toLatin1().constData()))
        count->setValue(count->value() + 2);
    else
        tool<QDoubleSpinBox>(spin.toLatin1().constData())->setValue(2.5);
    QVERIFY(window->is_modified);

    // No: the page stays, with the change.
    window->back_btn_click();
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().title, QStringLiteral("Your configuration is modified"));
    QCOMPARE(window->current_device, page);
    // Yes: the page is left.
    boxes.set_answer(QMessageBox::Yes);
    window->back_btn_click();
    QCOMPARE(boxes.count(), 2);
    QVERIFY(!window->current_device);
    QVERIFY(!window->is_modified);
}

QTEST_MAIN(tst_toolsrun)
#include "tst_toolsrun.moc"
