#ifndef KCONFIGNODE_H
#define KCONFIGNODE_H

#include "kcommon_global.h"
#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

// One node of a parsed configuration text: the root (empty name), a section
// (named by its whole header line, brackets included) or a key (its value
// text in `value`). A node owns its children.
class KCOMMON_EXPORT KConfigNode
{
public:
    KConfigNode();
    ~KConfigNode();

    KConfigNode(const KConfigNode &) = delete;
    KConfigNode &operator=(const KConfigNode &) = delete;

    // First descendant (depth first, the node itself not compared) with that
    // name or value; null when there is none.
    KConfigNode *find_by_name(const QString &name) const;
    KConfigNode *find_by_value(const QVariant &value) const;

    // The value as a number: false for text, and for the spellings of a
    // value that is no number ("nan", "inf", "-Infinity" in any case), which
    // no row can hold.
    bool number(double *out) const;

    QString name;
    QVariant value;
    QList<KConfigNode *> children;
};

// Parses the bytes of a configuration file into a tree that belongs to the
// caller. Null only for empty data; whatever else the reader does not
// understand is dropped.
KCOMMON_EXPORT KConfigNode *parse_config(const QByteArray &text);

#endif // KCONFIGNODE_H
