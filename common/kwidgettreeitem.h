#ifndef KWIDGETTREEITEM_H
#define KWIDGETTREEITEM_H

#include "kcommon_global.h"
#include <QByteArray>
#include <QList>
#include <QVector>

class QLabel;
class QWidget;
class KFunctor;

// One setting row of a device page: its caption, editor, difference mark and
// compare field, arranged in a tree. Each item owns its children and keeps,
// for every value of its editor, a visibility row with one flag per child
// (1 shown, 0 hidden), so choosing a value shows exactly the settings that
// belong to it. The widgets belong to the page's form; the tree only shows and
// hides them.
class KCOMMON_EXPORT KWidgetTreeItem
{
public:
    // value_count -1 makes one row per item of a combo box editor (none for
    // any other editor).
    KWidgetTreeItem(int param_index, int value_count, QWidget *label, QWidget *editor,
                    QLabel *indicator, QWidget *compare_widget, bool children_always,
                    bool show_compare);
    ~KWidgetTreeItem();

    KWidgetTreeItem(const KWidgetTreeItem &) = delete;
    KWidgetTreeItem &operator=(const KWidgetTreeItem &) = delete;

    void add_row();
    // mask: one character per visibility row, '0' (or the end of the mask)
    // hidden, anything else shown.
    void addChild(const char *mask, KWidgetTreeItem *child);
    void append_row_byte(int row, bool shown);
    void set_child_visibility(int value_index, int child_index, bool shown);
    int index_of_child(KWidgetTreeItem *child) const;
    bool set_value_index(int index);
    void read_editor_index();

    void set_visible(bool shown);
    void show_widgets();
    void hide_widgets();
    void updateChildren(bool shown);
    void set_compare_mode(bool on);
    bool is_equal() const;

    void apply(KFunctor &f);
    KWidgetTreeItem *find_by_editor(QWidget *widget);

    KWidgetTreeItem *parent = nullptr;
    int value_index = 0;          // the visibility row in force
    QWidget *label;               // not owned, may be null
    QWidget *editor;              // not owned, may be null
    QLabel *indicator;            // the difference mark; not owned, may be null
    QWidget *compare_widget;      // not owned, may be null
    bool visible = true;
    bool compare_mode = false;
    // The last compare had no value for this row (a file without its key or
    // section, or with a value that is no number): its compare field is
    // empty, and an empty field differs from whatever the editor holds.
    bool nothing_compared = false;
    bool show_compare;
    int param_index;              // parameter table row, -1 for none
    bool children_always;         // children evaluated as if this item were shown
    QList<KWidgetTreeItem *> children; // owned, in the order added
    QVector<QByteArray> rows;     // one per editor value, one flag per child

private:
    bool is_ancestor_or_self(const KWidgetTreeItem *item) const;
};

#endif // KWIDGETTREEITEM_H
