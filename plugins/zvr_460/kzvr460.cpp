/*
 * Builds and runs the ZVR-460 configuration page: a rack of places in two groups of eight, each
 * place holding a chosen module with up to two monitored channels, plus a serial settings tab. The
 * page is built on first opening. build fills the per-place widgets and applies the defaults
 * before it connects the editors, and the editor slots return early until the page is built. A
 * tree of KWidgetTreeItem rows decides what shows: a group's mode combo switches between one
 * module row for all eight places and a row per place. Group edits are copied into the places, and
 * choose_group_modes derives each group's mode back from its places.
 */
#include "kzvr460.h"
#include "kpictureroom.h"

#include "kbitwidget.h"
#include "kwidgettreeitem.h"
#include "kzvr460moduledescr.h"
#include "ui_kzvr460.h"
#include "zvr460params.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTabBar>

namespace {

// Type id of the model with sixteen places. Any other id gets sixteen channels, the eight-place
// pictures and a hidden second group.
constexpr int TYPE_16_PLACES = 71;

// Grid rows of the form: the group rows' channel boxes, and a place's
// channel boxes one row below its module combo.
constexpr int GROUP_BITS_ROW[2] = {18, 47};
// Three grid rows per place, with the second group's places five rows further on, past their group
// rows. Place 0 gives 21 and place 7 gives 42; place 8 gives 50, three rows below its group's row
// 47.
int channel_row(int place)
{
    return place < 8 ? 21 + 3 * place : 26 + 3 * place;
}

// The spacers that open up between the rows of an individual group: below
// the group row and below each of its first seven places.
constexpr int GROUP_SPACER_ROWS[2][8] = {
    {19, 22, 25, 28, 31, 34, 37, 40},
    {48, 51, 54, 57, 60, 63, 66, 69},
};

// The value a row's default shows in its editor.
int shown_default(int row)
{
    // The stored default turned into the editor's scale and cut to an int, used as a combo index
    // or a spin value.
    return int(zvr460_params[row].shown_from_stored(zvr460_params[row].default_value));
}

void set_channel_count_shown(KBitWidget *bits, int module_index)
{
    // Combo index n takes the channel count of table entry n - 1; index 0, a negative index or one
    // past the table counts none.
    const int count = module_index > 0 && module_index <= zvr460_module_count
                          ? zvr460_module_table[module_index - 1].channels
                          : 0;
    // A box shows only for a channel the module has: a count of 1 shows box 1 and hides box 2.
    bits->set_bit_shown(0, count >= 1);
    bits->set_bit_shown(1, count >= 2);
}

KBitWidget *new_channel_boxes()
{
    auto *bits = new KBitWidget(2, true);
    bits->set_bit_text(0, QStringLiteral("1"));
    bits->set_bit_text(1, QStringLiteral("2"));
    return bits;
}

} // namespace

KZVR460::KZVR460(int type_id, const QString &model_)
    : KCfgDevice(type_id, ConfigOffers)
    , KSerialDataFace(0)
    , model(model_)
    , channels(type_id == TYPE_16_PLACES ? 32 : 16)
{
    // The catalogue and the device matching ask only for the model's names,
    // description and picture; the rack is made when the page is first opened.
    defer_build();
}

