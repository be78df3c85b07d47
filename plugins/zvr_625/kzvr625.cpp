#include "kzvr625.h"
#include "ui_kzvr625.h"

#include "kbitwidget.h"
#include "kconfignode.h"
#include "kfixablecombobox.h"
#include "kparamdesc.h"
#include "kparamfunctors.h"
#include "kparamwidgets.h"
#include "kproto.h"
#include "ksvgwidget.h"
#include "kwidgettreeitem.h"
#include "kzvrdevplug.h"
#include "zvr625lists.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLabel>
#include <QMessageBox>

#include <cmath>

extern KParamDesc zvr625_params[];

namespace {

// Rows of zvr625_params.
enum Row {
    ROW_TX_COMM = 0, ROW_RX_COMM, ROW_TX_CODING, ROW_RX_CODING, ROW_PORT1, ROW_PORT2,
    ROW_SAFE_USED, ROW_SAFE1, ROW_SAFE2, ROW_UART_PROTO, ROW_BAUD, ROW_BIT_COUNT,
    ROW_STOP_BITS, ROW_PARITY, ROW_ROLE, ROW_SPI_BIT_COUNT
};

// Port directions, the indexes of the direction editors.
enum Direction : quint8 { DIR_OFF = 0, DIR_OUTPUTS = 1, DIR_INPUTS = 2 };

// Port types of the model code.
enum PortType { PORT_PLAIN = 0, PORT_OUTPUT_ONLY = 1, PORT_INPUT_ONLY = 2 };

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

// The option lists are built before any translator is installed; the first
// page translates them for the whole process.
bool lists_translated = false;

void translate_in_place(QStringList &list)
{
    for (QString &text : list)
        text = QCoreApplication::translate("KZVR625", text.toLatin1().constData());
}

// A row's default as the editor's value.
float default_of(int row)
{
    return float(zvr625_params[row].shown_from_stored(double(zvr625_params[row].default_value)));
}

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

// The combo's index of the text at position in list; -1 when absent.
int index_of_list_text(QComboBox *combo, const QStringList &list, int position)
{
    if (position < 0 || position >= list.size())
        return -1;
    return combo->findText(list.at(position), Qt::MatchExactly | Qt::MatchCaseSensitive);
}

} // namespace

KZVR625::KZVR625(const QString &model_, int port1_type_, int port2_type_, int optics_)
    : KCfgDevice(60, ConfigOffers | Upgrade)
    , direction_names({tr("Off"), tr("Outputs"), tr("Inputs")})
    , model(model_)
    , port1_type(port1_type_)
    , port2_type(port2_type_)
    , optics(optics_)
    , ui(new Ui::KZVR625)
    , port1_combo(new KFixableComboBox)
    , port2_combo(new KFixableComboBox)
    , safe1_bits(new KBitWidget(8, false))
    , safe2_bits(new KBitWidget(8, false))
    , safe1_cmp(new KBitWidget(8, false))
    , safe2_cmp(new KBitWidget(8, false))
    , english_pictures(KZVRDevPlug::translation_failed())
{
    page = new QWidget;
    add_tab(device_title);
    ui->setupUi(page);

    port1_combo->setObjectName(QStringLiteral("port1_combo"));
    port2_combo->setObjectName(QStringLiteral("port2_combo"));
    ui->config_lay->addWidget(port1_combo, 8, 2);
    ui->config_lay->addWidget(port2_combo, 9, 2);
    setup_safe_bits();

    if (!lists_translated) {
        translate_in_place(commutation_names);
        translate_in_place(line_coding_names);
        lists_translated = true;
    }

    for (KBitWidget *bits : {safe1_bits, safe2_bits, safe1_cmp, safe2_cmp})
        bits->set_show_bits(true);

    port1_combo->addItems(direction_names);
    port2_combo->addItems(direction_names);
    ui->optical_tx_comm_combo->addItems(commutation_names);
    ui->optical_rx_comm_combo->addItems(commutation_names);
    ui->optical_tx_coding_combo->addItems(line_coding_names);
    ui->optical_rx_coding_combo->addItems(line_coding_names);

    check_layer_order();
    QSizePolicy policy = ui->background_label->sizePolicy();
    policy.setHeightForWidth(true);
    ui->background_label->setSizePolicy(policy);
    load_layer(ui->background_label, "background");
    load_layer(ui->optical_out_label, "optical_out");
    load_layer(ui->optical_inp_label, "optical_inp");
    load_layer(ui->port1_galv_label, "iso1");
    load_layer(ui->port2_galv_label, "iso2");
    load_layer(ui->uart_label, "uart");
    load_layer(ui->spi_label, "spi");
    apply_model();

    build_trees();
    // No reaction is connected yet: the reset only selects, and the two
    // direct reaction calls below rebuild the lists from its choices.
    doResetDefaults();
    ui->cmp_dest->hide();
    optical_tx_comm_changed(ui->optical_tx_comm_combo->currentText());
    optical_rx_comm_changed(ui->optical_rx_comm_combo->currentText());
    connect_editors();
    set_tree_compare_mode(false);
}

