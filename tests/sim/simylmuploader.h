#ifndef SIMYLMUPLOADER_H
#define SIMYLMUPLOADER_H

#include "kzvrbackend.h"

#include <QByteArray>
#include <QList>

// The USB link of a YLM device taking a firmware upload, as the page sees it
// through the transport interface. Reports are 64 bytes both ways: a write
// hands over 65 bytes of which the first 64 travel (the transport puts the
// report id in front), a read gives back the 64 bytes of one input report.
// A write or read of any other size fails and moves nothing.
//
// Frames starting 0x03 carry record bytes; the device gathers them until
// the record's big-endian length field says it is whole (padding behind it
// is dropped), then answers the record as scripted. A frame starting 0x04
// ends the upload and is answered with end_answer. Nothing waiting: a read
// times out (false, frame emptied).
//
// Give it to an endpoint with KProto::set_backend; the in-memory endpoint
// then holds the configuration and the type id at 104.
class SimYlmUploader : public KZvrBackend
{
    Q_OBJECT
public:
    static constexpr int Silent = -1; // no answer at all

    explicit SimYlmUploader(QObject *parent = nullptr);

    bool write(const QByteArray &frame, quint16 size) override;
    bool read(QByteArray &frame, quint16 size) override;

    // Answers to the records received, in order (resends included); once
    // they run out every record gets default_answer.
    QList<int> record_answers;
    int default_answer = 0x11;
    int end_answer = 0x33;
    // Writes fail (nothing received) while set.
    bool fail_writes = false;
    // The device's configuration memory (the in-memory endpoint's). When
    // set, the end frame blanks it, every byte 0xFF: a new firmware that
    // starts without any settings.
    QByteArray *erase_on_end = nullptr;

    QList<QByteArray> frames;     // every report received, 64 bytes each
    QList<quint16> write_sizes;   // the size of every write, also refused ones
    QList<QByteArray> records;    // every record gathered (length field included)
    int end_frames = 0;
    int reads = 0;
    // Record bytes still waiting for the rest of their record; a whole
    // upload leaves none.
    QByteArray partial;
    QList<QByteArray> pending;    // answers not yet read

private:
    void answer(int code);
};

#endif // SIMYLMUPLOADER_H
