#ifndef KVERSION_H
#define KVERSION_H

#include "kcommon_global.h"
#include <QString>
#include <QMetaType>

// Firmware or bootloader version of a device: three bytes major, minor,
// build. 0.0.0 and 255.255.255 mean that the device reported no version.
class KCOMMON_EXPORT KVersion
{
public:
    KVersion() = default;
    KVersion(int major, int minor, int build) { set(major, minor, build); }

    void set(int major, int minor, int build);
    void set_major(int value) { m_major = quint8(value); }
    void set_minor(int value) { m_minor = quint8(value); }
    void set_build(int value) { m_build = quint8(value); }

    bool operator==(const KVersion &other) const;
    bool operator!=(const KVersion &other) const { return !(*this == other); }
    bool operator<(const KVersion &other) const;
    bool operator>(const KVersion &other) const;

    bool is_valid() const;
    int major() const;
    int minor() const;
    int build() const;

    QString to_string() const;

private:
    quint8 m_major = 0;
    quint8 m_minor = 0;
    quint8 m_build = 0;
};

Q_DECLARE_METATYPE(KVersion)

#endif // KVERSION_H