void KZVR460::build()
{
    form = new Ui::KZVR460;
    // The group channel boxes must exist before fill_slot_widgets, which puts them into the grid.
    group_bits[0] = new_channel_boxes();
    group_bits[1] = new_channel_boxes();

    // Tabs and stacked pages are added in the same order, so the tab bar's index can drive the
    // stack directly: tab 0 is the rack and tab 1 the serial settings.
    QStackedLayout *stack = create_page();
    add_tab(tr("Slots"));
    auto *rack = new QWidget;
    form->setupUi(rack);
    stack->addWidget(rack);
    add_tab(KSerialDataFace::title);
    stack->addWidget(build_page());
    connect(tab_bar, &QTabBar::currentChanged, stack, &QStackedLayout::setCurrentIndex);

    // Both pictures keep the rack's aspect; the drawing lies under the
    // background in the same cell.
    for (QWidget *picture : {static_cast<QWidget *>(form->background_label),
                             static_cast<QWidget *>(form->slots_label)}) {
        QSizePolicy policy = picture->sizePolicy();
        policy.setHeightForWidth(true);
        picture->setSizePolicy(policy);
    }
    // The rack goes beside the settings or below them, whichever draws it
    // larger.
    KPictureRoom::replace_row(form->mainLayout, form->squirrel, form->background_label);
    // replace_row has taken the layout's place in the form; the pointer is cleared so nothing
    // later reaches that layout through form.
    form->mainLayout = nullptr;
    // Above the rack the settings may be shorter than their content: they
    // scroll.
    QSizePolicy settings_policy = form->scrollArea->sizePolicy();
    settings_policy.setVerticalPolicy(QSizePolicy::Preferred);
    form->scrollArea->setSizePolicy(settings_policy);
    form->background_label->load_svg_file(type_id == TYPE_16_PLACES
                                              ? QStringLiteral(":/zvr460/modes/background16")
                                              : QStringLiteral(":/zvr460/modes/background8"),
                                          false);

    // The combos get their items before apply_defaults sets indices on them. Both run before
    // connect_signals, so putting in the defaults here calls none of the page's slots.
    fill_slot_widgets();
    apply_defaults();

    // On the eight-place type the second group's top rows are hidden; build_group_tree also gives
    // that group's mode row a hidden mask.
    if (type_id != TYPE_16_PLACES) {
        form->conf_type2_label->hide();
        form->conf_type2_combo->hide();
        form->grp2_barrier_label->hide();
        form->grp2_barrier_combo->hide();
        group_bits[1]->hide();
    }
    hide_modbus_extras();
    set_short_baud_list();

    add_serial_items(tree_root, ROW_MODBUS_ADDRESS, ROW_BAUD_RATE, ROW_PARITY, ROW_STOP_BITS,
                     ROW_INTERVAL, -1, -1);
    tree_root->addChild("1", new KWidgetTreeItem(ROW_FAULT_STATUS, 0, form->fault_status_label,
                                                 form->fault_status_combo, form->fault_status_h,
                                                 form->fault_status_cmp, false, true));

    // One flag per module combo value: a place shows its channel boxes only
    // for a module with monitored channels.
    QByteArray module_mask("0");
    for (int i = 0; i < zvr460_module_count; ++i)
        module_mask += zvr460_module_table[i].channels > 0 ? '1' : '0';
    // Both groups are built on either type, since all sixteen places have widgets.
    build_group_tree(0, zvr460_module_count, module_mask.constData());
    build_group_tree(1, zvr460_module_count, module_mask.constData());

    connect_signals();

    form->cmp_dest->hide();
    tree_root->set_compare_mode(false);
    param_changed(-1);
    update_picture();

    // Only the difference marks keep their width; the rest share the room.
    for (int column = 0; column < form->config_lay->columnCount(); ++column)
        form->config_lay->setColumnStretch(column, column == 2 ? 0 : 1);

    // The page filters the contents' events, so eventFilter sees their layout requests and their
    // showing.
    form->scrollAreaWidgetContents->installEventFilter(this);
}

// The scroll area takes its width hint once, before the page has its fonts
// and its combos their items, and would then cut the settings off for the
// picture. The settings column keeps the room of its widest row; the picture
// takes what is left.
bool KZVR460::eventFilter(QObject *watched, QEvent *event)
{
    // Events reach the filter only from the form's widgets, but a page
    // without its form yet has nothing to fit.
    if (form && watched == form->scrollAreaWidgetContents
        && (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show)) {
        // The contents' minimum width plus room for a vertical scroll bar: 310 and 17 give 327.
        // The minimum is only raised here, never lowered.
        const int needed = form->scrollAreaWidgetContents->minimumSizeHint().width()
                           + form->scrollArea->verticalScrollBar()->sizeHint().width();
        if (form->scrollArea->minimumWidth() < needed)
            form->scrollArea->setMinimumWidth(needed);
    }
    // Every event goes on to the base; the filter only watches.
    return KCfgDevice::eventFilter(watched, event);
}

KZVR460::~KZVR460()
{
    // Deletes only the generated form struct; the widgets belong to their Qt parents.
    delete form;
}

