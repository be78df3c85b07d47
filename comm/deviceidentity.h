#ifndef DEVICEIDENTITY_H
#define DEVICEIDENTITY_H

#include <QString>

class KProto;

// Identity fields that the USB devices keep in their configuration memory,
// at the addresses every protocol shares; read through the endpoint's own
// byte and block access.

// The type id at address 104: a signed byte, widened with its sign.
bool read_type_id(KProto *proto, int *type_id);

// The 32-byte name field at address 175: Windows-1251 text ending at the
// first zero byte or at the end of the field. False when the read fails or
// the codec is missing from this Qt build; name is then left alone.
bool read_device_name(KProto *proto, QString *name);

#endif // DEVICEIDENTITY_H
