/*
 * Symbol ids in enum order; the empty last one draws no symbol.
 */
#include "zvr370connids.h"

const QString zvr370_connection_ids[conn_id_count] = {
    QStringLiteral("r2t"), QStringLiteral("r3t"), QStringLiteral("r2"), QStringLiteral("r3"),
    QStringLiteral("tc"),  QStringLiteral("battery"), QString(),
};
