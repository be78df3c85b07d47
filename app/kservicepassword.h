#ifndef KSERVICEPASSWORD_H
#define KSERVICEPASSWORD_H

#include <QByteArray>
#include <QString>

// The service password guards the serial-number write. The settings keep only
// a salted PBKDF2-HMAC-SHA256 hash of it, as one line:
//     pbkdf2-sha256$<iterations>$<salt base64>$<hash base64>
// The hash line is a secret of its own: it is never logged or shown.
class KServicePassword
{
public:
    static const int min_iterations = 100000;
    static const int min_salt_size = 16;
    static const int min_hash_size = 16;

    // Takes a stored line apart; false for anything that is not a hash line
    // of the form above with enough iterations, salt and hash.
    bool parse(const QString &line);
    bool is_set() const { return valid; }
    // Whether typed is the password, comparing in constant time.
    bool verify(const QString &typed) const;

private:
    bool valid = false;
    int iterations = 0;
    QByteArray salt;
    QByteArray hash;
};

#endif // KSERVICEPASSWORD_H
