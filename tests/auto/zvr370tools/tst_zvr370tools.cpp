// The calculator on the Tools tab of a real ZVR-370 -220 page: what it shows
// after construction, the conversions and the test points with the real
// sensors and the model's output ranges, the prefill from a channel tab, and
// that only the stored test-point settings mark the page modified, and the
// test-point table's texts whole and readable in both languages.
#include "ksensorchar.h"
#include "messageboxanswerer.h"
#include "tabletexts.h"
#include "toolsformcheck.h"
#include "ui_ktools.h"
#include "ui_kzvrx7x.h"
#include "zvr370fixture.h"

#include <QSignalSpy>
#include <QTabBar>
#include <QTranslator>
#include <QVBoxLayout>
#include <QtTest>

#include <cmath>

class tst_zvr370tools : public QObject
{
    Q_OBJECT
private slots:
    void after_construction();
    void thermoresistance();
    void thermocouple();
    void test_points();
    void n_at_the_bottom_with_cold_junction();
    void prefill_from_a_channel();
    void channel_combos_leave_the_calculator();
    void only_test_point_settings_mark_modified_data();
    void only_test_point_settings_mark_modified();
    void test_point_texts_read_whole_data();
    void test_point_texts_read_whole();

private:
    KZVR370Plug plug;
};

// Each test builds its own -220 page from the shared plug-in, so no setting carries over between
// tests. Here the calculator's state straight after construction is checked: the sensor with id 1
// and its row's limits of -200 to 450 °C, temperature mode, and no message box shown.
void tst_zvr370tools::after_construction()
{
    MessageBoxAnswerer boxes;
    auto page = make_page(plug, model_name("-220"));
    QVERIFY(page);
    Ui::KTOOLS *t = page->tools_ui;
    QVERIFY(t);
    QCOMPARE(page->tab_bar->tabText(0), QStringLiteral("Tools"));
    // Index 0 is the Tools tab, so the page opens on the first channel's tab, not on the
    // calculator.
    QCOMPARE(page->tab_bar->currentIndex(), 1);

    // The defaults' sensor (id 1) with its row's limits.
    QCOMPARE(t->sensorTypeCombo->currentText(), QStringLiteral("Thermoresistance"));
    QCOMPARE(t->sensorCharCombo->currentText(), QStringLiteral("Pt α=0.00385"));
    QCOMPARE(page->tools_char.data.id, 1u);
    QCOMPARE(t->t_max_spin->value(), 450.0);
    QCOMPARE(t->t_min_spin->value(), -200.0);
    QCOMPARE(t->calc_temp_spin->value(), 125.0);
    QCOMPARE(t->calc_input_spin->suffix(), QStringLiteral(" Ohm"));
    // The input field is not compared with a fixed number but with the calculator's own
    // characteristic at the 125 °C shown above, rounded to two decimals.
    QCOMPARE(fixed(t->calc_input_spin->value(), 2), fixed(page->tools_char.forward(125), 2));
    QVERIFY(t->calc_temp_radio->isChecked());
    QVERIFY(t->calc_temp_spin->isEnabled());
    // With the temperature radio checked, only the temperature spin takes input; the input and
    // output spins just show results.
    QVERIFY(!t->calc_input_spin->isEnabled());
    QVERIFY(!t->calc_out_spin->isEnabled());
    QCOMPARE(t->out_combo->itemText(1), QStringLiteral("4..20 mA"));
    QCOMPARE(t->tableWidget->rowCount(), 5);
    QCOMPARE(t->ref_offset_spin->value(), 0.1);
    QCOMPARE(headers(t->tableWidget).first(), QStringLiteral("T, °C  "));
    QVERIFY(!t->calc_out_top_value->text().contains(QLatin1String("set by code")));
    // The tree shows the thermoresistance rows.
    QVERIFY(!t->sensor_base_combo->isHidden());
    QVERIFY(t->v_max_spin->isHidden());
    QVERIFY(t->calc_comp_temp_spin->isHidden());
    QVERIFY(boxes.boxes.isEmpty());
}

