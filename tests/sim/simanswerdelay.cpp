#include "simanswerdelay.h"

#include <QByteArray>
#include <QThread>

int SimAnswerDelay::ms()
{
    // Read once: the simulators' threads ask before every answer.
    static const int delay = [] {
        bool ok = false;
        const int value = qEnvironmentVariableIntValue("ZVR_SIM_ANSWER_DELAY_MS", &ok);
        return ok && value > 0 ? value : 0;
    }();
    return delay;
}

void SimAnswerDelay::wait()
{
    if (ms() > 0)
        QThread::msleep(ulong(ms()));
}
