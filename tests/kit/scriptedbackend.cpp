/*
 * Plays a scripted link: writes are recorded and may feed a responder, reads take the pending
 * replies front to back, and each operation is logged in calls. Write failures are checked before
 * anything is recorded, so a refused write neither appears in written nor reaches the responder.
 */
#include "scriptedbackend.h"

ScriptedBackend::ScriptedBackend(QObject *parent)
    : KZvrBackend(parent)
{
}

void ScriptedBackend::queue_answer(const QByteArray &frame)
{
    pending.append(Reply::answer(frame));
}

void ScriptedBackend::queue_timeout()
{
    pending.append(Reply::timeout());
}

void ScriptedBackend::queue_stale(const QByteArray &frame)
{
    Reply reply = Reply::answer(frame);
    reply.stale = true;
    pending.append(reply);
}

void ScriptedBackend::set_responder(Responder responder)
{
    m_responder = std::move(responder);
}

void ScriptedBackend::fail_next_writes(int count)
{
    m_fail_writes = count;
}

void ScriptedBackend::fail_writes(bool fail)
{
    m_fail_all_writes = fail;
}

bool ScriptedBackend::write(const QByteArray &frame, quint16 size)
{
    calls << QStringLiteral("write");
    // The countdown runs down even while fail_writes(true) holds: fail_next_writes(2),
    // fail_writes(true), two writes, fail_writes(false) leaves no refusal still owed.
    if (m_fail_all_writes || m_fail_writes > 0) {
        if (m_fail_writes > 0)
            --m_fail_writes;
        ++refused_writes;
        return false;
    }
    written.append({frame, size});
    // The responder's replies go behind anything already pending, so answers queued earlier are
    // read first.
    if (m_responder)
        pending.append(m_responder(frame, size));
    return true;
}

bool ScriptedBackend::read(QByteArray &frame, quint16 size)
{
    calls << QStringLiteral("read");
    read_sizes << size;
    // An empty queue reads as a time-out, never as an empty answer.
    const Reply reply = pending.isEmpty() ? Reply::timeout() : pending.takeFirst();
    if (reply.kind == Reply::Timeout) {
        frame.clear();
        return false;
    }
    // The requested size is recorded but not enforced; the frame comes back as queued, whatever
    // its length.
    frame = reply.frame;
    return true;
}

bool ScriptedBackend::probe()
{
    calls << QStringLiteral("probe");
    return probe_result;
}

void ScriptedBackend::open()
{
    calls << QStringLiteral("open");
    if (signals_on_open_close)
        emit connected();
}

void ScriptedBackend::close()
{
    calls << QStringLiteral("close");
    if (signals_on_open_close)
        emit disconnected();
}

void ScriptedBackend::drain()
{
    calls << QStringLiteral("drain");
    // Walking from the end keeps the indices still to visit valid after removeAt, and the replies
    // left keep their order.
    for (int i = pending.size() - 1; i >= 0; --i) {
        if (pending.at(i).stale)
            pending.removeAt(i);
    }
}
