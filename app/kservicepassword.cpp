/*
 * Parses a stored service password line and checks typed passwords against it: parse keeps the
 * iteration count, salt and hash only when every field passes, and verify derives a PBKDF2-SHA256
 * key from the typed text to compare with the stored hash.
 */
#include "kservicepassword.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QStringList>

namespace {

bool decode_base64(const QString &text, QByteArray *out)
{
    const QByteArray::FromBase64Result result = QByteArray::fromBase64Encoding(
        text.toLatin1(), QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!result)
        return false;
    *out = result.decoded;
    return true;
}

// Every byte is looked at whatever the earlier ones were, so the time taken
// tells nothing about how much of a guess was right.
bool equal_in_constant_time(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    quint8 difference = 0;
    for (int i = 0; i < a.size(); ++i)
        difference |= quint8(a.at(i)) ^ quint8(b.at(i));
    return difference == 0;
}

} // namespace

bool KServicePassword::parse(const QString &line)
{
    // Cleared first, so a failed parse leaves the object invalid rather than holding an earlier
    // line's values.
    valid = false;
    iterations = 0;
    salt.clear();
    hash.clear();

    // The line must split at '$' into exactly four fields: the scheme name, the iteration count,
    // the Base64 salt and the Base64 hash.
    const QStringList parts = line.trimmed().split(QLatin1Char('$'));
    if (parts.size() != 4 || parts.at(0) != QLatin1String("pbkdf2-sha256"))
        return false;
    bool number = false;
    const int count = parts.at(1).toInt(&number);
    if (!number || count < min_iterations)
        return false;
    QByteArray salt_bytes;
    QByteArray hash_bytes;
    if (!decode_base64(parts.at(2), &salt_bytes) || !decode_base64(parts.at(3), &hash_bytes))
        return false;
    if (salt_bytes.size() < min_salt_size || hash_bytes.size() < min_hash_size)
        return false;

    iterations = count;
    salt = salt_bytes;
    hash = hash_bytes;
    valid = true;
    return true;
}

bool KServicePassword::verify(const QString &typed) const
{
    if (!valid)
        return false;
    // The key is derived at the stored hash's length, so the right password gives bytes of equal
    // size.
    const QByteArray derived = QPasswordDigestor::deriveKeyPbkdf2(
        QCryptographicHash::Sha256, typed.toUtf8(), salt, iterations, quint64(hash.size()));
    return equal_in_constant_time(derived, hash);
}
