// The reactions of the ZVR-625 page to its editors: the two commutations and
// line codings limit each other, the commutations set the port directions,
// and the groups and safe-state rows follow what is chosen.
#include "kzvr625.h"
#include "kzvr625_p.h"
#include "ui_kzvr625.h"

#include "kbitwidget.h"
#include "kfixablecombobox.h"
#include "kwidgettreeitem.h"
#include "zvr625lists.h"

using namespace zvr625;

namespace {

// The directions of port 1 and port 2 for a transmit (row) and a receive
// (column) commutation. A port that feeds the transmitter is an input, a port
// the receiver drives is an output; where both directions claim one port,
// neither gets it.
const quint8 port_direction_table[6][6][2] = {
    //  Off     Port 1  Port 2  Two     UART    SPI
    {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 0}, {0, 0}}, // Off
    {{2, 0}, {0, 0}, {2, 1}, {0, 0}, {2, 0}, {2, 0}}, // Port 1
    {{0, 2}, {1, 2}, {0, 0}, {0, 0}, {0, 2}, {0, 2}}, // Port 2
    {{2, 2}, {0, 0}, {0, 0}, {0, 0}, {2, 2}, {2, 2}}, // Two ports
    {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 0}, {0, 0}}, // UART
    {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 0}, {0, 0}}, // SPI
};

// The position of the combo's text in commutation_names; -1 when the combo
// has no choice.
int current_commutation(QComboBox *combo)
{
    return commutation_names.indexOf(combo->currentText());
}

// A commutation combo without a choice connects its direction of the link
// to nothing, as "Off" does.
quint8 connected_to(int commutation)
{
    return commutation < 0 ? quint8(COMM_OFF) : quint8(commutation);
}

} // namespace

void KZVR625::set_directions(int transmit, int receive)
{
    port1_combo->setCurrentIndex(port_direction_table[transmit][receive][0]);
    port2_combo->setCurrentIndex(port_direction_table[transmit][receive][1]);
}

void KZVR625::optical_tx_comm_changed(const QString &text)
{
    if (!is_built())
        return;
    // A combo without a choice (a blank or foreign device, a row the model
    // hides) must not stop the reaction: the other list, the directions and
    // the picture would then keep following an older commutation, and a
    // write would send directions the commutations do not give.
    const int t = commutation_names.indexOf(text);
    const int r = current_commutation(ui->optical_rx_comm_combo);
    const int c = line_coding_names.indexOf(ui->optical_tx_coding_combo->currentText());
    refill_commutation(ui->optical_rx_comm_combo, &KZVR625::optical_rx_comm_changed,
                       connected_to(t), r, PORT_INPUT_ONLY);
    const quint8 r2 = connected_to(current_commutation(ui->optical_rx_comm_combo));
    set_directions(connected_to(t), r2);
    update_mode_picture(connected_to(t), r2);
    refill_line_coding(ui->optical_tx_coding_combo, &KZVR625::optical_tx_coding_changed,
                       connected_to(t), c);
    ui->optical_tx_comm_combo->setStyleSheet(QString());
    param_changed(-1);
}

void KZVR625::optical_rx_comm_changed(const QString &text)
{
    if (!is_built())
        return;
    const int t = current_commutation(ui->optical_tx_comm_combo);
    const int r = commutation_names.indexOf(text);
    const int c = line_coding_names.indexOf(ui->optical_rx_coding_combo->currentText());
    refill_commutation(ui->optical_tx_comm_combo, &KZVR625::optical_tx_comm_changed,
                       connected_to(r), t, PORT_OUTPUT_ONLY);
    const quint8 t2 = connected_to(current_commutation(ui->optical_tx_comm_combo));
    set_directions(t2, connected_to(r));
    update_mode_picture(t2, connected_to(r));
    refill_line_coding(ui->optical_rx_coding_combo, &KZVR625::optical_rx_coding_changed,
                       connected_to(r), c);
    update_safe_rows(connected_to(r));
    ui->optical_rx_comm_combo->setStyleSheet(QString());
    param_changed(-1);
}

void KZVR625::refill_commutation(QComboBox *combo, CommReaction reaction, quint8 other,
                                 int previous, int barred_type)
{
    // The receiver drives its ports (outputs), the transmitter is fed by
    // them (inputs): a port of the barred type is never offered.
QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED
    const auto by_text = QOverload<const QString &>::of(&QComboBox::currentIndexChanged);
    disconnect(combo, by_text, this, reaction);
    combo->clear();
    combo->addItem(commutation_names.at(COMM_OFF));
    const bool port1 = port1_type != barred_type;
    const bool port2 = port2_type != barred_type;
    switch (other) {
    case COMM_OFF:
        if (port1)
            combo->addItem(commutation_names.at(COMM_PORT1));
        if (port2)
            combo->addItem(commutation_names.at(COMM_PORT2));
        if (port1 && port2)
            combo->addItem(commutation_names.at(COMM_TWO_PORTS));
        break;
    case COMM_PORT1:
        if (port2)
            combo->addItem(commutation_names.at(COMM_PORT2));
        break;
    case COMM_PORT2:
        if (port1)
            combo->addItem(commutation_names.at(COMM_PORT1));
        break;
    default:
        break;
    }
    // A stored choice that was not offered stays without a choice, marked,
    // and goes back as 0xFF; a choice that is no longer offered gives way
    // to "Off".
    if (previous < 0)
        combo->setCurrentIndex(-1);
    else
        combo->setCurrentText(commutation_names.value(previous));
    connect(combo, by_text, this, reaction);
QT_WARNING_POP
}

