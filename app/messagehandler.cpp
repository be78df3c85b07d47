/*
 * Formats Qt messages for the "-l" log and reads the two command-line flags.
 */
#include "messagehandler.h"

#include <cstdio>
#include <cstring>

QByteArray message_line(QtMsgType type, const QString &text)
{
    const char *format = nullptr;
    switch (type) {
    case QtDebugMsg: format = "Debug: %1\n"; break;
    case QtWarningMsg: format = "Warning: %1\n"; break;
    case QtCriticalMsg: format = "Critical: %1\n"; break;
    case QtFatalMsg: format = "Fatal: %1\n"; break;
    case QtInfoMsg: format = "Info: %1\n"; break;
    }
    // A type not listed above gets no format and prints nothing.
    if (!format)
        return QByteArray();
    // Encoded in the local 8-bit encoding for the console.
    return QString::fromLatin1(format).arg(text).toLocal8Bit();
}

void message_handler(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    const QByteArray line = message_line(type, text);
    if (line.isEmpty())
        return;
    fwrite(line.constData(), 1, size_t(line.size()), stdout);
    // Flushed at once, so a log piped to a file is complete even when the
    // program is killed.
    fflush(stdout);
}

CommandLine parse_command_line(int argc, char *argv[])
{
    CommandLine line;
    // Starts at 1 to skip the program name; other arguments are ignored, and repeats are harmless.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-l") == 0)
            line.log = true;
        else if (std::strcmp(argv[i], "-s") == 0)
            line.service = true;
    }
    return line;
}
