#include "kparamwidgets.h"

#include "kbitwidget.h"
#include "kfixablecombobox.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>

#include <cmath>
#include <limits>

const char *const out_of_range_style = "background-color: hsv(0, 140, 255);";

namespace {

// Truncation toward zero into an int, saturating instead of overflowing.
int truncated_int(float value)
{
    const double v = std::trunc(double(value));
    if (v >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (v <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(v);
}

void mark_out_of_range(QWidget *editor)
{
    // A style sheet set anew polishes the editor again, even when unchanged:
    // a file whose every row is out of range would pay it row by row.
    const QString style = QString::fromLatin1(out_of_range_style);
    if (editor->styleSheet() != style)
        editor->setStyleSheet(style);
}

// A compare widget shows the mark only while its value is out of range.
void mark_compare(QWidget *compare, bool out_of_range)
{
    if (out_of_range)
        mark_out_of_range(compare);
    else if (compare->styleSheet() == QLatin1String(out_of_range_style))
        compare->setStyleSheet(QString());
}

} // namespace

bool widget_value(QWidget *editor, float *value)
{
    if (!editor || !value)
        return false;
    if (auto combo = qobject_cast<QComboBox *>(editor)) {
        *value = float(combo->currentIndex());
        return true;
    }
    if (auto spin = qobject_cast<QSpinBox *>(editor)) {
        *value = float(spin->value());
        return true;
    }
    if (auto dspin = qobject_cast<QDoubleSpinBox *>(editor)) {
        *value = float(dspin->value());
        return true;
    }
    if (auto fixable = qobject_cast<KFixableComboBox *>(editor)) {
        *value = float(fixable->currentIndex());
        return true;
    }
    if (auto bits = qobject_cast<KBitWidget *>(editor)) {
        double sum = 0;
        for (int i = 0; i < bits->size(); ++i) {
            if (bits->testBit(i))
                sum += std::ldexp(1.0, i);
        }
        *value = float(sum);
        return true;
    }
    if (auto button = qobject_cast<QAbstractButton *>(editor)) {
        *value = button->isChecked() ? 1.0f : 0.0f;
        return true;
    }
    return false;
}

bool widget_text(QWidget *editor, QString *text)
{
    if (!text)
        return false;
    text->clear();
    if (auto combo = qobject_cast<QComboBox *>(editor)) {
        *text = combo->currentText();
        return true;
    }
    if (auto spin = qobject_cast<QSpinBox *>(editor)) {
        *text = spin->cleanText();
        return true;
    }
    if (auto dspin = qobject_cast<QDoubleSpinBox *>(editor)) {
        *text = dspin->cleanText();
        return true;
    }
    return false;
}

bool set_widget_value(QWidget *editor, float value, bool block_signals)
{
    if (!editor)
        return false;
    QSignalBlocker blocker(editor);
    if (!block_signals)
        blocker.unblock();

    // NaN (an image never written holds one in its float rows) is outside
    // every range: the editor is marked and keeps its value.
    const bool nan = std::isnan(value);
    // The value goes in before the mark: a page's change slot clears the
    // mark of its editor, and must not clear the one this value earns.
    if (auto combo = qobject_cast<QComboBox *>(editor)) {
        if (!nan)
            combo->setCurrentIndex(truncated_int(value));
        if (nan || value < 0 || value >= float(combo->count()))
            mark_out_of_range(editor);
        return true;
    }
    if (auto spin = qobject_cast<QSpinBox *>(editor)) {
        if (!nan)
            spin->setValue(truncated_int(value));
        if (nan || value < float(spin->minimum()) || value > float(spin->maximum()))
            mark_out_of_range(editor);
        return true;
    }
    if (auto dspin = qobject_cast<QDoubleSpinBox *>(editor)) {
        if (!nan)
            dspin->setValue(double(value));
        if (nan || double(value) < dspin->minimum() || double(value) > dspin->maximum())
            mark_out_of_range(editor);
        return true;
    }
    if (auto bits = qobject_cast<KBitWidget *>(editor)) {
        bits_from_value(bits, value);
        return true;
    }
    if (auto button = qobject_cast<QAbstractButton *>(editor)) {
        button->setChecked(value > 0.5f);
        return true;
    }
    // A fixable combo box is set by the page itself.
    return false;
}

namespace {

// Puts the value into the compare widget in the editor's form; false when
// the pair of widgets is of no kind that can show one.
bool put_compare_value(QWidget *editor, QWidget *compare, float value, bool finite)
{
    // A device's float row may hold no number or an infinity (a blank
    // device's FF FF FF FF): such a value is outside every range. It is
    // shown as it reads and never converted to a number of the editor's
    // kind.
    const QString as_read = QString::number(double(value));
    auto label = qobject_cast<QLabel *>(compare);
    if (label) {
        if (auto combo = qobject_cast<QComboBox *>(editor)) {
            label->setText(finite ? combo->itemText(truncated_int(value)) : as_read);
            return true;
        }
        if (qobject_cast<QSpinBox *>(editor)) {
            label->setText(finite ? QStringLiteral("%1").arg(truncated_int(value)) : as_read);
            return true;
        }
        if (auto dspin = qobject_cast<QDoubleSpinBox *>(editor)) {
            label->setText(finite ? QStringLiteral("%1").arg(double(value), 0, 'f', dspin->decimals())
                                  : as_read);
            return true;
        }
    }
    if (auto bits = qobject_cast<KBitWidget *>(compare)) {
        bits_from_value(bits, finite ? value : 0.0f);
        return true;
    }
    if (label) {
        if (auto fixable = qobject_cast<KFixableComboBox *>(editor)) {
            label->setText(finite ? fixable->itemText(truncated_int(value)) : as_read);
            return true;
        }
    }
    auto button = qobject_cast<QAbstractButton *>(compare);
    if (button && qobject_cast<QAbstractButton *>(editor)) {
        button->setChecked(finite && value > 0.5f);
        return true;
    }
    return false;
}

} // namespace

bool show_compare_value(QWidget *editor, QWidget *compare, float value)
{
    if (!editor || !compare)
        return false;
    const bool finite = std::isfinite(value);
    if (!put_compare_value(editor, compare, value, finite))
        return false;
    // A value outside every range is marked.
    mark_compare(compare, !finite);
    return true;
}

void clear_compare_value(QWidget *compare)
{
    if (!compare)
        return;
    if (auto label = qobject_cast<QLabel *>(compare))
        label->clear();
    else if (auto bits = qobject_cast<KBitWidget *>(compare))
        bits_from_value(bits, 0.0f);
    else if (auto button = qobject_cast<QAbstractButton *>(compare))
        button->setChecked(false);
    mark_compare(compare, false);
}

// Keeps a value within the editor's range: the value a row takes when a file
// gives it none is a value the page chose, not one to mark.
float clamp_to_editor(QWidget *editor, float value)
{
    if (std::isnan(value))
        return value;
    if (auto combo = qobject_cast<QComboBox *>(editor)) {
        if (value < 0 || value >= float(combo->count()))
            return 0;
        return value;
    }
    if (auto spin = qobject_cast<QSpinBox *>(editor))
        return qBound(float(spin->minimum()), value, float(spin->maximum()));
    if (auto dspin = qobject_cast<QDoubleSpinBox *>(editor))
        return float(qBound(dspin->minimum(), double(value), dspin->maximum()));
    return value;
}

void mark_unreadable_value(QWidget *editor)
{
    if (editor)
        mark_out_of_range(editor);
}

void bits_from_value(KBitWidget *bits, float value)
{
    if (!bits)
        return;
    // A negative value gives its two's-complement bits.
    const double v = std::trunc(double(value));
    quint64 n = 0;
    if (std::isnan(v))
        n = 0;
    else if (v < 0)
        n = v <= -9.2e18 ? quint64(std::numeric_limits<qint64>::min()) : quint64(qint64(v));
    else
        n = v >= 1.8e19 ? std::numeric_limits<quint64>::max() : quint64(v);
    for (int i = 0; i < bits->size(); ++i)
        bits->setBit(i, i < 64 && ((n >> i) & 1u));
}
