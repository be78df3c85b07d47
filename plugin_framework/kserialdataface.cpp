/*
 * Builds a serial-link settings page from a generated form and adjusts its widgets afterwards.
 * build_page creates a page without a parent, fills the form's widget pointers, sets the baud-rate
 * list and hides rows that start unused. add_serial_items then gives each wanted row's widgets to
 * a new tree item under a caller's parent. Until build_page runs, the form's pointers are null, so
 * the guarded methods below return without effect.
 */
#include "kserialdataface.h"
#include "kwidgettreeitem.h"

#include <QObject>
#include <QWidget>

namespace {

// Skips null widgets, so a row without a mark or compare widget can still be passed.
void hide_row(QWidget *label, QWidget *editor, QWidget *mark, QWidget *compare)
{
    for (QWidget *w : {label, editor, mark, compare}) {
        if (w)
            w->hide();
    }
}

} // namespace

KSerialDataFace::KSerialDataFace(const QString &title, quint32 isolated)
    : isolated_rs485(isolated)
    , form(new Ui::KSerial()) // value-initialised: no widget until build_page
    , title(title)
{
}

KSerialDataFace::KSerialDataFace(quint32 isolated)
    : KSerialDataFace(QObject::tr("Communication"), isolated)
{
}

KSerialDataFace::~KSerialDataFace()
{
    delete form;
}

QWidget *KSerialDataFace::build_page()
{
    auto *page = new QWidget();
    // Only after this call do the form pointers refer to widgets, and only then do the null checks
    // in the other methods pass.
    form->setupUi(page);
    // Stays hidden until set_compare_title gives it text.
    form->cmp_dest->hide();

    // Ascending, so the stored index grows with the rate; the isolated line
    // driver tops out at 460800.
    static const int rates[] = {1200, 2400, 4800, 9600, 19200, 38400,
                                57600, 115200, 230400, 460800, 921600};
    form->baud_rate_combo->clear();
    // Because the rates ascend, the break stops at the first rate above 460800. An isolated line
    // then lists ten rates, up to 460800, and any other line lists all eleven.
    for (int rate : rates) {
        if (isolated_rs485 && rate > 460800)
            break;
        form->baud_rate_combo->addItem(QString::number(rate));
    }

    // These four rows are hidden on every page this builds.
    hide_row(form->line_term_label, form->line_term_combo, form->line_term_h, form->line_term_cmp);
    hide_row(form->uart_bit_count_label, form->uart_bit_count_combo, form->uart_bit_count_h,
             form->uart_bit_count_cmp);
    hide_row(form->uart_proto_label, form->uart_proto_combo, form->uart_proto_h,
             form->uart_proto_cmp);
    hide_row(form->uart_role_label, form->uart_role_combo, form->uart_role_h, form->uart_role_cmp);
    return page;
}

void KSerialDataFace::add_serial_items(KWidgetTreeItem *parent, int address_row, int baud_row,
                                       int parity_row, int stop_bits_row, int interval_row,
                                       int terminator_row, int break_row)
{
    // Returns without effect when no page has been built yet, and when there is no parent.
    if (!parent || !form->mb_address_spin)
        return;
    const struct {
        int param;
        QWidget *label;
        QWidget *editor;
        QLabel *mark;
        QWidget *compare;
    } rows[] = {
        {address_row, form->mb_address_label, form->mb_address_spin, form->mb_address_h,
         form->mb_address_cmp},
        {baud_row, form->baud_rate_label, form->baud_rate_combo, form->baud_rate_h,
         form->baud_rate_cmp},
        {parity_row, form->parity_label, form->parity_combo, form->parity_h, form->parity_cmp},
        {stop_bits_row, form->stop_bits_label, form->stop_bits_combo, form->stop_bits_h,
         form->stop_bits_cmp},
        {interval_row, form->mb_interval_label, form->mb_interval_spin, form->mb_interval_h,
         form->mb_interval_cmp},
        {terminator_row, form->line_term_label, form->line_term_combo, form->line_term_h,
         form->line_term_cmp},
        {break_row, form->mb_break_label, form->mb_break_spin, form->mb_break_h, form->mb_break_cmp},
    };
    for (const auto &row : rows) {
        // A negative parameter number means the caller has no such row, so no item is made for it.
        if (row.param < 0)
            continue;
        auto *item = new KWidgetTreeItem(row.param, 0, row.label, row.editor, row.mark,
                                         row.compare, false, true);
        parent->addChild("11", item);
    }
}

void KSerialDataFace::set_short_baud_list()
{
    if (!form->baud_rate_combo)
        return;
    form->baud_rate_combo->clear();
    // Replaces the full list with five rates, so an index no longer matches a position in the
    // rates table of build_page; for example, index 0 is now 9600 instead of 1200.
    form->baud_rate_combo->addItems({QStringLiteral("9600"), QStringLiteral("19200"),
                                     QStringLiteral("38400"), QStringLiteral("57600"),
                                     QStringLiteral("115200")});
    // Selects 9600, the first of the short list.
    form->baud_rate_combo->setCurrentIndex(0);
}

void KSerialDataFace::hide_modbus_extras()
{
    // Returns without effect until build_page has filled the form.
    if (!form->mb_crc_errors_reaction_combo)
        return;
    hide_row(form->mb_crc_errors_reaction_label, form->mb_crc_errors_reaction_combo,
             form->mb_crc_errors_reaction_h, form->mb_crc_errors_reaction_cmp);
    hide_row(form->mb_link_check_label, form->mb_link_check_combo, form->mb_link_check_h,
             form->mb_link_check_cmp);
    hide_row(form->mb_break_label, form->mb_break_spin, form->mb_break_h, form->mb_break_cmp);
    hide_row(form->mb_fault_status_label, form->mb_fault_status_combo, form->mb_fault_status_h,
             form->mb_fault_status_cmp);
}

void KSerialDataFace::set_compare_title(const QString &text)
{
    if (!form->cmp_dest)
        return;
    // Shows the title only once it has text.
    form->cmp_dest->setText(text);
    form->cmp_dest->show();
}

void KSerialDataFace::hide_compare_title()
{
    if (form->cmp_dest)
        form->cmp_dest->hide();
}

void KSerialDataFace::param_hook()
{
}
