// The mode picture of the ZVR-625 page: the layers a model shows, and the
// layers each pair of commutations chooses.
#include "kfixablecombobox.h"
#include "ksvgwidget.h"
#include "kwidgettreeitem.h"
#include "kzvr625.h"
#include "kzvrdevplug.h"
#include "ui_kzvr625.h"

#include <QComboBox>
#include <QSvgRenderer>
#include <QtTest>
#include <memory>

namespace {

// The page with the helpers its editors' slots run, for the tests to run
// them themselves.
class LayersPage : public KZVR625
{
public:
    using KZVR625::KZVR625;
    using KZVR625::param_changed;
    using KZVR625::update_mode_picture;
};

// Builds and opens a page from a three-digit code. The first two digits become the port kinds as
// they stand, and the third digit, less one, becomes the optics: "003" gives 0, 0 and 2, and "222"
// gives 2, 2 and 1.
std::unique_ptr<LayersPage> make_page(const QString &code)
{
    auto page = std::make_unique<LayersPage>("ZVR-625-" + code, code.at(0).digitValue(),
                                          code.at(1).digitValue(), code.at(2).digitValue() - 1);
    // Opened, as the window hands it to a user: with its widgets.
    page->ensure_built();
    return page;
}

// The picture name a layer shows, or "-" when it is hidden.
QString shown(KSvgWidget *layer)
{
    // Only the widget's own hidden flag is checked, not isVisible, so a layer on a page that was
    // never shown still counts as shown.
    if (layer->isHidden())
        return QStringLiteral("-");
    // Keeps only the last part of the path, so ":/zvr625/modes/bg_optical_tx" compares as
    // "bg_optical_tx".
    return layer->loaded_path().section(QLatin1Char('/'), -1);
}

} // namespace

class tst_zvr625layers : public QObject
{
    Q_OBJECT
private slots:
    void model_layers_data();
    void model_layers();
    void commutation_layers_data();
    void commutation_layers();
    void serial_background_on_shown_page_data();
    void serial_background_on_shown_page();
    void every_chosen_layer_exists_data();
    void every_chosen_layer_exists();
    // Last: a failed translation load stays failed for the process.
    void missing_translation_gives_english_labels();
};

void tst_zvr625layers::model_layers_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("iso1");
    QTest::addColumn<bool>("iso2");
    QTest::addColumn<QString>("port1");
    QTest::addColumn<QString>("port2");
    QTest::addColumn<bool>("fixed");
    QTest::addColumn<QString>("optics");
    QTest::addColumn<bool>("receiver");
    QTest::addColumn<bool>("transmitter");
    // A nonzero port digit brings that port's isolation layer and a fixed, enabled port combo. The
    // optics digit picks the optical background and layers: "222" (optics 1) shows the transmitter
    // only, "111" (optics 0) the receiver only, and "003" (optics 2) both.
    QTest::newRow("222") << "222" << true << true << "Inputs" << "Inputs" << true
                         << "bg_optical_tx" << false << true;
    QTest::newRow("111") << "111" << true << true << "Outputs" << "Outputs" << true
                         << "bg_optical_rx" << true << false;
    QTest::newRow("003") << "003" << false << false << "Outputs" << "Inputs" << false
                         << "bg_optical_both" << true << true;
    QTest::newRow("123") << "123" << true << true << "Outputs" << "Inputs" << true
                         << "bg_optical_both" << true << true;
}

void tst_zvr625layers::model_layers()
{
    QFETCH(QString, code);
    QFETCH(bool, iso1);
    QFETCH(bool, iso2);
    QFETCH(QString, port1);
    QFETCH(QString, port2);
    QFETCH(bool, fixed);
    QFETCH(QString, optics);
    QFETCH(bool, receiver);
    QFETCH(bool, transmitter);
    auto page = make_page(code);
    Ui::KZVR625 *ui = page->ui;
    // The isolation layers keep their pictures loaded whether or not they are hidden; only their
    // hidden flag follows the model.
    QCOMPARE(!ui->port1_galv_label->isHidden(), iso1);
    QCOMPARE(!ui->port2_galv_label->isHidden(), iso2);
    QCOMPARE(ui->port1_galv_label->loaded_path(), QString(":/zvr625/modes/iso1"));
    QCOMPARE(ui->port2_galv_label->loaded_path(), QString(":/zvr625/modes/iso2"));
    QCOMPARE(page->port1_combo->currentText(), port1);
    QCOMPARE(page->port2_combo->currentText(), port2);
    QCOMPARE(page->port1_combo->is_fixed(), fixed);
    // A fixed combo reports the port text it is fixed to, and an unfixed one reports an empty
    // text.
    QCOMPARE(page->port1_combo->text(), fixed ? port1 : QString());
    QCOMPARE(page->port1_combo->isEnabled(), fixed);
    QCOMPARE(shown(ui->bg_optics_label), optics);
    QCOMPARE(!ui->optical_inp_label->isHidden(), receiver);
    QCOMPARE(!ui->optical_out_label->isHidden(), transmitter);
    QCOMPARE(shown(ui->background_label), QString("background"));
    QCOMPARE(ui->optical_inp_label->loaded_path(), QString(":/zvr625/modes/optical_inp"));
    QCOMPARE(ui->optical_out_label->loaded_path(), QString(":/zvr625/modes/optical_out"));
    QCOMPARE(ui->uart_label->loaded_path(), QString(":/zvr625/modes/uart"));
    QCOMPARE(ui->spi_label->loaded_path(), QString(":/zvr625/modes/spi"));
    QVERIFY(!ui->bg_uart_spi_label->isHidden());
    // The background's size policy asks for height-for-width, so the picture's height follows its
    // width.
    QVERIFY(ui->background_label->sizePolicy().hasHeightForWidth());
}

