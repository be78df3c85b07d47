/*
 * Loads the plug-in's translation files when constructed and installs each one that loads into the
 * application; the destructor deletes both translators. Only a failure of the main file is
 * recorded, in a flag that no code here sets back to true.
 */
#include "kzvrdevplug.h"

#include <QCoreApplication>
#include <QDebug>
#include <QTranslator>

// Starts true; one failed main load by any instance in this library clears it for the rest of the
// run.
bool KZVRDevPlug::translation_loaded = true;

KZVRDevPlug::KZVRDevPlug(const char *main_file, const char *second_file)
    : main_translator(new QTranslator)
    , second_translator(nullptr)
    // The program's folder, not the plug-in's: the translations sit beside
    // the program.
    , translation_dir(QCoreApplication::applicationDirPath() + QStringLiteral("/translations/ru/"))
{
    if (main_translator->load(translation_dir + QString::fromUtf8(main_file))) {
        QCoreApplication::installTranslator(main_translator);
    } else {
        translation_loaded = false;
        qDebug() << "Failed to load translation from" << main_file;
    }

    if (second_file) {
        second_translator = new QTranslator;
        if (second_translator->load(translation_dir + QString::fromUtf8(second_file))) {
            QCoreApplication::installTranslator(second_translator);
        } else {
            qDebug() << "Failed to load translation from" << second_file;
            // Nulled after deleting, so the destructor's delete of it does nothing.
            delete second_translator;
            second_translator = nullptr;
        }
    }
}

KZVRDevPlug::~KZVRDevPlug()
{
    // Deleting a translator also removes it from the application.
    delete second_translator;
    delete main_translator;
}

bool KZVRDevPlug::translation_failed()
{
    return !translation_loaded;
}
