// The ZVR-625 page: what each model shows after construction, how the two
// commutation lists, the line codings and the port directions follow each
// other, and the transfers to and from the device, files and firmware.
#include "kbitwidget.h"
#include "kfixablecombobox.h"
#include "kparamwidgets.h"
#include "kzvr625.h"
#include "memoryproto.h"
#include "messageboxanswerer.h"
#include "testcipher.h"
#include "ui_kzvr625.h"
#include "zvr625lists.h"

#include <QAbstractButton>
#include <QFile>
#include <QTemporaryDir>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QtEndian>
#include <QtTest>
#include <memory>

namespace {

QStringList items(QComboBox *combo)
{
    // Lists a combo's entries in order, so a test can compare what the page currently offers.
    QStringList list;
    for (int i = 0; i < combo->count(); ++i)
        list << combo->itemText(i);
    return list;
}

QStringList items(KFixableComboBox *combo)
{
    // The same listing for the page's fixable combos.
    QStringList list;
    for (int i = 0; i < combo->count(); ++i)
        list << combo->itemText(i);
    return list;
}

std::unique_ptr<KZVR625> make_page(const QString &code)
{
    // Same digit mapping as the model code: "003" gives port kinds 0 and 0 and optics 2.
    const int p1 = code.at(0).digitValue();
    const int p2 = code.at(1).digitValue();
    const int optics = code.at(2).digitValue() - 1;
    auto page = std::make_unique<KZVR625>("ZVR-625-" + code, p1, p2, optics);
    // Opened, as the window hands it to a user: with its widgets.
    page->ensure_built();
    return page;
}

// Line coding names compared by text. coding16 is the only coding offered for a two-port
// commutation, and coding8r is the default for a single port.
const QString coding16 = "16 bit with delimiter with recovery";
const QString coding8r = "8 bit with delimiter with recovery";

// The window's bytes as the page writes them, indexed from address 10.
QByteArray written_window(MemoryProto &proto)
{
    // Only the last block write counts, and an empty array means the page wrote nothing.
    const QList<MemoryProto::Call> writes = proto.calls_of(MemoryProto::WriteCfgBlock);
    if (writes.isEmpty())
        return QByteArray();
    return writes.last().data;
}

QByteArray config_file(const QString &body)
{
    // Prefixes a [Device] section naming type 60 and model ZVR-625-003, with CRLF line ends, so
    // the body only has to carry the sections under test.
    return ("[Device]\r\nid = 60\r\nname = ZVR-625-003\r\n\r\n" + body).toUtf8();
}

} // namespace

class tst_zvr625page : public QObject
{
    Q_OBJECT
private slots:
    void construction_data();
    void construction();
    void form_and_trees();
    void transmit_two_ports_leaves_receive_off_alone();
    void coding_list_follows_commutation();
    void port_kinds_limit_the_lists_data();
    void port_kinds_limit_the_lists();
    void receive_port_one_narrows_transmit_list();
    void safe_rows_follow_receive_data();
    void safe_rows_follow_receive();
    void write_codes_data();
    void write_codes();
    void write_window_layout();
    void read_device();
    void read_stop_bits_data();
    void read_stop_bits();
    void read_offer_missing_marks_combo();
    void failed_read_keeps_page();
    void failed_compare_keeps_page();
    void reset_keeps_spi_bit_count();
    void reset_with_question_does_nothing();
    void config_file_round_trip();
    void compare_file_shows_full_list_text_data();
    void compare_file_shows_full_list_text();
    void compare_device_decodes_through_hooks();
    void end_compare_false_keeps_compare_mode();
    void upgrade_sends_chunks_with_length_and_skips_blank();
    void changes_mark_page_modified();
};

void tst_zvr625page::construction_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("tx");
    QTest::addColumn<QString>("rx");
    QTest::addColumn<QString>("tx_coding");
    QTest::addColumn<QString>("rx_coding");
    QTest::addColumn<QString>("port1");
    QTest::addColumn<QString>("port2");
    QTest::addColumn<bool>("tx_rows");
    QTest::addColumn<bool>("rx_rows");

    // Both optics: transmit from port 2, receive into port 1.
    QTest::newRow("003") << "003" << "Port 2" << "Port 1" << coding8r << coding8r
                         << "Outputs" << "Inputs" << true << true;
    QTest::newRow("023") << "023" << "Port 2" << "Port 1" << coding8r << coding8r
                         << "Outputs" << "Inputs" << true << true;
    QTest::newRow("103") << "103" << "Port 2" << "Port 1" << coding8r << coding8r
                         << "Outputs" << "Inputs" << true << true;
    QTest::newRow("123") << "123" << "Port 2" << "Port 1" << coding8r << coding8r
                         << "Outputs" << "Inputs" << true << true;
    // A receiver only drives both ports.
    QTest::newRow("111") << "111" << "Off" << "Two ports" << "No delimiter" << coding16
                         << "Outputs" << "Outputs" << false << true;
    // A transmitter only reads both ports.
    QTest::newRow("222") << "222" << "Two ports" << "Off" << coding16 << "No delimiter"
                         << "Inputs" << "Inputs" << true << false;
}

