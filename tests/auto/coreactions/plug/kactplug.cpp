/*
 * Builds the test plug-in's two models, ACT-100 and ACT-200. create_device turns a model name into
 * a test page that carries the model's type id and allows advanced settings, firmware upgrades and
 * serial-number writes, or returns null for any other name.
 */
#include "kactplug.h"
#include "ktestpage.h"

namespace {

// The test page with the firmware upload of the common container in the
// block protocol's 192-byte pieces, and the serial-number write.
class KActPage : public KTestPage
{
public:
    KActPage(const QString &model, int type_id)
        : KTestPage(model, type_id, QString())
    {
    }

protected:
    bool has_advanced() override { return true; }
    bool can_upgrade() override { return true; }
    bool can_set_serial() override { return true; }
    bool upgrade(KProto *proto, QByteArray &file) override
    {
        // Sends the image in 192-byte pieces, so a 400-byte image goes as three pieces: 192, 192
        // and 16 bytes.
        return upgrade_firmware(proto, file, 192, false, false);
    }
};

} // namespace

KActPlug::KActPlug()
    : KZVRDevPlug("coreactions_ru")
{
}

QStringList KActPlug::device_list()
{
    return {QStringLiteral("ACT-100"), QStringLiteral("ACT-200")};
}

QString KActPlug::family_name()
{
    return QStringLiteral("Action test devices");
}

QString KActPlug::description()
{
    return QStringLiteral("Two models for the window actions");
}

QString KActPlug::group_picture()
{
    return QString();
}

KDevice *KActPlug::create_device(const QString &model)
{
    // Matching is exact and case-sensitive, so "act-100" yields null.
    if (model == QLatin1String("ACT-100"))
        return new KActPage(model, 120);
    if (model == QLatin1String("ACT-200"))
        return new KActPage(model, 121);
    return nullptr;
}
