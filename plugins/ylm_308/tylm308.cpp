#include "tylm308.h"

#include "kparamdesc.h"
#include "kparamwidgets.h"
#include "kproto.h"
#include "kwidgettreeitem.h"
#include "ui_ylm_308.h"

#include <QComboBox>
#include <QFile>
#include <QFileDevice>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QScrollBar>
#include <QSpinBox>
#include <QStackedLayout>
#include <QTabBar>
#include <QTableWidget>

#include <cmath>

namespace {

const char address_key[] = "YLM_Addr =";

// An address as the device and files take it: a decimal number from 1 to
// 247 without sign, blank or leading zero.
bool is_address(const QString &text)
{
    if (text.isEmpty() || text.size() > 3 || text.at(0) == QLatin1Char('0'))
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return text.toInt() <= 247;
}

void show_row(QWidget *label, QWidget *editor, QWidget *mark, QWidget *compare, bool shown)
{
    for (QWidget *w : {label, editor, mark, compare})
        w->setVisible(shown);
}

// The editor value of a table row: its default in stored units, less the
// offset, as a whole number.
float default_of(int row)
{
    const KParamDesc &r = param_table[row];
    return float(std::trunc(r.shown_from_stored(double(r.default_value))));
}

} // namespace

TYLM308::TYLM308(const QString &model)
    : TYLMDevice(model, tr("Communication with YLM"))
    , plc_face(new KSerialDataFace(tr("Communication with PLC"), 0))
    , addr_validator(1, 247)
{
    // The catalogue and the device matching ask only for the model's names,
    // description and picture; the tabs are made when the page is first
    // opened.
    defer_build();
}

void TYLM308::build()
{
    master_form = new Ui::ylm_308;
    QStackedLayout *stack = create_page();

    add_tab(tr("Master settings"));
    auto master_page = new QWidget;
    master_form->setupUi(master_page);
    if (master_page->objectName().isEmpty())
        master_page->setObjectName(QStringLiteral("ylm_308"));
    stack->addWidget(master_page);

    // The address table takes the height of its rows. Left to its size policy
    // it shared the page's empty height with the spacer below (a one-row table
    // 240 pixels high, its label centred against the empty frame), and its own
    // size hint counts a scroll bar whether it shows or not. Its one or two
    // rows never need a vertical bar.
    QTableWidget *table = master_form->slave_addrs_table;
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(table->verticalHeader(), &QHeaderView::sectionCountChanged, this,
            [this] { fit_address_table(); });
    connect(table->verticalHeader(), &QHeaderView::sectionResized, this,
            [this] { fit_address_table(); });
    connect(table->horizontalHeader(), &QHeaderView::geometriesChanged, this,
            [this] { fit_address_table(); });
    connect(table->horizontalScrollBar(), &QScrollBar::rangeChanged, this,
            [this] { fit_address_table(); });
    fit_address_table();

    add_tab(title);
    stack->addWidget(build_page());
    add_tab(plc_face->title);
    stack->addWidget(build_page(plc_face));
    connect(tab_bar, &QTabBar::currentChanged, stack, &QStackedLayout::setCurrentIndex);

    // The master line: no address of its own, a longer least interval.
    form->mb_interval_spin->setMinimum(10);
    prepare_face(this, 100, 10);
    show_row(form->mb_address_label, form->mb_address_spin, form->mb_address_h,
             form->mb_address_cmp, false);
    prepare_face(plc_face, 410, 1);

    tree_root->addChild("1", new KWidgetTreeItem(PollingTime, 0, master_form->polling_time_label,
                                                 master_form->polling_time_spin,
                                                 master_form->polling_time_h,
                                                 master_form->polling_time_cmp, false, true));
    tree_root->addChild("1", new KWidgetTreeItem(SlavesQuantity, 0, master_form->slave_qnty_label,
                                                 master_form->slave_qnty_spin,
                                                 master_form->slave_qnty_h,
                                                 master_form->slave_qnty_cmp, false, true));
    // Each face's baud row comes before its interval row, so a walk decodes
    // the interval with the rate it has just set.
    add_serial_items(tree_root, -1, MasterBaud, MasterParity, MasterStopBits, MasterInterval,
                     MasterTerminator, MasterBreak);
    plc_face->add_serial_items(tree_root, PlcAddress, PlcBaud, PlcParity, PlcStopBits,
                               PlcInterval, PlcTerminator, PlcBreak);

    connect(master_form->slave_qnty_spin, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &TYLM308::commonParamChanged);
    connect(master_form->slave_qnty_spin, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &TYLM308::slavesQntyChanged);
    connect(master_form->polling_time_spin, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &TYLM308::commonParamChanged);
    // The defaults filling the address editors are no change by the user.
    addr_validator.blockSignals(true);
    connect(&addr_validator, &TAddrValidator::accepted, this, &TYLM308::slavesAddrChanged);
    connect_face(this);
    connect_face(plc_face);

    load_defaults();

    master_form->slave_addrs_h->setPixmap(QPixmap(QStringLiteral(":/shared/exclam")));
    master_form->slave_addrs_h->hide();
    master_form->cmp_dest->hide();
    set_tree_compare(false);
    addr_validator.blockSignals(false);
}

