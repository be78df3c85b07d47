#include "ksettingsfile.h"

#include "kwholefile.h"

#include <QFile>
#include <QFileInfo>
#include <QVector>

namespace {

bool is_space(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool is_blank(char c)
{
    return c == ' ' || c == '\t';
}

bool is_break(char c)
{
    return c == '\n' || c == '\r';
}

// One line of an INI file as QSettings' reader takes it: the bytes
// [start, end), without the line break and without a comment after it;
// `equals` is the first '=' outside quotes, or -1. A line break inside
// quotes or after a backslash belongs to the line.
struct IniLine
{
    int start = 0;
    int end = 0;
    int equals = -1;
};

// The line from *pos on, past blank lines and comment lines (';' first);
// false at the end of the text.
bool next_line(const QByteArray &text, int *pos, IniLine *line)
{
    const int size = text.size();
    int i = *pos;
    for (;;) {
        while (i < size && is_space(text.at(i)))
            ++i;
        if (i == size || text.at(i) != ';')
            break;
        while (i < size && !is_break(text.at(i)))
            ++i;
    }
    line->start = i;
    line->equals = -1;
    bool quoted = false;
    while (i < size) {
        const char c = text.at(i);
        if (c == '\\') {
            // The next character is taken as it is, a pair of line break
            // characters as one.
            i += 2;
            if (i < size && is_break(text.at(i - 1)) && is_break(text.at(i))
                && text.at(i) != text.at(i - 1))
                ++i;
            continue;
        }
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted) {
            if (is_break(c) || c == ';')
                break;
            if (c == '=' && line->equals < 0)
                line->equals = i;
        }
        ++i;
    }
    i = qMin(i, size);
    line->end = i;
    *pos = i;
    return line->end > line->start;
}

// The name in a section header ("[name]"), as the reader takes it.
QByteArray section_name(const QByteArray &text, const IniLine &line)
{
    const int close = text.indexOf(']', line.start);
    const int end = close < 0 || close >= line.end ? line.end : close;
    return text.mid(line.start + 1, end - line.start - 1).trimmed();
}

// The key of a line "key = value": the bytes before '=' less the blanks
// next to it.
QByteArray key_of(const QByteArray &text, const IniLine &line)
{
    int end = line.equals;
    while (end > line.start && is_blank(text.at(end - 1)))
        --end;
    return text.mid(line.start, end - line.start);
}

struct Edit
{
    int at;
    int length;
    QByteArray bytes;
};

QByteArray edited(const QByteArray &text, const QByteArray &group, const QByteArray &key,
                  const QByteArray &value)
{
    const QByteArray eol = text.contains("\r\n") ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n");
    QVector<Edit> edits;
    // Where the last line of the group ends (the last time the group
    // appears: the reader joins a group that appears more than once).
    int group_end = -1;
    bool in_group = false;
    int pos = text.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    IniLine line;
    while (next_line(text, &pos, &line)) {
        if (text.at(line.start) == '[') {
            in_group = section_name(text, line) == group;
            if (in_group)
                group_end = line.end;
            continue;
        }
        if (!in_group)
            continue;
        group_end = line.end;
        if (line.equals < 0 || key_of(text, line) != key)
            continue;
        // The value without the blanks around it: a comment after it stays.
        int from = line.equals + 1;
        int to = line.end;
        while (from < to && is_blank(text.at(from)))
            ++from;
        while (to > from && is_blank(text.at(to - 1)))
            --to;
        edits.append({from, to - from, value});
    }

    QByteArray result = text;
    if (edits.isEmpty() && group_end >= 0) {
        // A new line after the group's last one, past a comment on it.
        int at = group_end;
        while (at < text.size() && !is_break(text.at(at)))
            ++at;
        QByteArray line_text = key + '=' + value + eol;
        if (at == text.size()) {
            line_text.prepend(eol);
        } else {
            at += text.mid(at, 2) == "\r\n" ? 2 : 1;
        }
        edits.append({at, 0, line_text});
    } else if (edits.isEmpty()) {
        QByteArray section;
        if (!text.isEmpty() && !is_break(text.at(text.size() - 1)))
            section += eol;
        if (!text.isEmpty())
            section += eol;
        section += '[' + group + ']' + eol + key + '=' + value + eol;
        edits.append({text.size(), 0, section});
    }
    // From the end, so that each edit's place is still where it was found.
    for (int i = edits.size() - 1; i >= 0; --i)
        result.replace(edits.at(i).at, edits.at(i).length, edits.at(i).bytes);
    return result;
}

} // namespace

KSettingsFile::KSettingsFile(const QString &file_path)
    : path(file_path)
{
}

bool KSettingsFile::set_value(const QString &group, const QString &key, const QString &value)
{
    error.clear();
    // The file is read whole before anything is written: one that can't be
    // read is left alone rather than replaced by one without what it held.
    // Anything but a plain file is left to the write, which refuses it.
    QByteArray text;
    if (QFileInfo(path).isFile()) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            error = file.errorString();
            return false;
        }
        text = file.readAll();
        if (file.error() != QFileDevice::NoError) {
            error = file.errorString();
            return false;
        }
    }
    return KWholeFile::write(path, edited(text, group.toUtf8(), key.toUtf8(), value.toUtf8()),
                             &error);
}
