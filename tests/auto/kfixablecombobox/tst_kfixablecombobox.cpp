/*
 * Tests KFixableComboBox, a widget with a QComboBox and a QLabel among its children, reached by
 * type with findChild. While choosing, the combo box is shown and enabled and the label is hidden.
 * fix() hides and disables the combo box and copies its current text once into the label, which
 * keeps that text until another fix() or setText(). Item calls, index changes and both
 * currentIndexChanged signals reach the combo box in either state, and unfix() returns to choosing
 * without changing items or index and without emitting.
 */
#include <QtTest>
#include <QComboBox>
#include <QLabel>
#include "kfixablecombobox.h"

// Children of a window that is never shown: visibility is read with isHidden().
class tst_KFixableComboBox : public QObject
{
    Q_OBJECT
private slots:
    void startsChoosing();
    void fixShowsCurrentChoice_data();
    void fixShowsCurrentChoice();
    void fixedLabelIsFrozen();
    void setFixedOnlyActsOnChange();
    void unfixKeepsItemsAndIndex();
    void signalsFollowEveryIndexChange();
    void itemOperationsReachCombo();

private:
    // Raw pointers to the widget's own children, valid while the widget lives.
    struct Parts {
        QComboBox *combo;
        QLabel *label;
    };
    static Parts parts(KFixableComboBox &w);
    static void verifyChoosing(KFixableComboBox &w);
    static void verifyFixed(KFixableComboBox &w, const QString &text);
};

// findChild takes the first child of each type; startsChoosing checks that both exist before other
// cases rely on them.
tst_KFixableComboBox::Parts tst_KFixableComboBox::parts(KFixableComboBox &w)
{
    return {w.findChild<QComboBox *>(), w.findChild<QLabel *>()};
}

// QVERIFY and QCOMPARE in a helper return only from the helper; the failure is still recorded for
// the case.
void tst_KFixableComboBox::verifyChoosing(KFixableComboBox &w)
{
    Parts p = parts(w);
    QVERIFY(!w.is_fixed());
    QVERIFY(!p.combo->isHidden());
    QVERIFY(p.combo->isEnabled());
    QVERIFY(p.label->isHidden());
}

// Checks both the label and text(), so the label text and the widget's reported text must agree.
void tst_KFixableComboBox::verifyFixed(KFixableComboBox &w, const QString &text)
{
    Parts p = parts(w);
    QVERIFY(w.is_fixed());
    QVERIFY(p.combo->isHidden());
    QVERIFY(!p.combo->isEnabled());
    QVERIFY(!p.label->isHidden());
    QCOMPARE(p.label->text(), text);
    QCOMPARE(w.text(), text);
}

void tst_KFixableComboBox::startsChoosing()
{
    QWidget window;
    auto *w = new KFixableComboBox(&window);
    Parts p = parts(*w);
    QVERIFY(p.combo && p.label);
    verifyChoosing(*w);
    // With no items, the current index is -1.
    QCOMPARE(w->currentIndex(), -1);
    // The widget takes over the combo box's size policy.
    QCOMPARE(w->sizePolicy(), p.combo->sizePolicy());
}

// The -1 rows check that fixing with nothing selected shows an empty label.
void tst_KFixableComboBox::fixShowsCurrentChoice_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::newRow("second of three") << QStringList{"Off", "On", "Auto"} << 1 << "On";
    QTest::newRow("first") << QStringList{"Off", "On", "Auto"} << 0 << "Off";
    QTest::newRow("no selection") << QStringList{"Off", "On"} << -1 << "";
    QTest::newRow("empty") << QStringList{} << -1 << "";
}

void tst_KFixableComboBox::fixShowsCurrentChoice()
{
    QFETCH(QStringList, items);
    QFETCH(int, index);
    QFETCH(QString, text);
    QWidget window;
    auto *w = new KFixableComboBox(&window);
    w->addItems(items);
    w->setCurrentIndex(index);

    w->fix();
    verifyFixed(*w, text);
    // Fixing changes neither the index, the text nor the item count.
    QCOMPARE(w->currentIndex(), index);
    QCOMPARE(w->currentText(), text);
    QCOMPARE(w->count(), items.size());
}

void tst_KFixableComboBox::fixedLabelIsFrozen()
{
    QWidget window;
    auto *w = new KFixableComboBox(&window);
    w->addItems({"a", "b", "c"});
    w->setCurrentIndex(1);
    w->fix();
    // qOverload picks the int and the QString overload of currentIndexChanged; each is spied on
    // separately.
    QSignalSpy byIndex(w, qOverload<int>(&KFixableComboBox::currentIndexChanged));
    QSignalSpy byText(w, qOverload<const QString &>(&KFixableComboBox::currentIndexChanged));

    // While fixed, the index still changes, and each signal fires once with the new index or text,
    // but the label keeps "b".
    w->setCurrentIndex(2);
    QCOMPARE(w->currentIndex(), 2);
    QCOMPARE(w->currentText(), QString("c"));
    QCOMPARE(byIndex.count(), 1);
    QCOMPARE(byIndex.at(0).at(0).toInt(), 2);
    QCOMPARE(byText.count(), 1);
    QCOMPARE(byText.at(0).at(0).toString(), QString("c"));
    verifyFixed(*w, "b");

    // Item changes work on the hidden combo box without touching the label.
    w->setItemText(2, "C");
    QCOMPARE(w->currentText(), QString("C"));
    verifyFixed(*w, "b");

    // Only a new fix takes the text again.
    w->unfix();
    w->fix();
    verifyFixed(*w, "C");
}

