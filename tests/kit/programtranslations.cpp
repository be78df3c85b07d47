/*
 * Rebuilds program_folder/translations: it empties the folder first. For Russian it then copies
 * every built .qm file into translations/ru, loads the core and qt translators from there and
 * installs both.
 */
#include "programtranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

bool ProgramTranslations::install(const QString &program_folder, const QString &built_folder,
                                  bool russian, QString *error)
{
    const QString folder = program_folder + QStringLiteral("/translations");
    // removeRecursively also answers true when the folder doesn't exist, so a first run passes.
    if (!QDir(folder).removeRecursively()) {
        *error = QStringLiteral("unable to empty %1").arg(folder);
        return false;
    }
    if (!russian)
        return true;
    const QString ru = folder + QStringLiteral("/ru");
    if (!QDir().mkpath(ru)) {
        *error = QStringLiteral("unable to make %1").arg(ru);
        return false;
    }
    const QDir built(built_folder);
    for (const QString &name : built.entryList({QStringLiteral("*.qm")}, QDir::Files)) {
        if (!QFile::copy(built.filePath(name), ru + QLatin1Char('/') + name)) {
            *error = QStringLiteral("unable to copy %1 to %2").arg(built.filePath(name), ru);
            return false;
        }
    }
    // The names are given without a suffix because QTranslator::load tries the .qm suffix itself.
    if (!core.load(ru + QStringLiteral("/core_ru")) || !qt.load(ru + QStringLiteral("/qt_ru"))) {
        *error = QStringLiteral("the window's translations in %1 don't load").arg(ru);
        return false;
    }
    // The translators are members, so they stay usable for as long as this object lives.
    QCoreApplication::installTranslator(&core);
    QCoreApplication::installTranslator(&qt);
    return true;
}