QString KZVR460::model_name()
{
    return model;
}

QString KZVR460::display_name()
{
    return model_name();
}

QString KZVR460::model_description()
{
    return type_id == TYPE_16_PLACES ? tr("Module with 16 places.") : tr("Module with 8 places.");
}

QString KZVR460::model_picture()
{
    return type_id == TYPE_16_PLACES ? QStringLiteral(":/zvr460/zvr-460-202")
                                     : QStringLiteral(":/zvr460/zvr-460-102");
}

void KZVR460::fill_slot_widgets()
{
    // The designer widgets of each place, indexed by place; all sixteen are wired up, even on the
    // eight-place type.
    QLabel *labels[16] = {form->m1_barrier_label, form->m2_barrier_label, form->m3_barrier_label,
                          form->m4_barrier_label, form->m5_barrier_label, form->m6_barrier_label,
                          form->m7_barrier_label, form->m8_barrier_label, form->m9_barrier_label,
                          form->m10_barrier_label, form->m11_barrier_label, form->m12_barrier_label,
                          form->m13_barrier_label, form->m14_barrier_label, form->m15_barrier_label,
                          form->m16_barrier_label};
    QComboBox *combos[16] = {form->m1_barrier_combo, form->m2_barrier_combo, form->m3_barrier_combo,
                             form->m4_barrier_combo, form->m5_barrier_combo, form->m6_barrier_combo,
                             form->m7_barrier_combo, form->m8_barrier_combo, form->m9_barrier_combo,
                             form->m10_barrier_combo, form->m11_barrier_combo, form->m12_barrier_combo,
                             form->m13_barrier_combo, form->m14_barrier_combo, form->m15_barrier_combo,
                             form->m16_barrier_combo};
    QLabel *marks[16] = {form->m1_barrier_h, form->m2_barrier_h, form->m3_barrier_h,
                         form->m4_barrier_h, form->m5_barrier_h, form->m6_barrier_h,
                         form->m7_barrier_h, form->m8_barrier_h, form->m9_barrier_h,
                         form->m10_barrier_h, form->m11_barrier_h, form->m12_barrier_h,
                         form->m13_barrier_h, form->m14_barrier_h, form->m15_barrier_h,
                         form->m16_barrier_h};
    QLabel *compares[16] = {form->m1_barrier_cmp, form->m2_barrier_cmp, form->m3_barrier_cmp,
                            form->m4_barrier_cmp, form->m5_barrier_cmp, form->m6_barrier_cmp,
                            form->m7_barrier_cmp, form->m8_barrier_cmp, form->m9_barrier_cmp,
                            form->m10_barrier_cmp, form->m11_barrier_cmp, form->m12_barrier_cmp,
                            form->m13_barrier_cmp, form->m14_barrier_cmp, form->m15_barrier_cmp,
                            form->m16_barrier_cmp};
    QLabel *channel_marks[16] = {form->m1_ch_h, form->m2_ch_h, form->m3_ch_h, form->m4_ch_h,
                                 form->m5_ch_h, form->m6_ch_h, form->m7_ch_h, form->m8_ch_h,
                                 form->m9_ch_h, form->m10_ch_h, form->m11_ch_h, form->m12_ch_h,
                                 form->m13_ch_h, form->m14_ch_h, form->m15_ch_h, form->m16_ch_h};

    QStringList names;
    for (int i = 0; i < zvr460_module_count; ++i)
        names << zvr460_module_table[i].title();
    // Every module combo, group or place, lists the same names in the same order. An index
    // therefore means the same module in each combo and can be copied between them, as
    // set_group_module and choose_group_modes do.
    form->grp_barrier_combo->addItems(names);
    form->grp2_barrier_combo->addItems(names);
    form->config_lay->addWidget(group_bits[0], GROUP_BITS_ROW[0], 1);
    form->config_lay->addWidget(group_bits[1], GROUP_BITS_ROW[1], 1);

    for (int s = 0; s < 16; ++s) {
        SlotWidgets &slot = slot_widgets[s];
        slot.barrier_label = labels[s];
        slot.barrier_combo = combos[s];
        slot.barrier_mark = marks[s];
        slot.barrier_compare = compares[s];
        slot.channel_mark = channel_marks[s];
        slot.barrier_combo->addItems(names);
        slot.channel_bits = new_channel_boxes();
        slot.compare_bits = new_channel_boxes();
        // Named as the form names the rest of the place's row.
        slot.compare_bits->setObjectName(QStringLiteral("m%1_ch_cmp").arg(s + 1));
        // The channel boxes and compare boxes are made in code and placed in the place's channel
        // row, the editor in column 1 and the compare boxes in column 3.
        form->config_lay->addWidget(slot.channel_bits, channel_row(s), 1);
        form->config_lay->addWidget(slot.compare_bits, channel_row(s), 3);
    }
}

