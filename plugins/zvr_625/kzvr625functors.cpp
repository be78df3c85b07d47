/*
 * Fills the compare column of the ZVR-625 page from two stores: ecw_t cuts a setting's bytes out
 * of the configuration image at its row's address, and ccw_t finds the setting by section and key
 * in a parsed configuration file. Both turn what they find into a float and pass it to
 * show_list_value, which chooses the text by row. Rows 0 to 3 take names from the shared option
 * lists; the other rows go through the device's value conversion and the framework's presenter.
 * Each action returns the row index it showed, or a negative value when the item has no row or the
 * value cannot be read.
 */
#include "kzvr625functors.h"

#include "kcfgdevice.h"
#include "kconfignode.h"
#include "kparamdesc.h"
#include "kparamwidgets.h"
#include "kwidgettreeitem.h"
#include "zvr625lists.h"

#include <QByteArray>
#include <QDebug>
#include <QLabel>
#include <QVariant>

#include <cmath>

void show_list_value(KDevice *device, int param_index, KWidgetTreeItem *item, float value,
                     QLabel *label)
{
    if (param_index == 0 || param_index == 1) {
        if (value >= 0 && label && value < commutation_names.size())
            label->setText(commutation_names.at(int(std::trunc(value))));
        return;
    }
    if (param_index == 2 || param_index == 3) {
        // Line coding codes start at 1, so code 3 becomes position 2, "8 bit with delimiter with
        // recovery". Code 0 gives -1 and leaves the label unchanged.
        const float v = value - 1;
        if (v >= 0 && label && v < line_coding_names.size())
            label->setText(line_coding_names.at(int(std::trunc(v))));
        return;
    }
    if (!item)
        return;
    if (device)
        device->value_to_widget(item->editor, param_index, &value, true);
    show_compare_value(item->editor, item->compare_widget, value);
}

namespace zvr625 {

ecw_t ecw;
ccw_t ccw;

int ecw_t::action(KWidgetTreeItem *item)
{
    const int index = param_of(item);
    if (index < 0)
        return index;
    auto image = static_cast<const QByteArray *>(data);
    const KParamDesc &r = row(index);
    QByteArray bytes;
    // With no image, or an address at or past its end, bytes stays empty, and decode alone accepts
    // or refuses that. A refusal makes the action return -1.
    if (image && r.address < image->size())
        bytes = image->mid(r.address, r.size());
    float value = 0;
    if (!r.decode(bytes, &value)) {
        qDebug() << "[ecw_t::action]" << "unable to convert eeprom value. " << "pi: " << index
                 << ", " << "addr: " << r.address << ", " << "size: " << r.size();
        return -1;
    }
    show_list_value(device, index, item, value, qobject_cast<QLabel *>(item->compare_widget));
    return index;
}

int ccw_t::action(KWidgetTreeItem *item)
{
    auto root = static_cast<KConfigNode *>(data);
    if (!item || !item->compare_widget || !item->editor || !root)
        return -1;
    const int index = param_of(item);
    if (index < 0)
        return -1;
    const KParamDesc &r = row(index);
    // The section is looked up first by the header form built with true, then by the form built
    // with false, so a file written with either header is read.
    KConfigNode *section = root->find_by_name(r.section_header(true));
    if (!section)
        section = root->find_by_name(r.section_header(false));
    if (!section) {
        qDebug() << "[ccw_t::action]" << "illegal config section" << r.section_header(true)
                 << " for pi = " << index;
        return -1;
    }
    KConfigNode *key = r.name.isEmpty() ? nullptr : section->find_by_name(r.name);
    if (!key) {
        qDebug() << "[ccw_t::action]" << "illegal config parameter name";
        return -1;
    }
    // Every row of this table has offset 0 and scale 1: the number is the
    // stored code. What is no number compares as 0.
    const float value = float(key->value.toString().toDouble());
    show_list_value(device, index, item, value, qobject_cast<QLabel *>(item->compare_widget));
    return index;
}

} // namespace zvr625
