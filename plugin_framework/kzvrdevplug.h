#ifndef KZVRDEVPLUG_H
#define KZVRDEVPLUG_H

#include <QString>

class QTranslator;

// Translation loader of a device plug-in's root object: installs the
// plug-in's Russian translation files from translations/ru under the program
// folder. The flag behind translation_failed is a static of the framework
// code, so each plug-in library has its own.
class KZVRDevPlug
{
public:
    // File names are base names without folder and suffix; second_file may be null.
    explicit KZVRDevPlug(const char *main_file, const char *second_file = nullptr);
    ~KZVRDevPlug();

    // True when this plug-in's main translation file did not load; the
    // pictures then show English labels.
    static bool translation_failed();

    QTranslator *main_translator;   // kept even when its file failed to load
    QTranslator *second_translator; // null when none was asked for or it failed
    QString translation_dir;

private:
    Q_DISABLE_COPY(KZVRDevPlug)
    static bool translation_loaded;
};

#endif // KZVRDEVPLUG_H