// In the child masks, char n answers value index n of the parent's editor. The mode row's "10"
// child shows for index 0, the shared group row, and its "01" children show for index 1,
// Individual.
void KZVR460::build_group_tree(int group, int, const char *module_mask)
{
    QLabel *conf_label = group ? form->conf_type2_label : form->conf_type_label;
    QLabel *module_label = group ? form->grp2_barrier_label : form->grp_barrier_label;

    // Row -1: the group rows have no parameter row of their own, and their edits are copied into
    // the places' rows.
    auto *mode = new KWidgetTreeItem(-1, 2, conf_label, group_combo(group), nullptr, nullptr,
                                     false, true);
    const bool shown = group == 0 || type_id == TYPE_16_PLACES;
    tree_root->addChild(shown ? "1" : "0", mode);

    auto *module = new KWidgetTreeItem(-1, 11, module_label, group_module_combo(group), nullptr,
                                       nullptr, false, true);
    mode->addChild("10", module);
    // The group channel boxes show only under a group module with channels.
    module->addChild(module_mask, new KWidgetTreeItem(-1, 0, nullptr, group_bits[group], nullptr,
                                                      nullptr, false, true));

    // Places 0 to 7 belong to group 0, and places 8 to 15 to group 1.
    for (int s = 8 * group; s < 8 * group + 8; ++s) {
        SlotWidgets &slot = slot_widgets[s];
        auto *item = new KWidgetTreeItem(zvr460_barrier_row(s), 11, slot.barrier_label,
                                         slot.barrier_combo, slot.barrier_mark,
                                         slot.barrier_compare, false, true);
        mode->addChild("01", item);
        item->addChild(module_mask,
                       new KWidgetTreeItem(zvr460_mask_row(s), 0, nullptr, slot.channel_bits,
                                           slot.channel_mark, slot.compare_bits, false, true));
        // Compare boxes are disabled, so they only display.
        slot.compare_bits->setEnabled(false);
    }
}

void KZVR460::connect_signals()
{
    Ui::KSerial *serial = KSerialDataFace::form;
    // Every serial editor, combo or spin, goes to the one serialParamChanged.
    for (QComboBox *combo : {serial->baud_rate_combo, serial->parity_combo, serial->stop_bits_combo,
                             serial->line_term_combo, serial->mb_crc_errors_reaction_combo,
                             serial->mb_link_check_combo, serial->mb_fault_status_combo})
        connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &KZVR460::serialParamChanged);
    for (QSpinBox *spin : {serial->mb_address_spin, serial->mb_interval_spin, serial->mb_break_spin})
        connect(spin, QOverload<int>::of(&QSpinBox::valueChanged), this,
                &KZVR460::serialParamChanged);
    connect(form->fault_status_combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &KZVR460::commonParamChanged);

    connect(form->conf_type_combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &KZVR460::conf_type_changed);
    connect(form->grp_barrier_combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &KZVR460::grp1_barrier_changed);
    connect(group_bits[0], &KBitWidget::bit_clicked, this, &KZVR460::grp1_check_changed);
    // The second group's editors are connected only on the sixteen-place type, where they are
    // shown.
    if (type_id == TYPE_16_PLACES) {
        connect(form->conf_type2_combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &KZVR460::conf_type2_changed);
        connect(form->grp2_barrier_combo, QOverload<int>::of(&QComboBox::currentIndexChanged),
                this, &KZVR460::grp2_barrier_changed);
        connect(group_bits[1], &KBitWidget::bit_clicked, this, &KZVR460::grp2_check_changed);
    }

    for (QComboBox *combo : {form->fault_status_combo, form->conf_type_combo,
                             form->conf_type2_combo, form->grp_barrier_combo,
                             form->grp2_barrier_combo})
        combo->installEventFilter(&wheel_filter);

    for (SlotWidgets &slot : slot_widgets) {
        slot.barrier_combo->setToolTip(tr("Select the module you have put into this slot"));
        const QString channel_tip =
            tr("When set, this error is accounted for in global module error indication");
        for (int bit = 0; bit < 2; ++bit) {
            // A layout item that is missing or holds no widget gets no tip.
            if (QLayoutItem *box = slot.channel_bits->layout_item(2 * bit))
                if (box->widget())
                    box->widget()->setToolTip(channel_tip);
        }
        connect(slot.barrier_combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &KZVR460::barrier_combo_changed);
        connect(slot.channel_bits, &KBitWidget::bit_clicked, this,
                &KZVR460::barrier_check_changed);
        slot.barrier_combo->installEventFilter(&wheel_filter);
    }
}

