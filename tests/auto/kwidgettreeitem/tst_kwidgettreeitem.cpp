/*
 * Tests KWidgetTreeItem, a tree whose items each carry a caption, an editor, a mark label and a
 * compare field, and show or hide them along with their children. Each item keeps rows, one flag
 * per child for each value, and a value_index taken from its combo editor or set by
 * set_value_index. set_visible refreshes an item and shows each child whose flag in the row in
 * force is set. Compare mode shows the compare field and marks a row whose editor differs from it,
 * by the per-widget rules in isEqual. Helpers parent every widget to a page that is never shown,
 * so tests read explicit hidden flags.
 */
#include <QtTest>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <memory>
#include "kbitwidget.h"
#include "kfixablecombobox.h"
#include "kfunctor.h"
#include "kwidgettreeitem.h"

namespace {

// The four widgets of one setting row, children of a page that is never
// shown, so visibility is read with isHidden().
struct Row {
    QLabel *label;
    QWidget *editor;
    QLabel *mark;
    QWidget *cmp;
};

// Creates the caption and mark labels on page and reparents the given editor and compare field to
// it, so Qt's parent ownership deletes all four with page; without a compare field an empty label
// takes its place, while the editor may stay null.
Row make_row(QWidget *page, QWidget *editor = nullptr, QWidget *cmp = nullptr)
{
    Row r;
    r.label = new QLabel("caption", page);
    r.editor = editor;
    if (r.editor)
        r.editor->setParent(page);
    r.mark = new QLabel("!!!", page);
    r.cmp = cmp ? cmp : new QLabel(page);
    // Needed for compare widgets from make_widget, which are created without a parent.
    r.cmp->setParent(page);
    return r;
}

// By default the item's children follow the row in force only while it is visible, and the item
// shows its compare field in compare mode.
KWidgetTreeItem *make_item(const Row &r, int param_index, int value_count,
                           bool children_always = false, bool show_compare = true)
{
    return new KWidgetTreeItem(param_index, value_count, r.label, r.editor, r.mark, r.cmp,
                               children_always, show_compare);
}

QComboBox *make_combo(int items)
{
    auto *combo = new QComboBox;
    for (int i = 0; i < items; ++i)
        combo->addItem(QString("item %1").arg(i));
    return combo;
}

// '1' sets a bit and any other character clears it, so the array is as long as the pattern.
QBitArray bits_of(const QString &pattern)
{
    QBitArray bits(pattern.size());
    for (int i = 0; i < pattern.size(); ++i)
        bits.setBit(i, pattern.at(i) == '1');
    return bits;
}

const QStringList choice_items{"Off", "On", "Auto"};

// Editors and compare fields of every kind the pages use, set from text.
QWidget *make_widget(const QString &kind, const QString &value, int decimals)
{
    if (kind == "dspin") {
        auto *w = new QDoubleSpinBox;
        w->setDecimals(decimals);
        // Without this, the default spin box ranges would clamp values such as -50 and 1000.
        w->setRange(-100000, 100000);
        w->setValue(value.toDouble());
        return w;
    }
    if (kind == "spin") {
        auto *w = new QSpinBox;
        w->setRange(-100000, 100000);
        w->setValue(value.toInt());
        return w;
    }
    if (kind == "combo") {
        auto *w = new QComboBox;
        w->addItems(choice_items);
        // Index -1 leaves nothing selected; the no-selection rows use this.
        w->setCurrentIndex(value.toInt());
        return w;
    }
    if (kind == "fixable") {
        auto *w = new KFixableComboBox;
        w->addItems(choice_items);
        w->setCurrentIndex(value.toInt());
        return w;
    }
    if (kind == "check") {
        auto *w = new QCheckBox;
        w->setChecked(value == "1");
        return w;
    }
    if (kind == "bits")
        return new KBitWidget(bits_of(value));
    if (kind == "label")
        return new QLabel(value);
    if (kind == "edit")
        return new QLineEdit(value);
    // Any kind not listed gives nullptr, which incomparablePairLogs uses for an absent widget.
    return nullptr;
}

// Records the param_index of every item apply visits, in the order visited.
struct Recorder : KFunctor {
    QVector<int> seen;
    int action(KWidgetTreeItem *item) override
    {
        seen << item->param_index;
        return item->param_index;
    }
};

// Counter for count_debug, a message handler installed briefly to prove that a call logs nothing;
// reset before each use.
int debug_lines = 0;
void count_debug(QtMsgType type, const QMessageLogContext &, const QString &)
{
    if (type == QtDebugMsg)
        ++debug_lines;
}

} // namespace