void tst_zvr625page::construction()
{
    QFETCH(QString, code);
    QFETCH(QString, tx);
    QFETCH(QString, rx);
    QFETCH(QString, tx_coding);
    QFETCH(QString, rx_coding);
    QFETCH(QString, port1);
    QFETCH(QString, port2);
    QFETCH(bool, tx_rows);
    QFETCH(bool, rx_rows);

    auto page = make_page(code);
    Ui::KZVR625 *ui = page->ui;
    QCOMPARE(ui->optical_tx_comm_combo->currentText(), tx);
    QCOMPARE(ui->optical_rx_comm_combo->currentText(), rx);
    QCOMPARE(ui->optical_tx_coding_combo->currentText(), tx_coding);
    QCOMPARE(ui->optical_rx_coding_combo->currentText(), rx_coding);
    QCOMPARE(page->port1_combo->currentText(), port1);
    QCOMPARE(page->port2_combo->currentText(), port2);

    // A direction's commutation, caption and coding rows are hidden together when the model lacks
    // that optic.
    QCOMPARE(ui->optical_tx_comm_combo->isHidden(), !tx_rows);
    QCOMPARE(ui->optical_tx_caption->isHidden(), !tx_rows);
    QCOMPARE(ui->optical_tx_coding_combo->isHidden(), !tx_rows);
    QCOMPARE(ui->optical_rx_comm_combo->isHidden(), !rx_rows);
    QCOMPARE(ui->optical_rx_caption->isHidden(), !rx_rows);
    QCOMPARE(ui->optical_rx_coding_combo->isHidden(), !rx_rows);
    // No safe state without a receiver driving a port; not in use by default.
    QCOMPARE(ui->safe_used_combo->isHidden(), !rx_rows);
    QCOMPARE(ui->safe_used_combo->currentIndex(), 0);
    QVERIFY(page->safe1_bits->isHidden());
    QVERIFY(page->safe2_bits->isHidden());
    // Index 6 is the default baud even while its row is hidden. It is written as code 7, which
    // compare_device_decodes_through_hooks shows as 115200.
    QCOMPARE(ui->baud_rate_combo->currentIndex(), 6);
    // No UART or SPI commutation: their rows stay hidden.
    QVERIFY(ui->baud_rate_combo->isHidden());
    QVERIFY(ui->spi_bit_count_combo->isHidden());
    QVERIFY(ui->cmp_dest->isHidden());
    QVERIFY(ui->optical_tx_comm_cmp->isHidden());
    QVERIFY(ui->optical_tx_comm_h->isHidden());
    // Neither list ever offers UART or SPI.
    for (QComboBox *combo : {ui->optical_tx_comm_combo, ui->optical_rx_comm_combo}) {
        QVERIFY(!items(combo).contains("UART"));
        QVERIFY(!items(combo).contains("SPI"));
    }
}

void tst_zvr625page::form_and_trees()
{
    auto page = make_page("003");
    Ui::KZVR625 *ui = page->ui;
    // Thirteen stacked picture layers, with the background last at index 12 and the two pin layers
    // at 2 and 3.
    QCOMPARE(ui->picture_lay->count(), 13);
    QCOMPARE(ui->picture_lay->widget(12), static_cast<QWidget *>(ui->background_label));
    QCOMPARE(ui->picture_lay->widget(2), static_cast<QWidget *>(ui->port1_pins_label));
    QCOMPARE(ui->picture_lay->widget(3), static_cast<QWidget *>(ui->port2_pins_label));
    QCOMPARE(ui->picture_lay->stackingMode(), QStackedLayout::StackAll);
    QCOMPARE(page->page->objectName(), QString("KZVR625"));
    QCOMPARE(items(page->port1_combo), QStringList({"Off", "Outputs", "Inputs"}));
    QCOMPARE(items(ui->uart_bit_count_combo), QStringList({"7 bit", "8 bit", "9 bit"}));
    // These grid positions, row 8 column 2 and row 22 column 6, fix where the port 1 combo and the
    // second safe-state compare row sit in the form.
    QCOMPARE(ui->config_lay->itemAtPosition(8, 2)->widget(), static_cast<QWidget *>(page->port1_combo));
    QCOMPARE(ui->config_lay->itemAtPosition(22, 6)->widget(), static_cast<QWidget *>(page->safe2_cmp));
    QVERIFY(!page->safe1_cmp->isEnabled());
    QCOMPARE(page->safe1_bits->size(), 8);
    // The safe-state bit captions run 1 to 8.
    auto box = qobject_cast<QAbstractButton *>(page->safe1_bits->layout_item(14)->widget());
    QVERIFY(box);
    QCOMPARE(box->text(), QString("8"));
    // Ports without isolation are never edited directly.
    QVERIFY(!page->port1_combo->isEnabled());
    QVERIFY(!page->port1_combo->is_fixed());
}

