#ifndef PROGRAMTRANSLATIONS_H
#define PROGRAMTRANSLATIONS_H

#include <QString>
#include <QTranslator>

// The translations a window test runs the program in. The program and its
// plug-ins find theirs beside the program, under translations/ru; the
// plug-ins pick theirs when loaded, the window's own two are installed at
// start. For Russian the test program's folder gets a fresh copy of the
// built ones and the window's two are installed here; for English the folder
// is left without any, as the English setting leaves the program.
class ProgramTranslations
{
public:
    // False, with the reason in *error, when the folder can't be laid out or
    // a translation doesn't load.
    bool install(const QString &program_folder, const QString &built_folder, bool russian,
                 QString *error);

private:
    QTranslator core;
    QTranslator qt;
};

#endif // PROGRAMTRANSLATIONS_H
