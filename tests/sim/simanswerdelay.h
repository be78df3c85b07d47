#ifndef SIMANSWERDELAY_H
#define SIMANSWERDELAY_H

// A delay planted before everything a simulated serial device sends to the
// host, taken from the environment variable ZVR_SIM_ANSWER_DELAY_MS (whole
// milliseconds; unset, empty or not a number: none). It plays a machine so
// busy that the device's thread gets a processor that much later, and shows
// which tests still hang on the host's silence:
//   ZVR_SIM_ANSWER_DELAY_MS=100 ctest -R 'kserial|simserialbus|kmultidev'
// Only the test simulators read it; the program never does.
class SimAnswerDelay
{
public:
    static int ms();
    // Sleeps for ms(), if any.
    static void wait();
};

#endif // SIMANSWERDELAY_H