void tst_zvr625page::transmit_two_ports_leaves_receive_off_alone()
{
    auto page = make_page("003");
    Ui::KZVR625 *ui = page->ui;
    // Receive goes Off first, so the transmit list offers every port before Two ports is chosen.
    ui->optical_rx_comm_combo->setCurrentText("Off");
    QCOMPARE(items(ui->optical_tx_comm_combo), QStringList({"Off", "Port 1", "Port 2", "Two ports"}));
    ui->optical_tx_comm_combo->setCurrentText("Two ports");
    // Transmitting from both ports leaves receive nothing but Off and turns both port directions
    // to Inputs.
    QCOMPARE(items(ui->optical_rx_comm_combo), QStringList({"Off"}));
    QCOMPARE(page->port1_combo->currentText(), QString("Inputs"));
    QCOMPARE(page->port2_combo->currentText(), QString("Inputs"));
}

void tst_zvr625page::coding_list_follows_commutation()
{
    auto page = make_page("003");
    Ui::KZVR625 *ui = page->ui;
    ui->optical_rx_comm_combo->setCurrentText("Off");
    // Port 1 keeps the single-port default, coding8r.
    ui->optical_tx_comm_combo->setCurrentText("Port 1");
    QCOMPARE(ui->optical_tx_coding_combo->currentText(), coding8r);
    ui->optical_rx_comm_combo->setCurrentText("Off");
    ui->optical_tx_comm_combo->setCurrentText("Two ports");
    QCOMPARE(items(ui->optical_tx_coding_combo), QStringList({coding16}));
    ui->optical_tx_comm_combo->setCurrentText("Port 1");
    QCOMPARE(items(ui->optical_tx_coding_combo),
             QStringList({"No delimiter", "7 bit with delimiter", coding8r}));
    // The coding chosen before, coding16, is not in the single-port list, so the first entry, "No
    // delimiter", is taken.
    QCOMPARE(ui->optical_tx_coding_combo->currentText(), QString("No delimiter"));
    // Off offers every coding and keeps the one chosen.
    ui->optical_tx_coding_combo->setCurrentText("7 bit with delimiter");
    ui->optical_tx_comm_combo->setCurrentText("Off");
    // Off brings back the full line_coding_names list.
    QCOMPARE(items(ui->optical_tx_coding_combo), line_coding_names);
    QCOMPARE(ui->optical_tx_coding_combo->currentText(), QString("7 bit with delimiter"));
    // The coding row goes with its commutation.
    QVERIFY(ui->optical_tx_coding_combo->isHidden());
}

void tst_zvr625page::port_kinds_limit_the_lists_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("tx_with_rx_off");
    QTest::addColumn<QStringList>("rx_with_tx_off");
    // A port digit 1 keeps that port off the transmit list, and a digit 2 keeps it off the receive
    // list. Either one also removes Two ports from that list.
    QTest::newRow("003") << "003" << QStringList({"Off", "Port 1", "Port 2", "Two ports"})
                         << QStringList({"Off", "Port 1", "Port 2", "Two ports"});
    // Port 2 input only: never a receive target.
    QTest::newRow("023") << "023" << QStringList({"Off", "Port 1", "Port 2", "Two ports"})
                         << QStringList({"Off", "Port 1"});
    // Port 1 output only: never a transmit source.
    QTest::newRow("103") << "103" << QStringList({"Off", "Port 2"})
                         << QStringList({"Off", "Port 1", "Port 2", "Two ports"});
    QTest::newRow("123") << "123" << QStringList({"Off", "Port 2"}) << QStringList({"Off", "Port 1"});
}

void tst_zvr625page::port_kinds_limit_the_lists()
{
    QFETCH(QString, code);
    QFETCH(QStringList, tx_with_rx_off);
    QFETCH(QStringList, rx_with_tx_off);
    auto page = make_page(code);
    Ui::KZVR625 *ui = page->ui;
    ui->optical_rx_comm_combo->setCurrentText("Off");
    QCOMPARE(items(ui->optical_tx_comm_combo), tx_with_rx_off);
    ui->optical_tx_comm_combo->setCurrentText("Off");
    QCOMPARE(items(ui->optical_rx_comm_combo), rx_with_tx_off);
    // Whatever is chosen, the excluded ports stay out of the lists.
    for (const QString &t : tx_with_rx_off) {
        ui->optical_rx_comm_combo->setCurrentText("Off");
        ui->optical_tx_comm_combo->setCurrentText(t);
        for (const QString &r : items(ui->optical_rx_comm_combo))
            QVERIFY2(rx_with_tx_off.contains(r), qPrintable(t + " / " + r));
    }
}

void tst_zvr625page::receive_port_one_narrows_transmit_list()
{
    auto page = make_page("003");
    Ui::KZVR625 *ui = page->ui;
    // Transmit "Port 2", receive "Port 1" after construction: neither list
    // offers the port the other direction uses.
    QCOMPARE(items(ui->optical_rx_comm_combo), QStringList({"Off", "Port 1"}));
    QCOMPARE(items(ui->optical_tx_comm_combo), QStringList({"Off", "Port 2"}));
    ui->optical_rx_comm_combo->setCurrentText("Off");
    ui->optical_tx_comm_combo->setCurrentText("Port 1");
    // Transmitting from port 1 takes it off the receive list and makes it Inputs, while port 2,
    // now unused, goes Off.
    QCOMPARE(items(ui->optical_rx_comm_combo), QStringList({"Off", "Port 2"}));
    QCOMPARE(page->port1_combo->currentText(), QString("Inputs"));
    QCOMPARE(page->port2_combo->currentText(), QString("Off"));
    ui->optical_rx_comm_combo->setCurrentText("Port 2");
    // Receiving into port 2 narrows the transmit list in turn but keeps Port 1 chosen, and makes
    // port 2 Outputs.
    QCOMPARE(items(ui->optical_tx_comm_combo), QStringList({"Off", "Port 1"}));
    QCOMPARE(ui->optical_tx_comm_combo->currentText(), QString("Port 1"));
    QCOMPARE(page->port1_combo->currentText(), QString("Inputs"));
    QCOMPARE(page->port2_combo->currentText(), QString("Outputs"));
}