QComboBox *KZVR460::group_combo(int group) const
{
    return group ? form->conf_type2_combo : form->conf_type_combo;
}

QComboBox *KZVR460::group_module_combo(int group) const
{
    return group ? form->grp2_barrier_combo : form->grp_barrier_combo;
}

bool KZVR460::apply_defaults()
{
    // Raised while the defaults go in. On a connected page, a group mode change then turns the
    // group to Individual instead of asking.
    applying_defaults = true;
    Ui::KSerial *serial = KSerialDataFace::form;
    serial->baud_rate_combo->setCurrentIndex(shown_default(ROW_BAUD_RATE));
    serial->parity_combo->setCurrentIndex(shown_default(ROW_PARITY));
    serial->stop_bits_combo->setCurrentIndex(shown_default(ROW_STOP_BITS));
    serial->mb_address_spin->setValue(shown_default(ROW_MODBUS_ADDRESS));
    serial->mb_interval_spin->setValue(shown_default(ROW_INTERVAL));
    form->fault_status_combo->setCurrentIndex(shown_default(ROW_FAULT_STATUS));

    for (int s = 0; s < 16; ++s) {
        SlotWidgets &slot = slot_widgets[s];
        // Defaults forget any code a place held that its combo could not show.
        kept_codes[s] = -1;
        slot.barrier_combo->setCurrentIndex(shown_default(zvr460_barrier_row(s)));
        for (int bit = 0; bit < 2; ++bit) {
            // Both boxes are shown and set for every place, whatever its default module.
            slot.channel_bits->set_bit_shown(bit, true);
            slot.channel_bits->setBit(bit, true);
        }
    }
    for (int group = 0; group < 2; ++group) {
        // Each group starts as one shared row. If this moves the combo on a connected page, places
        // whose defaults differ turn the group to Individual through group_mode_changed.
        group_combo(group)->setCurrentIndex(0);
        set_group_spacing(group, false);
        // The group row takes the default of its first place, 0 or 8.
        group_module_combo(group)->setCurrentIndex(shown_default(zvr460_barrier_row(8 * group)));
        group_bits[group]->setBit(0, true);
        group_bits[group]->setBit(1, true);
    }
    update_picture();
    applying_defaults = false;
    return true;
}

bool KZVR460::reset_defaults(bool keep)
{
    // A true argument changes nothing and reports false.
    if (keep)
        return false;
    drop_value_marks(tree_root);
    return apply_defaults();
}

bool KZVR460::upgrade(KProto *, QByteArray &)
{
    // Reports false and leaves the data as it is.
    return false;
}

void KZVR460::commonParamChanged(int)
{
    // Like the other editor slots here, it does nothing before build, because the editors do not
    // exist yet.
    if (!is_built())
        return;
    param_changed(-1);
}

void KZVR460::serialParamChanged(int)
{
    if (!is_built())
        return;
    param_hook();
    param_changed(-1);
}

void KZVR460::conf_type_changed(int index)
{
    if (!is_built())
        return;
    group_mode_changed(0, index);
}