TYLM308::~TYLM308()
{
    // The page widgets go with the device's page, after this part of the
    // object (or with the window, before it): while they stay, the address
    // table's signals must no longer reach this part.
    if (page) {
        QTableWidget *table = master_form->slave_addrs_table;
        for (QObject *sender : {static_cast<QObject *>(table->verticalHeader()),
                                static_cast<QObject *>(table->horizontalHeader()),
                                static_cast<QObject *>(table->horizontalScrollBar())})
            sender->disconnect(this);
    }
    delete plc_face;
    delete master_form;
}

void TYLM308::prepare_face(KSerialDataFace *face, int break_minimum, int break_step)
{
    Ui::KSerial *f = face->form;
    f->mb_break_spin->setRange(break_minimum, 10000);
    f->mb_break_spin->setSingleStep(break_step);
    face->hide_modbus_extras();
    face->set_short_baud_list();
    show_row(f->line_term_label, f->line_term_combo, f->line_term_h, f->line_term_cmp, true);
    show_row(f->mb_break_label, f->mb_break_spin, f->mb_break_h, f->mb_break_cmp, true);
}

void TYLM308::connect_face(KSerialDataFace *face)
{
    Ui::KSerial *f = face->form;
    for (QComboBox *combo : {f->baud_rate_combo, f->parity_combo, f->stop_bits_combo,
                             f->line_term_combo, f->mb_crc_errors_reaction_combo,
                             f->mb_link_check_combo, f->mb_fault_status_combo})
        connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &TYLM308::serialParamChanged);
    for (QSpinBox *spin : {f->mb_address_spin, f->mb_interval_spin, f->mb_break_spin})
        connect(spin, QOverload<int>::of(&QSpinBox::valueChanged), this,
                &TYLM308::serialParamChanged);
}

QString TYLM308::model_description()
{
    QString text = tr("The device are block for communication with PLC and YLM-5XX.");
    switch (type_id) {
    case 35:
        text += tr(" RS-485 bus contains a galvanic isolation.");
        break;
    case 36:
        text += tr(" RS-485 bus and T-BUS contains a galvanic isolation.");
        break;
    case 37:
        text += tr(" T-BUS contains a galvanic isolation.");
        break;
    default:
        break;
    }
    return text;
}

QString TYLM308::model_picture()
{
    return QStringLiteral(":/ylm_308/ylm_308");
}

void TYLM308::swap_word_params(int param_index, float *value)
{
    if (param_index != PlcBreak && param_index != MasterBreak && param_index != PollingTime)
        return;
    const double whole = std::trunc(double(*value));
    // Out of a word's range the codec refuses the value as it is.
    if (!(whole >= 0 && whole <= 0xFFFF))
        return;
    const quint16 v = quint16(whole);
    *value = float(quint16(((v & 0xFF) << 8) | ((v >> 8) & 0xFF)));
}

bool TYLM308::value_from_widget(QWidget *, int param_index, float *value)
{
    Q_ASSERT(is_built());
    if (config_text_mode)
        return true;
    if (param_table[param_index].type == PT_RAW24) {
        KSerialDataFace *face = param_index == PlcInterval ? plc_face : this;
        encode_interframe(value, face->form->baud_rate_combo->currentText());
    } else {
        swap_word_params(param_index, value);
    }
    return true;
}

bool TYLM308::value_to_widget(QWidget *, int param_index, float *value, bool compare)
{
    Q_ASSERT(is_built());
    if (config_text_mode)
        return true;
    if (param_table[param_index].type == PT_RAW24) {
        KSerialDataFace *face = param_index == PlcInterval ? plc_face : this;
        decode_interframe(value, compare ? face->form->baud_rate_cmp->text()
                                         : face->form->baud_rate_combo->currentText());
    } else {
        swap_word_params(param_index, value);
    }
    return true;
}

