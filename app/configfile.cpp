/*
 * Finds the extension that a file-dialog filter names, and appends it to a chosen save name that
 * has no suffix. Writes configuration text in one step through KWholeFile::write.
 */
#include "configfile.h"

#include "kwholefile.h"

#include <QFileInfo>
#include <QRegExp>

namespace {

QRegExp extension_pattern()
{
    // Matches either a leading "*.ext" with no "(" anywhere after it, or a "(*.ext" anywhere;
    // group 1 is the word. For example, "Configuration (*.cfg)" gives "cfg", while "All files
    // (*.*)" gives no match.
    return QRegExp(QStringLiteral("(?:^\\*\\.(?!.*\\()|\\(\\*\\.)(\\w+)"), Qt::CaseSensitive,
                   QRegExp::RegExp);
}

} // namespace

bool config_default_extension(const QString &filter, QString *extension)
{
    QRegExp pattern = extension_pattern();
    if (pattern.indexIn(filter) < 0)
        return false;
    *extension = pattern.cap(1);
    return true;
}

QString config_save_name(const QString &chosen, const QString &selected_filter,
                         const QString &default_extension)
{
    // A name that already has a suffix, such as "a.txt", is kept exactly as the user chose it.
    if (!QFileInfo(chosen).suffix().isEmpty() || default_extension.isEmpty())
        return chosen;
    if (extension_pattern().indexIn(selected_filter) < 0)
        return chosen;
    return chosen + QLatin1Char('.') + default_extension;
}

bool save_config_file(const QString &path, const QByteArray &text, QString *error)
{
    return KWholeFile::write(path, text, error);
}
