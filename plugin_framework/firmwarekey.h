#ifndef FIRMWAREKEY_H
#define FIRMWAREKEY_H

#include <QtGlobal>

// The firmware key of the library being linked, K[0] to K[3]; false when it
// was built without one. The definition is generated per plug-in by the
// build (zvr_firmware_key in cmake/ZvrHelpers.cmake) and kept hidden, so a
// plug-in never sees another one's key. The framework carries a weak
// fallback that answers false.
Q_DECL_HIDDEN bool zvr_firmware_key(quint32 key[4]);

#endif // FIRMWAREKEY_H