void TYLM308::load_defaults()
{
    Q_ASSERT(is_built());
    Ui::KSerial *plc = plc_face->form;
    const struct {
        int row;
        QWidget *editor;
    } editors[] = {
        {PlcAddress, plc->mb_address_spin}, {PlcBaud, plc->baud_rate_combo},
        {PlcParity, plc->parity_combo}, {PlcStopBits, plc->stop_bits_combo},
        {PlcInterval, plc->mb_interval_spin}, {PlcTerminator, plc->line_term_combo},
        {PlcBreak, plc->mb_break_spin},
        {MasterBaud, form->baud_rate_combo}, {MasterParity, form->parity_combo},
        {MasterStopBits, form->stop_bits_combo}, {MasterInterval, form->mb_interval_spin},
        {MasterTerminator, form->line_term_combo}, {MasterBreak, form->mb_break_spin},
        {PollingTime, master_form->polling_time_spin},
    };
    for (const auto &e : editors)
        set_widget_value(e.editor, default_of(e.row), false);

    master_form->slave_addrs_table->setColumnCount(0);
    master_form->slave_qnty_spin->setValue(int(default_of(SlavesQuantity)));
    set_slave_columns(master_form->slave_qnty_spin->value());
}

void TYLM308::show_compare_header(const QString &compared)
{
    Q_ASSERT(is_built());
    form->config_lay->setColumnMinimumWidth(3, 10);
    plc_face->form->config_lay->setColumnMinimumWidth(3, 10);
    master_form->cmp_dest->setText(compared);
    master_form->cmp_dest->show();
    show_compare_columns(master_form->config_lay, true);
    set_compare_title(compared);
    plc_face->set_compare_title(compared);
}

void TYLM308::end_compare(bool comparing)
{
    if (!comparing) {
        master_form->slave_qnty_spin->setFocus(Qt::OtherFocusReason);
        return;
    }
    hide_compare_title();
    plc_face->hide_compare_title();
    master_form->cmp_dest->hide();
    show_compare_columns(master_form->config_lay, false);
    master_form->slave_addrs_h->hide();
    set_tree_compare(false);

    // Back to the quantity shown, an editor in every column: a column the
    // compare added, or one beyond a shorter list read, is numbered by its
    // position as a growing quantity numbers it.
    QTableWidget *table = master_form->slave_addrs_table;
    table->setRowCount(1);
    table->setColumnCount(master_form->slave_qnty_spin->value());
    for (int i = 0; i < table->columnCount(); ++i) {
        if (!qobject_cast<QLineEdit *>(table->cellWidget(0, i)))
            make_address_editor(i, QString::number(i + 1));
    }
}

void TYLM308::fit_address_table()
{
    QTableWidget *table = master_form->slave_addrs_table;
    const QHeaderView *header = table->horizontalHeader();
    int height = 2 * table->frameWidth() + table->verticalHeader()->length();
    if (!header->isHidden())
        height += qMax(header->minimumHeight(), header->sizeHint().height());
    // The view shows its horizontal bar when the columns are wider than it.
    const QScrollBar *bar = table->horizontalScrollBar();
    const Qt::ScrollBarPolicy policy = table->horizontalScrollBarPolicy();
    if (policy == Qt::ScrollBarAlwaysOn
        || (policy == Qt::ScrollBarAsNeeded && bar->maximum() > bar->minimum()))
        height += bar->sizeHint().height();
    table->setFixedHeight(height);
}

QLineEdit *TYLM308::make_address_editor(int column, const QString &text)
{
    auto editor = new QLineEdit;
    editor->setAlignment(Qt::AlignHCenter);
    editor->setValidator(&addr_validator);
    editor->setText(text);
    master_form->slave_addrs_table->setCellWidget(0, column, editor);
    return editor;
}

void TYLM308::set_slave_columns(int count, const QStringList *list)
{
    if (!master_form)
        return;
    QTableWidget *table = master_form->slave_addrs_table;
    const int first = list ? 0 : table->columnCount();
    // The editors of the columns that go, and those a list replaces, are
    // taken out first: the table would leave them behind, still drawn,
    // holding an earlier list's addresses.
    for (int i = list ? 0 : qMax(0, count); i < table->columnCount(); ++i)
        table->removeCellWidget(0, i);
    table->setColumnCount(qMax(0, count));
    for (int i = first; i < count; ++i)
        make_address_editor(i, list ? list->value(i) : QString::number(i + 1));
}

void TYLM308::slavesQntyChanged(int n)
{
    if (!is_built())
        return;
    set_slave_columns(n);
}

