// The ZVR-625 page: its construction from the model code, the editor trees
// and their connections, the texts of the model, and the defaults.
#include "kzvr625.h"
#include "kzvr625_p.h"
#include "ui_kzvr625.h"

#include "kbitwidget.h"
#include "kfixablecombobox.h"
#include "kparamdesc.h"
#include "kparamwidgets.h"
#include "kpictureroom.h"
#include "ksvgwidget.h"
#include "kwidgettreeitem.h"
#include "kzvrdevplug.h"
#include "zvr625lists.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>

#include <algorithm>
#include <QDebug>

extern KParamDesc zvr625_params[];

using namespace zvr625;

namespace {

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

} // namespace


KZVR625::KZVR625(const QString &model_, int port1_type_, int port2_type_, int optics_)
    : KCfgDevice(60, ConfigOffers | Upgrade)
    , direction_names({tr("Off"), tr("Outputs"), tr("Inputs")})
    , model(model_)
    , port1_type(port1_type_)
    , port2_type(port2_type_)
    , optics(optics_)
    , english_pictures(KZVRDevPlug::translation_failed())
{
    // The catalogue and the device matching ask only for the model's names,
    // description and picture; the editors are made when the page is first
    // opened.
    defer_build();
}

bool KZVR625::eventFilter(QObject *watched, QEvent *event)
{
    if (ui && watched == page && event->type() == QEvent::Show)
        hold_coding_widths();
    return KCfgDevice::eventFilter(watched, event);
}

void KZVR625::hold_coding_widths()
{
    // A coding list changes with its commutation. Its editor keeps the width
    // of the longest coding it can show (the first four: with "Off", the
    // one list of all seven, the coding row is hidden): a commutation chosen
    // must not widen the column under the editor the user is working in.
    // Measured once shown, in the window's font.
    // The editor's size hint follows that length alone, not the list it
    // holds: the list of "Off" is filled while the row is hidden, and a page
    // arranged then (the window resized) would widen the column for good.
    for (QComboBox *combo : {ui->optical_tx_coding_combo, ui->optical_rx_coding_combo}) {
        const QFontMetrics metrics(combo->font());
        int longest = 0;
        for (int coding = 0; coding < 4 && coding < line_coding_names.size(); ++coding)
            longest = std::max(longest, metrics.horizontalAdvance(line_coding_names.at(coding)));
        const int letter = std::max(1, metrics.horizontalAdvance(QLatin1Char('x')));
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo->setMinimumContentsLength((longest + letter - 1) / letter);
    }
}

void KZVR625::build()
{
    ui = new Ui::KZVR625;
    port1_combo = new KFixableComboBox;
    port2_combo = new KFixableComboBox;
    safe1_bits = new KBitWidget(8, false);
    safe2_bits = new KBitWidget(8, false);
    safe1_cmp = new KBitWidget(8, false);
    safe2_cmp = new KBitWidget(8, false);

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
    page->installEventFilter(this);

    check_layer_order();
    QSizePolicy policy = ui->background_label->sizePolicy();
    policy.setHeightForWidth(true);
    ui->background_label->setSizePolicy(policy);
    // The commutation picture goes beside the settings or below them,
    // whichever draws it larger.
    KPictureRoom::replace_row(ui->mainLayout, ui->squirrel, ui->background_label);
    ui->mainLayout = nullptr;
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
    // The editors made in the build sit in the page widget's grid; they go
    // with it unless the page widget has already gone and taken them along.
    // A page never opened has neither.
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

// The serial and SPI rows hang from trees of their own beside the page's.
void KZVR625::fresh_page_built()
{
    KCfgDevice::fresh_page_built();
    keep_fresh_values(uart_group);
    keep_fresh_values(spi_group);
}

bool KZVR625::reset_defaults(bool ask)
{
    if (ask)
        return false;
    for (KWidgetTreeItem *root : {tree_root, uart_group, spi_group})
        drop_value_marks(root);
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