void tst_zvr625page::safe_rows_follow_receive_data()
{
    QTest::addColumn<QString>("rx");
    QTest::addColumn<bool>("safe1");
    QTest::addColumn<bool>("safe2");
    QTest::addColumn<bool>("caption");
    QTest::newRow("Two ports") << "Two ports" << true << true << true;
    QTest::newRow("Port 2") << "Port 2" << false << true << true;
    QTest::newRow("Port 1") << "Port 1" << true << false << true;
    QTest::newRow("Off") << "Off" << false << false << false;
}

void tst_zvr625page::safe_rows_follow_receive()
{
    QFETCH(QString, rx);
    QFETCH(bool, safe1);
    QFETCH(bool, safe2);
    QFETCH(bool, caption);
    auto page = make_page("003");
    Ui::KZVR625 *ui = page->ui;
    // Transmit goes Off first, so every receive choice, Two ports included, is offered.
    ui->optical_tx_comm_combo->setCurrentText("Off");
    // Index 1 puts the safe state in use, so the bit rows may show: row 1 follows port 1 and row 2
    // follows port 2 as receive targets.
    ui->safe_used_combo->setCurrentIndex(1);
    ui->optical_rx_comm_combo->setCurrentText(rx);
    QCOMPARE(ui->optical_rx_comm_combo->currentText(), rx);
    QCOMPARE(!page->safe1_bits->isHidden(), safe1);
    QCOMPARE(!ui->safe1_label->isHidden(), safe1);
    QCOMPARE(!page->safe2_bits->isHidden(), safe2);
    // The safe-state caption and the in-use combo show whenever receive drives any port.
    QCOMPARE(!ui->safe_caption->isHidden(), caption);
    QCOMPARE(!ui->safe_used_combo->isHidden(), caption);
    // Not in use: no bit rows whatever the receiver drives.
    ui->safe_used_combo->setCurrentIndex(0);
    QVERIFY(page->safe1_bits->isHidden());
    QVERIFY(page->safe2_bits->isHidden());
}

void tst_zvr625page::write_codes_data()
{
    QTest::addColumn<QString>("combo");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("code");
    QTest::newRow("2 stop bits") << "stop_bits_combo" << "2 bit" << 36 << 8;
    QTest::newRow("1 stop bit") << "stop_bits_combo" << "1 bit" << 36 << 7;
    QTest::newRow("9 bit") << "uart_bit_count_combo" << "9 bit" << 35 << 3;
    QTest::newRow("921600") << "baud_rate_combo" << "921600" << 34 << 10;
    QTest::newRow("2400") << "baud_rate_combo" << "2400" << 34 << 1;
    QTest::newRow("Even") << "parity_combo" << "Even" << 37 << 3;
    QTest::newRow("RS-485") << "uart_proto_combo" << "RS-485" << 33 << 1;
    QTest::newRow("Master") << "uart_role_combo" << "Master" << 38 << 1;
    QTest::newRow("SPI 16 bit") << "spi_bit_count_combo" << "16 bit" << 29 << 1;
    QTest::newRow("safe state used") << "safe_used_combo" << "Yes" << 18 << 1;
    QTest::newRow("transmit Off") << "optical_tx_comm_combo" << "Off" << 10 << 0;
    QTest::newRow("receive coding 7 bit") << "optical_rx_coding_combo" << "7 bit with delimiter" << 15 << 2;
}

void tst_zvr625page::write_codes()
{
    QFETCH(QString, combo);
    QFETCH(QString, text);
    QFETCH(int, address);
    QFETCH(int, code);
    auto page = make_page("003");
    // Editors are found by object name, so each data row names a ui member.
    auto editor = page->page->findChild<QComboBox *>(combo);
    QVERIFY(editor);
    editor->setCurrentText(text);
    // Confirms the text is in the list; otherwise the old choice would stay and the byte checked
    // would belong to it.
    QCOMPARE(editor->currentText(), text);
    MemoryProto proto;
    QVERIFY(page->run_write_eeprom(&proto));
    // The protocol memory is indexed by absolute address, not from the window's start at 10.
    QCOMPARE(quint8(proto.memory.at(address)), quint8(code));
}

