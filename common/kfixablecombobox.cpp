/*
 * Keeps a combo box and a label in a stacked layout and shows one at a time: fix copies the combo
 * box's current text into the label and shows the label, unfix shows the combo box again. Item,
 * index and text calls go straight to the combo box, alignment and format calls to the label, so
 * the label shows the text of the moment fix ran, or whatever setText put there later. The combo
 * box's index signal is emitted again as both overloads of currentIndexChanged.
 */
#include "kfixablecombobox.h"
#include <QLabel>
#include <QStackedLayout>

namespace {
// Pages of the stacked layout.
constexpr int label_page = 0;
constexpr int combo_page = 1;
}

KFixableComboBox::KFixableComboBox(QWidget *parent)
    : QWidget(parent)
    , pages(new QStackedLayout(this))
    , combo(new QComboBox(this))
    , label(new QLabel(this))
{
    // The widgets go in at the indices the constants name, so setCurrentIndex with those constants
    // shows the intended one.
    pages->insertWidget(label_page, label);
    pages->insertWidget(combo_page, combo);
    // Takes the combo box's size policy so that layouts treat this widget as they would the combo
    // box.
    setSizePolicy(combo->sizePolicy());
    connect(combo, qOverload<int>(&QComboBox::currentIndexChanged),
            this, &KFixableComboBox::comboboxIndexChanged);
    // The combo box's text variant of the signal is gone from current Qt; the
    // text of the new index is what it carried.
    connect(combo, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this](int index) { comboboxTextChanged(combo->itemText(index)); });
    // Starts unfixed, with the combo box shown and enabled.
    unfix();
}

KFixableComboBox::~KFixableComboBox() = default;

void KFixableComboBox::fix()
{
    label->setText(combo->currentText());
    // While fixed, the combo box is disabled as well as hidden; its items and current index still
    // change through the calls below, and its signals still come.
    combo->setEnabled(false);
    pages->setCurrentIndex(label_page);
    fixed = true;
}

void KFixableComboBox::unfix()
{
    combo->setEnabled(true);
    pages->setCurrentIndex(combo_page);
    fixed = false;
}

void KFixableComboBox::set_fixed(bool on)
{
    // Returns early when the state already matches, so a repeated set_fixed(true) does not copy
    // the combo box's text over a label text that setText put there.
    if (on == fixed)
        return;
    if (on)
        fix();
    else
        unfix();
}

void KFixableComboBox::addItem(const QString &text, const QVariant &user_data)
{
    combo->addItem(text, user_data);
}

void KFixableComboBox::addItem(const QIcon &icon, const QString &text, const QVariant &user_data)
{
    combo->addItem(icon, text, user_data);
}

void KFixableComboBox::addItems(const QStringList &texts)
{
    combo->addItems(texts);
}

int KFixableComboBox::count() const
{
    return combo->count();
}

int KFixableComboBox::currentIndex() const
{
    return combo->currentIndex();
}

QString KFixableComboBox::currentText() const
{
    return combo->currentText();
}

QString KFixableComboBox::itemText(int index) const
{
    return combo->itemText(index);
}

void KFixableComboBox::insertItem(int index, const QString &text, const QVariant &user_data)
{
    combo->insertItem(index, text, user_data);
}

void KFixableComboBox::insertItem(int index, const QIcon &icon, const QString &text,
                                  const QVariant &user_data)
{
    combo->insertItem(index, icon, text, user_data);
}

void KFixableComboBox::insertItems(int index, const QStringList &texts)
{
    combo->insertItems(index, texts);
}

QComboBox::InsertPolicy KFixableComboBox::insertPolicy() const
{
    return combo->insertPolicy();
}

void KFixableComboBox::setInsertPolicy(QComboBox::InsertPolicy policy)
{
    combo->setInsertPolicy(policy);
}

void KFixableComboBox::insertSeparator(int index)
{
    combo->insertSeparator(index);
}

QVariant KFixableComboBox::itemData(int index, int role) const
{
    return combo->itemData(index, role);
}

void KFixableComboBox::setItemData(int index, const QVariant &value, int role)
{
    combo->setItemData(index, value, role);
}

void KFixableComboBox::setItemIcon(int index, const QIcon &icon)
{
    combo->setItemIcon(index, icon);
}

void KFixableComboBox::setItemText(int index, const QString &text)
{
    combo->setItemText(index, text);
}

void KFixableComboBox::removeItem(int index)
{
    combo->removeItem(index);
}

Qt::Alignment KFixableComboBox::alignment() const
{
    return label->alignment();
}

void KFixableComboBox::setAlignment(Qt::Alignment alignment)
{
    label->setAlignment(alignment);
}

QString KFixableComboBox::text() const
{
    return label->text();
}

Qt::TextFormat KFixableComboBox::textFormat() const
{
    return label->textFormat();
}

void KFixableComboBox::setTextFormat(Qt::TextFormat format)
{
    label->setTextFormat(format);
}

void KFixableComboBox::clear()
{
    combo->clear();
}

void KFixableComboBox::setCurrentIndex(int index)
{
    combo->setCurrentIndex(index);
}

void KFixableComboBox::setCurrentText(const QString &text)
{
    combo->setCurrentText(text);
}

// Changes only the label; the next fix overwrites it with the combo box's current text.
void KFixableComboBox::setText(const QString &text)
{
    label->setText(text);
}

void KFixableComboBox::comboboxIndexChanged(int index)
{
    emit currentIndexChanged(index);
}

void KFixableComboBox::comboboxTextChanged(const QString &text)
{
    // The text overload of currentIndexChanged carries the text of the new index, passed in by the
    // lambda connected in the constructor.
    emit currentIndexChanged(text);
}
