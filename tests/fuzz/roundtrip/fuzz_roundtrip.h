// The two round-trip fuzz targets share everything but what the input is:
// each defines ROUNDTRIP_KIND before including this file.
//
// The first byte picks the model, the rest is read onto a fresh page as the
// device's image or as a configuration file; the page writes it back, a fresh
// page reads that write-back and writes again, and the two must give the same
// bytes. A difference aborts with the model and the first differing byte or
// line.
#include "roundtripinputs.h"

#include <QApplication>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

QApplication *application = nullptr;

// Feedback beside code coverage. Pages built without coverage (a g++ build)
// show the fuzzer nothing of their paths; libFuzzer also reads this section
// as counters, so an input that reaches another model, stage or stored
// setting (RoundTripInputs::features) still counts as new.
__attribute__((used, section("__libfuzzer_extra_counters"))) uint8_t extra_counters[1 << 16];

void count(const QList<quint32> &features)
{
    for (quint32 feature : features) {
        uint8_t &counter = extra_counters[(feature * 2654435761u) >> 16];
        if (counter < 255)
            ++counter;
    }
}

// The pages' debug lines and Qt's warnings of the offscreen platform would
// drown the fuzzer's own output; critical and fatal messages still show.
void quiet(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quiet);
    application = new QApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static RoundTripInputs inputs;
    if (!inputs.ready()) {
        std::fprintf(stderr, "round trip: %s\n", qPrintable(inputs.error));
        std::abort();
    }
    const QByteArray input(reinterpret_cast<const char *>(data), int(size));
    const QString fault = inputs.check(ROUNDTRIP_KIND, input);
    count(inputs.features);
    if (!fault.isEmpty()) {
        std::fprintf(stderr, "round trip broken: %s\n", qPrintable(fault));
        std::abort();
    }
    return 0;
}