void tst_zvr625page::write_window_layout()
{
    auto page = make_page("003");
    // Bits 0 and 7 of the first safe-state row make 0x81, the byte expected at address 20.
    page->safe1_bits->setBit(0);
    page->safe1_bits->setBit(7);
    MemoryProto proto;
    QVERIFY(page->run_write_eeprom(&proto));
    const QList<MemoryProto::Call> writes = proto.calls_of(MemoryProto::WriteCfgBlock);
    // The whole window goes out as one block write of 29 bytes, covering addresses 10 to 38.
    QCOMPARE(writes.size(), 1);
    QCOMPARE(writes.first().address, quint16(10));
    const QByteArray window = writes.first().data;
    QCOMPARE(window.size(), 29);
    // Traced defaults: transmit Port 2 (2) at 10 and receive Port 1 (1) at 11; coding8r (3) at 14
    // and 15; port directions at 16 and 17 (1 Outputs, 2 Inputs); safe state unused (0) at 18;
    // baud code 7 at 34; stop bits code 7, one bit, at 36.
    const QByteArray expected = QByteArray::fromHex(
        //10 11 12 13 14 15 16 17 18 19 20 21 22-28               29 30-32   33 34 35 36 37 38
        "02 01 ff ff 03 03 01 02 00 ff 81 00 ff ff ff ff ff ff ff 00 ff ff ff 00 07 01 07 01 00");
    QCOMPARE(window.toHex(' '), expected.toHex(' '));

    // A refused block, or no endpoint at all, is a failed write, reported
    // each time as the other pages report one.
    MessageBoxAnswerer boxes;
    MemoryProto refusing;
    refusing.fail(MemoryProto::WriteCfgBlock);
    QVERIFY(!page->run_write_eeprom(&refusing));
    // A null protocol fails the same way a refused block does.
    QVERIFY(!page->run_write_eeprom(nullptr));
    QCOMPARE(boxes.count(), 2);
    QCOMPARE(boxes.last().text, QStringLiteral("Hardware fault or protocol error!"));
    // Both failures raise the same box, with an empty title.
    QCOMPARE(boxes.last().title, QString());
}

void tst_zvr625page::read_device()
{
    auto page = make_page("003");
    Ui::KZVR625 *ui = page->ui;
    MemoryProto proto;
    // Transmit 1 (Port 1) and receive 2 (Port 2); codings 1 and 2; directions stored as 0; safe
    // state used, with 0xA5 at 21 for the second row. The tail holds SPI 1, RS-485 1, baud 0x0a
    // for 921600, 9 bit 3, stop bits 8, parity 2 for Odd, and role 1 for Master.
    const QByteArray window = QByteArray::fromHex(
        "01 02 ff ff 01 02 00 00 01 ff 00 a5 ff ff ff ff ff ff ff 01 ff ff ff 01 0a 03 08 02 01");
    proto.memory.replace(10, window.size(), window);
    QVERIFY(page->run_read_cfg_from_device(&proto));
    QCOMPARE(ui->optical_tx_comm_combo->currentText(), QString("Port 1"));
    QCOMPARE(ui->optical_rx_comm_combo->currentText(), QString("Port 2"));
    QCOMPARE(ui->optical_tx_coding_combo->currentText(), QString("No delimiter"));
    QCOMPARE(ui->optical_rx_coding_combo->currentText(), QString("7 bit with delimiter"));
    // Directions follow the commutations, not the stored bytes.
    QCOMPARE(page->port1_combo->currentText(), QString("Inputs"));
    QCOMPARE(page->port2_combo->currentText(), QString("Outputs"));
    QCOMPARE(ui->safe_used_combo->currentText(), QString("Yes"));
    QVERIFY(!page->safe2_bits->isHidden());
    // widget_value hands back the row's bits as a float, and 0xA5 is 165.
    float bits = 0;
    QVERIFY(widget_value(page->safe2_bits, &bits));
    QCOMPARE(int(bits), 0xA5);
    QCOMPARE(ui->spi_bit_count_combo->currentText(), QString("16 bit"));
    QCOMPARE(ui->uart_proto_combo->currentText(), QString("RS-485"));
    QCOMPARE(ui->baud_rate_combo->currentText(), QString("921600"));
    QCOMPARE(ui->uart_bit_count_combo->currentText(), QString("9 bit"));
    QCOMPARE(ui->stop_bits_combo->currentText(), QString("2 bit"));
    QCOMPARE(ui->parity_combo->currentText(), QString("Odd"));
    QCOMPARE(ui->uart_role_combo->currentText(), QString("Master"));
    // Written back unchanged, but for the directions the page derives.
    MemoryProto out;
    QVERIFY(page->run_write_eeprom(&out));
    QByteArray expected = window;
    // The stored zeros at 16 and 17 give way to the directions the commutations imply: port 1
    // Inputs (2) and port 2 Outputs (1).
    expected[16 - 10] = char(2);
    expected[17 - 10] = char(1);
    QCOMPARE(written_window(out).toHex(' '), expected.toHex(' '));
}

void tst_zvr625page::read_stop_bits_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("marked");
    QTest::newRow("7 is one stop bit") << 7 << "1 bit" << false;
    QTest::newRow("8 is two") << 8 << "2 bit" << false;
    // A code with no entry leaves the combo without text and marks it with out_of_range_style.
    QTest::newRow("0 is out of range") << 0 << QString() << true;
    QTest::newRow("1 is out of range too") << 1 << QString() << true;
}

