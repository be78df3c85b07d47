#include "kwidgettreeitem.h"
#include "kbitwidget.h"
#include "kfixablecombobox.h"
#include "kfunctor.h"
#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QDebug>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPixmap>
#include <QSpinBox>
#include <cmath>

namespace {

int combo_item_count(QWidget *editor)
{
    if (auto *combo = qobject_cast<QComboBox *>(editor))
        return combo->count();
    if (auto *combo = qobject_cast<KFixableComboBox *>(editor))
        return combo->count();
    return 0;
}

void set_widget_visible(QWidget *w, bool shown)
{
    if (w)
        w->setVisible(shown);
}

// The difference mark, shared by every row of every page: a page has up to a
// few hundred rows, and each loading the picture anew was a good part of its
// construction. Loaded on first use, when the application (which a pixmap
// needs) exists, and dropped with it. A picture that fails to load (its
// resource not registered yet) is not kept, so a later row tries again.
QPixmap mark_picture()
{
    static QPixmap *picture = nullptr;
    if (!picture) {
        QPixmap loaded(QStringLiteral(":/shared/exclam"));
        if (loaded.isNull())
            return loaded;
        picture = new QPixmap(loaded);
        qAddPostRoutine([] {
            delete picture;
            picture = nullptr;
        });
    }
    return *picture;
}

// The compare column holds numbers as text; what is no number reads as 0,
// as QString::toFloat gives it.
double label_number(const QLabel *label)
{
    return double(label->text().toFloat());
}

} // namespace

KWidgetTreeItem::KWidgetTreeItem(int param_index_, int value_count, QWidget *label_,
                                 QWidget *editor_, QLabel *indicator_, QWidget *compare_widget_,
                                 bool children_always_, bool show_compare_)
    : label(label_)
    , editor(editor_)
    , indicator(indicator_)
    , compare_widget(compare_widget_)
    , show_compare(show_compare_)
    , param_index(param_index_)
    , children_always(children_always_)
{
    set_visible(true);
    if (indicator)
        indicator->setPixmap(mark_picture());
    const int n = (value_count == -1) ? combo_item_count(editor) : value_count;
    for (int i = 0; i < n; ++i)
        add_row();
}

KWidgetTreeItem::~KWidgetTreeItem()
{
    qDeleteAll(children);
    children.clear();
    rows.clear();
}

void KWidgetTreeItem::add_row()
{
    rows.append(QByteArray());
}

bool KWidgetTreeItem::is_ancestor_or_self(const KWidgetTreeItem *item) const
{
    for (const KWidgetTreeItem *p = this; p; p = p->parent)
        if (p == item)
            return true;
    return false;
}

void KWidgetTreeItem::addChild(const char *mask, KWidgetTreeItem *child)
{
    // A second parent would delete the child twice; an ancestor as child
    // would make the walks and the destructor run in a circle.
    if (!child || child->parent || is_ancestor_or_self(child)) {
        qDebug() << "[KWidgetTreeItem::addChild]" << "Error: attempt to add the alien child.";
        return;
    }
    child->parent = this;
    children.append(child);
    bool mask_ended = (mask == nullptr);
    for (int r = 0; r < rows.size(); ++r) {
        if (!mask_ended && mask[r] == '\0')
            mask_ended = true;
        const bool shown = !mask_ended && mask[r] != '0';
        append_row_byte(r, shown);
    }
}

void KWidgetTreeItem::append_row_byte(int row, bool shown)
{
    if (row < 0 || row >= rows.size())
        return;
    rows[row].append(shown ? char(1) : char(0));
}

void KWidgetTreeItem::set_child_visibility(int row, int child_index, bool shown)
{
    if (row < 0 || row >= rows.size())
        return;
    if (child_index < 0 || child_index >= rows[row].size())
        return;
    rows[row][child_index] = shown ? char(1) : char(0);
}

int KWidgetTreeItem::index_of_child(KWidgetTreeItem *child) const
{
    return children.indexOf(child);
}

bool KWidgetTreeItem::set_value_index(int index)
{
    if (index < 0 || index >= rows.size())
        return false;
    value_index = index;
    return true;
}

void KWidgetTreeItem::read_editor_index()
{
    int index = -1;
    if (auto *combo = qobject_cast<QComboBox *>(editor))
        index = combo->currentIndex();
    else if (auto *combo = qobject_cast<KFixableComboBox *>(editor))
        index = combo->currentIndex();
    else
        return;
    // No selection (-1) keeps the row in force.
    if (index >= 0 && index < rows.size())
        value_index = index;
}

