#ifndef SIMTARVODEVICE_H
#define SIMTARVODEVICE_H

#include "simhiddevice.h"

// A byte-protocol device: 64-byte reports both ways, configuration memory
// read and written one byte per request.
class SimTarvoDevice : public SimHidDevice
{
public:
    // What the device sends back for a write-byte request.
    enum WriteAnswer {
        WriteSilent, // nothing
        WriteEcho,   // the request itself
        WriteValue,  // the stored byte, as a read would
    };
    // How the device knows that the last chunk of a firmware packet came.
    enum LastChunk {
        ByLengthByte, // the packet carries its chunk length in byte 4
        EveryChunk,   // it answers every chunk
        OnPoll,       // it answers when the host polls after the chunks
    };
    // What it answers to a command it does not know.
    enum Unknown {
        UnknownSilent,
        UnknownRefuse, // 0x02 0xFE
        UnknownEcho,
    };

    SimTarvoDevice();

    QByteArray memory;              // 65536 configuration bytes
    quint8 version[3] = {1, 2, 3};  // firmware major, minor, build
    WriteAnswer write_answer = WriteSilent;
    LastChunk last_chunk = ByLengthByte;
    Unknown unknown = UnknownSilent;
    QList<int> unknown_commands;    // commands this device's firmware lacks
    bool accept_firmware = true;    // 0x11 when true, 0x22 otherwise

    // Whole firmware packets as reassembled by the device.
    QList<QByteArray> packets;
    // Every firmware chunk (63 bytes each, as carried).
    QList<QByteArray> chunks;

    void set_text(int address, const QByteArray &text);

protected:
    void handle(const QByteArray &request) override;
    void corrupt(QByteArray &answer) override;
    void before_read() override;

private:
    void firmware_chunk(const QByteArray &chunk);
    void finish_packet(int length);
    QByteArray assembling;
};

#endif // SIMTARVODEVICE_H
