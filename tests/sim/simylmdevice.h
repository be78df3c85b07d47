#ifndef SIMYLMDEVICE_H
#define SIMYLMDEVICE_H

#include "simtarvodevice.h"

// A YLM I/O module on USB: its configuration memory through the byte
// protocol, and its firmware upload in records. Upload frames start 0x03 and
// carry up to 63 record bytes; a record is whole when its big-endian length
// field says so (the zeros padding its last frame are dropped) and is
// answered with record_answer. The end frame 0x04 is answered with
// end_answer.
class SimYlmDevice : public SimTarvoDevice
{
public:
    static constexpr int Silent = -1; // no answer at all

    int record_answer = 0x11;
    int end_answer = 0x33;
    // New firmware starts from an empty configuration: at the end frame the
    // settings (addresses 1 to 80) and the type id at 104 become 0xFF.
    bool erase_on_end = false;

    QList<QByteArray> records; // whole records as received, length field included
    int end_frames = 0;

protected:
    void handle(const QByteArray &request) override;

private:
    void reply(int code);
    QByteArray gathering;
};

#endif // SIMYLMDEVICE_H
