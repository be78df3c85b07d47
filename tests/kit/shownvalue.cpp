/*
 * Turns an editor widget into the text it shows by trying each known widget class in turn; the
 * first cast that succeeds decides.
 */
#include "shownvalue.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSpinBox>

QString shown_value(const QWidget *editor)
{
    if (auto combo = qobject_cast<const QComboBox *>(editor))
        return combo->currentText();
    if (auto check = qobject_cast<const QCheckBox *>(editor))
        return check->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked");
    // cleanText() drops the prefix, the suffix and surrounding spaces, so a box showing "5 ms"
    // reads as "5".
    if (auto spin = qobject_cast<const QSpinBox *>(editor))
        return spin->cleanText();
    if (auto spin = qobject_cast<const QDoubleSpinBox *>(editor))
        return spin->cleanText();
    if (auto label = qobject_cast<const QLabel *>(editor))
        return label->text();
    return QString();
}
