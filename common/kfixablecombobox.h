#ifndef KFIXABLECOMBOBOX_H
#define KFIXABLECOMBOBOX_H

#include "kcommon_global.h"
#include <QComboBox>
#include <QWidget>

class QLabel;
class QStackedLayout;

// A choice editor that can be frozen: normally a combo box; when fixed, the
// current choice is shown as plain text in its place. Toward the pages, the
// value codecs and the widget tree it behaves like a combo box: the item
// operations, index and text keep working on the hidden combo box while the
// widget is fixed, and its change signals keep coming.
class KCOMMON_EXPORT KFixableComboBox : public QWidget
{
    Q_OBJECT
public:
    explicit KFixableComboBox(QWidget *parent = nullptr);
    ~KFixableComboBox() override;

    void fix();
    void unfix();
    void set_fixed(bool on);
    bool is_fixed() const { return fixed; }

    // Forwarded to the combo box.
    void addItem(const QString &text, const QVariant &user_data = QVariant());
    void addItem(const QIcon &icon, const QString &text, const QVariant &user_data = QVariant());
    void addItems(const QStringList &texts);
    int count() const;
    int currentIndex() const;
    QString currentText() const;
    QString itemText(int index) const;
    void insertItem(int index, const QString &text, const QVariant &user_data = QVariant());
    void insertItem(int index, const QIcon &icon, const QString &text,
                    const QVariant &user_data = QVariant());
    void insertItems(int index, const QStringList &texts);
    QComboBox::InsertPolicy insertPolicy() const;
    void setInsertPolicy(QComboBox::InsertPolicy policy);
    void insertSeparator(int index);
    QVariant itemData(int index, int role = Qt::UserRole) const;
    void setItemData(int index, const QVariant &value, int role = Qt::UserRole);
    void setItemIcon(int index, const QIcon &icon);
    void setItemText(int index, const QString &text);
    void removeItem(int index);

    // Forwarded to the label.
    Qt::Alignment alignment() const;
    void setAlignment(Qt::Alignment alignment);
    QString text() const;
    Qt::TextFormat textFormat() const;
    void setTextFormat(Qt::TextFormat format);

public slots:
    void clear();
    void setCurrentIndex(int index);
    void setCurrentText(const QString &text);
    void setText(const QString &text);
    void comboboxIndexChanged(int index);
    void comboboxTextChanged(const QString &text);

signals:
    void currentIndexChanged(int index);
    void currentIndexChanged(const QString &text);

private:
    bool fixed = false;
    QStackedLayout *pages; // label page 0, combo box page 1
    QComboBox *combo;
    QLabel *label;
};

#endif // KFIXABLECOMBOBOX_H
