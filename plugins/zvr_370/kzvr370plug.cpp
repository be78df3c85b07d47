/*
 * Registers the ZVR-370 models with the family plug-in. The base gets the model table, and each
 * page made for a table row is a KZVR370Device that owns a new rule object picked by the row's
 * device code.
 */
#include "kzvr370plug.h"

#include "kzvr370_10x.h"
#include "kzvr370_11x.h"
#include "kzvr370_12x.h"
#include "kzvr370_20x.h"
#include "kzvr370_22x.h"
#include "kzvr370device.h"
#include "x7xtext.h"
#include "zvr370models.h"

namespace {

KZVR370Proxy *proxy_for(int device_code)
{
    // Device codes go in pairs per rule object; any code outside 0x50 to 0x57 gets the -10x rules.
    switch (device_code) {
    case 0x50:
    case 0x51:
        return new KZVR370_22x;
    case 0x52:
    case 0x53:
        return new KZVR370_20x;
    case 0x54:
    case 0x55:
        return new KZVR370_12x;
    case 0x56:
    case 0x57:
        return new KZVR370_11x;
    default:
        return new KZVR370_10x;
    }
}

} // namespace

KZVR370Plug::KZVR370Plug()
    : KZVRx7xPlug(zvr370_model_count, zvr370_model_table, "ZVR-370")
{
    family = x7x_text(0) + QStringLiteral("-370");
}

QString KZVR370Plug::description()
{
    return x7x_text(350);
}

QString KZVR370Plug::group_picture()
{
    return QStringLiteral(":/zvr370/group");
}

KDevice *KZVR370Plug::create_page(int row, const QString &caption)
{
    const KZVRx7xModel &model = model_table[row];
    return new KZVR370Device(model.device_code, model_count, model_table, row, proxy_for(model.device_code),
                             &model_names[row], &caption, model.isolated != 0);
}
