#ifndef KBITWIDGET_H
#define KBITWIDGET_H

#include "kcommon_global.h"
#include <QBitArray>
#include <QWidget>

class QGridLayout;
class QLayoutItem;

// Editor of a bit field: one check box per bit in a row, optionally with a
// row of "0"/"1" labels under them. It offers the interface of a bit array so
// that a page can treat the widget like the value it shows.
//
// Grid layout: row 1 holds the check boxes, row 2 the labels, column i is bit
// i. Items are added check box first, so grid item 2i is the check box and
// 2i + 1 the label of bit i.
class KCOMMON_EXPORT KBitWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool show_bits READ show_bits WRITE set_show_bits NOTIFY show_bits_changed)
public:
    explicit KBitWidget(QWidget *parent = nullptr);
    explicit KBitWidget(const QBitArray &bits, QWidget *parent = nullptr);
    KBitWidget(int size, bool value, QWidget *parent = nullptr);
    ~KBitWidget() override;

    // Bit array interface. testBit, at and toggleBit expect 0 <= i < size().
    bool testBit(int i) const { return bits.testBit(i); }
    bool at(int i) const { return bits.at(i); }
    int size() const { return bits.size(); }
    int count() const { return bits.count(); }
    int count(bool on) const { return bits.count(on); }
    bool isEmpty() const { return bits.isEmpty(); }
    bool isNull() const { return bits.isNull(); }

    // These act only on a bit that has a check box and emit no signal.
    void setBit(int i);
    void setBit(int i, bool value);
    void clearBit(int i);
    void set_bit_value(int i, bool value);
    bool toggleBit(int i);

    void set_bit_text(int i, const QString &text);
    void set_bit_shown(int i, bool shown);
    bool show_bits() const { return show_bits_; }
    void set_show_bits(bool show);
    QLayoutItem *layout_item(int index) const;

    bool operator==(const KBitWidget &other) const { return bits == other.bits; }
    bool operator!=(const KBitWidget &other) const { return bits != other.bits; }
    bool operator==(const QBitArray &other) const { return bits == other; }
    bool operator!=(const QBitArray &other) const { return bits != other; }
    QBitArray operator~() const { return ~bits; }

    bool fill(bool value, int size = -1);
    void fill(bool value, int begin, int end);
    void resize(int size);
    void truncate(int size);
    void clear();
    void swap(QBitArray &other);
    KBitWidget &operator=(const QBitArray &other);
    KBitWidget &operator=(const KBitWidget &other);
    KBitWidget &operator&=(const QBitArray &other);
    KBitWidget &operator|=(const QBitArray &other);
    KBitWidget &operator^=(const QBitArray &other);

    void rebuild();
    void refresh_all();
    void refresh_bit(int i);
    void refresh_label(int i);

signals:
    void bit_clicked(int bit, bool value);
    void show_bits_changed(bool show);

private slots:
    void checkbox_changed();

private:
    int checkbox_count() const;
    bool has_checkbox(int i) const;

    bool show_bits_ = false;
    QGridLayout *grid;
    QBitArray bits;
    QBitArray shown_mask;
};

#endif // KBITWIDGET_H