void tst_zvr625layers::commutation_layers_data()
{
    // The pair uses the codes 0 Off, 1 Port 1, 2 Port 2, 3 Two ports, 4 UART and 5 SPI. In the
    // expected columns, "-" marks a hidden layer and "*" marks pins left as they were.
    QTest::addColumn<int>("tx");
    QTest::addColumn<int>("rx");
    QTest::addColumn<QString>("comm1");
    QTest::addColumn<QString>("comm2");
    QTest::addColumn<QString>("pins1");
    QTest::addColumn<QString>("pins2");
    QTest::addColumn<bool>("uart");
    QTest::addColumn<bool>("spi");

    QTest::newRow("Port 2 / Port 1") << 2 << 1 << "comm_out2" << "comm_in1" << "port1_out" << "port2_in" << false << false;
    QTest::newRow("Off / Two ports") << 0 << 3 << "-" << "comm_in_in" << "port1_out" << "port2_out" << false << false;
    QTest::newRow("Two ports / Off") << 3 << 0 << "comm_out_out" << "-" << "port1_in" << "port2_in" << false << false;
    QTest::newRow("Off / Off") << 0 << 0 << "-" << "-" << "-" << "-" << false << false;
    QTest::newRow("Port 1 / Off") << 1 << 0 << "comm_out1" << "-" << "port1_in" << "-" << false << false;
    QTest::newRow("Off / Port 2") << 0 << 2 << "-" << "comm_in2" << "-" << "port2_out" << false << false;
    QTest::newRow("Port 1 / Port 2") << 1 << 2 << "comm_out1" << "comm_in2" << "port1_in" << "port2_out" << false << false;
    QTest::newRow("UART / Port 1") << 4 << 1 << "comm_uart_o" << "comm_in1" << "port1_out" << "-" << true << false;
    QTest::newRow("Port 2 / SPI") << 2 << 5 << "comm_out2" << "comm_spi_i" << "-" << "port2_in" << false << true;
    QTest::newRow("UART / SPI") << 4 << 5 << "comm_uart_o" << "comm_spi_i" << "-" << "-" << true << true;
    // A serial end used both ways draws one combined layer in the first slot and hides the second.
    QTest::newRow("UART both ways") << 4 << 4 << "comm_uart_io" << "-" << "*" << "*" << true << false;
    QTest::newRow("SPI both ways") << 5 << 5 << "comm_spi_io" << "-" << "*" << "*" << false << true;
}

void tst_zvr625layers::commutation_layers()
{
    QFETCH(int, tx);
    QFETCH(int, rx);
    QFETCH(QString, comm1);
    QFETCH(QString, comm2);
    QFETCH(QString, pins1);
    QFETCH(QString, pins2);
    QFETCH(bool, uart);
    QFETCH(bool, spi);
    auto page = make_page("003");
    Ui::KZVR625 *ui = page->ui;
    // From a state with every layer shown, so that what the pair hides shows.
    page->update_mode_picture(4, 1);
    // After (2, 5) the pins read "-" for port 1 and "port2_in" for port 2, which is what the "*"
    // rows expect to survive. That pair also leaves uart_group at 0 and spi_group at 1, the values
    // the Off / Off row checks.
    page->update_mode_picture(2, 5);
    const QString pins1_before = shown(ui->port1_pins_label);
    const QString pins2_before = shown(ui->port2_pins_label);
    page->update_mode_picture(quint8(tx), quint8(rx));
    QCOMPARE(shown(ui->comm1_label), comm1);
    QCOMPARE(shown(ui->comm2_label), comm2);
    // "*": the serial pairs leave the pins as they were.
    QCOMPARE(shown(ui->port1_pins_label), pins1 == "*" ? pins1_before : pins1);
    QCOMPARE(shown(ui->port2_pins_label), pins2 == "*" ? pins2_before : pins2);
    QCOMPARE(!ui->uart_label->isHidden(), uart);
    QCOMPARE(!ui->spi_label->isHidden(), spi);
    if (tx == 0 && rx == 0) {
        // Off both ways leaves the groups as the pair before set them.
        QCOMPARE(page->uart_group->value_index, 0);
        QCOMPARE(page->spi_group->value_index, 1);
    } else {
        QCOMPARE(page->uart_group->value_index, uart ? 1 : 0);
        QCOMPARE(page->spi_group->value_index, spi ? 1 : 0);
    }
    // Nothing is on screen: the serial background counts both as hidden.
    QCOMPARE(shown(ui->bg_uart_spi_label), QString("bg_no_uart_spi"));
}