class tst_KWidgetTreeItem : public QObject
{
    Q_OBJECT
private slots:
    void constructorShowsAndMarks();
    void rowsFromValueCount_data();
    void rowsFromValueCount();
    void maskGivesOneFlagPerRow_data();
    void maskGivesOneFlagPerRow();
    void editorWithoutRowsNeverShowsChildren();
    void comboChoosesRow_data();
    void comboChoosesRow();
    void hidingHidesSubtree_data();
    void hidingHidesSubtree();
    void alienChildRefused();
    void setValueIndexBounds_data();
    void setValueIndexBounds();
    void childVisibilityBounds_data();
    void childVisibilityBounds();
    void compareMode_data();
    void compareMode();
    void compareModeOnHiddenItem();
    void showAndHideWidgetsAlone();
    void isEqual_data();
    void isEqual();
    void incomparablePairLogs();
    void applyWalksPreOrder();
    void findByEditorAndIndexOfChild();
};

// The constructor shows label and editor even if they were hidden. It starts visible, outside
// compare mode, at value 0, and puts a picture in the mark label.
void tst_KWidgetTreeItem::constructorShowsAndMarks()
{
    QWidget page;
    Row r = make_row(&page, new QSpinBox);
    r.label->hide();
    r.editor->hide();
    std::unique_ptr<KWidgetTreeItem> item(make_item(r, 4, 0));

    QVERIFY(!r.label->isHidden());
    QVERIFY(!r.editor->isHidden());
    QVERIFY(item->visible);
    QVERIFY(!item->compare_mode);
    QCOMPARE(item->parent, nullptr);
    QCOMPARE(item->value_index, 0);
    QCOMPARE(item->param_index, 4);
    QCOMPARE(item->editor, r.editor);
    QCOMPARE(item->compare_widget, r.cmp);
    const QPixmap mark = r.mark->pixmap(Qt::ReturnByValue);
    QVERIFY2(!mark.isNull(), "the mark shows the picture :/shared/exclam");

    // Items without widgets are valid (a page root, a group).
    std::unique_ptr<KWidgetTreeItem> root(
        new KWidgetTreeItem(-1, 2, nullptr, nullptr, nullptr, nullptr, false, true));
    QCOMPARE(root->rows.size(), 2);
    // set_visible and set_compare_mode must cope with null widgets, and is_equal with nothing to
    // compare is false.
    root->set_visible(false);
    root->set_compare_mode(true);
    QVERIFY(!root->is_equal());
}

// A value_count of -1 takes the row count from a combo editor's items, plain or fixable, and gives
// 0 rows for any other editor; any other count is used as given, so 0 overrides a combo of five.
void tst_KWidgetTreeItem::rowsFromValueCount_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<int>("value_count");
    QTest::addColumn<int>("rows");
    QTest::newRow("combo of five, -1") << "combo5" << -1 << 5;
    QTest::newRow("fixable of three, -1") << "fixable" << -1 << 3;
    QTest::newRow("check box, -1") << "check" << -1 << 0;
    QTest::newRow("spin box, -1") << "spin" << -1 << 0;
    QTest::newRow("no editor, -1") << "" << -1 << 0;
    QTest::newRow("combo of five, 2") << "combo5" << 2 << 2;
    QTest::newRow("no editor, 4") << "" << 4 << 4;
    QTest::newRow("combo of five, 0") << "combo5" << 0 << 0;
}

void tst_KWidgetTreeItem::rowsFromValueCount()
{
    QFETCH(QString, editor);
    QFETCH(int, value_count);
    QFETCH(int, rows);
    QWidget page;
    QWidget *w = editor == "combo5" ? make_combo(5) : make_widget(editor, "0", 0);
    Row r = make_row(&page, w);
    std::unique_ptr<KWidgetTreeItem> item(make_item(r, 0, value_count));
    QCOMPARE(item->rows.size(), rows);
    // value_index starts at 0 even with no rows.
    QCOMPARE(item->value_index, 0);
}

