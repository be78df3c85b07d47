#include "kparamfunctors.h"

#include "kcfgdevice.h"
#include "kconfignode.h"
#include "kparamdesc.h"
#include "kparamwidgets.h"
#include "kwidgettreeitem.h"

#include <QByteArray>
#include <QComboBox>
#include <QDebug>
#include <QHash>
#include <QVariant>

#include <cmath>

wte_t wte;
etw_t etw;
ctw_t ctw;
wtc_t wtc;
ecw_t ecw;
ccw_t ccw;

namespace {

// The row's bytes in the image; fewer when the image ends earlier.
QByteArray row_bytes(const QByteArray &image, const KParamDesc &row)
{
    if (row.address >= image.size())
        return QByteArray();
    return image.mid(row.address, row.size());
}

// The row's section in a parsed file: compact form first, then spaced.
KConfigNode *find_section(KConfigNode *root, const KParamDesc &row)
{
    if (!root)
        return nullptr;
    KConfigNode *section = root->find_by_name(row.section_header(true));
    if (!section)
        section = root->find_by_name(row.section_header(false));
    return section;
}

// The row's key below its section; a row without a key has none.
KConfigNode *find_key(KConfigNode *section, const KParamDesc &row)
{
    if (!section || row.name.isEmpty())
        return nullptr;
    return section->find_by_name(row.name);
}

// Reads the editor, then lets the page convert; false: nothing to store.
bool value_from_page(KWidgetTreeItem *item, KCfgDevice *device, int index, float *value)
{
    *value = 0;
    const bool read = widget_value(item->editor, value);
    if (device)
        return device->run_value_from_widget(item->editor, index, value);
    return read;
}

// Sets the editor of a read or a load, so that what it shows comes from the
// value taken, not from what the page held before. The mark of a value the
// editor could not hold goes first (setting a value never takes it away), so
// that only a value this one marks is marked. A value that is no number (an
// erased float row) is marked on the row's default rather than on whatever
// the editor held. A combo box left without a choice (a stored code outside
// its list) would keep the rows its earlier choice showed, as the tree keeps
// the row in force for no choice: it shows the rows of its first item.
bool set_taken_value(KWidgetTreeItem *item, const KParamDesc &row, float value)
{
    QWidget *editor = item->editor;
    const QString mark = QString::fromLatin1(out_of_range_style);
    const bool marked = editor && editor->styleSheet() == mark;
    if (marked)
        editor->setStyleSheet(QString());
    const bool nan = std::isnan(value);
    if (!set_widget_value(editor, nan ? float(row.shown_from_stored(row.default_value)) : value, false)) {
        if (marked)
            editor->setStyleSheet(mark);
        return false;
    }
    if (nan)
        mark_unreadable_value(editor);
    auto combo = qobject_cast<QComboBox *>(item->editor);
    if (combo && combo->currentIndex() < 0)
        item->set_value_index(0);
    return true;
}

// The page shows the value (its hooks may name it otherwise); without a
// page, the editor's form.
void show_compared(KCfgDevice *device, KWidgetTreeItem *item, int index, float value)
{
    if (device)
        device->run_show_compared_value(item, index, value);
    else
        show_compare_value(item->editor, item->compare_widget, value);
}

} // namespace

int KParamFunctor::param_of(KWidgetTreeItem *item) const
{
    if (!item)
        return -1;
    const int index = item->param_index;
    if (index < 0 || index >= param_count)
        return -1;
    if (all_params || param_table[index].has_address())
        return index;
    return -1;
}

const KParamDesc &KParamFunctor::row(int index)
{
    return param_table[index];
}

int wte_t::action(KWidgetTreeItem *item)
{
    const int index = param_of(item);
    auto image = static_cast<QByteArray *>(data);
    if (index < 0 || !image)
        return -1;
    float value;
    if (!value_from_page(item, device, index, &value))
        return -1;

    const KParamDesc &r = row(index);
    QByteArray bytes = row_bytes(*image, r);
    if (r.encode(value, bytes)) {
        const int end = r.address + r.size();
        if (image->size() < end) {
            if (image->size() < r.address)
                image->append(QByteArray(r.address - image->size(), char(0x20)));
            image->resize(end);
        }
        image->replace(r.address, r.size(), bytes);
    }
    // A refused value keeps the bytes that were there (normally the 0xFF of a
    // fresh image); the row still counts as handled.
    return index;
}