void KZVR460::conf_type2_changed(int index)
{
    if (!is_built())
        return;
    group_mode_changed(1, index);
}

void KZVR460::grp1_barrier_changed(int index)
{
    if (!is_built())
        return;
    set_group_module(index, 0, group_bits[0]);
}

void KZVR460::grp2_barrier_changed(int index)
{
    if (!is_built())
        return;
    set_group_module(index, 8, group_bits[1]);
}

void KZVR460::grp1_check_changed(int bit, bool value)
{
    if (!is_built())
        return;
    set_group_channel(0, bit, value);
}

void KZVR460::grp2_check_changed(int bit, bool value)
{
    if (!is_built())
        return;
    set_group_channel(8, bit, value);
}

void KZVR460::barrier_combo_changed(int)
{
    if (!is_built())
        return;
    // The place is found by sender. Called directly, sender() is null, no place matches and
    // nothing changes.
    for (int s = 0; s < 16; ++s) {
        if (slot_widgets[s].barrier_combo == sender()) {
            slot_module_changed(s);
            return;
        }
    }
}

void KZVR460::barrier_check_changed()
{
    if (!is_built())
        return;
    update_picture();
    param_changed(-1);
}

void KZVR460::device_selected(bool)
{
}

// A place's mask the file leaves out counts every channel of the module the
// file put there, as choosing that module does; a fresh page's mask would
// count channels the module lacks.
void KZVR460::absent_row_value(QWidget *, int param_index, float *value)
{
    // Only a place's mask row gets a value; any other row leaves *value as it was.
    for (int place = 0; place < 16; ++place) {
        if (zvr460_mask_row(place) != param_index)
            continue;
        const int index = slot_widgets[place].barrier_combo->currentIndex();
        const int count = index > 0 && index <= zvr460_module_count ? zvr460_module_table[index - 1].channels : 0;
        *value = float((1 << count) - 1);
        return;
    }
}

// A newly chosen module starts with all its channels counted.
void KZVR460::slot_module_changed(int place)
{
    SlotWidgets &slot = slot_widgets[place];
    const int index = slot.barrier_combo->currentIndex();
    // A module chosen takes away the mark of a code the page could not show,
    // and that code: the place now holds the module chosen. (A read or a load
    // leaving the combo without a choice keeps both.)
    if (index >= 0)
        kept_codes[place] = -1;
    slot.barrier_combo->setStyleSheet(QString());
    const int count = index > 0 && index <= zvr460_module_count
                          ? zvr460_module_table[index - 1].channels
                          : 0;
    // A box is set and shown only for a channel the module has. A one-channel module leaves box 1
    // on and box 2 cleared and hidden.
    for (int bit = 0; bit < 2; ++bit) {
        slot.channel_bits->setBit(bit, bit < count);
        slot.channel_bits->set_bit_shown(bit, bit < count);
    }
    update_picture();
    param_changed(-1);
}

// A group module combo without a choice keeps the rows its last module
// showed (the tree keeps the row in force for no selection): the channel
// boxes of an earlier module would stay. It shows what "None" shows, as a
// place's combo does after a read.
void KZVR460::hide_channel_row_without_module(QComboBox *combo)
{
    if (combo->currentIndex() >= 0)
        return;
    if (KWidgetTreeItem *item = tree_root->find_by_editor(combo))
        item->set_value_index(0);
}

bool KZVR460::slots_equal(int first, int last) const
{
    const int n = places();
    // A place past places() makes the range unequal.
    if (first > n || last > n)
        return false;
    // A single place always counts as equal.
    if (first == last)
        return true;
    const int low = qMin(first, last);
    const int high = qMax(first, last);
    const SlotWidgets &model_slot = slot_widgets[low];
    // Each place is compared with the lowest on module index and both boxes, hidden boxes
    // included. Eight places of one module with box 2 cleared on place 3 give false.
    for (int s = low + 1; s <= high; ++s) {
        const SlotWidgets &slot = slot_widgets[s];
        if (slot.barrier_combo->currentIndex() != model_slot.barrier_combo->currentIndex())
            return false;
        for (int bit = 0; bit < 2; ++bit) {
            if (slot.channel_bits->testBit(bit) != model_slot.channel_bits->testBit(bit))
                return false;
        }
    }
    return true;
}