// The mask passed to addChild gives one flag per parent row. Byte i decides row i: '0' hides and
// any other byte shows. Rows past the end of the mask hide, and extra mask bytes are ignored, so a
// null mask hides the child in every row.
void tst_KWidgetTreeItem::maskGivesOneFlagPerRow_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<QByteArray>("mask");
    QTest::addColumn<QString>("shown");
    QTest::newRow("10 on three rows") << 3 << QByteArray("10") << "100";
    QTest::newRow("0110 on four") << 4 << QByteArray("0110") << "0110";
    QTest::newRow("longer mask") << 2 << QByteArray("0111") << "01";
    QTest::newRow("empty mask") << 2 << QByteArray("") << "00";
    QTest::newRow("no mask") << 2 << QByteArray() << "00";
    QTest::newRow("any character shows") << 3 << QByteArray("x0 ") << "101";
    QTest::newRow("two rows both") << 2 << QByteArray("11") << "11";
}

void tst_KWidgetTreeItem::maskGivesOneFlagPerRow()
{
    QFETCH(int, rows);
    QFETCH(QByteArray, mask);
    QFETCH(QString, shown);
    QWidget page;
    Row pr = make_row(&page);
    Row cr = make_row(&page, new QSpinBox);
    KWidgetTreeItem parent(-1, rows, pr.label, nullptr, pr.mark, pr.cmp, false, true);
    auto *child = make_item(cr, 3, 0);
    // A null QByteArray becomes a null pointer, unlike the empty mask, yet both hide the child.
    parent.addChild(mask.isNull() ? nullptr : mask.constData(), child);

    QCOMPARE(child->parent, &parent);
    QCOMPARE(parent.children.size(), 1);
    for (int row = 0; row < rows; ++row) {
        // Each row holds one byte per child, whatever the mask length.
        QCOMPARE(parent.rows.at(row).size(), 1);
        // Choose the row, then refresh: set_visible is what applies the row to the children.
        QVERIFY(parent.set_value_index(row));
        parent.set_visible(true);
        const bool expected = shown.at(row) == '1';
        QCOMPARE(child->visible, expected);
        QCOMPARE(cr.label->isHidden(), !expected);
        QCOMPARE(cr.editor->isHidden(), !expected);
    }
}

// A check box under -1 gives no rows, so no mask can show a child: ticking the box changes
// nothing, and set_value_index has no row to select.
void tst_KWidgetTreeItem::editorWithoutRowsNeverShowsChildren()
{
    QWidget page;
    Row pr = make_row(&page, new QCheckBox);
    Row cr = make_row(&page, new QSpinBox);
    KWidgetTreeItem parent(0, -1, pr.label, pr.editor, pr.mark, pr.cmp, false, true);
    parent.addChild("1111", make_item(cr, 1, 0));
    QCOMPARE(parent.rows.size(), 0);

    static_cast<QCheckBox *>(pr.editor)->setChecked(true);
    parent.set_visible(true);
    QVERIFY(!pr.editor->isHidden());
    QVERIFY(cr.label->isHidden());
    QVERIFY(cr.editor->isHidden());
    QVERIFY(!parent.set_value_index(0));
    QCOMPARE(parent.value_index, 0);
}

void tst_KWidgetTreeItem::comboChoosesRow_data()
{
    QTest::addColumn<bool>("fixable");
    QTest::newRow("combo box") << false;
    QTest::newRow("fixable combo box") << true;
}

// Each refresh reads the combo's current index into value_index; child k shows when byte i of its
// mask is set. With masks 100, 010 and 011, index 0 shows child 0 only, index 1 shows children 1
// and 2, and index 2 shows child 2.
void tst_KWidgetTreeItem::comboChoosesRow()
{
    QFETCH(bool, fixable);
    QWidget page;
    QWidget *editor = make_widget(fixable ? "fixable" : "combo", "0", 0);
    auto set_index = [editor, fixable](int i) {
        if (fixable)
            static_cast<KFixableComboBox *>(editor)->setCurrentIndex(i);
        else
            static_cast<QComboBox *>(editor)->setCurrentIndex(i);
    };
    Row pr = make_row(&page, editor);
    KWidgetTreeItem parent(0, -1, pr.label, pr.editor, pr.mark, pr.cmp, false, true);
    Row c[3] = {make_row(&page), make_row(&page), make_row(&page)};
    parent.addChild("100", make_item(c[0], 1, 0));
    parent.addChild("010", make_item(c[1], 2, 0));
    parent.addChild("011", make_item(c[2], 3, 0));

    const QString shown_by_index[3] = {"100", "011", "001"};
    // The order 1, 2, 0, 1 checks that every change of index is applied, not just the first.
    for (int i : {1, 2, 0, 1}) {
        set_index(i);
        parent.set_visible(true);
        QCOMPARE(parent.value_index, i);
        for (int k = 0; k < 3; ++k)
            QCOMPARE(c[k].label->isHidden(), shown_by_index[i].at(k) != '1');
    }
    // No selection keeps the row in force.
    set_index(-1);
    parent.set_visible(true);
    QCOMPARE(parent.value_index, 1);
    QVERIFY(c[0].label->isHidden());
    QVERIFY(!c[1].label->isHidden());

    // set_value_index alone does not move the children, and the next refresh
    // takes the editor's index again.
    set_index(2);
    QVERIFY(parent.set_value_index(0));
    QVERIFY(!c[1].label->isHidden());
    parent.read_editor_index();
    QCOMPARE(parent.value_index, 2);
}

