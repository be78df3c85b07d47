/*
 * Creates the ZVR-173 plug-in's pages. Each model row gets a KZVR173Device built with that row's
 * device type code and a picture variant chosen by the same code. The plug-in also reports its
 * family name, description and group picture.
 */
#include "kzvr173plug.h"

#include "kzvr173_101.h"
#include "kzvr173_111.h"
#include "kzvr173_201.h"
#include "kzvr173_211.h"
#include "kzvr173device.h"
#include "x7xtext.h"
#include "zvr173models.h"

namespace {

// The picture variant of a model, by its device type code.
KZVR173Proxy *proxy_for(int device_code)
{
    // Codes 52, 53 and 51 have variants of their own; any other code, 50 included, gets the
    // one-channel variant for all sensor kinds.
    switch (device_code) {
    case 52: return new KZVR173_111;
    case 53: return new KZVR173_211;
    case 51: return new KZVR173_201;
    default: return new KZVR173_101;
    }
}

} // namespace

KZVR173Plug::KZVR173Plug()
    : KZVRx7xPlug(zvr173_model_count, zvr173_model_table, "ZVR-173")
{
    family = x7x_text(0) + QStringLiteral("-173");
}

KDevice *KZVR173Plug::create_page(int row, const QString &caption)
{
    const int code = model_table[row].device_code;
    return new KZVR173Device(code, model_count, model_table, row, proxy_for(code), &model_names[row], &caption);
}

QString KZVR173Plug::description()
{
    return x7x_text(1);
}

QString KZVR173Plug::group_picture()
{
    return QStringLiteral(":/zvr173/group");
}