KZVR625::~KZVR625()
{
    // The editors made here sit in the page widget's grid; they go with it
    // unless the page widget has already gone and taken them along.
    if (page) {
        delete port1_combo;
        delete port2_combo;
        delete safe1_bits;
        delete safe2_bits;
        delete safe1_cmp;
        delete safe2_cmp;
    }
    delete uart_group;
    delete spi_group;
    delete ui;
}

void KZVR625::setup_safe_bits()
{
    const struct {
        KBitWidget *bits;
        const char *name;
        int row;
        int column;
    } places[] = {
        {safe1_bits, "safe1_bits", 21, 2},
        {safe2_bits, "safe2_bits", 22, 2},
        {safe1_cmp, "safe1_cmp", 21, 6},
        {safe2_cmp, "safe2_cmp", 22, 6},
    };
    for (const auto &place : places) {
        for (int i = 0; i < 8; ++i)
            place.bits->set_bit_text(i, QString::number(i + 1));
        place.bits->setObjectName(QLatin1String(place.name));
        ui->config_lay->addWidget(place.bits, place.row, place.column);
    }
}

void KZVR625::check_layer_order()
{
    // The background must be drawn under the pin arrows, that is, come after
    // them in the stack.
    QStackedLayout *stack = ui->picture_lay;
    int p1 = -1;
    int p2 = -1;
    int bg = 0;
    for (int i = 0; i < stack->count(); ++i) {
        QWidget *w = stack->widget(i);
        if (w == ui->port1_pins_label)
            p1 = i;
        else if (w == ui->port2_pins_label)
            p2 = i;
        else if (w == ui->background_label)
            bg = i;
    }
    if (stack->count() > 0 && (bg < p2 || bg < p1)) {
        const QString text = QStringLiteral(
            "[KZVR625::KZVR625] ui->background_label found before ui->port#_pins_label in layout!");
        qDebug().noquote() << text;
        QMessageBox box(QMessageBox::Critical, QStringLiteral("UI configuration error"), text,
                        QMessageBox::Ok, page);
        box.setDefaultButton(QMessageBox::NoButton);
        box.exec();
    }
}

void KZVR625::load_layer(KSvgWidget *layer, const char *name)
{
    layer->load_svg_file(QStringLiteral(":/zvr625/modes/") + QLatin1String(name), english_pictures);
}