void tst_KWidgetTreeItem::hidingHidesSubtree_data()
{
    QTest::addColumn<bool>("children_always");
    QTest::newRow("plain") << false;
    QTest::newRow("children_always") << true;
}

// Tree: root with one row, then parent with a two-item combo whose rows come from its items, then
// a shown in row 0 and b in row 1, with g under a. The combo sits at index 0, so a and g show and
// b stays hidden. Hiding the root hides each item's own widgets down the tree.
void tst_KWidgetTreeItem::hidingHidesSubtree()
{
    QFETCH(bool, children_always);
    QWidget page;
    Row rr = make_row(&page);
    Row pr = make_row(&page, make_combo(2));
    Row a = make_row(&page), b = make_row(&page), g = make_row(&page);
    KWidgetTreeItem root(-1, 1, rr.label, nullptr, rr.mark, rr.cmp, false, true);
    auto *parent = make_item(pr, 0, -1, children_always);
    root.addChild("1", parent);
    auto *child_a = make_item(a, 1, 1);
    parent->addChild("10", child_a);
    parent->addChild("01", make_item(b, 2, 0));
    child_a->addChild("1", make_item(g, 3, 0));

    root.set_visible(true);
    QVERIFY(!pr.label->isHidden());
    QVERIFY(!a.label->isHidden());
    QVERIFY(b.label->isHidden());
    QVERIFY(!g.label->isHidden());

    root.set_visible(false);
    QVERIFY(rr.label->isHidden());
    QVERIFY(pr.label->isHidden());
    QVERIFY(pr.editor->isHidden());
    QVERIFY(!parent->visible);
    // Hidden or not, a children_always item still shows the children its
    // row in force asks for (and their subtrees).
    QCOMPARE(a.label->isHidden(), !children_always);
    QCOMPARE(g.label->isHidden(), !children_always);
    // b is outside the row in force in both cases.
    QVERIFY(b.label->isHidden());
}

// addChild refuses, with one debug line each, a child that already has a parent, the item itself,
// an ancestor and null; a refused call leaves both items' children and rows as they were.
void tst_KWidgetTreeItem::alienChildRefused()
{
    QWidget page;
    Row r1 = make_row(&page), r2 = make_row(&page), rc = make_row(&page);
    KWidgetTreeItem first(-1, 2, r1.label, nullptr, r1.mark, r1.cmp, false, true);
    KWidgetTreeItem second(-1, 2, r2.label, nullptr, r2.mark, r2.cmp, false, true);
    auto *child = make_item(rc, 0, 1);
    first.addChild("11", child);

    const char *line = "[KWidgetTreeItem::addChild] Error: attempt to add the alien child.";
    QTest::ignoreMessage(QtDebugMsg, line);
    second.addChild("11", child);
    QCOMPARE(child->parent, &first);
    QCOMPARE(first.children.size(), 1);
    QCOMPARE(first.rows.at(0).size(), 1);
    QVERIFY(second.children.isEmpty());
    QVERIFY(second.rows.at(0).isEmpty());

    // An ancestor or the item itself would make the tree a circle.
    QTest::ignoreMessage(QtDebugMsg, line);
    // first is child's parent, so adding it under child would close a loop.
    child->addChild("1", &first);
    QTest::ignoreMessage(QtDebugMsg, line);
    child->addChild("1", child);
    QTest::ignoreMessage(QtDebugMsg, line);
    second.addChild("1", nullptr);
    QVERIFY(child->children.isEmpty());
    QCOMPARE(first.parent, nullptr);
}

