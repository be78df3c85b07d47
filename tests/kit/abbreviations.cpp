#include "abbreviations.h"

#include <QLabel>
#include <QRegularExpression>
#include <QTextDocument>

QStringList unexplained_abbreviations(const QWidget *root, const QLabel *legend)
{
    QTextDocument document;
    document.setHtml(legend->text());
    const QString explained = document.toPlainText();
    static const QRegularExpression word(QStringLiteral("\\b\\p{Lu}{2,}\\b"),
                                         QRegularExpression::UseUnicodePropertiesOption);
    QStringList missing;
    for (const QLabel *label : root->findChildren<QLabel *>()) {
        if (label == legend)
            continue;
        QTextDocument text;
        text.setHtml(label->text());
        QRegularExpressionMatchIterator it = word.globalMatch(text.toPlainText());
        while (it.hasNext()) {
            const QString abbreviation = it.next().captured();
            if (!explained.contains(abbreviation + QStringLiteral(" - ")))
                missing << abbreviation + QStringLiteral(" (") + label->objectName() + QLatin1Char(')');
        }
    }
    return missing;
}
