#ifndef SIMPELMORYDEVICE_H
#define SIMPELMORYDEVICE_H

#include "simhiddevice.h"

// A block-protocol device: 255-byte reports both ways, every frame
// [length][command][payload][check byte] with all bytes summing to zero.
class SimPelmoryDevice : public SimHidDevice
{
public:
    // What it answers to a command it does not know (or does not support).
    enum Unknown {
        UnknownSilent,
        UnknownError, // [4][0x00][command][check]: command 0 is the refusal
        UnknownEcho,
    };

    struct FirmwareBlock {
        quint8 command;
        quint32 address;
        QByteArray data;
    };

    SimPelmoryDevice();

    static QByteArray frame(const QByteArray &body); // length in front, check behind

    QByteArray memory;                     // 65536 configuration bytes
    quint16 capabilities = 0x107E;         // everything
    quint8 fw_version[3] = {2, 5, 7};
    quint8 bl_version[3] = {1, 0, 4};
    quint8 fw_kind = 3;
    quint8 firmware_status = 0;            // answer to firmware blocks
    int read_skew = 0;                     // extra (or, negative, missing) bytes in read answers
    Unknown unknown = UnknownSilent;

    QList<FirmwareBlock> firmware;

    void set_text(int address, const QByteArray &text);

protected:
    void handle(const QByteArray &request) override;
    void corrupt(QByteArray &answer) override;

private:
    void refuse(const QByteArray &request);
};

#endif // SIMPELMORYDEVICE_H