void tst_KWidgetTreeItem::setValueIndexBounds_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("first") << 0 << true;
    QTest::newRow("last") << 2 << true;
    QTest::newRow("one past the last") << 3 << false;
    QTest::newRow("negative") << -1 << false;
}

// Only 0 to rows minus one is accepted; a refused index keeps the earlier value 1 rather than
// clamping or resetting it.
void tst_KWidgetTreeItem::setValueIndexBounds()
{
    QFETCH(int, index);
    QFETCH(bool, accepted);
    KWidgetTreeItem item(-1, 3, nullptr, nullptr, nullptr, nullptr, false, true);
    QVERIFY(item.set_value_index(1));
    QCOMPARE(item.set_value_index(index), accepted);
    QCOMPARE(item.value_index, accepted ? index : 1);
}

void tst_KWidgetTreeItem::childVisibilityBounds_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("child");
    QTest::addColumn<bool>("changes");
    QTest::newRow("inside") << 2 << 1 << true;
    QTest::newRow("row count") << 3 << 0 << false;
    QTest::newRow("negative row") << -1 << 0 << false;
    QTest::newRow("row length") << 0 << 2 << false;
    QTest::newRow("negative child") << 0 << -1 << false;
}

// set_child_visibility writes a 1 only when the row is within rows and the child is within that
// row's bytes; outside that it changes nothing. With three rows and two children, (2, 1) is the
// only row of the data that lands.
void tst_KWidgetTreeItem::childVisibilityBounds()
{
    QFETCH(int, row);
    QFETCH(int, child);
    QFETCH(bool, changes);
    QWidget page;
    Row a = make_row(&page), b = make_row(&page);
    KWidgetTreeItem item(-1, 3, nullptr, nullptr, nullptr, nullptr, false, true);
    item.addChild("000", make_item(a, 0, 0));
    item.addChild("000", make_item(b, 1, 0));
    const QVector<QByteArray> before = item.rows;

    item.set_child_visibility(row, child, true);
    QVector<QByteArray> expected = before;
    if (changes)
        expected[row][child] = 1;
    QCOMPARE(item.rows, expected);

    // append_row_byte refuses the same rows.
    item.append_row_byte(row, true);
    // Only the row is checked, so rows 0 and 2 grow by one byte whatever the child column says.
    if (row >= 0 && row < 3)
        expected[row].append(char(1));
    QCOMPARE(item.rows, expected);

    // Row 2 now shows b and still hides a, whose flag stayed 0.
    if (changes) {
        QVERIFY(item.set_value_index(row));
        item.set_visible(true);
        QVERIFY(a.label->isHidden());
        QVERIFY(!b.label->isHidden());
    }
}

void tst_KWidgetTreeItem::compareMode_data()
{
    QTest::addColumn<bool>("show_compare");
    QTest::addColumn<QString>("compared");
    QTest::addColumn<bool>("equal");
    QTest::newRow("shown, equal") << true << "12.34" << true;
    QTest::newRow("shown, differs") << true << "12.36" << false;
    QTest::newRow("not shown, equal") << false << "12.34" << true;
    QTest::newRow("not shown, differs") << false << "12.36" << false;
}

// The root refreshes the item through mask 1. Before compare mode, the compare field and mark stay
// hidden; the editor's 12.34 against the text 12.34 or 12.36 decides the mark.
void tst_KWidgetTreeItem::compareMode()
{
    QFETCH(bool, show_compare);
    QFETCH(QString, compared);
    QFETCH(bool, equal);
    QWidget page;
    Row rr = make_row(&page);
    Row r = make_row(&page, make_widget("dspin", "12.34", 2), new QLabel(compared));
    KWidgetTreeItem root(-1, 1, rr.label, nullptr, rr.mark, rr.cmp, false, true);
    auto *item = make_item(r, 5, 0, false, show_compare);
    root.addChild("1", item);
    root.set_compare_mode(false);
    root.set_visible(true);
    QVERIFY(r.cmp->isHidden());
    QVERIFY(r.mark->isHidden());

    // Entering compare mode shows the field and marks a difference whatever
    // show_compare says...
    root.set_compare_mode(true);
    QVERIFY(item->compare_mode);
    QVERIFY(!r.cmp->isHidden());
    QCOMPARE(r.mark->isHidden(), equal);

    // ...and the refresh that follows applies show_compare.
    root.set_visible(true);
    QCOMPARE(r.cmp->isHidden(), !show_compare);
    QCOMPARE(r.mark->isHidden(), !show_compare || equal);

    // Leaving compare mode hides both at once, and a later refresh keeps them hidden while the
    // editor stays shown.
    root.set_compare_mode(false);
    QVERIFY(r.cmp->isHidden());
    QVERIFY(r.mark->isHidden());
    root.set_visible(true);
    QVERIFY(r.cmp->isHidden());
    QVERIFY(r.mark->isHidden());
    QVERIFY(!r.editor->isHidden());
}

