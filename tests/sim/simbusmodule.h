#ifndef SIMBUSMODULE_H
#define SIMBUSMODULE_H

#include <QByteArray>
#include <QList>

// One module of the serial bus: its configuration memory, identity and the
// answers it gives. Frames are [address][function][body][CRC low][CRC high].
class SimBusModule
{
public:
    // What the module sends back for a write (function 201).
    enum WriteAnswer {
        WriteAck,      // [address][201] and the CRC
        WriteAckCount, // [address][201][count] and the CRC
        WriteEcho,     // the request itself
    };
    // What it answers to a function it does not know.
    enum Unknown {
        UnknownSilent,
        UnknownException, // [address][function | 0x80][1] and the CRC
        UnknownEcho,
    };
    // How it misbehaves on the line.
    enum Fault {
        Normal,
        Silent,     // answers nothing
        Late,       // answers only after the host has given up waiting
        CorruptCrc, // one bit of the CRC flipped
        Echo,       // every request comes back as its own answer
    };

    explicit SimBusModule(quint8 address);

    static QByteArray with_crc(const QByteArray &frame);
    static bool crc_ok(const QByteArray &frame);

    // The answer to one request addressed to this module, with its CRC,
    // before any fault is applied; empty when the module stays silent.
    QByteArray respond(const QByteArray &request);

    quint8 address;
    QByteArray memory;          // 65536 configuration bytes
    qint8 type_id = 70;
    QByteArray name = "ZVR-460-102";
    QByteArray fw_version = QByteArray("\x01\x04\x09", 3); // as many parts as it reports
    QByteArray bl_version = QByteArray("\x01\x00\x02", 3);
    QByteArray serial = QByteArray("\x00\xBC\x61\x4E", 4); // most significant first
    WriteAnswer write_answer = WriteAck;
    Unknown unknown = UnknownSilent;
    QList<int> unknown_functions; // functions this module's firmware lacks
    Fault fault = Normal;
};

#endif // SIMBUSMODULE_H