void KZVR625::build_trees()
{
    auto item = [](int row, int value_rows, QWidget *label, QWidget *editor, QLabel *mark,
                   QWidget *compare) {
        return new KWidgetTreeItem(row, value_rows, label, editor, mark, compare, false, true);
    };
    auto caption = [](QWidget *label) {
        return new KWidgetTreeItem(-1, 0, label, nullptr, nullptr, nullptr, false, true);
    };

    safe_used_item = item(ROW_SAFE_USED, 2, ui->safe_used_label, ui->safe_used_combo,
                          ui->safe_used_h, ui->safe_used_cmp);
    uart_group = new KWidgetTreeItem(-1, 2, nullptr, nullptr, nullptr, nullptr, false, true);
    spi_group = new KWidgetTreeItem(-1, 2, nullptr, nullptr, nullptr, nullptr, false, true);

    const bool has_transmitter = optics == 1 || optics == 2;
    const bool has_receiver = optics == 0 || optics == 2;
    KWidgetTreeItem *tx = item(ROW_TX_COMM, 6, ui->optical_tx_comm_label, ui->optical_tx_comm_combo,
                               ui->optical_tx_comm_h, ui->optical_tx_comm_cmp);
    tree_root->addChild(has_transmitter ? "1" : "0", tx);
    ui->optical_tx_caption->setVisible(has_transmitter);
    KWidgetTreeItem *rx = item(ROW_RX_COMM, 6, ui->optical_rx_comm_label, ui->optical_rx_comm_combo,
                               ui->optical_rx_comm_h, ui->optical_rx_comm_cmp);
    tree_root->addChild(has_receiver ? "1" : "0", rx);
    ui->optical_rx_caption->setVisible(has_receiver);

    // The codings matter for any commutation but "Off"; the safe state only
    // while the receiver drives a port (the first three items after "Off").
    tx->addChild("011111", item(ROW_TX_CODING, 0, ui->optical_tx_coding_label,
                                ui->optical_tx_coding_combo, ui->optical_tx_coding_h,
                                ui->optical_tx_coding_cmp));
    rx->addChild("011111", item(ROW_RX_CODING, 0, ui->optical_rx_coding_label,
                                ui->optical_rx_coding_combo, ui->optical_rx_coding_h,
                                ui->optical_rx_coding_cmp));
    tree_root->addChild("1", item(ROW_PORT1, 3, ui->port1_label, port1_combo, ui->port1_h,
                                  ui->port1_cmp));
    tree_root->addChild("1", item(ROW_PORT2, 3, ui->port2_label, port2_combo, ui->port2_h,
                                  ui->port2_cmp));
    rx->addChild("011100", caption(ui->safe_caption));
    rx->addChild("011100", safe_used_item);
    safe1_cmp->setEnabled(false);
    safe_used_item->addChild("00", item(ROW_SAFE1, 0, ui->safe1_label, safe1_bits, ui->safe1_h,
                                        safe1_cmp));
    safe2_cmp->setEnabled(false);
    safe_used_item->addChild("00", item(ROW_SAFE2, 0, ui->safe2_label, safe2_bits, ui->safe2_h,
                                        safe2_cmp));

    uart_group->addChild("01", caption(ui->uart_caption));
    uart_group->addChild("01", item(ROW_BAUD, 0, ui->baud_rate_label, ui->baud_rate_combo,
                                    ui->baud_rate_h, ui->baud_rate_cmp));
    uart_group->addChild("01", item(ROW_BIT_COUNT, 0, ui->uart_bit_count_label,
                                    ui->uart_bit_count_combo, ui->uart_bit_count_h,
                                    ui->uart_bit_count_cmp));
    uart_group->addChild("01", item(ROW_PARITY, 0, ui->parity_label, ui->parity_combo,
                                    ui->parity_h, ui->parity_cmp));
    uart_group->addChild("01", item(ROW_STOP_BITS, 0, ui->stop_bits_label, ui->stop_bits_combo,
                                    ui->stop_bits_h, ui->stop_bits_cmp));
    KWidgetTreeItem *proto = item(ROW_UART_PROTO, 2, ui->uart_proto_label, ui->uart_proto_combo,
                                  ui->uart_proto_h, ui->uart_proto_cmp);
    uart_group->addChild("01", proto);
    // The role matters on the bus protocol only.
    proto->addChild("01", item(ROW_ROLE, 0, ui->uart_role_label, ui->uart_role_combo,
                               ui->uart_role_h, ui->uart_role_cmp));

    spi_group->addChild("01", caption(ui->spi_caption));
    spi_group->addChild("01", item(ROW_SPI_BIT_COUNT, 0, ui->spi_bit_count_label,
                                   ui->spi_bit_count_combo, ui->spi_bit_count_h,
                                   ui->spi_bit_count_cmp));
}

