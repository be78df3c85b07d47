// The ZVR-625 page and its configuration image and files: the value hooks
// between editors and stored codes, reading, writing and comparing.
#include "kzvr625.h"
#include "kzvr625_p.h"
#include "ui_kzvr625.h"

#include "kconfignode.h"
#include "kparamfunctors.h"
#include "kproto.h"
#include "kwidgettreeitem.h"
#include "zvr625lists.h"

#include <QCoreApplication>
#include <QLabel>

#include <cmath>

using namespace zvr625;

namespace {

// The combo's index of the text at position in list; -1 when absent.
int index_of_list_text(QComboBox *combo, const QStringList &list, int position)
{
    if (position < 0 || position >= list.size())
        return -1;
    return combo->findText(list.at(position), Qt::MatchExactly | Qt::MatchCaseSensitive);
}

} // namespace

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
    if (!proto || !proto->write_cfg_block(image_base, image.mid(image_base))) {
        // Reported as the other pages report a refused write; the window
        // then keeps the page modified.
        report_write_failure();
        return false;
    }
    return true;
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
    end_shown_compare();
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
    Q_ASSERT(is_built());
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
    Q_ASSERT(is_built());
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
    Q_ASSERT(is_built());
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