// set_fixed(true) on a fixed widget does nothing, so the label is not refreshed from the new
// index; setText replaces the label directly.
void tst_KFixableComboBox::setFixedOnlyActsOnChange()
{
    QWidget window;
    auto *w = new KFixableComboBox(&window);
    w->addItems({"a", "b"});
    w->setCurrentIndex(0);

    w->set_fixed(true);
    verifyFixed(*w, "a");
    w->setCurrentIndex(1);
    // The current item is now "b", but the label still shows "a".
    w->set_fixed(true); // already fixed: the label keeps its text
    verifyFixed(*w, "a");

    w->setText("by hand");
    verifyFixed(*w, "by hand");

    // Called twice, set_fixed(false) leaves the widget choosing both times.
    w->set_fixed(false);
    verifyChoosing(*w);
    w->set_fixed(false);
    verifyChoosing(*w);
}

void tst_KFixableComboBox::unfixKeepsItemsAndIndex()
{
    QWidget window;
    auto *w = new KFixableComboBox(&window);
    w->addItems({"a", "b", "c"});
    w->setCurrentIndex(2);
    w->fix();
    // Set up after fix(), so only what unfix() emits is counted.
    QSignalSpy byIndex(w, qOverload<int>(&KFixableComboBox::currentIndexChanged));

    w->unfix();
    verifyChoosing(*w);
    QCOMPARE(w->count(), 3);
    QCOMPARE(w->currentIndex(), 2);
    QCOMPARE(parts(*w).combo->currentIndex(), 2);
    // unfix() leaves the index at 2, so no signal fires.
    QCOMPARE(byIndex.count(), 0);
}

void tst_KFixableComboBox::signalsFollowEveryIndexChange()
{
    QWidget window;
    auto *w = new KFixableComboBox(&window);
    QSignalSpy byIndex(w, qOverload<int>(&KFixableComboBox::currentIndexChanged));
    QSignalSpy byText(w, qOverload<const QString &>(&KFixableComboBox::currentIndexChanged));

    w->addItems({"x", "y"}); // the first item becomes current
    w->setCurrentText("y");
    w->clear();

    // Expected sequence: addItems makes item 0 current, setCurrentText("y") gives 1, and clear()
    // gives -1 with empty text.
    const QList<int> indexes{0, 1, -1};
    const QStringList texts{"x", "y", ""};
    QCOMPARE(byIndex.count(), indexes.size());
    QCOMPARE(byText.count(), texts.size());
    for (int i = 0; i < indexes.size(); ++i) {
        QCOMPARE(byIndex.at(i).at(0).toInt(), indexes.at(i));
        QCOMPARE(byText.at(i).at(0).toString(), texts.at(i));
    }
}

// Traced: "one", "three"; then "two" at 1; then "zero" at 0; then "minus" at 0, giving minus,
// zero, one, two, three; a separator at 5 makes six items. Removing 5 and then 0 leaves zero, one,
// two, three.
void tst_KFixableComboBox::itemOperationsReachCombo()
{
    QWidget window;
    auto *w = new KFixableComboBox(&window);
    QComboBox *combo = parts(*w).combo;

    w->addItem("one", 1);
    w->addItem(QIcon(), "three", 3);
    w->insertItem(1, "two", 2);
    w->insertItems(0, {"zero"});
    w->insertItem(0, QIcon(), "minus", -1);
    w->insertSeparator(5);
    QCOMPARE(w->count(), 6);
    QCOMPARE(combo->count(), 6);
    QCOMPARE(w->itemText(1), QString("zero"));
    QCOMPARE(w->itemText(3), QString("two"));
    // Item 4 is "three", added with data 3.
    QCOMPARE(w->itemData(4).toInt(), 3);
    w->setItemData(4, 33);
    QCOMPARE(combo->itemData(4).toInt(), 33);
    w->removeItem(5);
    w->removeItem(0);
    QCOMPARE(w->count(), 4);
    QCOMPARE(w->itemText(0), QString("zero"));

    w->setInsertPolicy(QComboBox::InsertAtTop);
    QCOMPARE(w->insertPolicy(), QComboBox::InsertAtTop);
    QCOMPARE(combo->insertPolicy(), QComboBox::InsertAtTop);

    w->setAlignment(Qt::AlignRight);
    QCOMPARE(w->alignment(), Qt::Alignment(Qt::AlignRight));
    w->setTextFormat(Qt::PlainText);
    QCOMPARE(w->textFormat(), Qt::PlainText);
}

// Widgets need a full application, unlike the GUI-less main used for the protocol tests.
QTEST_MAIN(tst_KFixableComboBox)
#include "tst_kfixablecombobox.moc"