void KZVR625::connect_editors()
{
    using Combo = QComboBox;
    const auto by_index = QOverload<int>::of(&QComboBox::currentIndexChanged);
QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED
    connect(ui->optical_tx_comm_combo, QOverload<const QString &>::of(&Combo::currentIndexChanged),
            this, &KZVR625::optical_tx_comm_changed);
    connect(ui->optical_tx_coding_combo, by_index, this, &KZVR625::optical_tx_coding_changed);
    connect(ui->optical_rx_comm_combo, QOverload<const QString &>::of(&Combo::currentIndexChanged),
            this, &KZVR625::optical_rx_comm_changed);
QT_WARNING_POP
    connect(ui->optical_rx_coding_combo, by_index, this, &KZVR625::optical_rx_coding_changed);
    const auto fixable_by_index = QOverload<int>::of(&KFixableComboBox::currentIndexChanged);
    connect(port1_combo, fixable_by_index, this, &KZVR625::port1_changed);
    connect(port2_combo, fixable_by_index, this, &KZVR625::port2_changed);
    connect(ui->baud_rate_combo, by_index, this, &KZVR625::uart_baud_changed);
    connect(ui->uart_bit_count_combo, by_index, this, &KZVR625::uart_bit_count_changed);
    connect(ui->parity_combo, by_index, this, &KZVR625::uart_parity_changed);
    connect(ui->stop_bits_combo, by_index, this, &KZVR625::uart_stop_bit_count_changed);
    connect(ui->uart_proto_combo, by_index, this, &KZVR625::uart_proto_changed);
    connect(ui->uart_role_combo, by_index, this, &KZVR625::uart_role_changed);
    connect(ui->spi_bit_count_combo, by_index, this, &KZVR625::spi_bit_count_changed);
    connect(ui->safe_used_combo, by_index, this, &KZVR625::safe_used_changed);
    connect(safe1_bits, &KBitWidget::bit_clicked, this, &KZVR625::port1_safe_changed);
    connect(safe2_bits, &KBitWidget::bit_clicked, this, &KZVR625::port2_safe_changed);
}

QString KZVR625::model_name()
{
    return model;
}

QString KZVR625::display_name()
{
    return model_name();
}

QString KZVR625::model_description()
{
    QString text;
    if (port1_type == PORT_OUTPUT_ONLY)
        text = tr("Port 1 contains a galvanic isolation and can only work on the ouput.");
    else if (port1_type == PORT_INPUT_ONLY)
        text = tr("Port 1 contains a galvanic isolation and can only work on the input.");
    else
        text = tr("Port 1 is implemented without galvanic isolation.");
    if (port2_type == PORT_OUTPUT_ONLY)
        text += tr(" Port 2 contains a galvanic isolation and can only work on the ouput.");
    else if (port2_type == PORT_INPUT_ONLY)
        text += tr(" Port 2 contains a galvanic isolation and can only work on the input.");
    else
        text += tr(" Port 2 is implemented without galvanic isolation.");
    if (optics == 0)
        text += tr(" The device contains only an optical receiver.");
    else if (optics == 1)
        text += tr(" The device contains only an optical transmitter.");
    else
        text += tr(" The device contains both an optical receiver and an optical transmitter.");
    return text;
}

QString KZVR625::model_picture()
{
    if (optics == 2) {
        if (port1_type == 0 && port2_type == 0)
            return QStringLiteral(":/zvr625/zvr-625-003");
        if (port1_type == 0 && port2_type == 2)
            return QStringLiteral(":/zvr625/zvr-625-023");
        if (port1_type == 1 && port2_type == 0)
            return QStringLiteral(":/zvr625/zvr-625-103");
        if (port1_type == 1 && port2_type == 2)
            return QStringLiteral(":/zvr625/zvr-625-123");
    } else if (optics == 1 && port1_type == 2 && port2_type == 2) {
        return QStringLiteral(":/zvr625/zvr-625-222");
    } else if (optics == 0 && port1_type == 1 && port2_type == 1) {
        return QStringLiteral(":/zvr625/zvr-625-111");
    }
    return QStringLiteral(":/zvr625/group");
}

