#include "kbitwidget.h"
#include <QCheckBox>
#include <QDebug>
#include <QGridLayout>
#include <QLabel>

KBitWidget::KBitWidget(QWidget *parent)
    : QWidget(parent)
    , grid(new QGridLayout(this))
{
    // A default check box's policy, so a bit field lines up with the check
    // box rows of the pages.
    setSizePolicy(QSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed, QSizePolicy::CheckBox));
}

KBitWidget::KBitWidget(const QBitArray &value, QWidget *parent)
    : KBitWidget(parent)
{
    bits = value;
    shown_mask = QBitArray(bits.size(), true);
    rebuild();
}

KBitWidget::KBitWidget(int size, bool value, QWidget *parent)
    : KBitWidget(QBitArray(qMax(0, size), value), parent)
{
}

KBitWidget::~KBitWidget() = default;

int KBitWidget::checkbox_count() const
{
    return grid->count() / 2;
}

bool KBitWidget::has_checkbox(int i) const
{
    if (i < 0 || i >= bits.size() || i >= checkbox_count())
        return false;
    QLayoutItem *item = grid->itemAt(2 * i);
    return item && qobject_cast<QCheckBox *>(item->widget());
}

void KBitWidget::setBit(int i)
{
    set_bit_value(i, true);
}

void KBitWidget::setBit(int i, bool value)
{
    set_bit_value(i, value);
}

void KBitWidget::clearBit(int i)
{
    set_bit_value(i, false);
}

void KBitWidget::set_bit_value(int i, bool value)
{
    if (!has_checkbox(i))
        return;
    bits.setBit(i, value);
    refresh_bit(i);
}

bool KBitWidget::toggleBit(int i)
{
    // A bit array does not check the index in a release build: a wrong one
    // would write past the bits.
    if (i < 0 || i >= bits.size())
        return false;
    const bool old = bits.toggleBit(i);
    refresh_bit(i);
    return old;
}

void KBitWidget::set_bit_text(int i, const QString &text)
{
    if (!has_checkbox(i))
        return;
    static_cast<QCheckBox *>(grid->itemAt(2 * i)->widget())->setText(text);
}

void KBitWidget::set_bit_shown(int i, bool shown)
{
    // Like toggleBit: a flag for a bit the field does not have is not kept,
    // so it can't hide a bit the field gets later.
    if (i < 0 || i >= bits.size())
        return;
    // After the field grew the mask may be shorter than the bits; the bits
    // without a flag count as shown, so the gap is filled with true.
    if (i >= shown_mask.size()) {
        const int old = shown_mask.size();
        shown_mask.resize(i + 1);
        shown_mask.fill(true, old, i + 1);
    }
    shown_mask.setBit(i, shown);
    refresh_all();
}

void KBitWidget::set_show_bits(bool show)
{
    if (show == show_bits_)
        return;
    show_bits_ = show;
    refresh_all();
    emit show_bits_changed(show);
}

QLayoutItem *KBitWidget::layout_item(int index) const
{
    return grid->itemAt(index);
}

bool KBitWidget::fill(bool value, int size)
{
    bits.fill(value, size);
    rebuild();
    return true;
}

void KBitWidget::fill(bool value, int begin, int end)
{
    bits.fill(value, begin, end);
    rebuild();
}

void KBitWidget::resize(int size)
{
    bits.resize(size);
    rebuild();
}

void KBitWidget::truncate(int size)
{
    bits.truncate(size);
    rebuild();
}

void KBitWidget::clear()
{
    bits.clear();
    rebuild();
}

void KBitWidget::swap(QBitArray &other)
{
    bits.swap(other);
    rebuild();
}

KBitWidget &KBitWidget::operator=(const QBitArray &other)
{
    bits = other;
    rebuild();
    return *this;
}

KBitWidget &KBitWidget::operator=(const KBitWidget &other)
{
    if (this != &other) {
        bits = other.bits;
        rebuild();
    }
    return *this;
}

KBitWidget &KBitWidget::operator&=(const QBitArray &other)
{
    bits &= other;
    rebuild();
    return *this;
}

KBitWidget &KBitWidget::operator|=(const QBitArray &other)
{
    bits |= other;
    rebuild();
    return *this;
}

KBitWidget &KBitWidget::operator^=(const QBitArray &other)
{
    bits ^= other;
    rebuild();
    return *this;
}

void KBitWidget::rebuild()
{
    const int n = bits.size();
    for (int i = checkbox_count(); i < n; ++i) {
        auto *box = new QCheckBox(this);
        auto *label = new QLabel(this);
        grid->addWidget(box, 1, i);
        grid->addWidget(label, 2, i);
        connect(box, &QCheckBox::clicked, this, &KBitWidget::checkbox_changed);
    }
    // Removed boxes are hidden at once and deleted later: the shrink may come
    // from a slot reacting to one of those very boxes' clicks.
    while (checkbox_count() > n) {
        const int last = grid->count() - 1;
        for (int index : {last, last - 1}) {
            QLayoutItem *item = grid->takeAt(index);
            if (QWidget *w = item->widget()) {
                disconnect(w, nullptr, this, nullptr);
                w->hide();
                w->deleteLater();
            }
            delete item;
        }
    }
    refresh_all();
}

void KBitWidget::refresh_all()
{
    const int n = qMin(bits.size(), checkbox_count());
    for (int i = 0; i < n; ++i)
        refresh_bit(i);
}

void KBitWidget::refresh_bit(int i)
{
    QLayoutItem *item = (i >= 0) ? grid->itemAt(2 * i) : nullptr;
    auto *box = item ? qobject_cast<QCheckBox *>(item->widget()) : nullptr;
    if (!box || i >= bits.size()) {
        qDebug() << "wrong index1" << 2 * i << "of" << grid->count();
        return;
    }
    box->setChecked(bits.testBit(i));
    box->setVisible(i >= shown_mask.size() || shown_mask.testBit(i));
    refresh_label(i);
}

void KBitWidget::refresh_label(int i)
{
    if (i < 0 || i >= bits.size())
        return;
    QLayoutItem *item = grid->itemAt(2 * i + 1);
    auto *label = item ? qobject_cast<QLabel *>(item->widget()) : nullptr;
    if (!label)
        return;
    label->setText(bits.testBit(i) ? QStringLiteral("1") : QStringLiteral("0"));
    label->setVisible(show_bits_);
}

void KBitWidget::checkbox_changed()
{
    auto *box = qobject_cast<QCheckBox *>(sender());
    const int index = box ? grid->indexOf(box) : -1;
    if (index < 0)
        return;
    const int bit = index / 2;
    if (bit >= bits.size())
        return;
    const bool value = box->isChecked();
    bits.setBit(bit, value);
    refresh_label(bit);
    emit bit_clicked(bit, value);
}