void tst_zvr370tools::thermoresistance()
{
    auto page = make_page(plug, model_name("-220"));
    Ui::KTOOLS *t = page->tools_ui;
    page->tab_bar->setCurrentIndex(0);
    choose(t, rtd, QStringLiteral("Pt α=0.00385"));
    t->out_combo->setCurrentIndex(1);
    set_range(t, 0, 100);
    t->calc_temp_spin->setValue(50);
    QCOMPARE(fixed(t->calc_out_spin->value(), 3), QStringLiteral("12.000"));
    QCOMPARE(t->calc_out_top_value->text(), QStringLiteral("12.016 mA"));
    QCOMPARE(t->calc_out_bot_value->text(), QStringLiteral("11.984 mA"));
    QCOMPARE(fixed(t->calc_input_spin->value(), 2), QStringLiteral("119.40"));
    // Switching to the 50 Ohm base halves the resistance from 119.40 to 59.70 Ohm, while the
    // output stays at 12.000 mA because it follows the temperature, not the resistance.
    t->sensor_base_combo->setCurrentIndex(t->sensor_base_combo->findText(QStringLiteral("50 Ohm")));
    QCOMPARE(fixed(t->calc_input_spin->value(), 2), QStringLiteral("59.70"));
    QCOMPARE(fixed(t->calc_out_spin->value(), 3), QStringLiteral("12.000"));

    // A voltage output of the model: its unit on the band and the field.
    t->out_combo->setCurrentIndex(2);
    QCOMPARE(t->out_combo->currentText(), QStringLiteral("0..5 V"));
    QCOMPARE(fixed(t->calc_out_spin->value(), 3), QStringLiteral("2.500"));
    QCOMPARE(t->calc_out_spin->suffix(), QStringLiteral(" V"));
    QCOMPARE(t->calc_out_top_value->text(), QStringLiteral("2.505 V"));
    QCOMPARE(headers(t->tableWidget).mid(2),
             (QStringList{"U min, V  ", "Uо, V  ", "U max, V  "}));
}

// A type K thermocouple at 100 °C reads 4.096 mV. On a 0..1000 °C range this is a tenth of the
// span, so the output is 4 + 1.6 = 5.600 mA. Working back from 5.6 mA returns 100.00 °C.
void tst_zvr370tools::thermocouple()
{
    auto page = make_page(plug, model_name("-220"));
    Ui::KTOOLS *t = page->tools_ui;
    page->tab_bar->setCurrentIndex(0);
    t->out_combo->setCurrentIndex(1);
    choose(t, tc, QStringLiteral("K"));
    QCOMPARE(t->calc_input_spin->suffix(), QStringLiteral(" mV"));
    QCOMPARE(t->calc_input_spin->decimals(), 3);
    QCOMPARE(t->t_max_spin->singleStep(), 50.0);
    QVERIFY(!t->calc_comp_temp_spin->isHidden());
    QVERIFY(t->sensor_base_combo->isHidden());
    set_range(t, 0, 1000);
    t->calc_temp_spin->setValue(100);
    QCOMPARE(fixed(t->calc_input_spin->value(), 3), QStringLiteral("4.096"));
    QCOMPARE(fixed(t->calc_out_spin->value(), 3), QStringLiteral("5.600"));
    // The output stands for the temperature in the field: back from it.
    t->calc_output_radio->click();
    t->calc_out_spin->setValue(5.6);
    QCOMPARE(fixed(t->calc_temp_spin->value(), 2), QStringLiteral("100.00"));
    // The title names the cold-junction temperature, which is still 0 °C here.
    QCOMPARE(t->groupBox->title(), QStringLiteral("Test points for comp. temperature 0 °C"));
}

// With an offset of 0.5, the end points move inward to 0.5 and 99.5 °C. The inner points of the
// five stay at the quarters of 0..100 °C.
void tst_zvr370tools::test_points()
{
    auto page = make_page(plug, model_name("-220"));
    Ui::KTOOLS *t = page->tools_ui;
    page->tab_bar->setCurrentIndex(0);
    t->out_combo->setCurrentIndex(1);
    choose(t, rtd, QStringLiteral("Pt α=0.00385"));
    set_range(t, 0, 100);
    t->ref_offset_spin->setValue(0.5);
    t->ref_point_spin->setValue(5);
    QCOMPARE(t->groupBox->title(), QStringLiteral("Test points"));
    QCOMPARE(headers(t->tableWidget),
             (QStringList{"T, °C  ", "R, Ohm  ", "I min, mA  ", "Iо, mA  ", "I max, mA  "}));
    QCOMPARE(column(t->tableWidget, 0), (QStringList{"0.5  ", "25.0  ", "50.0  ", "75.0  ", "99.5  "}));
    QCOMPARE(column(t->tableWidget, 3).at(2), QStringLiteral("12.000  "));
    QCOMPARE(column(t->tableWidget, 2).at(2), QStringLiteral("11.984  "));
    QCOMPARE(column(t->tableWidget, 4).at(2), QStringLiteral("12.016  "));
    QCOMPARE(column(t->tableWidget, 1).at(2), QStringLiteral("119.40  "));
}