bool KZVR625::value_from_widget(QWidget *editor, int param_index, float *value)
{
    auto combo = qobject_cast<QComboBox *>(editor);
    switch (param_index) {
    case ROW_TX_COMM:
    case ROW_RX_COMM:
        // Matched by text: the combos hold a varying subset of the list.
        if (combo)
            *value = float(commutation_names.indexOf(combo->currentText()));
        break;
    case ROW_TX_CODING:
    case ROW_RX_CODING:
        if (combo) {
            const int position = line_coding_names.indexOf(combo->currentText());
            *value = position < 0 ? -1.0f : float(position + 1);
        }
        break;
    case ROW_BAUD:
    case ROW_BIT_COUNT:
    case ROW_PARITY:
    case ROW_STOP_BITS:
        // A combo without a choice (a stored code outside its list) stays
        // out of range, so it goes back as 0xFF, not as the code of index -1.
        if (combo && combo->currentIndex() < 0)
            *value = -1;
        else if (param_index == ROW_STOP_BITS)
            *value += 7; // the device counts one stop bit as 7 and two as 8
        else
            *value += 1;
        break;
    default:
        break;
    }
    return true;
}

bool KZVR625::value_to_widget(QWidget *editor, int param_index, float *value, bool)
{
    auto combo = qobject_cast<QComboBox *>(editor);
    switch (param_index) {
    case ROW_PORT1:
    case ROW_PORT2:
        // The directions follow the commutations, never a stored value.
        return false;
    case ROW_TX_COMM:
    case ROW_RX_COMM:
        if (combo && *value >= 0 && *value < 6)
            *value = float(index_of_list_text(combo, commutation_names, int(*value)));
        return true;
    case ROW_TX_CODING:
    case ROW_RX_CODING:
        if (combo) {
            *value -= 1;
            if (*value >= 0 && *value < 7)
                *value = float(index_of_list_text(combo, line_coding_names, int(*value)));
        }
        return true;
    case ROW_BAUD:
    case ROW_BIT_COUNT:
    case ROW_PARITY:
        *value -= 1;
        return true;
    case ROW_STOP_BITS:
        *value -= 7;
        return true;
    default:
        return true;
    }
}

bool KZVR625::reset_defaults(bool ask)
{
    if (ask)
        return false;
    doResetDefaults();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return true;
}

void KZVR625::doResetDefaults()
{
    QComboBox *tx = ui->optical_tx_comm_combo;
    QComboBox *rx = ui->optical_rx_comm_combo;
    tx->setCurrentIndex(0);
    rx->setCurrentIndex(0);
    // The coding of a direction the model lacks is hidden; it gets the first
    // coding, as on a fresh page, whatever a device or a file put there.
    switch (optics) {
    case 0:
        rx->setCurrentText(commutation_names.at(COMM_TWO_PORTS));
        ui->optical_rx_coding_combo->setCurrentText(line_coding_names.at(3));
        ui->optical_tx_coding_combo->setCurrentText(line_coding_names.at(0));
        break;
    case 1:
        tx->setCurrentText(commutation_names.at(COMM_TWO_PORTS));
        ui->optical_tx_coding_combo->setCurrentText(line_coding_names.at(3));
        ui->optical_rx_coding_combo->setCurrentText(line_coding_names.at(0));
        break;
    case 2:
        // The defaults of the first four rows as list positions.
        tx->setCurrentText(commutation_names.value(int(default_of(ROW_TX_COMM))));
        rx->setCurrentText(commutation_names.value(int(default_of(ROW_RX_COMM))));
        ui->optical_tx_coding_combo->setCurrentText(line_coding_names.value(int(default_of(ROW_TX_CODING))));
        ui->optical_rx_coding_combo->setCurrentText(line_coding_names.value(int(default_of(ROW_RX_CODING))));
        break;
    default:
        break;
    }
    const int t = commutation_names.indexOf(tx->currentText());
    const int r = commutation_names.indexOf(rx->currentText());
    if (t < 0 || r < 0) {
        qDebug() << "[KZVR625::doResetDefaults] Optical commutation invalid!";
        return;
    }
    update_mode_picture(quint8(t), quint8(r));

    set_widget_value(ui->safe_used_combo, default_of(ROW_SAFE_USED), false);
    set_widget_value(safe1_bits, default_of(ROW_SAFE1), false);
    set_widget_value(safe2_bits, default_of(ROW_SAFE2), false);
    ui->uart_proto_combo->setCurrentIndex(int(default_of(ROW_UART_PROTO)));
    ui->baud_rate_combo->setCurrentIndex(int(default_of(ROW_BAUD)));
    ui->uart_bit_count_combo->setCurrentIndex(int(default_of(ROW_BIT_COUNT)));
    ui->stop_bits_combo->setCurrentIndex(int(default_of(ROW_STOP_BITS)));
    ui->parity_combo->setCurrentIndex(int(default_of(ROW_PARITY)));
    ui->uart_role_combo->setCurrentIndex(int(default_of(ROW_ROLE)));
    // The SPI bit count keeps what the user chose; a device or a file that
    // left it without a choice gives way to the default a fresh page has.
    if (ui->spi_bit_count_combo->currentIndex() < 0)
        ui->spi_bit_count_combo->setCurrentIndex(int(default_of(ROW_SPI_BIT_COUNT)));
}