void tst_zvr625page::read_stop_bits()
{
    QFETCH(int, stored);
    QFETCH(QString, text);
    QFETCH(bool, marked);
    auto page = make_page("003");
    MemoryProto proto;
    proto.memory[36] = char(stored);
    QVERIFY(page->run_read_cfg_from_device(&proto));
    QComboBox *combo = page->ui->stop_bits_combo;
    QCOMPARE(combo->currentText(), text);
    QCOMPARE(combo->styleSheet() == QString::fromLatin1(out_of_range_style), marked);
    // Choosing a value clears the mark.
    combo->setCurrentIndex(1);
    QVERIFY(combo->styleSheet().isEmpty());
}

void tst_zvr625page::read_offer_missing_marks_combo()
{
    // A device commutation the lists never offer (UART) leaves the transmit
    // combo without a choice and marked; written back unchanged it goes out
    // as 0xFF.
    auto page = make_page("003");
    MemoryProto proto;
    // Transmit UART (4), receive Off (0), and transmit coding 2.
    proto.memory[10] = char(4);
    proto.memory[11] = char(0);
    proto.memory[14] = char(2);
    QVERIFY(page->run_read_cfg_from_device(&proto));
    QComboBox *tx = page->ui->optical_tx_comm_combo;
    // No list entry matches the stored commutation, so the combo has no current index.
    QCOMPARE(tx->currentIndex(), -1);
    QCOMPARE(tx->styleSheet(), QString::fromLatin1(out_of_range_style));
    MemoryProto out;
    QVERIFY(page->run_write_eeprom(&out));
    // An index of -1 is written as 0xFF.
    QCOMPARE(quint8(out.memory.at(10)), quint8(0xFF));
}

void tst_zvr625page::failed_read_keeps_page()
{
    auto page = make_page("003");
    Ui::KZVR625 *ui = page->ui;
    QProgressBar bar;
    page->set_progress_bar(&bar);
    // The changed baud index shows that a failed read also keeps the user's edits, not only the
    // commutations.
    ui->baud_rate_combo->setCurrentIndex(2);
    MemoryProto proto;
    // Byte 10 holds Off, so any read that applied would move transmit away from Port 2, and the
    // comparisons below would fail.
    proto.memory[10] = char(0);
    proto.fail(MemoryProto::ReadCfgBlock);
    MessageBoxAnswerer boxes;
    // A failed read must emit no modified signal.
    QSignalSpy changes(page.get(), &KDevice::modified);
    QVERIFY(!page->run_read_cfg_from_device(&proto));
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().title, QString("Error"));
    QCOMPARE(boxes.last().text, QString("Read device failed!"));
    QCOMPARE(ui->optical_tx_comm_combo->currentText(), QString("Port 2"));
    QCOMPARE(ui->optical_rx_comm_combo->currentText(), QString("Port 1"));
    QCOMPARE(ui->baud_rate_combo->currentIndex(), 2);
    QCOMPARE(changes.count(), 0);
}

void tst_zvr625page::failed_compare_keeps_page()
{
    auto page = make_page("003");
    MemoryProto proto;
    proto.fail(MemoryProto::ReadCfgBlock);
    MessageBoxAnswerer boxes;
    QVERIFY(!page->run_compare_to_device(&proto));
    QCOMPARE(boxes.count(), 1);
    // The compare columns stay hidden and squirrel stays shown, as outside compare mode.
    QVERIFY(page->ui->cmp_dest->isHidden());
    QVERIFY(page->ui->optical_tx_comm_cmp->isHidden());
    QVERIFY(!page->ui->squirrel->isHidden());
}

void tst_zvr625page::reset_keeps_spi_bit_count()
{
    auto page = make_page("003");
    Ui::KZVR625 *ui = page->ui;
    // Non-default values everywhere, so the reset is seen to undo each one except the SPI bit
    // count.
    ui->spi_bit_count_combo->setCurrentIndex(1);
    ui->baud_rate_combo->setCurrentIndex(9);
    ui->stop_bits_combo->setCurrentIndex(1);
    ui->safe_used_combo->setCurrentIndex(1);
    page->safe1_bits->setBit(3);
    ui->optical_rx_comm_combo->setCurrentText("Off");
    ui->optical_tx_comm_combo->setCurrentText("Two ports");
    // With false, no question is asked and the reset returns true.
    QVERIFY(page->run_reset_defaults(false));
    QCOMPARE(ui->spi_bit_count_combo->currentIndex(), 1);
    QCOMPARE(ui->baud_rate_combo->currentIndex(), 6);
    QCOMPARE(ui->stop_bits_combo->currentIndex(), 0);
    QCOMPARE(ui->safe_used_combo->currentIndex(), 0);
    QVERIFY(!page->safe1_bits->testBit(3));
    QCOMPARE(ui->optical_tx_comm_combo->currentText(), QString("Port 2"));
    QCOMPARE(ui->optical_rx_comm_combo->currentText(), QString("Port 1"));
    QCOMPARE(ui->optical_tx_coding_combo->currentText(), coding8r);
    QCOMPARE(ui->optical_rx_coding_combo->currentText(), coding8r);
    QCOMPARE(page->port1_combo->currentText(), QString("Outputs"));
    QCOMPARE(page->port2_combo->currentText(), QString("Inputs"));
}