// Mask 0 keeps the item hidden, and compare mode then shows neither its compare field nor its
// mark, even though 1 and 2 differ.
void tst_KWidgetTreeItem::compareModeOnHiddenItem()
{
    QWidget page;
    Row rr = make_row(&page);
    Row r = make_row(&page, make_widget("spin", "1", 0), new QLabel("2"));
    KWidgetTreeItem root(-1, 1, rr.label, nullptr, rr.mark, rr.cmp, false, true);
    root.addChild("0", make_item(r, 0, 0));
    root.set_visible(true);
    QVERIFY(r.editor->isHidden());

    root.set_compare_mode(true);
    QVERIFY(r.cmp->isHidden());
    QVERIFY(r.mark->isHidden());
    root.set_visible(true);
    QVERIFY(r.cmp->isHidden());
    QVERIFY(r.mark->isHidden());
}

void tst_KWidgetTreeItem::showAndHideWidgetsAlone()
{
    // The item alone changes state: its flag follows its widgets, so compare
    // mode sees it hidden; the children and the row in force stay as they are.
    QWidget page;
    Row r = make_row(&page, make_combo(2), new QLabel("item 0"));
    Row c = make_row(&page);
    KWidgetTreeItem item(0, -1, r.label, r.editor, r.mark, r.cmp, false, true);
    item.addChild("10", make_item(c, 1, 0));
    item.set_visible(true);
    // Changed after the refresh, so value_index stays 0 and the test can see that hide_widgets and
    // show_widgets do not read the editor.
    static_cast<QComboBox *>(r.editor)->setCurrentIndex(1);

    item.hide_widgets();
    QVERIFY(!item.visible);
    QVERIFY(r.label->isHidden());
    QVERIFY(r.editor->isHidden());
    QVERIFY(!c.label->isHidden());
    QCOMPARE(item.value_index, 0);
    item.set_compare_mode(true);
    QVERIFY(r.cmp->isHidden());
    QVERIFY(r.mark->isHidden());

    // Compare mode set while the item was hidden takes effect here.
    item.show_widgets();
    QVERIFY(item.visible);
    QVERIFY(!r.label->isHidden());
    QVERIFY(!r.editor->isHidden());
    QVERIFY(!r.cmp->isHidden());
    QVERIFY(!r.mark->isHidden()); // "item 1" shown against "item 0"
    QVERIFY(!c.label->isHidden());
    QCOMPARE(item.value_index, 0);
    // Setting compare mode again on the visible item keeps the field shown.
    item.set_compare_mode(true);
    QVERIFY(!r.cmp->isHidden());
}

