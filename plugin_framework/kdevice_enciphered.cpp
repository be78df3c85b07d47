// The enciphered-firmware upgrade of the device pages. Defined here rather
// than in common/ because it needs the firmware key of the plug-in it is
// linked into.
#include "firmwarecipher.h"
#include "firmwarekey.h"
#include "kdevice.h"

#include <QDebug>

// Used when the plug-in's build supplied no key: the upgrade is then refused.
__attribute__((weak)) Q_DECL_HIDDEN bool zvr_firmware_key(quint32 *)
{
    return false;
}

namespace {

// Overwrites the key copy on the stack so it does not linger after use.
void wipe_key(quint32 key[4])
{
    volatile quint32 *p = key;
    for (int i = 0; i < 4; ++i)
        p[i] = 0;
}

} // namespace

bool KDevice::upgrade_enciphered_firmware(KProto *proto, QByteArray &file, quint16 chunk,
                                          bool length_byte, bool skip_blank)
{
    quint32 key[4] = {0, 0, 0, 0};
    if (!zvr_firmware_key(key)) {
        // Sending a file we can't decipher would put noise into the device.
        // The box names the reason: a bare "failed" reads as a bad file or a
        // broken device, and the user would try another file or device
        // rather than another build.
        qDebug() << "[KDevice::upgrade_enciphered_firmware] no firmware key in this build";
        QString text = tr("Firmware upgrade failed: this build of the program holds no firmware key "
                          "for %1 devices")
                           .arg(display_name());
        report_error(text);
        return false;
    }
    decipher_image(file, key);
    wipe_key(key);
    return upgrade_firmware(proto, file, chunk, length_byte, skip_blank);
}
