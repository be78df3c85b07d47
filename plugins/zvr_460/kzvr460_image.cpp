// The rack page and its configuration image: the module hooks, the module
// codes a file can give, reading and writing the 26 bytes, and the channel
// masks packed into them.
#include "kzvr460.h"

#include "kbitwidget.h"
#include "kconfignode.h"
#include "kparamfunctors.h"
#include "kproto.h"
#include "kwidgettreeitem.h"
#include "kzvr460moduledescr.h"
#include "zvr460masks.h"
#include "zvr460params.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QVariant>

#include <cmath>

namespace {

// Only the "Barrier" rows carry a module; every other row passes unchanged.
bool is_module_row(int param_index)
{
    return param_index > ROW_FAULT_STATUS && param_index < zvr460_param_count
           && zvr460_params[param_index].has_address();
}

// The place a "Barrier" row belongs to.
int place_of_row(int param_index)
{
    return (param_index - zvr460_barrier_row(0)) / 3;
}

} // namespace

bool KZVR460::value_from_widget(QWidget *, int param_index, float *value)
{
    if (!is_module_row(param_index))
        return true;
    const float index = *value;
    // A place left without a choice by a code no module row has goes back
    // as that code: the page must not overwrite a module it does not know
    // (a newer one, or a blank place's 0xFF).
    const int kept = kept_codes[place_of_row(param_index)];
    if (index < 0 && kept >= 0) {
        *value = float(kept);
        return true;
    }
    if (index == 0)
        return true; // "None" stores 0
    // No selection without a kept code, or an index beyond the table: the
    // row is skipped, so its byte stays 0xFF and a file gets no key.
    if (index < 0 || index > zvr460_module_count)
        return false;
    *value = float(zvr460_module_table[int(index) - 1].code);
    return true;
}

bool KZVR460::value_to_widget(QWidget *, int param_index, float *value, bool compare)
{
    if (!is_module_row(param_index))
        return true;
    const int place = place_of_row(param_index);
    if (!compare)
        kept_codes[place] = -1;
    if (*value == 0)
        return true;
    for (int i = 0; i < zvr460_module_count; ++i) {
        if (float(zvr460_module_table[i].code) == *value) {
            *value = float(i + 1);
            return true;
        }
    }
    // A code that names no module (a blank rack's 0xFF, a newer module's
    // code) leaves the combo without a choice, marked, whatever it held
    // before: keeping the module shown before would show another rack's
    // module and write it to this one. The code itself is kept, and a
    // write or a save gives it back as it came; a value no byte can hold
    // (a file's 300 or 2.5) is no code and is not kept. A compare shows no
    // module.
    const float code = *value;
    if (!compare && code >= 0 && code <= 255 && code == float(int(code)))
        kept_codes[place] = int(code);
    *value = -1;
    return true;
}

KConfigNode *KZVR460::read_config(bool compare, const QByteArray &text, const QString &file_name)
{
    KConfigNode *tree = KCfgDevice::read_config(compare, text, file_name);
    if (!tree)
        return nullptr;
    // A place's byte holds a whole number from 0 to 255. A file's "Barrier"
    // that is a number but none of those (-1, 300, 16.5) is no module code,
    // no more than a text or a "nan" is: the place takes what a value that
    // is no number gives it (a fresh page's module, marked; in a compare an
    // empty field that differs), so that a write and a save give the place
    // that module instead of leaving it out. The key is looked up as the
    // file walks look it up.
    for (int place = 0; place < 16; ++place) {
        const KParamDesc &row = zvr460_params[zvr460_barrier_row(place)];
        KConfigNode *section = tree->find_by_name(row.section_header(true));
        if (!section)
            section = tree->find_by_name(row.section_header(false));
        KConfigNode *key = section ? section->find_by_name(row.name) : nullptr;
        if (!key)
            continue;
        double code = 0;
        if (key->number(&code) && !(code >= 0 && code <= 255 && code == std::trunc(code)))
            key->value = QVariant(QString());
    }
    return tree;
}

void KZVR460::set_bits_from_masks(const QByteArray &image, bool to_compare)
{
    const QVector<quint8> counted = zvr460_unpack_masks(image, channels);
    for (int place = 0; place < counted.size(); ++place) {
        const SlotWidgets &slot = slot_widgets[place];
        KBitWidget *bits = to_compare ? slot.compare_bits : slot.channel_bits;
        bits->setBit(0, counted.at(place) & 1u);
        bits->setBit(1, counted.at(place) & 2u);
    }
}

QByteArray *KZVR460::read_image(KProto *proto, bool to_compare)
{
    // The channel boxes it sets are the build's.
    Q_ASSERT(is_built());
    auto *image = new QByteArray(image_span, char(0xFF));
    if (!proto || !proto->read_cfg_block(image_base, image)) {
        delete image;
        report_read_failure();
        return nullptr;
    }
    set_bits_from_masks(*image, to_compare);
    return image;
}

bool KZVR460::read_cfg_from_device(KProto *proto)
{
    QByteArray *image = read_image(proto, false);
    if (!image)
        return false;
    play_progress_animation();
    walk(etw, image);
    // The walk sets the module combos, and a module choice resets its
    // channel boxes: the boxes take the device's masks once more.
    set_bits_from_masks(*image, false);
    delete image;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    choose_group_modes();
    param_changed(-1);
    update_picture();
    show_done();
    return true;
}

bool KZVR460::write_eeprom(KProto *proto)
{
    QByteArray image(image_span, char(0xFF));
    walk(wte, &image);

    QVector<quint8> counted;
    for (int place = 0; place < places(); ++place) {
        const KBitWidget *bits = slot_widgets[place].channel_bits;
        counted << quint8((bits->testBit(0) ? 1 : 0) | (bits->testBit(1) ? 2 : 0));
    }
    zvr460_pack_masks(counted, channels, image);

    play_progress_animation();
    if (!proto || !proto->write_cfg_block(image_base, image))
        return report_write_device_failure();
    show_done();
    return true;
}