// Type N starts at -265 °C. A cold junction of -50 °C at that bottom end must still give finite
// input, output and band values, and so must a step back from an output just below them.
void tst_zvr370tools::n_at_the_bottom_with_cold_junction()
{
    auto page = make_page(plug, model_name("-220"));
    Ui::KTOOLS *t = page->tools_ui;
    page->tab_bar->setCurrentIndex(0);
    choose(t, tc, QStringLiteral("N"));
    QCOMPARE(t->t_min_spin->value(), -265.0);
    t->calc_comp_temp_spin->setValue(-50);
    t->calc_temp_spin->setValue(-265);
    QVERIFY(std::isfinite(t->calc_input_spin->value()));
    QVERIFY(std::isfinite(t->calc_out_spin->value()));
    for (QLabel *label : {t->calc_out_top_value, t->calc_out_bot_value}) {
        bool ok = false;
        // Each band label must begin with a number that parses and is finite.
        QVERIFY(std::isfinite(label->text().section(' ', 0, 0).toDouble(&ok)) && ok);
    }
    t->calc_output_radio->click();
    t->calc_out_spin->setValue(t->calc_out_spin->value() - 0.01);
    QVERIFY(std::isfinite(t->calc_temp_spin->value()));
    QVERIFY(std::isfinite(t->calc_input_spin->value()));
}

// The channel under tab 2 is set to a type K thermocouple. The calculator keeps sensor id 1 until
// tab 0 is entered; only then does it copy the channel's sensor (id 12), output and range.
void tst_zvr370tools::prefill_from_a_channel()
{
    auto page = make_page(plug, model_name("-220"));
    Ui::KTOOLS *t = page->tools_ui;
    Ui::KZVRx7x *one = channel(*page, 1);
    page->tab_bar->setCurrentIndex(2);
    one->sensorTypeCombo->setCurrentIndex(tc);
    one->sensorCharCombo->setCurrentIndex(one->sensorCharCombo->findText(QStringLiteral("K")));
    // Not yet: the calculator keeps its own sensor until its tab is entered.
    QCOMPARE(page->tools_char.data.id, 1u);
    page->tab_bar->setCurrentIndex(0);
    QCOMPARE(t->sensorTypeCombo->currentText(), QStringLiteral("Thermocouple"));
    QCOMPARE(t->sensorCharCombo->currentText(), QStringLiteral("K"));
    QCOMPARE(page->tools_char.data.id, 12u);
    QCOMPARE(t->calc_input_spin->suffix(), QStringLiteral(" mV"));
    QCOMPARE(t->out_combo->currentText(), one->out_combo->currentText());
    QCOMPARE(t->t_max_spin->value(), one->t_max_spin->value());
    QCOMPARE(t->t_min_spin->value(), one->t_min_spin->value());
}

// Changing the first channel's combos while its tab is shown, and even calling the calculator's
// type slot directly with the thermocouple index, leaves the calculator's sensor id, type combo
// and input value as they were.
void tst_zvr370tools::channel_combos_leave_the_calculator()
{
    auto page = make_page(plug, model_name("-220"));
    Ui::KTOOLS *t = page->tools_ui;
    const double input = t->calc_input_spin->value();
    Ui::KZVRx7x *one = channel(*page, 0);
    one->sensorTypeCombo->setCurrentIndex(tc);
    one->sensor_base_combo->setCurrentIndex(0);
    QVERIFY(QMetaObject::invokeMethod(page.get(), "calc_sensorTypeChanged", Q_ARG(int, tc)));
    QCOMPARE(page->tools_char.data.id, 1u);
    QCOMPARE(t->sensorTypeCombo->currentIndex(), int(rtd));
    QCOMPARE(t->calc_input_spin->value(), input);
}

// Each row gives the last action of the test and the number of modified signals it must cause:
// none for calculator use alone, one for either test-point setting.
void tst_zvr370tools::only_test_point_settings_mark_modified_data()
{
    QTest::addColumn<QString>("use");
    QTest::addColumn<int>("marks");
    QTest::newRow("calculator only") << "calculator" << 0;
    QTest::newRow("test point count") << "points" << 1;
    QTest::newRow("border offset") << "offset" << 1;
}

