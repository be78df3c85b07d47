/*
 * Keeps a fixed table of YLM model names by type id, searched linearly by id and by name, and
 * split at first_gateway into I/O modules and gateways for the name lists.
 */
#include "ylmmodels.h"

namespace {

struct YlmModel
{
    int type_id;
    const char *name;
};

// Rows 0 to 4 are the I/O modules, rows 5 to 8 the gateways.
const YlmModel ylm_models[] = {
    {9, "YLM-512-100-420-222-211"},
    {10, "YLM-512-110-420-222-211"},
    {11, "YLM-512-100-420-111-111"},
    {12, "YLM-512-110-420-111-111"},
    {17, "YLM-523"},
    {34, "YLM-308-100-000-100"},
    {35, "YLM-308-100-000-110"},
    {36, "YLM-308-110-000-110"},
    {37, "YLM-308-110-000-100"},
};
// The rows must stay ordered with every I/O module before this index.
const int first_gateway = 5;
const int model_count = int(sizeof ylm_models / sizeof ylm_models[0]);

} // namespace

bool name_by_id(int type_id, QString &name)
{
    for (const YlmModel &model : ylm_models) {
        if (model.type_id == type_id) {
            name = QString::fromLatin1(model.name);
            return true;
        }
    }
    return false;
}

int id_by_name(const QString &name)
{
    for (const YlmModel &model : ylm_models) {
        if (name == QLatin1String(model.name))
            return model.type_id;
    }
    // 0 marks no match; no row of the table has that id.
    return 0;
}

void model_names(QStringList &out, bool gateways)
{
    out.clear();
    const int first = gateways ? first_gateway : 0;
    // For gateways, rows 5 to 8 give four names.
    const int end = gateways ? model_count : first_gateway;
    for (int row = first; row < end; ++row)
        out << QString::fromLatin1(ylm_models[row].name);
}
