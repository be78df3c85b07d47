#ifndef MESSAGEHANDLER_H
#define MESSAGEHANDLER_H

#include <QtGlobal>
#include <QString>
#include <QStringList>

// The Qt message handler installed by "-l": every message goes to standard
// output as "Debug: text", "Warning: text" and so on, nothing else.
void message_handler(QtMsgType type, const QMessageLogContext &context, const QString &text);

// The line message_handler prints for a message, or an empty array for a
// type it ignores.
QByteArray message_line(QtMsgType type, const QString &text);

// The command line as the program reads it: whole, case-sensitive matches of
// "-l" and "-s" after the program name.
struct CommandLine
{
    bool log = false;
    bool service = false;
};
CommandLine parse_command_line(int argc, char *argv[]);

#endif // MESSAGEHANDLER_H
