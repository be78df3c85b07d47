#include "ksettingsfile.h"

#include "kwholefile.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryFile>
#include <QVector>

namespace {

// What the reader skips before a line: these four only. A vertical tab or
// a form feed there is part of the key.
bool is_space(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// What it takes off a key's end and round a value.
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
    // A line that runs into the end of the text still open: at the
    // quotation mark never closed, or at the backslash that would take the
    // line break added after the text; a new line would then belong to
    // this one. -1 where a line break added after the text ends the line.
    int open_quote = -1;
    int open_backslash = -1;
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
        // A comment ends at the line break, whatever stands in it.
        while (i < size && !is_break(text.at(i)))
            ++i;
    }
    *line = IniLine();
    line->start = i;
    int quote = -1;
    while (i < size) {
        const char c = text.at(i);
        if (c == '\\') {
            // The next character is taken as it is, a pair of line break
            // characters as one.
            const int backslash = i;
            i += 2;
            if (i < size && is_break(text.at(i - 1)) && is_break(text.at(i))
                && text.at(i) != text.at(i - 1))
                ++i;
            // Last in the text, it would take the line break put before a
            // new line; before a last "\r" alone, the "\n" of one.
            if (i > size || (i == size && i == backslash + 2 && text.at(i - 1) == '\r'))
                line->open_backslash = backslash;
            continue;
        }
        if (c == '"') {
            quote = quote < 0 ? i : -1;
        } else if (quote < 0) {
            if (is_break(c) || c == ';')
                break;
            if (c == '=' && line->equals < 0)
                line->equals = i;
        }
        ++i;
    }
    if (i >= size && quote >= 0) {
        line->open_quote = quote;
        line->open_backslash = -1;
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
// next to it. A key the reader decodes (%-escapes, a backslash for '/') is
// taken as it stands: the read-back catches where that matters.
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

// The text with the key set; or, where the key has no place the reader
// would find it at, the quotation mark or the backslash that stops the
// change (-1 where none does).
struct Change
{
    QByteArray text;
    int open_quote = -1;
    int open_backslash = -1;

    bool stopped_at(const IniLine &line)
    {
        open_quote = line.open_quote;
        open_backslash = line.open_backslash;
        return open_quote >= 0 || open_backslash >= 0;
    }
};

Change edited(const QByteArray &text, const QByteArray &group, const QByteArray &key,
              const QByteArray &value)
{
    Change change;
    const QByteArray eol = text.contains("\r\n") ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n");
    QVector<Edit> edits;
    // The group's last line (the last time the group appears: the reader
    // joins a group that appears more than once), and the text's.
    IniLine group_last;
    bool group_found = false;
    IniLine text_last;
    bool in_group = false;
    int pos = text.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    IniLine line;
    while (next_line(text, &pos, &line)) {
        text_last = line;
        if (text.at(line.start) == '[') {
            in_group = section_name(text, line) == group;
            if (in_group) {
                group_last = line;
                group_found = true;
            }
            continue;
        }
        if (!in_group)
            continue;
        group_last = line;
        if (line.equals < 0 || key_of(text, line) != key)
            continue;
        // A value that opens a quotation mark takes the rest of the file:
        // put in its place, the new one would drop what follows.
        if (line.open_quote >= 0) {
            change.open_quote = line.open_quote;
            return change;
        }
        // The value without the blanks around it: a comment after it stays.
        int from = line.equals + 1;
        int to = line.end;
        while (from < to && is_blank(text.at(from)))
            ++from;
        while (to > from && is_blank(text.at(to - 1)))
            --to;
        edits.append({from, to - from, value});
    }

    if (edits.isEmpty() && group_found) {
        if (change.stopped_at(group_last))
            return change;
        // A new line after the group's last one, past a comment on it.
        int at = group_last.end;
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
        if (change.stopped_at(text_last))
            return change;
        QByteArray section;
        if (!text.isEmpty() && !is_break(text.at(text.size() - 1)))
            section += eol;
        if (!text.isEmpty())
            section += eol;
        section += '[' + group + ']' + eol + key + '=' + value + eol;
        edits.append({text.size(), 0, section});
    }
    change.text = text;
    // From the end, so that each edit's place is still where it was found.
    for (int i = edits.size() - 1; i >= 0; --i)
        change.text.replace(edits.at(i).at, edits.at(i).length, edits.at(i).bytes);
    return change;
}

// The line of a place in the text, counted from 1 as an editor counts them:
// "\r\n", "\n" and "\r" each end one.
int line_number(const QByteArray &text, int at)
{
    int number = 1;
    for (int i = 0; i < at; ++i) {
        if (text.at(i) == '\n' || (text.at(i) == '\r' && (i + 1 >= text.size() || text.at(i + 1) != '\n')))
            ++number;
    }
    return number;
}

// Two values the same as the reader gave them: of one type, and equal.
bool same(const QVariant &a, const QVariant &b)
{
    return a.userType() == b.userType() && a == b;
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
    const Change change = edited(text, group.toUtf8(), key.toUtf8(), value.toUtf8());
    if (change.open_quote >= 0) {
        error = tr("Line %1 opens a quotation mark that is never closed, so the rest of the file "
                   "reads as one value")
                    .arg(line_number(text, change.open_quote));
        return false;
    }
    if (change.open_backslash >= 0) {
        error = tr("Line %1 ends the file with a backslash, which would join the next line to it")
                    .arg(line_number(text, change.open_backslash));
        return false;
    }
    if (!reads_back(text, change.text, group + QLatin1Char('/') + key, value))
        return false;
    return KWholeFile::write(path, change.text, &error);
}

// The new text, read as the program will read the file, gives the new value
// and every other key as the old text does; else error says which key it
// would not give so.
bool KSettingsFile::reads_back(const QByteArray &old_text, const QByteArray &new_text,
                               const QString &key, const QString &value)
{
    QVariantMap before;
    QVariantMap after;
    if (!read_as_program(old_text, &before) || !read_as_program(new_text, &after))
        return false;
    if (!same(after.value(key), QVariant(value))) {
        error = tr("Read back, the changed file would not give the new value of \"%1\"").arg(key);
        return false;
    }
    before.insert(key, value);
    QStringList keys = before.keys() + after.keys();
    keys.removeDuplicates();
    for (const QString &other : qAsConst(keys)) {
        if (!before.contains(other) || !after.contains(other)
            || !same(before.value(other), after.value(other))) {
            error = tr("Read back, the changed file would also change \"%1\"").arg(other);
            return false;
        }
    }
    return true;
}

// Every key of the text ("group/key") with its value, as QSettings reads
// them. QSettings reads only files, and keeps what it read of each by name
// and size and time: the text goes into a file of a new name, beside the
// settings file so that it needs nothing the write itself does not.
bool KSettingsFile::read_as_program(const QByteArray &text, QVariantMap *values)
{
    const QFileInfo info(path);
    QTemporaryFile file(info.absolutePath() + QStringLiteral("/.") + info.fileName()
                        + QStringLiteral(".read-XXXXXXXXXXXX"));
    if (!file.open()) {
        error = file.errorString();
        return false;
    }
    file.close();
    if (!KWholeFile::write(file.fileName(), text, &error))
        return false;
    const QSettings settings(file.fileName(), QSettings::IniFormat);
    // A line "=value" outside any group gives an empty key, which value()
    // would only warn of.
    for (const QString &key : settings.allKeys())
        values->insert(key, key.isEmpty() ? QVariant() : settings.value(key));
    return true;
}
