#ifndef YLMMODELS_H
#define YLMMODELS_H

#include "kcommon_global.h"
#include <QString>
#include <QStringList>

// The YLM model table: model names of the I/O modules and gateways by type id.

// The name of the first model with that type id; false (name unchanged)
// when there is none.
KCOMMON_EXPORT bool name_by_id(int type_id, QString &name);
// The type id of the model with exactly that name; 0 when there is none.
KCOMMON_EXPORT int id_by_name(const QString &name);
// Replaces out with the gateway names (gateways) or the I/O module names.
KCOMMON_EXPORT void model_names(QStringList &out, bool gateways);

#endif // YLMMODELS_H
