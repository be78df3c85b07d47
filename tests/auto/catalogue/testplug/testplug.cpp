// A device plug-in for the catalogue and window-state tests. Each build of
// this source names its family and models through compile definitions:
// TESTPLUG_FAMILY (text) and TESTPLUG_MODELS, a list of {name, type id}, in
// the generated header testplug_models.h.
#include "testplug_models.h"
#include "kdevice.h"
#include "kdeviceinterface.h"
#include "kparamdesc.h"

#include <QLabel>
#include <QObject>
#include <QVBoxLayout>

// The framework checks every plug-in's table once; these plug-ins have no
// settings.
ZVR_NO_PARAM_TABLE()

namespace {

// One entry of TESTPLUG_MODELS: the model name given to device_list and create_device, and the
// type id its device is built with.
struct Model
{
    const char *name;
    int type_id;
};

const Model models[] = { TESTPLUG_MODELS };

// A device whose page is a single labelled widget. Its tests can find the page by the object name
// "page_" plus the model name.
class TestDevice : public KDevice
{
public:
    TestDevice(const QString &name, int type_id)
        : KDevice(type_id)
        , name(name)
    {
        auto *widget = new QWidget;
        widget->setObjectName(QStringLiteral("page_") + name);
        auto *layout = new QVBoxLayout(widget);
        layout->addWidget(new QLabel(QStringLiteral("Page of ") + name, widget));
        page = widget;
        // Tools is the second tab, which is why tools_tab_index answers 1.
        add_tab(QStringLiteral("Settings"));
        add_tab(QStringLiteral("Tools"));
    }

    QString model_name() override { return name; }
    QString display_name() override { return QStringLiteral("Model ") + name; }
    QString model_description() override { return QStringLiteral("Test model ") + name; }
    QString model_picture() override { return QString(); }

protected:
    // Every capability is offered. The actions succeed without doing anything, except save,
    // compare and upgrade, which answer false.
    bool can_save_config() override { return true; }
    bool can_open_config() override { return true; }
    bool has_advanced() override { return true; }
    bool can_compare_file() override { return true; }
    bool can_compare_device() override { return true; }
    bool can_write_device() override { return true; }
    bool can_read_device() override { return true; }
    bool can_upgrade() override { return true; }
    bool can_set_serial() override { return true; }
    bool can_write_dump() override { return true; }
    bool can_read_dump() override { return true; }
    int tools_tab_index() override { return 1; }
    bool reset_defaults(bool) override { return true; }
    bool read_cfg_from_device(KProto *) override { return true; }
    bool write_eeprom(KProto *) override { return true; }
    bool load_config(const QByteArray &) override { return true; }
    bool save_config(QByteArray &) override { return false; }
    bool compare_file(QIODevice *) override { return false; }
    bool compare_to_device(KProto *) override { return false; }
    void end_compare(bool) override {}
    bool upgrade(KProto *, QByteArray &) override { return false; }

private:
    QString name;
};

} // namespace

class TestPlug : public QObject, public KDeviceInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KDeviceInterface_iid)
    Q_INTERFACES(KDeviceInterface)
public:
    // Names come in the order of the models table.
    QStringList device_list() override
    {
        QStringList names;
        for (const Model &m : models)
            names << QString::fromLatin1(m.name);
        return names;
    }
    QString family_name() override { return QStringLiteral(TESTPLUG_FAMILY); }
    QString description() override { return QStringLiteral("Family ") + family_name(); }
    QString group_picture() override { return QString(); }
    // An exact match on the name builds a new device with that model's type id. An unknown name
    // gives null.
    KDevice *create_device(const QString &model) override
    {
        for (const Model &m : models) {
            if (model == QLatin1String(m.name))
                return new TestDevice(model, m.type_id);
        }
        return nullptr;
    }
};

#include "testplug.moc"