void KZVR625::set_directions(int transmit, int receive)
{
    port1_combo->setCurrentIndex(port_direction_table[transmit][receive][0]);
    port2_combo->setCurrentIndex(port_direction_table[transmit][receive][1]);
}

void KZVR625::optical_tx_comm_changed(const QString &text)
{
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
    clear_style(ui->optical_tx_coding_combo);
}

void KZVR625::optical_rx_coding_changed(int)
{
    clear_style(ui->optical_rx_coding_combo);
}

void KZVR625::port1_changed(int)
{
    param_changed(-1);
}

void KZVR625::port2_changed(int)
{
    param_changed(-1);
}

void KZVR625::uart_baud_changed(int)
{
    clear_style(ui->baud_rate_combo);
}

void KZVR625::uart_bit_count_changed(int)
{
    clear_style(ui->uart_bit_count_combo);
}

void KZVR625::uart_parity_changed(int)
{
    clear_style(ui->parity_combo);
}

void KZVR625::uart_stop_bit_count_changed(int)
{
    clear_style(ui->stop_bits_combo);
}

void KZVR625::uart_proto_changed(int)
{
    clear_style(ui->uart_proto_combo);
}

void KZVR625::uart_role_changed(int)
{
    clear_style(ui->uart_role_combo);
}

void KZVR625::spi_bit_count_changed(int)
{
    clear_style(ui->spi_bit_count_combo);
}

void KZVR625::safe_used_changed(int)
{
    clear_style(ui->safe_used_combo);
}

void KZVR625::port1_safe_changed(int, bool)
{
    clear_style(safe1_bits);
}

void KZVR625::port2_safe_changed(int, bool)
{
    clear_style(safe2_bits);
}

template <class Functor>
void KZVR625::walk_all(Functor &shared, void *data)
{
    walk(shared, data);
    for (KWidgetTreeItem *root : {uart_group, spi_group}) {
        Functor copy = shared;
        root->apply(copy);
    }
}

bool KZVR625::read_cfg_from_device(KProto *proto)
{
    QByteArray image;
    // Checked before anything is reset: a failed read keeps the page as it was.
    if (!read_cfg_image(proto, image))
        return report_read_failure();
    // Both commutations at "Off" first, so each list offers everything the
    // port kinds allow when the stored choice arrives.
    ui->optical_tx_comm_combo->setCurrentIndex(0);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    ui->optical_rx_comm_combo->setCurrentIndex(0);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    walk_all(etw, &image);
    refresh_tree();
    return true;
}

bool KZVR625::write_eeprom(KProto *proto)
{
    // Addresses no row covers, and a row whose value is out of range, go out
    // as 0xFF.
    QByteArray image(int(image_base) + image_span, char(0xFF));
    walk_all(wte, &image);
    return proto && proto->write_cfg_block(image_base, image.mid(image_base));
}

