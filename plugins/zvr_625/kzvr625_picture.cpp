// The pictures of the ZVR-625 page: the model picture, and the mode shown as
// a stack of layers (commutations, pins, UART, SPI and the background).
#include "kzvr625.h"
#include "kzvr625_p.h"
#include "ui_kzvr625.h"

#include "kfixablecombobox.h"
#include "ksvgwidget.h"
#include "zvr625lists.h"
#include "kwidgettreeitem.h"

#include <QDebug>
#include <QMessageBox>

using namespace zvr625;

// Records where the two pin layers and the background sit in the stack and, if the background
// comes before either of them, logs the message and shows a modal error box over the page.
void KZVR625::check_layer_order()
{
    // The background must be drawn under the pin arrows, that is, come after
    // them in the stack.
    QStackedLayout *stack = ui->picture_lay;
    int p1 = -1;
    int p2 = -1;
    // Starts at 0, not -1, so a stack without the background label counts it as first; any pin
    // layer found after position 0 then triggers the message.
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
    // An empty stack never reports, and a pin label that is not in the stack (still -1) never
    // counts as being after the background.
    if (stack->count() > 0 && (bg < p2 || bg < p1)) {
        const QString text = QStringLiteral(
            "[KZVR625::KZVR625] ui->background_label found before ui->port#_pins_label in layout!");
        qDebug().noquote() << text;
        QMessageBox box(QMessageBox::Critical, QStringLiteral("UI configuration error"), text,
                        QMessageBox::Ok, page);
        // With no default button, exec() blocks until the box is closed.
        box.setDefaultButton(QMessageBox::NoButton);
        box.exec();
    }
}

void KZVR625::load_layer(KSvgWidget *layer, const char *name)
{
    // For example, the name "bg_uart" gives the resource ":/zvr625/modes/bg_uart", loaded with the
    // page's language choice.
    layer->load_svg_file(QStringLiteral(":/zvr625/modes/") + QLatin1String(name), english_pictures);
}

QString KZVR625::model_picture()
{
    // Picks the picture from the optics code and the two port types. For example, optics 2 with
    // port types 1 and 2 gives "zvr-625-123"; any combination not listed falls through to the
    // group picture.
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

void KZVR625::apply_model()
{
    Q_ASSERT(is_built());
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
        // An isolated port has one fixed direction: an input-only port gets DIR_INPUTS, an
        // output-only port gets DIR_OUTPUTS, and fix() holds it there with its isolation layer
        // shown.
        if (port.type == PORT_INPUT_ONLY || port.type == PORT_OUTPUT_ONLY) {
            port.combo->setCurrentIndex(port.type == PORT_INPUT_ONLY ? DIR_INPUTS : DIR_OUTPUTS);
            port.combo->fix();
            port.isolation->show();
        } else {
            // The user never picks a direction: the commutations decide it.
            port.isolation->hide();
            // A plain port is disabled and starts at outputs; set_directions later sets it from
            // the two commutations.
            port.combo->setEnabled(false);
            port.combo->setCurrentIndex(DIR_OUTPUTS);
        }
    }

    // Optics 1 shows only the optical output, 0 only the input, and 2 both; any other value leaves
    // the background layer and both labels as they were.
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
    // Shown first so that every case except Off ends visible. Off hides the layer but still loads
    // the default name "comm_in1".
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
    // The default case covers SPI and any value above UART.
    default:
        name = transmit ? "comm_spi_o" : "comm_spi_i";
        break;
    }
    load_layer(layer, name);
}

void KZVR625::update_mode_picture(quint8 tx, quint8 rx)
{
    Q_ASSERT(is_built());
    // With both directions off, nothing is routed, so every commutation, pin, UART and SPI layer
    // is hidden.
    if (tx == COMM_OFF && rx == COMM_OFF) {
        for (QWidget *layer : {ui->port1_pins_label, ui->port2_pins_label, ui->comm1_label,
                               ui->comm2_label, ui->uart_label, ui->spi_label})
            layer->hide();
    } else if (tx == COMM_UART && rx == COMM_UART) {
        // When both directions use the UART, one combined layer replaces the two separate ones,
        // and the UART group switches to its second row while the SPI group uses its first. The
        // pin layers are left untouched.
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
        // A "two ports" choice claims both ports in one direction, so both arrows follow it.
        // Otherwise each port is drawn separately; for example, tx Port 1 with rx Port 2 gives
        // port1_in and port2_out.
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
        // The UART layer and group row 1 are used if either direction uses the UART; the SPI layer
        // and row follow the same rule just below.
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