// Every calculator control is moved first: sensor types, limits, output, the three calculation
// modes and the cold junction. Only then, depending on the row, is the point count or the border
// offset changed, so any extra signal would come from calculator edits.
void tst_zvr370tools::only_test_point_settings_mark_modified()
{
    QFETCH(QString, use);
    QFETCH(int, marks);
    MessageBoxAnswerer boxes;
    auto page = make_page(plug, model_name("-220"));
    Ui::KTOOLS *t = page->tools_ui;
    QSignalSpy modified(page.get(), &KDevice::modified);
    page->tab_bar->setCurrentIndex(0);
    choose(t, tc, QStringLiteral("K"));
    t->sensorTypeCombo->setCurrentIndex(volts);
    t->v_max_spin->setValue(100);
    t->sensorTypeCombo->setCurrentIndex(ohms);
    t->r_min_spin->setValue(20);
    choose(t, rtd, QStringLiteral("Cu α=0.00428"));
    t->sensor_base_combo->setCurrentIndex(0);
    t->out_combo->setCurrentIndex(3);
    t->t_max_spin->setValue(150);
    t->calc_temp_spin->setValue(20);
    t->calc_input_radio->click();
    t->calc_input_spin->setValue(110);
    t->calc_output_radio->click();
    t->calc_out_spin->setValue(3);
    t->calc_comp_temp_spin->setValue(30);
    if (use == QLatin1String("points"))
        t->ref_point_spin->setValue(9);
    else if (use == QLatin1String("offset"))
        t->ref_offset_spin->setValue(1.5);
    QCOMPARE(modified.count(), marks);
    QVERIFY(boxes.boxes.isEmpty());
}

// The rows cover both languages and all four input types. Indexing kinds by type needs rtd to be 0
// and the types through ohms to be consecutive.
void tst_zvr370tools::test_point_texts_read_whole_data()
{
    QTest::addColumn<bool>("russian");
    QTest::addColumn<int>("type");
    const char *kinds[] = {"thermoresistance", "thermocouple", "voltage", "resistance"};
    for (bool russian : {false, true}) {
        for (int type = rtd; type <= ohms; ++type) {
            QTest::addRow("%s, %s", russian ? "Russian" : "English", kinds[type])
                << russian << type;
        }
    }
}

// Every header text and cell whole, in the enabled palette, with every output
// of the model, at the narrowest the Tools form can be, after the form joins
// a window whose style sheet makes the header texts bold and larger (as the
// program's window does, larger here so that a miss shows).
void tst_zvr370tools::test_point_texts_read_whole()
{
    QFETCH(bool, russian);
    QFETCH(int, type);
    QTranslator translator;
    // The translator is installed before the page is made, so the page builds its texts in
    // Russian.
    if (russian) {
        QVERIFY(translator.load(QStringLiteral(FAMILY_RU_QM)));
        QCoreApplication::installTranslator(&translator);
    }
    QWidget window;
    auto page = make_page(plug, model_name("-220"));
    Ui::KTOOLS *t = page->tools_ui;
    page->tab_bar->setCurrentIndex(0);
    t->sensorTypeCombo->setCurrentIndex(type);
    // Temperature sensors add a temperature column ahead of the input column, so they have five
    // columns instead of four.
    QCOMPARE(t->tableWidget->columnCount(), type == rtd || type == tc ? 5 : 4);

    window.setStyleSheet(QStringLiteral("QHeaderView::section {font-weight: bold; font-size: 13pt;}"));
    // The Tools form is moved out of its page into the styled window, so the header style sheet
    // now applies to it.
    auto *tools = page->page->findChild<QWidget *>(QStringLiteral("KTOOLS"));
    QVERIFY(tools);
    (new QVBoxLayout(&window))->addWidget(tools);
    tools->show(); // a widget taken from its page comes hidden
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // First as the table was filled before it met the window's style, then
    // with each output.
    for (int out = -1; out < t->out_combo->count(); ++out) {
        if (out >= 0)
            t->out_combo->setCurrentIndex(out);
        QCoreApplication::processEvents();
        window.layout()->activate();
        window.resize(window.minimumSizeHint());
        QCoreApplication::processEvents();
        // After resizing to the minimum size hint, the table must sit at its own minimum width, so
        // the texts are checked at the narrowest layout.
        QCOMPARE(t->tableWidget->width(), t->tableWidget->minimumWidth());
        const QStringList faults = unreadable_table_texts(t->tableWidget);
        QVERIFY2(faults.isEmpty(), qPrintable(t->out_combo->currentText() + QStringLiteral(": ")
                                              + faults.join(QLatin1Char('\n'))));
    }
    if (russian) {
        QCoreApplication::removeTranslator(&translator);
        // Once the translator is removed, the last header still holds the Russian text, so the
        // table is not retranslated on removal.
        QVERIFY(headers(t->tableWidget).last().contains(QStringLiteral("макс")));
    }
}

QTEST_MAIN(tst_zvr370tools)
#include "tst_zvr370tools.moc"
