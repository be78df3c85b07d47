/*
 * Publishes the six ZVR-625 models and builds the page for a chosen one. device_list turns each
 * models row into a name made of the translated prefix and the three-digit model code.
 * create_device splits such a name at its dashes and parses the third part back into the port
 * types and optics.
 */
#include "kzvr625plug.h"

#include "kzvr625.h"
#include "zvr625modelcode.h"

namespace {

// The models in the order of the catalogue.
const struct {
    int port1_type;
    int port2_type;
    int optics;
} models[] = {
    {0, 0, 2}, {0, 2, 2}, {1, 0, 2}, {1, 1, 0}, {1, 2, 2}, {2, 2, 1},
};

const KFamilyPlug::Family zvr625_family = {
    QT_TRANSLATE_NOOP("KZVR625Plug", "ZVR-625"),
    QT_TRANSLATE_NOOP("KZVR625Plug",
                      "The ZVR-625-XXX devices are optical transceivers of discrete and pulsed signals. "
                      "When using special adapters, they ensure the transmission of data coming through "
                      "the channels UART, SPI, RS-485."),
    ":/zvr625/group",
};

} // namespace

KZVR625Plug::KZVR625Plug()
    : KFamilyPlug(zvr625_family, "zvr-625_ru")
{
}

QStringList KZVR625Plug::device_list()
{
    // The translation must keep "ZVR-625-" with its dashes: create_device
    // finds the model code after the second one.
    QStringList names;
    for (const auto &m : models)
        names << tr("ZVR-625-") + make_model_code(m.port1_type, m.port2_type, m.optics);
    return names;
}

KDevice *KZVR625Plug::create_device(const QString &name)
{
    // For "ZVR-625-003" the parts are "ZVR", "625" and "003", and parse_model_code turns "003"
    // into port 1 type 0, port 2 type 0 and optics 2.
    const QStringList parts = name.split(QLatin1Char('-'), Qt::KeepEmptyParts, Qt::CaseSensitive);
    if (parts.size() < 3)
        return nullptr;
    int port1_type = 0;
    int port2_type = 0;
    int optics = 0;
    if (!parse_model_code(parts.at(2), &port1_type, &port2_type, &optics))
        return nullptr;
    return new KZVR625(name, port1_type, port2_type, optics);
}