void KZVR460::set_group_spacing(int group, bool individual)
{
    // A height of 20 opens the room between an individual group's rows and 0 closes it; the width
    // stays 20.
    const int height = individual ? 20 : 0;
    for (int row : GROUP_SPACER_ROWS[group]) {
        QLayoutItem *item = form->config_lay->itemAtPosition(row, 0);
        if (QSpacerItem *spacer = item ? item->spacerItem() : nullptr)
            spacer->changeSize(20, height, QSizePolicy::Minimum, QSizePolicy::Minimum);
    }
    // Without invalidate the grid keeps the old spacer sizes until something else lays it out
    // again.
    form->config_lay->invalidate();
}

bool KZVR460::confirm_group_overwrite()
{
    QMessageBox box(QMessageBox::Warning, tr("Individual configuration may be lost"),
                    tr("Do you want to set all slots in the group to the same settings?"),
                    QMessageBox::Yes | QMessageBox::No);
    // No is the default, so Enter keeps the individual settings.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void KZVR460::set_group_module(int index, int first, KBitWidget *bits)
{
    // A group combo without a choice leaves the places alone.
    if (index < 0)
        return;
    // first / 8 is the group, so 0 or 8 gives 0 or 1. A choice clears the group row's mark of a
    // code the page could not show.
    group_module_combo(first / 8)->setStyleSheet(QString());
    for (int s = first; s < first + 8; ++s)
        slot_widgets[s].barrier_combo->setCurrentIndex(index);
    set_channel_count_shown(bits, index);
    update_picture();
    param_changed(-1);
}

void KZVR460::set_group_channel(int first, int bit, bool value)
{
    for (int s = first; s < first + 8; ++s)
        slot_widgets[s].channel_bits->setBit(bit, value);
    update_picture();
    emit modified();
}

void KZVR460::group_mode_changed(int group, int index)
{
    const int first = 8 * group;
    // Index 1 is Individual: the group's rows open up and the places keep their settings.
    if (index == 1) {
        set_group_spacing(group, true);
    } else if (index == 0) {
        // Places that are already equal need no copying, so the group just closes up.
        if (slots_equal(first, first + 7)) {
            set_group_spacing(group, false);
        } else if (applying_defaults || !confirm_group_overwrite()) {
            // Runs this again with "Individual".
            group_combo(group)->setCurrentIndex(1);
        } else {
            KBitWidget *bits = group_bits[group];
            set_group_module(group_module_combo(group)->currentIndex(), first, bits);
            // The module goes first, because a changed module sets all of its channels; the
            // group's boxes then go over that. In the other order, unticked boxes would be lost.
            set_group_channel(first, 0, bits->testBit(0));
            set_group_channel(first, 1, bits->testBit(1));
            set_group_spacing(group, false);
        }
    }
    // Any index, including -1 from a cleared combo, ends with the layout, the picture and the
    // parameters refreshed.
    form->config_lay->update();
    update_picture();
    param_changed(-1);
}

void KZVR460::choose_group_modes()
{
    for (int group = 0; group < 2; ++group) {
        const int first = 8 * group;
        // Equal places show as one shared row with their module, mark and boxes; any difference
        // shows the group as Individual.
        if (slots_equal(first, first + 7)) {
            const SlotWidgets &slot = slot_widgets[first];
            group_combo(group)->setCurrentIndex(0);
            // The module goes in before the mark is copied. On a built page a changed index
            // reaches set_group_module, which clears the group combo's mark.
            group_module_combo(group)->setCurrentIndex(slot.barrier_combo->currentIndex());
            // Places that all hold a code the page cannot show: the group
            // row, which stands for them, shows their mark.
            group_module_combo(group)->setStyleSheet(slot.barrier_combo->styleSheet());
            hide_channel_row_without_module(group_module_combo(group));
            group_bits[group]->setBit(0, slot.channel_bits->testBit(0));
            group_bits[group]->setBit(1, slot.channel_bits->testBit(1));
        } else {
            group_combo(group)->setCurrentIndex(1);
        }
    }
}