void TYLM308::slavesAddrChanged()
{
    if (!is_built())
        return;
    commonParamChanged(-1);
}

bool TYLM308::collect_slave_addresses(QStringList &list)
{
    Q_ASSERT(is_built());
    list.clear();
    QTableWidget *table = master_form->slave_addrs_table;
    QString message;
    for (int c = 1; c <= table->columnCount() && message.isEmpty(); ++c) {
        auto editor = qobject_cast<QLineEdit *>(table->cellWidget(0, c - 1));
        if (!editor)
            continue;
        const QString text = editor->text();
        if (text.isEmpty()) {
            message = tr("Slave address %1 is empty.").arg(c);
        } else if (!is_address(text)) {
            // Only a file can bring such a text: the editors refuse it.
            message = tr("Slave address %1 is incorrect.").arg(c);
        } else if (list.contains(text)) {
            message = tr("Slave addresses %1 and %2 is equal.").arg(list.indexOf(text) + 1).arg(c);
        } else {
            list << text;
        }
    }
    if (message.isEmpty())
        return true;
    message += tr(" Writing that data is not possible");
    report_error(message, tr("Data is incorrect"));
    return false;
}

bool TYLM308::read_slave_addresses(KProto *proto, QStringList &list, int count, QByteArray *raw)
{
    list.clear();
    if (raw)
        raw->clear();
    count = qMin(count, max_slaves);
    if (count <= 0)
        return true;
    QByteArray buffer(count, char(0xFF));
    if (!proto || !proto->read_cfg_block(list_address, &buffer) || buffer.size() != count)
        return false;
    if (raw)
        *raw = buffer;
    for (int i = 0; i < count; ++i) {
        const quint8 b = quint8(buffer.at(i));
        if (b == 0xFF)
            break;
        list << QString::number(b);
    }
    return true;
}

bool TYLM308::parse_slave_addresses(const QByteArray &text, QStringList &list)
{
    list.clear();
    const int p = text.indexOf(address_key);
    if (p < 0)
        return false;
    const int start = p + int(sizeof(address_key)) - 1;
    // The line ends at CR or LF, whichever the file uses, or with the text.
    int end = start;
    while (end < text.size() && text.at(end) != '\r' && text.at(end) != '\n')
        ++end;
    QByteArray bytes = text.mid(start, end - start);
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    const QString value = QString::fromUtf8(bytes);
    // The device has room for max_slaves addresses; what a broken file holds
    // beyond them would be written over the memory that follows the list.
    for (int d = 0; d < value.size() && list.size() < max_slaves; d += 4) {
        QString field = value.mid(d, 4);
        field.remove(QLatin1Char(' '));
        if (!field.isEmpty())
            list << field;
    }
    return true;
}

void TYLM308::show_address_compare(const QStringList &compared)
{
    Q_ASSERT(is_built());
    QTableWidget *table = master_form->slave_addrs_table;
    const int n = compared.size();
    const int w = table->columnCount();
    const int total = qMax(w, n);
    QVector<bool> differs(total, true);
    bool equal = w == n;
    for (int i = 0; i < n && i < w; ++i) {
        auto editor = qobject_cast<QLineEdit *>(table->cellWidget(0, i));
        if (!editor)
            break;
        if (editor->text() == compared.at(i))
            differs[i] = false;
        else
            equal = false;
    }
    master_form->slave_addrs_h->setVisible(!equal);

    table->setRowCount(2);
    table->setColumnCount(total);
    for (int i = 0; i < total; ++i) {
        if (i >= n) {
            table->removeCellWidget(1, i);
            continue;
        }
        QString text = compared.at(i);
        if (differs.at(i))
            text = QStringLiteral("<html><body><p><span style=\" font-weight:600; color:red\">")
                   + text + QStringLiteral("</span></p></body></html>");
        auto label = new QLabel(text);
        label->setAlignment(Qt::AlignCenter);
        table->setCellWidget(1, i, label);
    }
}

bool TYLM308::read_cfg_from_device(KProto *proto)
{
    // Both reads come before the page changes, as for a compare: a device
    // that gives the block but not the list leaves the page as it was. The
    // list is as long as the quantity the block makes the editor show.
    QByteArray image;
    if (!read_cfg_image(proto, image))
        return report_read_failure();
    if (upgrade_reading)
        upgrade_block = image.mid(image_base, image_span);
    QStringList list;
    QByteArray raw;
    if (!read_slave_addresses(proto, list, shown_quantity(image), &raw)) {
        // An upgrade writes the block back without the list, and the page
        // shows what it read.
        if (upgrade_reading)
            show_device_values(image);
        return report_read_failure();
    }
    if (upgrade_reading)
        upgrade_list = raw;
    show_device_values(image);
    set_slave_columns(list.size(), &list);
    return true;
}