bool KZVR625::compare_file(QIODevice *file)
{
    KConfigNode *root = open_compare_file(file);
    if (!root)
        return false;
    walk_all(ccw, root);
    set_tree_compare_mode(true);
    delete root;
    return true;
}

bool KZVR625::compare_to_device(KProto *proto)
{
    QByteArray image;
    if (!read_cfg_image(proto, image))
        return report_read_failure();
    show_compare_header(device_title);
    walk_all(ecw, &image);
    set_tree_compare_mode(true);
    return true;
}

void KZVR625::show_compared_value(KWidgetTreeItem *item, int param_index, float value)
{
    // The commutation and line-coding combos offer only the choices the other
    // direction allows, so a combo item's text could not show a stored choice
    // the combo lacks now: these rows show the name from the whole list. A
    // code outside the list leaves the cell as it was.
    auto label = qobject_cast<QLabel *>(item->compare_widget);
    switch (param_index) {
    case ROW_TX_COMM:
    case ROW_RX_COMM:
        if (value >= 0 && label && value < commutation_names.size())
            label->setText(commutation_names.at(int(std::trunc(value))));
        return;
    case ROW_TX_CODING:
    case ROW_RX_CODING:
        value -= 1;
        if (value >= 0 && label && value < line_coding_names.size())
            label->setText(line_coding_names.at(int(std::trunc(value))));
        return;
    default:
        KCfgDevice::show_compared_value(item, param_index, value);
    }
}

void KZVR625::show_compare_header(const QString &source)
{
    ui->squirrel->hide();
    ui->cmp_dest->setText(source);
    ui->cmp_dest->show();
    show_compare_columns(ui->config_lay, true);
}

void KZVR625::end_compare(bool comparing)
{
    if (!comparing)
        return;
    ui->squirrel->show();
    ui->cmp_dest->hide();
    show_compare_columns(ui->config_lay, false);
    set_tree_compare_mode(false);
}

void KZVR625::config_to_widgets()
{
    ui->optical_tx_comm_combo->setCurrentIndex(0);
    ui->optical_rx_comm_combo->setCurrentIndex(0);
    KCfgDevice::config_to_widgets();
    for (KWidgetTreeItem *root : {uart_group, spi_group}) {
        ctw_t walk = ctw;
        root->apply(walk);
    }
    refresh_tree();
}

void KZVR625::widgets_to_config(KConfigNode *tree)
{
    KCfgDevice::widgets_to_config(tree);
    for (KWidgetTreeItem *root : {uart_group, spi_group}) {
        wtc_t walk = wtc;
        root->apply(walk);
    }
}

bool KZVR625::upgrade(KProto *proto, QByteArray &file)
{
    return upgrade_enciphered_firmware(proto, file, 60, true, true);
}

void KZVR625::apply_model()
{
    ui->bg_uart_spi_label->show();
    ui->bg_optics_label->show();

    const struct {
        int type;
        KFixableComboBox *combo;
        KSvgWidget *isolation;
        int plain_direction; // of a port without isolation until a commutation sets it
    } ports[] = {
        {port1_type, port1_combo, ui->port1_galv_label, DIR_OUTPUTS},
        {port2_type, port2_combo, ui->port2_galv_label, DIR_INPUTS},
    };
    for (const auto &port : ports) {
        if (port.type == PORT_INPUT_ONLY || port.type == PORT_OUTPUT_ONLY) {
            port.combo->setCurrentIndex(port.type == PORT_INPUT_ONLY ? DIR_INPUTS : DIR_OUTPUTS);
            port.combo->fix();
            port.isolation->show();
        } else {
            // The user never picks a direction: the commutations decide it.
            port.isolation->hide();
            port.combo->setEnabled(false);
            port.combo->setCurrentIndex(DIR_OUTPUTS);
        }
    }

    switch (optics) {
    case 1:
        load_layer(ui->bg_optics_label, "bg_optical_tx");
        ui->optical_out_label->show();
        ui->optical_inp_label->hide();
        break;
    case 0:
        load_layer(ui->bg_optics_label, "bg_optical_rx");
        ui->optical_out_label->hide();
        ui->optical_inp_label->show();
        break;
    case 2:
        load_layer(ui->bg_optics_label, "bg_optical_both");
        ui->optical_out_label->show();
        ui->optical_inp_label->show();
        break;
    default:
        break;
    }
}