void KWidgetTreeItem::show_widgets()
{
    // The flag goes with the widgets: compare mode asks it whether the
    // compare field of this item may show.
    visible = true;
    set_widget_visible(label, true);
    set_widget_visible(editor, true);
    if (compare_mode) {
        set_widget_visible(compare_widget, show_compare);
        set_widget_visible(indicator, show_compare && !is_equal());
    }
}

void KWidgetTreeItem::hide_widgets()
{
    visible = false;
    set_widget_visible(label, false);
    set_widget_visible(editor, false);
    set_widget_visible(indicator, false);
    set_widget_visible(compare_widget, false);
}

void KWidgetTreeItem::set_visible(bool shown)
{
    if (shown)
        show_widgets();
    else
        hide_widgets();
    read_editor_index();
    updateChildren(children_always ? true : shown);
}

void KWidgetTreeItem::updateChildren(bool shown)
{
    if (children.isEmpty())
        return;
    for (int i = 0; i < children.size(); ++i) {
        bool child_shown = false;
        if (shown && !rows.isEmpty()) {
            const QByteArray &row = rows.at(value_index);
            child_shown = i < row.size() && row.at(i) != 0;
        }
        children.at(i)->set_visible(child_shown);
    }
}

void KWidgetTreeItem::set_compare_mode(bool on)
{
    compare_mode = on;
    if (on && visible) {
        set_widget_visible(compare_widget, true);
        set_widget_visible(indicator, !is_equal());
    } else {
        set_widget_visible(compare_widget, false);
        set_widget_visible(indicator, false);
    }
    for (KWidgetTreeItem *child : qAsConst(children))
        child->set_compare_mode(on);
}

bool KWidgetTreeItem::is_equal() const
{
    if (nothing_compared)
        return false;
    auto *cmp_label = qobject_cast<QLabel *>(compare_widget);

    if (auto *bits = qobject_cast<KBitWidget *>(editor)) {
        if (auto *cmp_bits = qobject_cast<KBitWidget *>(compare_widget))
            return *bits == *cmp_bits;
    } else if (auto *fixable = qobject_cast<KFixableComboBox *>(editor)) {
        if (cmp_label)
            return cmp_label->text() == fixable->currentText();
    } else if (auto *spin = qobject_cast<QSpinBox *>(editor)) {
        if (cmp_label)
            return label_number(cmp_label) == double(spin->value());
    } else if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        if (cmp_label)
            return cmp_label->text() == combo->currentText();
    } else if (auto *dspin = qobject_cast<QDoubleSpinBox *>(editor)) {
        if (cmp_label) {
            // The compared value went through single precision (file text or
            // image float), the editor's did not: 0.29 reads back as
            // 0.28999999, which floors one step lower. Comparing one decimal
            // finer than shown with a tolerance of one step absorbs that,
            // while a difference in the last shown decimal still counts.
            const double m = std::pow(10.0, dspin->decimals() + 1);
            const double a = std::floor(m * label_number(cmp_label));
            const double b = std::floor(m * dspin->value());
            return std::fabs(a - b) < 2.0;
        }
    } else if (auto *check = qobject_cast<QCheckBox *>(editor)) {
        if (auto *cmp_check = qobject_cast<QCheckBox *>(compare_widget))
            return check->isChecked() == cmp_check->isChecked();
    }

    if (param_index >= 0) {
        qDebug().noquote() << "[KWidgetTreeItem::is_equal]: comparison failure due to unknown widget types ("
                 << (compare_widget ? compare_widget->objectName() : QString()) << ","
                 << (editor ? editor->objectName() : QString()) << ":" << "param num:"
                 << param_index;
    }
    return false;
}

void KWidgetTreeItem::apply(KFunctor &f)
{
    f.action(this);
    for (KWidgetTreeItem *child : qAsConst(children))
        child->apply(f);
}

KWidgetTreeItem *KWidgetTreeItem::find_by_editor(QWidget *widget)
{
    if (widget && editor == widget)
        return this;
    for (KWidgetTreeItem *child : qAsConst(children)) {
        if (KWidgetTreeItem *found = child->find_by_editor(widget))
            return found;
    }
    return nullptr;
}