bool TYLM308::write_eeprom(KProto *proto)
{
    // The address list is checked in its editors before anything is sent.
    QStringList list;
    if (!collect_slave_addresses(list))
        return false;
    if (!TYLMDevice::write_eeprom(proto))
        return false;
    QByteArray bytes;
    for (const QString &entry : qAsConst(list))
        bytes.append(char(entry.toInt() & 0xFF));
    if (!proto->write_cfg_block(list_address, bytes)) {
        report_write_failure();
        return false;
    }
    return true;
}

bool TYLM308::read_before_upgrade(KProto *proto)
{
    upgrade_list.reset();
    return TYLMDevice::read_before_upgrade(proto);
}

void TYLM308::write_after_upgrade(KProto *proto)
{
    // The list goes back as the device held it, without the address check of
    // a write: that check guards what a user types. A list with a repeated
    // or foreign entry is still the gateway's own, and a firmware that
    // starts empty would otherwise leave the gateway without any. A block
    // read whose list could not be read still goes back alone.
    std::optional<QByteArray> list;
    list.swap(upgrade_list);
    if (!write_upgrade_block(proto))
        return;
    if (list && !list->isEmpty() && !proto->write_cfg_block(list_address, *list))
        report_write_failure();
}

bool TYLM308::load_config(const QByteArray &text)
{
    if (!TYLMDevice::load_config(text))
        return false;
    QStringList list;
    if (!parse_slave_addresses(text, list)) {
        // A file without the list gives the addresses a fresh page shows,
        // numbered by position, as the rows it lacks take their defaults:
        // the table would otherwise keep the list of an earlier device.
        for (int i = 1; i <= master_form->slave_qnty_spin->value(); ++i)
            list << QString::number(i);
    }
    set_slave_columns(list.size(), &list);
    return true;
}

bool TYLM308::save_config(QByteArray &out)
{
    QStringList list;
    if (!collect_slave_addresses(list))
        return false;
    QByteArray text;
    if (!TYLMDevice::save_config(text))
        return false;
    text += "[YLM_Addr]\r\n";
    text += address_key;
    for (const QString &entry : qAsConst(list))
        text += QString::asprintf(" %3d", entry.toInt()).toUtf8();
    text += "\r\n";
    out = text;
    show_done();
    return true;
}

bool TYLM308::compare_file(QIODevice *file)
{
    if (!TYLMDevice::compare_file(file))
        return false;
    // The list is not part of the parsed file: read the file again as text.
    auto named = qobject_cast<QFileDevice *>(file);
    if (!named)
        return true;
    QFile again(named->fileName());
    if (!again.open(QIODevice::ReadOnly))
        return true;
    QStringList list;
    if (parse_slave_addresses(again.readAll(), list))
        show_address_compare(list);
    return true;
}

bool TYLM308::compare_to_device(KProto *proto)
{
    // Both reads come before the page changes: a device that gives the block
    // but not the list leaves the page as it was, not in a compare that
    // lacks the list and that the window does not know it has to end.
    QByteArray image;
    if (!read_cfg_image(proto, image))
        return report_read_failure();
    QStringList list;
    if (!read_slave_addresses(proto, list, compared_quantity(image)))
        return report_read_failure();
    show_device_compare(image);
    show_address_compare(list);
    return true;
}

int TYLM308::compared_quantity(const QByteArray &image)
{
    const KParamDesc &row = param_table[SlavesQuantity];
    float value = 0;
    if (!row.decode(image.mid(row.address, row.size()), &value))
        return 0;
    value_to_widget(master_form->slave_qnty_spin, SlavesQuantity, &value, true);
    return int(std::trunc(value));
}

int TYLM308::shown_quantity(const QByteArray &image)
{
    const QSpinBox *spin = master_form->slave_qnty_spin;
    const KParamDesc &row = param_table[SlavesQuantity];
    float value = 0;
    // A quantity that does not decode leaves the editor as it is.
    if (!row.decode(image.mid(row.address, row.size()), &value))
        return spin->value();
    value_to_widget(master_form->slave_qnty_spin, SlavesQuantity, &value, false);
    const double whole = std::trunc(double(value));
    if (std::isnan(whole))
        return spin->value();
    return int(qBound(double(spin->minimum()), whole, double(spin->maximum())));
}