int etw_t::action(KWidgetTreeItem *item)
{
    const int index = param_of(item);
    auto image = static_cast<const QByteArray *>(data);
    if (index < 0 || !image)
        return -1;
    float value = 0;
    if (!row(index).decode(row_bytes(*image, row(index)), &value))
        return -1;
    if (device && !device->run_value_to_widget(item->editor, index, &value, false))
        return -1;
    if (!item->editor)
        return index;
    return set_taken_value(item, row(index), value) ? index : -1;
}

int ctw_t::action(KWidgetTreeItem *item)
{
    const int index = param_of(item);
    auto root = static_cast<KConfigNode *>(data);
    if (index < 0 || !root)
        return -1;
    const KParamDesc &r = row(index);
    KConfigNode *key = find_key(find_section(root, r), r);
    double number = 0.0;
    const bool ok = key && key->number(&number);
    // A file without the key (or its whole section), or whose value is no
    // number ("nan" and "inf" included), gives the row what a fresh page of
    // the model holds after Reset defaults, through the row's own hooks like
    // any value of the file: what a load gives must not hang on what the
    // page showed before, and the table's bare default is not always what a
    // fresh page holds (a commutation or a channel mask follows other rows).
    const bool absent = !ok;
    if (absent) {
        float fresh = r.default_value;
        if (device)
            device->run_absent_row_value(item->editor, index, &fresh);
        number = double(fresh);
    }
    float value = float(r.shown_from_stored(number));
    if (device && !device->run_value_to_widget(item->editor, index, &value, false))
        return -1;
    if (!item->editor)
        return absent ? -1 : index;
    // The page's value fits the editor as the other rows left it: a limit
    // the file's sensor narrows takes the nearest value, as Reset defaults
    // does, and a list without the fresh page's choice gives its first.
    if (absent)
        value = clamp_to_editor(item->editor, value);
    const bool taken = set_taken_value(item, r, value);
    // A value the file holds but no number is reported on its row.
    if (key && absent)
        mark_unreadable_value(item->editor);
    return taken && !absent ? index : -1;
}

int wtc_t::action(KWidgetTreeItem *item)
{
    const int index = param_of(item);
    auto root = static_cast<KConfigNode *>(data);
    if (index < 0 || !root)
        return -1;
    float value;
    if (!value_from_page(item, device, index, &value))
        return -1;
    const KParamDesc &r = row(index);
    if (r.name.isEmpty())
        return -1;

    auto key = new KConfigNode;
    key->name = r.name;
    key->value = QVariant(float(r.stored_from_shown(double(value))));

    const QString header = r.section_header(true);
    KConfigNode *section = root->find_by_name(header);
    if (!section) {
        section = new KConfigNode;
        section->name = header;
        root->children.push_back(section);
    }
    section->children.push_back(key);
    return index;
}

int wtv_t::action(KWidgetTreeItem *item)
{
    const int index = param_of(item);
    auto values = static_cast<QHash<int, float> *>(data);
    if (index < 0 || !values || !item->editor || values->contains(index))
        return -1;
    float value;
    if (!value_from_page(item, device, index, &value))
        return -1;
    // As the file's text holds it: six significant digits.
    const double stored = row(index).stored_from_shown(double(value));
    values->insert(index, float(QString::number(stored, 'g', 6).toDouble()));
    return index;
}

int ecw_t::action(KWidgetTreeItem *item)
{
    auto image = static_cast<const QByteArray *>(data);
    if (!item || !item->compare_widget || !item->editor || !image)
        return -1;
    // The device leaves no row without a value, also none that the image
    // does not hold (the page fills its field): a file compared before that
    // lacked the row no longer counts.
    item->nothing_compared = false;
    const int index = param_of(item);
    if (index < 0)
        return -1;
    const KParamDesc &r = row(index);
    float value = 0;
    if (!r.decode(row_bytes(*image, r), &value)) {
        qDebug() << "[ecw_t::action]" << "unable to convert eeprom value. " << "pi: " << index
                 << ", " << "addr: " << r.address << ", " << "size: " << r.size();
        return -1;
    }
    show_compared(device, item, index, value);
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
    KConfigNode *section = find_section(root, r);
    KConfigNode *key = find_key(section, r);
    if (!section)
        qDebug() << "[ccw_t::action]" << "illegal config section";
    else if (!key && !r.name.isEmpty())
        qDebug() << "[ccw_t::action]" << "illegal config parameter name:" << r.name;
    double number = 0.0;
    if (!key || !key->number(&number)) {
        // The file gives this row nothing to compare: the field is empty and
        // the row differs, whatever an earlier compare or the form left there.
        item->nothing_compared = true;
        clear_compare_value(item->compare_widget);
        return -1;
    }
    item->nothing_compared = false;
    float value = float(r.shown_from_stored(number));
    show_compared(device, item, index, value);
    return index;
}
