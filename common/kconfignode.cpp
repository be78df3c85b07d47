#include "kconfignode.h"

#include <QStringList>

#include <cmath>

KConfigNode::KConfigNode()
    : value(0)
{
}

KConfigNode::~KConfigNode()
{
    for (KConfigNode *child : qAsConst(children))
        delete child;
}

KConfigNode *KConfigNode::find_by_name(const QString &wanted) const
{
    for (KConfigNode *child : children) {
        if (child->name == wanted)
            return child;
        if (KConfigNode *found = child->find_by_name(wanted))
            return found;
    }
    return nullptr;
}

KConfigNode *KConfigNode::find_by_value(const QVariant &wanted) const
{
    for (KConfigNode *child : children) {
        if (child->value == wanted)
            return child;
        if (KConfigNode *found = child->find_by_value(wanted))
            return found;
    }
    return nullptr;
}

bool KConfigNode::number(double *out) const
{
    // QString::toDouble takes "nan", "inf", "+INF" and "-inf" as numbers
    // (and refuses "infinity"): a file holding one would put the row's bare
    // default into a limit and leave the page unable to save or write.
    bool ok = false;
    const double read = value.toString().toDouble(&ok);
    if (!ok || !std::isfinite(read))
        return false;
    if (out)
        *out = read;
    return true;
}

namespace {

const QString end_marker = QStringLiteral("[Reqs]");

// A header starts with '[' (blanks before it allowed) and closes somewhere.
// A key line whose value merely holds brackets, such as a device name, is
// not a header.
bool is_section_line(const QString &line)
{
    const QString head = line.trimmed();
    return head.startsWith(QLatin1Char('[')) && head.contains(QLatin1Char(']'));
}

QString decode(const QByteArray &data)
{
    QByteArray bytes = data;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    return QString::fromLocal8Bit(bytes);
}

} // namespace

KConfigNode *parse_config(const QByteArray &text)
{
    if (text.isEmpty())
        return nullptr;

    // CR LF, lone LF and lone CR all end a line; the empty lines that the
    // pairs leave behind are skipped.
    QString all = decode(text);
    all.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList lines = all.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    auto *root = new KConfigNode;
    KConfigNode *section = nullptr;

    for (QString line : lines) {
        const int comment = line.indexOf(QLatin1Char(';'));
        if (comment >= 0)
            line.truncate(comment);
        if (line.isEmpty())
            continue;
        if (line == end_marker)
            break;

        if (is_section_line(line)) {
            section = nullptr;
            for (KConfigNode *existing : qAsConst(root->children)) {
                if (existing->name == line) {
                    section = existing;
                    break;
                }
            }
            if (!section) {
                section = new KConfigNode;
                section->name = line;
                root->children.append(section);
            }
            continue;
        }

        // Key lines before the first section belong nowhere.
        if (!section)
            continue;
        const QStringList parts = line.split(QLatin1Char('='), Qt::SkipEmptyParts);
        if (parts.size() < 2)
            continue; // no '=', or nothing on one side of it
        const QString key = parts.at(0).simplified();
        if (key.isEmpty())
            continue; // only blanks before the '='
        auto *node = new KConfigNode;
        node->name = key;
        node->value = parts.at(1).simplified();
        section->children.append(node);
    }
    return root;
}