void tst_KWidgetTreeItem::isEqual_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("compare");
    QTest::addColumn<QString>("compared");
    QTest::addColumn<bool>("equal");

    // Double spin boxes compare one decimal finer than shown, with one step
    // of slack for the single-precision reading of the compared text.
    QTest::newRow("dspin 12.34 = 12.34") << "dspin" << "12.34" << 2 << "label" << "12.34" << true;
    QTest::newRow("dspin 12.34 != 12.36") << "dspin" << "12.34" << 2 << "label" << "12.36" << false;
    QTest::newRow("dspin 0.29 = 0.29") << "dspin" << "0.29" << 2 << "label" << "0.29" << true;
    QTest::newRow("dspin 12.34 != 12.35") << "dspin" << "12.34" << 2 << "label" << "12.35" << false;
    QTest::newRow("dspin 0.467 = 0.467") << "dspin" << "0.467" << 3 << "label" << "0.467" << true;
    QTest::newRow("dspin 0.0146 = 0.0146") << "dspin" << "0.0146" << 4 << "label" << "0.0146" << true;
    QTest::newRow("dspin 140 = 140") << "dspin" << "140" << 0 << "label" << "140" << true;
    QTest::newRow("dspin -50 = -50") << "dspin" << "-50" << 0 << "label" << "-50" << true;
    QTest::newRow("dspin -0.53 = -0.53") << "dspin" << "-0.53" << 2 << "label" << "-0.53" << true;
    QTest::newRow("dspin 0.5 != 0.6") << "dspin" << "0.5" << 1 << "label" << "0.6" << false;
    // Compared text that is no number matches an editor at 0, here and for spin boxes, while empty
    // text does not match 1.
    QTest::newRow("dspin 0 = no number") << "dspin" << "0" << 2 << "label" << "n/a" << true;
    QTest::newRow("dspin 1 != empty") << "dspin" << "1" << 2 << "label" << "" << false;

    QTest::newRow("spin 1000 = 1000") << "spin" << "1000" << 0 << "label" << "1000" << true;
    QTest::newRow("spin 3 != 4") << "spin" << "3" << 0 << "label" << "4" << false;
    // Spin boxes compare the text as a number, so 3.0 matches 3 and 3.5 does not.
    QTest::newRow("spin 3 = 3.0") << "spin" << "3" << 0 << "label" << "3.0" << true;
    QTest::newRow("spin 3 != 3.5") << "spin" << "3" << 0 << "label" << "3.5" << false;
    QTest::newRow("spin 0 = no number") << "spin" << "0" << 0 << "label" << "abc" << true;

    // Combo boxes compare the current item's text, not its index, with the compared text; with
    // nothing selected, an empty text matches.
    QTest::newRow("combo same text") << "combo" << "1" << 0 << "label" << "On" << true;
    QTest::newRow("combo other text") << "combo" << "1" << 0 << "label" << "Auto" << false;
    QTest::newRow("combo index is not text") << "combo" << "1" << 0 << "label" << "1" << false;
    QTest::newRow("combo no selection") << "combo" << "-1" << 0 << "label" << "" << true;
    QTest::newRow("fixable same text") << "fixable" << "2" << 0 << "label" << "Auto" << true;
    QTest::newRow("fixable other text") << "fixable" << "2" << 0 << "label" << "Off" << false;

    // Check boxes compare checked states and bit widgets compare whole patterns, so patterns of
    // different lengths are unequal.
    QTest::newRow("check both ticked") << "check" << "1" << 0 << "check" << "1" << true;
    QTest::newRow("check both clear") << "check" << "0" << 0 << "check" << "0" << true;
    QTest::newRow("check differs") << "check" << "1" << 0 << "check" << "0" << false;

    QTest::newRow("bits same") << "bits" << "1010" << 0 << "bits" << "1010" << true;
    QTest::newRow("bits differ") << "bits" << "1010" << 0 << "bits" << "1011" << false;
    QTest::newRow("bits other size") << "bits" << "10" << 0 << "bits" << "100" << false;
}

void tst_KWidgetTreeItem::isEqual()
{
    QFETCH(QString, editor);
    QFETCH(QString, value);
    QFETCH(int, decimals);
    QFETCH(QString, compare);
    QFETCH(QString, compared);
    QFETCH(bool, equal);
    QWidget page;
    // decimals goes to both widgets, but only a double spin box uses it.
    Row r = make_row(&page, make_widget(editor, value, decimals),
                     make_widget(compare, compared, decimals));
    std::unique_ptr<KWidgetTreeItem> item(make_item(r, 7, 0));
    QCOMPARE(item->is_equal(), equal);
}