void tst_zvr625page::reset_with_question_does_nothing()
{
    auto page = make_page("003");
    page->ui->baud_rate_combo->setCurrentIndex(1);
    // With the question requested, run_reset_defaults returns false and leaves baud index 1 in
    // place.
    QVERIFY(!page->run_reset_defaults(true));
    QCOMPARE(page->ui->baud_rate_combo->currentIndex(), 1);
}

void tst_zvr625page::config_file_round_trip()
{
    auto page = make_page("123");
    Ui::KZVR625 *ui = page->ui;
    // Receive goes Off first; on model 123 transmit can only be Off or Port 2.
    ui->optical_rx_comm_combo->setCurrentText("Off");
    ui->optical_tx_comm_combo->setCurrentText("Port 2");
    ui->optical_tx_coding_combo->setCurrentText("7 bit with delimiter");
    ui->stop_bits_combo->setCurrentText("2 bit");
    ui->spi_bit_count_combo->setCurrentText("16 bit");
    QByteArray text;
    QVERIFY(page->run_save_config(text));
    // Saved values are codes, not texts: Port 2 is 2, "7 bit with delimiter" is 2, "2 bit" stop
    // bits is 8 and 16-bit SPI is 1, each under its own section with CRLF line ends.
    QVERIFY(text.contains("[Fiber TX]\r\nCommutation = 2\r\nLine coding = 2\r\n"));
    QVERIFY(text.contains("UART stop bits = 8\r\n"));
    QVERIFY(text.contains("[SPI]\r\nSPI bit count = 1\r\n"));

    auto other = make_page("123");
    // A fresh page of the same model must take back every value, the port 2 direction included.
    QVERIFY(other->run_load_config(text));
    QCOMPARE(other->ui->optical_tx_comm_combo->currentText(), QString("Port 2"));
    QCOMPARE(other->ui->optical_rx_comm_combo->currentText(), QString("Off"));
    QCOMPARE(other->ui->optical_tx_coding_combo->currentText(), QString("7 bit with delimiter"));
    QCOMPARE(other->ui->stop_bits_combo->currentText(), QString("2 bit"));
    QCOMPARE(other->ui->spi_bit_count_combo->currentText(), QString("16 bit"));
    // Index 2 is "Inputs": port 2 feeds the transmitter.
    QCOMPARE(other->port2_combo->currentIndex(), 2);
}

void tst_zvr625page::compare_file_shows_full_list_text_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("shown");
    QTest::newRow("3 is Two ports, not offered now") << "3" << "Two ports";
    QTest::newRow("4 is UART, never offered") << "4" << "UART";
    // A value outside the full list leaves the cell with its own text, "Compare 1".
    QTest::newRow("9 leaves the cell") << "9" << "Compare 1";
    QTest::newRow("-1 leaves the cell") << "-1" << "Compare 1";
}