void KZVR625::refill_line_coding(QComboBox *combo, CodingReaction reaction, quint8 commutation,
                                 int previous_coding)
{
    const auto by_index = QOverload<int>::of(&QComboBox::currentIndexChanged);
    disconnect(combo, by_index, this, reaction);
    combo->clear();
    switch (commutation) {
    case COMM_PORT1:
    case COMM_PORT2:
        for (int i = 0; i <= 2; ++i)
            combo->addItem(line_coding_names.at(i));
        break;
    case COMM_TWO_PORTS:
    case COMM_SPI:
        combo->addItem(line_coding_names.at(3));
        break;
    case COMM_UART:
        combo->addItem(line_coding_names.at(1));
        combo->addItem(line_coding_names.at(2));
        break;
    default:
        combo->addItems(line_coding_names);
        break;
    }
    // Connected again first: a coding no longer offered gives way to the
    // first one, and that change runs the reaction.
    connect(combo, by_index, this, reaction);
    select_line_coding(combo, previous_coding);
    // A coding that had no choice has the first one now, picked while the
    // reaction that clears the mark was away.
    if (previous_coding < 0)
        combo->setStyleSheet(QString());
}

void KZVR625::select_line_coding(QComboBox *combo, int coding)
{
    combo->setCurrentText(line_coding_names.value(coding));
    if (combo->currentIndex() < 0)
        combo->setCurrentIndex(0);
}

void KZVR625::update_safe_rows(quint8 receive)
{
    // A port's safe state is offered only while the receiver drives it.
    const bool port1 = receive == COMM_PORT1 || receive == COMM_TWO_PORTS;
    const bool port2 = receive == COMM_PORT2 || receive == COMM_TWO_PORTS;
    safe_used_item->set_child_visibility(1, 0, port1);
    safe_used_item->set_child_visibility(1, 1, port2);
}

void KZVR625::refresh_tree()
{
    for (KWidgetTreeItem *root : {tree_root, uart_group, spi_group}) {
        if (root)
            root->set_visible(true);
    }
}

void KZVR625::set_tree_compare_mode(bool on)
{
    for (KWidgetTreeItem *root : {tree_root, uart_group, spi_group}) {
        if (root)
            root->set_compare_mode(on);
    }
    refresh_tree();
}

void KZVR625::param_changed(int param_index)
{
    Q_ASSERT(is_built());
    refresh_tree();
    KCfgDevice::param_changed(param_index);
}

void KZVR625::clear_style(QWidget *editor)
{
    editor->setStyleSheet(QString());
    param_changed(-1);
}

void KZVR625::optical_tx_coding_changed(int)
{
    if (!is_built())
        return;
    clear_style(ui->optical_tx_coding_combo);
}

void KZVR625::optical_rx_coding_changed(int)
{
    if (!is_built())
        return;
    clear_style(ui->optical_rx_coding_combo);
}

void KZVR625::port1_changed(int)
{
    if (!is_built())
        return;
    param_changed(-1);
}

void KZVR625::port2_changed(int)
{
    if (!is_built())
        return;
    param_changed(-1);
}

void KZVR625::uart_baud_changed(int)
{
    if (!is_built())
        return;
    clear_style(ui->baud_rate_combo);
}

void KZVR625::uart_bit_count_changed(int)
{
    if (!is_built())
        return;
    clear_style(ui->uart_bit_count_combo);
}

void KZVR625::uart_parity_changed(int)
{
    if (!is_built())
        return;
    clear_style(ui->parity_combo);
}

void KZVR625::uart_stop_bit_count_changed(int)
{
    if (!is_built())
        return;
    clear_style(ui->stop_bits_combo);
}

void KZVR625::uart_proto_changed(int)
{
    if (!is_built())
        return;
    clear_style(ui->uart_proto_combo);
}

void KZVR625::uart_role_changed(int)
{
    if (!is_built())
        return;
    clear_style(ui->uart_role_combo);
}

void KZVR625::spi_bit_count_changed(int)
{
    if (!is_built())
        return;
    clear_style(ui->spi_bit_count_combo);
}

void KZVR625::safe_used_changed(int)
{
    if (!is_built())
        return;
    clear_style(ui->safe_used_combo);
}

void KZVR625::port1_safe_changed(int, bool)
{
    if (!is_built())
        return;
    clear_style(safe1_bits);
}

void KZVR625::port2_safe_changed(int, bool)
{
    if (!is_built())
        return;
    clear_style(safe2_bits);
}
