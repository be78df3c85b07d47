/*
 * Keeps a version as three bytes, compared major first, then minor, then build; all zeros or all
 * 255 count as no version, for which the accessors answer 0 and to_string a translated NA.
 */
#include "kversion.h"

#include <QCoreApplication>

void KVersion::set(int major, int minor, int build)
{
    // Each part is cut to a byte, so 256 is stored as 0.
    m_major = quint8(major);
    m_minor = quint8(minor);
    m_build = quint8(build);
}

bool KVersion::operator==(const KVersion &other) const
{
    return m_major == other.m_major && m_minor == other.m_minor && m_build == other.m_build;
}

bool KVersion::operator<(const KVersion &other) const
{
    if (m_major != other.m_major)
        return m_major < other.m_major;
    if (m_minor != other.m_minor)
        return m_minor < other.m_minor;
    return m_build < other.m_build;
}

bool KVersion::operator>(const KVersion &other) const
{
    // Built from < and ==, so the three operators always agree.
    return !(*this < other) && !(*this == other);
}

bool KVersion::is_valid() const
{
    const bool none = m_major == 0 && m_minor == 0 && m_build == 0;
    const bool erased = m_major == 0xFF && m_minor == 0xFF && m_build == 0xFF;
    return !none && !erased;
}

// An invalid version reads as 0 in every part.
int KVersion::major() const { return is_valid() ? m_major : 0; }
int KVersion::minor() const { return is_valid() ? m_minor : 0; }
int KVersion::build() const { return is_valid() ? m_build : 0; }

QString KVersion::to_string() const
{
    if (!is_valid())
        return QCoreApplication::translate("QObject", "NA");

    // A byte of 255 is an unprogrammed part of the version and is left out.
    QString text;
    // A 255 byte is left out together with its dot: 2.5.255 gives "2.5".
    if (m_major < 0xFF)
        text += QString::number(m_major);
    if (m_minor < 0xFF)
        text += QLatin1Char('.') + QString::number(m_minor);
    if (m_build != 0xFF)
        text += QLatin1Char('.') + QString::number(m_build);
    return text;
}