void tst_zvr625layers::serial_background_on_shown_page_data()
{
    QTest::addColumn<int>("tx");
    QTest::addColumn<int>("rx");
    QTest::addColumn<QString>("background");
    QTest::addColumn<bool>("uart_rows");
    QTest::newRow("UART / Port 1") << 4 << 1 << "bg_uart" << true;
    QTest::newRow("Port 2 / SPI") << 2 << 5 << "bg_spi" << false;
    QTest::newRow("UART / SPI: the UART wins") << 4 << 5 << "bg_uart" << true;
    QTest::newRow("Port 2 / Port 1") << 2 << 1 << "bg_no_uart_spi" << false;
}

void tst_zvr625layers::serial_background_on_shown_page()
{
    QFETCH(int, tx);
    QFETCH(int, rx);
    QFETCH(QString, background);
    QFETCH(bool, uart_rows);
    auto page = make_page("003");
    // Showing the resized page and waiting for exposure lets isVisible answer for the serial
    // background and the UART rows, unlike the never-shown page in commutation_layers.
    page->page->resize(900, 900);
    page->page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page->page));
    page->update_mode_picture(quint8(tx), quint8(rx));
    // Runs the helper that an editor's slot would run, with -1 as the parameter, so the serial
    // background is chosen from the pair just set.
    page->param_changed(-1);
    QCOMPARE(shown(page->ui->bg_uart_spi_label), background);
    // The groups' rows take effect with the tree refresh.
    QCOMPARE(page->ui->baud_rate_combo->isVisible(), uart_rows);
    QCOMPARE(page->ui->uart_caption->isVisible(), uart_rows);
}

void tst_zvr625layers::every_chosen_layer_exists_data()
{
    QTest::addColumn<QString>("name");
    const char *names[] = {
        "background", "iso1", "iso2", "optical_inp", "optical_out", "uart", "spi",
        "bg_optical_rx", "bg_optical_tx", "bg_optical_both", "bg_uart", "bg_spi", "bg_no_uart_spi",
        "comm_out1", "comm_out2", "comm_out_out", "comm_uart_o", "comm_spi_o",
        "comm_in1", "comm_in2", "comm_in_in", "comm_uart_i", "comm_spi_i",
        "comm_uart_io", "comm_spi_io", "port1_in", "port2_in", "port1_out", "port2_out",
    };
    // Each name becomes its own data row, so a missing or broken resource is reported by name.
    for (const char *name : names)
        QTest::newRow(name) << QString(name);
}

void tst_zvr625layers::every_chosen_layer_exists()
{
    QFETCH(QString, name);
    const QString path = ":/zvr625/modes/" + name;
    // Every layer must load as SVG with the same 1000 by 700 view box and default size, so all
    // layers share one frame in the stacked picture.
    QVERIFY(QFile::exists(path));
    QSvgRenderer renderer;
    QVERIFY(renderer.load(path));
    QCOMPARE(renderer.viewBox(), QRect(0, 0, 1000, 700));
    QCOMPARE(renderer.defaultSize(), QSize(1000, 700));
}

void tst_zvr625layers::missing_translation_gives_english_labels()
{
    // Built while the translation still loads, so this page draws the Russian pictures.
    auto russian = make_page("003");
    QVERIFY(!russian->english_pictures);
    // A loader given a translation that cannot be found sets the static failure flag, and every
    // page built after it reads that flag.
    KZVRDevPlug loader("no-such-translation");
    QVERIFY(KZVRDevPlug::translation_failed());
    auto page = make_page("003");
    QVERIFY(page->english_pictures);
    // The same layer drawn both ways differs only in its labels.
    const QSize size(500, 350);
    // Both images start transparent, so only the rendered layer itself can make them differ.
    QImage ru(size, QImage::Format_ARGB32), en(size, QImage::Format_ARGB32);
    ru.fill(Qt::transparent);
    en.fill(Qt::transparent);
    russian->ui->background_label->resize(size);
    page->ui->background_label->resize(size);
    russian->ui->background_label->render(&ru);
    page->ui->background_label->render(&en);
    QVERIFY(ru != en);
    QFile file(":/zvr625/modes/background");
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray english = file.readAll();
    // The English picture is the Russian resource with each "Порт" replaced by "Port", and that
    // replacement must yield both port labels.
    KSvgWidget::replace_all(english, QByteArray("Порт"), "Port");
    QVERIFY(english.contains("Port 1"));
    QVERIFY(english.contains("Port 2"));
}

QTEST_MAIN(tst_zvr625layers)
#include "tst_zvr625layers.moc"

