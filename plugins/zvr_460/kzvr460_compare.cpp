// The rack page in a comparison with a file or the device: the compare
// column, the compared modules and channel boxes, and the way back.
#include "kzvr460.h"
#include "ui_kzvr460.h"

#include "kbitwidget.h"
#include "kconfignode.h"
#include "kparamfunctors.h"
#include "kwidgettreeitem.h"
#include "kzvr460moduledescr.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLayout>

#include <algorithm>

void KZVR460::config_to_widgets()
{
    Q_ASSERT(is_built());
    KCfgDevice::config_to_widgets();
    choose_group_modes();
    param_changed(-1);
    update_picture();
}

bool KZVR460::compare_file(QIODevice *file)
{
    KConfigNode *tree = open_compare_file(file);
    if (!tree)
        return false;
    walk(ccw, tree);
    delete tree;
    show_compare_boxes();
    tree_root->set_compare_mode(true);
    tree_root->set_visible(true);
    return true;
}

bool KZVR460::compare_to_device(KProto *proto)
{
    QByteArray *image = read_image(proto, true);
    if (!image)
        return false;
    end_shown_compare();
    play_progress_animation();
    show_compare_header(device_title);
    walk(ecw, image);
    delete image;
    show_compare_boxes();
    tree_root->set_compare_mode(true);
    tree_root->set_visible(true);
    return true;
}

// The compared module decides which compare boxes make sense; a name that
// is no module (or "None") leaves them as they are.
void KZVR460::show_compare_boxes()
{
    for (SlotWidgets &slot : slot_widgets) {
        const int k = slot.barrier_combo->findText(slot.barrier_compare->text(),
                                                   Qt::MatchFixedString);
        if (k <= 0 || k > zvr460_module_count)
            continue;
        const int count = zvr460_module_table[k - 1].channels;
        slot.compare_bits->set_bit_shown(0, count >= 1);
        slot.compare_bits->set_bit_shown(1, count >= 2);
    }
}

void KZVR460::show_compare_header(const QString &caption)
{
    Q_ASSERT(is_built());
    form->squirrel->hide();
    form->cmp_dest->setText(caption);
    form->cmp_dest->show();
    show_compare_columns(form->config_lay, true);
    set_compare_title(caption);
    set_compare_width(true);
    // Every place gets its own row, so that each shows its compared value.
    form->conf_type_combo->setCurrentIndex(1);
    form->conf_type2_combo->setCurrentIndex(1);
}

void KZVR460::end_compare(bool comparing)
{
    if (!comparing)
        return;
    form->squirrel->show();
    form->cmp_dest->hide();
    show_compare_columns(form->config_lay, false);
    hide_compare_title();
    set_compare_width(false);
    tree_root->set_compare_mode(false);
    tree_root->set_visible(true);
}

// While comparing, the settings take the room of the hidden picture, and
// their compare column widens them; afterwards they go back to the width they
// had, so that the rack gets its room back.
void KZVR460::set_compare_width(bool comparing)
{
    if (comparing && saved_width == 0) {
        saved_width = std::max(1, form->scrollArea->minimumWidth());
    } else if (!comparing && saved_width > 0) {
        form->scrollArea->setMinimumWidth(saved_width);
        saved_width = 0;
    }
    if (QLayout *room = form->squirrel->parentWidget()->layout())
        room->invalidate();
}