// A pair without a comparison rule, or with the editor or compare field absent, makes is_equal
// false and logs one debug line naming the compare widget, then the editor, then param_index; an
// absent widget gives an empty name.
void tst_KWidgetTreeItem::incomparablePairLogs()
{
    struct Pair {
        const char *editor;
        const char *compare;
    };
    const Pair pairs[] = {
        {"spin", "check"}, {"check", "label"}, {"bits", "label"}, {"combo", "bits"},
        {"edit", "label"}, {"fixable", "check"}, {"", "label"}, {"spin", ""},
    };
    for (const Pair &p : pairs) {
        QWidget page;
        QWidget *ed = make_widget(p.editor, "1", 0);
        QWidget *cmp = make_widget(p.compare, "1", 0);
        if (ed)
            ed->setObjectName("value_spin");
        if (cmp)
            cmp->setObjectName("value_cmp");
        Row r = make_row(&page, ed, cmp);
        // make_row supplied an empty label for the absent compare field; deleting it leaves the
        // item with no compare widget at all.
        if (!cmp) {
            delete r.cmp;
            r.cmp = nullptr;
        }
        std::unique_ptr<KWidgetTreeItem> item(make_item(r, 12, 0));
        const QString line = QString("[KWidgetTreeItem::is_equal]: comparison failure due to "
                                     "unknown widget types ( %1 , %2 : param num: 12")
                                 .arg(cmp ? "value_cmp" : "", ed ? "value_spin" : "");
        QTest::ignoreMessage(QtDebugMsg, qPrintable(line));
        QVERIFY2(!item->is_equal(), p.editor);

        // An item that stands for no parameter stays quiet.
        item->param_index = -1;
        debug_lines = 0;
        // Swapped in only for this call and restored before any QVERIFY can return early, so later
        // tests keep the normal handler.
        QtMessageHandler old = qInstallMessageHandler(count_debug);
        const bool result = item->is_equal();
        qInstallMessageHandler(old);
        QVERIFY(!result);
        QCOMPARE(debug_lines, 0);
    }
}

// apply visits an item before its children, and the children in the order added, depth first. It
// includes hidden children and ones added with a null mask; started from a, it covers only a's
// subtree.
void tst_KWidgetTreeItem::applyWalksPreOrder()
{
    KWidgetTreeItem root(-1, 1, nullptr, nullptr, nullptr, nullptr, false, true);
    auto *a = new KWidgetTreeItem(0, 1, nullptr, nullptr, nullptr, nullptr, false, true);
    auto *b = new KWidgetTreeItem(3, 0, nullptr, nullptr, nullptr, nullptr, false, true);
    root.addChild("1", a);
    root.addChild("0", b); // hidden items are visited too
    a->addChild("1", new KWidgetTreeItem(1, 0, nullptr, nullptr, nullptr, nullptr, false, true));
    a->addChild("1", new KWidgetTreeItem(2, 0, nullptr, nullptr, nullptr, nullptr, false, true));
    b->addChild(nullptr, new KWidgetTreeItem(4, 0, nullptr, nullptr, nullptr, nullptr, false, true));

    Recorder f;
    root.apply(f);
    QCOMPARE(f.seen, (QVector<int>{-1, 0, 1, 2, 3, 4}));
    f.seen.clear();
    a->apply(f);
    QCOMPARE(f.seen, (QVector<int>{0, 1, 2}));
}

// find_by_editor searches the item and its descendants at any depth for the item whose editor is
// the given widget; it does not look into other branches, and a widget that is no editor gives
// nullptr. index_of_child counts direct children only, so a grandchild or null gives -1.
void tst_KWidgetTreeItem::findByEditorAndIndexOfChild()
{
    QWidget page;
    Row ra = make_row(&page, make_combo(2));
    Row rb = make_row(&page, new QSpinBox);
    Row rg = make_row(&page, new QDoubleSpinBox);
    KWidgetTreeItem root(-1, 1, nullptr, nullptr, nullptr, nullptr, false, true);
    auto *a = make_item(ra, 0, -1);
    auto *b = make_item(rb, 1, 0);
    auto *g = make_item(rg, 2, 0);
    root.addChild("1", a);
    root.addChild("1", b);
    a->addChild("11", g);

    QCOMPARE(root.find_by_editor(rg.editor), g);
    QCOMPARE(root.find_by_editor(rb.editor), b);
    QCOMPARE(root.find_by_editor(ra.editor), a);
    QCOMPARE(b->find_by_editor(rg.editor), nullptr);
    QCOMPARE(root.find_by_editor(nullptr), nullptr); // the root has no editor
    QCOMPARE(root.find_by_editor(ra.label), nullptr);

    QCOMPARE(root.index_of_child(a), 0);
    QCOMPARE(root.index_of_child(b), 1);
    QCOMPARE(root.index_of_child(g), -1);
    QCOMPARE(a->index_of_child(g), 0);
    QCOMPARE(root.index_of_child(nullptr), -1);
}

QTEST_MAIN(tst_KWidgetTreeItem)
#include "tst_kwidgettreeitem.moc"
