#include "settingsview.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

QVariantMap settings_view(const QByteArray &text)
{
    // QSettings keeps what it read of a file by name: each text gets a file
    // of a name of its own.
    static int count = 0;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("read%1.ini").arg(++count));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.flush())
        return QVariantMap{{QStringLiteral("not written"), true}};
    file.close();
    const QSettings settings(path, QSettings::IniFormat);
    QVariantMap values;
    // A line "=value" outside any group gives an empty key, which value()
    // would only warn of.
    for (const QString &key : settings.allKeys())
        values.insert(key, key.isEmpty() ? QVariant() : settings.value(key));
    return values;
}
