// Any bytes: the configuration reader must not crash, must give a tree for
// non-empty data and only sections and keys that the syntax allows.
#include "kconfignode.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char *>(data), int(size));
    KConfigNode *root = parse_config(text);
    if ((root == nullptr) != text.isEmpty())
        std::abort();
    if (root) {
        for (const KConfigNode *section : root->children) {
            if (!section->name.trimmed().startsWith(QLatin1Char('[')))
                std::abort();
            for (const KConfigNode *key : section->children) {
                if (key->name.isEmpty() || !key->children.isEmpty()
                    || key->name.contains(QLatin1Char('=')))
                    std::abort();
            }
        }
        root->find_by_name(QStringLiteral("[Device]"));
        root->find_by_value(QStringLiteral("70"));
    }
    delete root;
    return 0;
}