void KZVR625::select_comm_layer(KSvgWidget *layer, quint8 value, bool transmit)
{
    layer->show();
    const char *name = "comm_in1";
    switch (value) {
    case COMM_OFF:
        layer->hide();
        break;
    case COMM_PORT1:
        name = transmit ? "comm_out1" : "comm_in1";
        break;
    case COMM_PORT2:
        name = transmit ? "comm_out2" : "comm_in2";
        break;
    case COMM_TWO_PORTS:
        name = transmit ? "comm_out_out" : "comm_in_in";
        break;
    case COMM_UART:
        name = transmit ? "comm_uart_o" : "comm_uart_i";
        break;
    default:
        name = transmit ? "comm_spi_o" : "comm_spi_i";
        break;
    }
    load_layer(layer, name);
}

void KZVR625::update_mode_picture(quint8 tx, quint8 rx)
{
    if (tx == COMM_OFF && rx == COMM_OFF) {
        for (QWidget *layer : {ui->port1_pins_label, ui->port2_pins_label, ui->comm1_label,
                               ui->comm2_label, ui->uart_label, ui->spi_label})
            layer->hide();
    } else if (tx == COMM_UART && rx == COMM_UART) {
        load_layer(ui->comm1_label, "comm_uart_io");
        ui->comm1_label->show();
        ui->comm2_label->hide();
        ui->uart_label->show();
        uart_group->set_value_index(1);
        ui->spi_label->hide();
        spi_group->set_value_index(0);
    } else if (tx == COMM_SPI && rx == COMM_SPI) {
        load_layer(ui->comm1_label, "comm_spi_io");
        ui->comm1_label->show();
        ui->comm2_label->hide();
        ui->uart_label->hide();
        uart_group->set_value_index(0);
        ui->spi_label->show();
        spi_group->set_value_index(1);
    } else {
        select_comm_layer(ui->comm1_label, tx, true);
        select_comm_layer(ui->comm2_label, rx, false);
        ui->port1_pins_label->show();
        ui->port2_pins_label->show();
        if (tx == COMM_TWO_PORTS) {
            load_layer(ui->port1_pins_label, "port1_in");
            load_layer(ui->port2_pins_label, "port2_in");
        } else if (rx == COMM_TWO_PORTS) {
            load_layer(ui->port1_pins_label, "port1_out");
            load_layer(ui->port2_pins_label, "port2_out");
        } else {
            if (rx == COMM_PORT1)
                load_layer(ui->port1_pins_label, "port1_out");
            else if (tx == COMM_PORT1)
                load_layer(ui->port1_pins_label, "port1_in");
            else
                ui->port1_pins_label->hide();
            if (rx == COMM_PORT2)
                load_layer(ui->port2_pins_label, "port2_out");
            else if (tx == COMM_PORT2)
                load_layer(ui->port2_pins_label, "port2_in");
            else
                ui->port2_pins_label->hide();
        }
        const bool uart = tx == COMM_UART || rx == COMM_UART;
        ui->uart_label->setVisible(uart);
        uart_group->set_value_index(uart ? 1 : 0);
        const bool spi = tx == COMM_SPI || rx == COMM_SPI;
        ui->spi_label->setVisible(spi);
        spi_group->set_value_index(spi ? 1 : 0);
    }

    // Visible on screen: on a page not shown yet both count as hidden.
    if (ui->uart_label->isVisible())
        load_layer(ui->bg_uart_spi_label, "bg_uart");
    else if (ui->spi_label->isVisible())
        load_layer(ui->bg_uart_spi_label, "bg_spi");
    else
        load_layer(ui->bg_uart_spi_label, "bg_no_uart_spi");
}
