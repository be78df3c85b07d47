/*
 * Holds the ten kinds of module a rack place can take. The constructor copies its four arguments
 * into the fields unchanged. title() turns the stored English name into the interface's language
 * each time it is called, so a language loaded later still shows. The table keeps combo order, so
 * code k belongs to row k - 1 and equals the module combo index that selects it. The family column
 * picks the latch colour in the rack picture.
 */
#include "kzvr460moduledescr.h"

#include <QCoreApplication>

KZVR460ModuleDescr::KZVR460ModuleDescr(quint8 channels_, qint32 family_, qint32 code_,
                                       const QByteArray &name_)
    : channels(channels_)
    , family(family_)
    , code(code_)
    , name(name_)
{
}

QString KZVR460ModuleDescr::title() const
{
    // The name is looked up under the class's own context; a name the loaded catalogue lacks, as
    // the module codes likely are, comes back as written.
    return QCoreApplication::translate("KZVR460ModuleDescr", name.constData());
}

// The names are listed for the translation tools; they are translated when
// shown, through title().
const KZVR460ModuleDescr zvr460_module_table[zvr460_module_count] = {
    //                 channels  family                              code  name
    KZVR460ModuleDescr(0,        KZVR460ModuleDescr::Generic,        1,    QT_TRANSLATE_NOOP("KZVR460ModuleDescr", "Unmonitored")),
    KZVR460ModuleDescr(1,        KZVR460ModuleDescr::Generic,        2,    QT_TRANSLATE_NOOP("KZVR460ModuleDescr", "1 channel monitored")),
    KZVR460ModuleDescr(2,        KZVR460ModuleDescr::Generic,        3,    QT_TRANSLATE_NOOP("KZVR460ModuleDescr", "2 channels monitored")),
    KZVR460ModuleDescr(1,        KZVR460ModuleDescr::Converter370,   4,    "ZVR-370-10X"),
    KZVR460ModuleDescr(1,        KZVR460ModuleDescr::Converter370,   5,    "ZVR-370-11X"),
    KZVR460ModuleDescr(2,        KZVR460ModuleDescr::Converter370,   6,    "ZVR-370-12X"),
    KZVR460ModuleDescr(2,        KZVR460ModuleDescr::Converter370,   7,    "ZVR-370-20X"),
    KZVR460ModuleDescr(2,        KZVR460ModuleDescr::Converter370,   8,    "ZVR-370-22X"),
    KZVR460ModuleDescr(0,        KZVR460ModuleDescr::Barrier2XX,     9,    "ZVR-2XX"),
    KZVR460ModuleDescr(0,        KZVR460ModuleDescr::Relay809,       10,   "ZVR-809"),
};
