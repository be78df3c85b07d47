#ifndef COMMHELPERS_P_H
#define COMMHELPERS_P_H

// Small helpers shared by the endpoints of this folder; not for use outside.

#include <QByteArray>
#include <QElapsedTimer>
#include <QThread>

namespace comm_helpers {

// The byte at index as unsigned, or 0 past either end of a short answer, so
// that a short answer fails its checks instead of being read past its end.
inline quint8 byte_at(const QByteArray &frame, int index)
{
    return index >= 0 && index < frame.size() ? quint8(frame.at(index)) : 0;
}

// Sleeps at least ms milliseconds, even when a sleep returns early.
inline void wait_ms(int ms)
{
    QElapsedTimer clock;
    clock.start();
    for (qint64 left = ms; left > 0; left = ms - clock.elapsed())
        QThread::msleep(quint64(left));
}

} // namespace comm_helpers

#endif // COMMHELPERS_P_H
