#ifndef SCRIPTEDBACKEND_H
#define SCRIPTEDBACKEND_H

#include "kzvrbackend.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <functional>

// A transport that plays a script instead of a link.
//
// Every write is recorded (frame and size). Every read takes the next queued
// reply: an answer (read gives true and the frame), or a time-out (read gives
// false and an emptied frame, as the real transports do). A read with nothing
// queued is a time-out. A responder, when set, is asked after each write
// that succeeded and its replies are queued behind the others, so a test can
// play a device that answers what it is asked.
//
// Input "already waiting" on the link (a late answer to an earlier request)
// is queued with queue_stale(); drain() drops it, and only it.
//
// `calls` lists every operation in order: "write", "read", "drain", "probe",
// "open", "close".
class ScriptedBackend : public KZvrBackend
{
    Q_OBJECT
public:
    struct Reply
    {
        enum Kind { Answer, Timeout };
        Kind kind = Timeout;
        QByteArray frame;
        bool stale = false;

        static Reply answer(const QByteArray &frame) { return {Answer, frame, false}; }
        static Reply timeout() { return {Timeout, QByteArray(), false}; }
    };
    struct Written
    {
        QByteArray frame;
        quint16 size = 0;
    };
    using Responder = std::function<QList<Reply>(const QByteArray &frame, quint16 size)>;

    explicit ScriptedBackend(QObject *parent = nullptr);

    void queue_answer(const QByteArray &frame);
    void queue_timeout();
    void queue_stale(const QByteArray &frame);
    void set_responder(Responder responder);

    // The next `count` writes fail (nothing recorded as sent); fail_writes
    // makes every write fail until it is called with false.
    void fail_next_writes(int count = 1);
    void fail_writes(bool fail);

    // Emits connected() / disconnected() as a transport does when a device
    // comes or goes.
    void plug() { emit connected(); }
    void unplug() { emit disconnected(); }

    bool write(const QByteArray &frame, quint16 size) override;
    bool read(QByteArray &frame, quint16 size) override;
    bool probe() override;
    void open() override;
    void close() override;
    void drain() override;

    QList<Written> written;     // frames sent, in order
    QList<quint16> read_sizes;  // the size of each read
    QList<Reply> pending;       // replies not yet read
    QStringList calls;          // every operation, in order
    int refused_writes = 0;

    bool probe_result = false;
    // open() emits connected() and close() disconnected(), as the USB
    // transport does; the serial transport emits neither.
    bool signals_on_open_close = true;

private:
    Responder m_responder;
    int m_fail_writes = 0;
    bool m_fail_all_writes = false;
};

#endif // SCRIPTEDBACKEND_H