void tst_zvr625page::compare_file_shows_full_list_text()
{
    QFETCH(QString, value);
    QFETCH(QString, shown);
    auto page = make_page("003");
    Ui::KZVR625 *ui = page->ui;
    // On 003 with receive Port 1, transmit never offers Two ports, yet the compare cell decodes a
    // stored 3 from the full list.
    QVERIFY(!items(ui->optical_tx_comm_combo).contains("Two ports"));
    QTemporaryDir dir;
    QFile file(dir.filePath("saved.cfg"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Line coding 4 stands for coding16, and stop bits 8 for "2 bit".
    file.write(config_file("[Fiber TX]\r\nCommutation = " + value
                           + "\r\nLine coding = 4\r\n\r\n[UART]\r\nUART stop bits = 8\r\n\r\n"));
    file.close();
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(page->run_compare_file(&file));
    // Only the file name is shown, not the temporary directory's path.
    QCOMPARE(ui->cmp_dest->text(), QString("saved.cfg"));
    QCOMPARE(ui->optical_tx_comm_cmp->text(), shown);
    QCOMPARE(ui->optical_tx_coding_cmp->text(), coding16);
    QCOMPARE(ui->stop_bits_cmp->text(), QString("2 bit"));
    QVERIFY(!ui->optical_tx_comm_cmp->isHidden());
    QVERIFY(!ui->optical_tx_comm_h->isHidden());
    QVERIFY(!ui->cmp_dest->isHidden());
    QVERIFY(ui->squirrel->isHidden());
    // A row the file lacks shows an empty cell, never the form's text.
    QVERIFY(ui->optical_rx_comm_cmp->text().isEmpty());
    // Ending with true leaves compare mode and shows squirrel again.
    page->run_end_compare(true);
    QVERIFY(ui->cmp_dest->isHidden());
    QVERIFY(ui->optical_tx_comm_cmp->isHidden());
    QVERIFY(!ui->squirrel->isHidden());
}

void tst_zvr625page::compare_device_decodes_through_hooks()
{
    auto page = make_page("003");
    Ui::KZVR625 *ui = page->ui;
    MemoryProto proto;
    proto.memory[10] = char(2);
    proto.memory[11] = char(1);
    proto.memory[14] = char(3);
    proto.memory[15] = char(8);  // past every coding: cell kept
    proto.memory[16] = char(1);  // port 1 outputs
    proto.memory[17] = char(1);  // port 2 outputs, unlike the page
    proto.memory[36] = char(8);
    // Baud code 7 is 115200, the page's default. 0x0F sets bits 0 to 3 of the second safe-state
    // row.
    proto.memory[34] = char(7);
    proto.memory[21] = char(0x0F);
    QVERIFY(page->run_compare_to_device(&proto));
    // A device compare names its source "Device settings" instead of a file name.
    QCOMPARE(ui->cmp_dest->text(), QString("Device settings"));
    QCOMPARE(ui->optical_tx_comm_cmp->text(), QString("Port 2"));
    QCOMPARE(ui->optical_rx_comm_cmp->text(), QString("Port 1"));
    QCOMPARE(ui->optical_tx_coding_cmp->text(), coding8r);
    // Code 8 is past every coding, so that cell keeps "Compare 1".
    QCOMPARE(ui->optical_rx_coding_cmp->text(), QString("Compare 1"));
    QCOMPARE(ui->stop_bits_cmp->text(), QString("2 bit"));
    QCOMPARE(ui->baud_rate_cmp->text(), QString("115200"));
    QCOMPARE(ui->port1_cmp->text(), QString("Outputs"));
    QCOMPARE(ui->port2_cmp->text(), QString("Outputs"));
    QVERIFY(page->safe2_cmp->testBit(3));
    QVERIFY(!page->safe2_cmp->testBit(4));
    // Equal rows carry no mark, different ones do.
    QVERIFY(ui->optical_tx_comm_h->isHidden());
    QVERIFY(ui->port1_h->isHidden());
    // Port 2 differs: the device has Outputs where the page derives Inputs.
    QVERIFY(!ui->port2_h->isHidden());
    // The editors are untouched by a compare.
    QCOMPARE(ui->stop_bits_combo->currentText(), QString("1 bit"));
}

void tst_zvr625page::end_compare_false_keeps_compare_mode()
{
    auto page = make_page("003");
    MemoryProto proto;
    // A default MemoryProto answers reads, so the compare succeeds and enters compare mode.
    QVERIFY(page->run_compare_to_device(&proto));
    // Ending with false leaves the compare columns shown.
    page->run_end_compare(false);
    QVERIFY(!page->ui->cmp_dest->isHidden());
    QVERIFY(!page->ui->optical_tx_comm_cmp->isHidden());
}

void tst_zvr625page::upgrade_sends_chunks_with_length_and_skips_blank()
{
    // A 126-byte image whose bytes 60 to 119 are blank: two packets.
    QByteArray image(126, '\0');
    // i * 3 + 1 never gives 0xFF for i below 126, so bytes 60 to 119 are the only blank run.
    for (int i = 0; i < image.size(); ++i)
        image[i] = (i >= 60 && i < 120) ? char(0xFF) : char(i * 3 + 1);
    QByteArray plain = QByteArray("\x10") + char(60) + image; // 128 bytes, whole blocks
    quint32 key[4];
    // run_upgrade gets only the enciphered file, so the packets below show it deciphered and split
    // the image.
    testcipher::key_from_hex(TEST_KEY_HEX, key);
    QByteArray file = testcipher::encipher_image(plain, key);

    auto page = make_page("123");
    QProgressBar bar;
    page->set_progress_bar(&bar);
    MemoryProto proto;
    MessageBoxAnswerer boxes;
    QVERIFY(page->run_upgrade(&proto, file));
    // A successful upgrade raises no box and reports through the progress bar's format.
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(bar.format(), QString("Firmware upgraded successfully"));
    QCOMPARE(proto.firmware_packets.size(), 2);
    const QByteArray first = proto.firmware_packets.at(0);
    const QByteArray second = proto.firmware_packets.at(1);
    // Each packet is a little-endian 32-bit image offset, a length byte and the data: first 60
    // bytes from offset 0, then, past the blank run, the last 6 bytes from offset 120.
    QCOMPARE(qFromLittleEndian<quint32>(first.constData()), 0u);
    QCOMPARE(quint8(first.at(4)), quint8(60));
    QCOMPARE(first.mid(5), image.left(60));
    QCOMPARE(qFromLittleEndian<quint32>(second.constData()), 120u);
    QCOMPARE(quint8(second.at(4)), quint8(6));
    QCOMPARE(second.mid(5), image.mid(120));
}

void tst_zvr625page::changes_mark_page_modified()
{
    auto page = make_page("003");
    QSignalSpy changes(page.get(), &KDevice::modified);
    page->ui->spi_bit_count_combo->setCurrentIndex(1);
    // Each edit is required to emit at least one modified signal, not an exact count.
    QVERIFY(changes.count() >= 1);
    changes.clear();
    page->ui->stop_bits_combo->setCurrentIndex(1);
    QVERIFY(changes.count() >= 1);
    changes.clear();
    // setBit alone is not a click; the test emits bit_clicked itself, as a click would.
    page->safe1_bits->setBit(2);
    emit page->safe1_bits->bit_clicked(2, true);
    QVERIFY(changes.count() >= 1);
}

QTEST_MAIN(tst_zvr625page)
#include "tst_zvr625page.moc"
