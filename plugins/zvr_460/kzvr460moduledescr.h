#ifndef KZVR460MODULEDESCR_H
#define KZVR460MODULEDESCR_H

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// One kind of module that can sit in a place of the rack: how many of its
// channels the rack monitors, the family that gives its latch colour in the
// picture, and the code stored in the place's image byte.
class KZVR460ModuleDescr
{
public:
    enum Family { Generic = 10, Converter370 = 11, Relay809 = 12, Barrier2XX = 13 };

    KZVR460ModuleDescr(quint8 channels, qint32 family, qint32 code, const QByteArray &name);

    // The name in the interface's language (context "KZVR460ModuleDescr").
    QString title() const;

    quint8 channels;
    qint32 family;
    qint32 code;
    QByteArray name; // English source text
};

// Module combos list "None" at index 0 and then these rows in order, so
// combo index k (1 .. zvr460_module_count) stands for row k - 1.
extern const KZVR460ModuleDescr zvr460_module_table[];
constexpr int zvr460_module_count = 10;

#endif // KZVR460MODULEDESCR_H
