#ifndef STUBDEVICE_H
#define STUBDEVICE_H

#include "kdevice.h"
#include "kversion.h"

#include <QList>
#include <QPair>

// The least device page: the pure operations answer false and do nothing,
// the identity texts are settable, and the version and serial hooks are
// recorded. For tests of KDevice's own behaviour and of code that only needs
// some page to drive.
class StubDevice : public KDevice
{
    Q_OBJECT
public:
    explicit StubDevice(int type_id, const QString &name = QStringLiteral("Stub"));

    QString model_name() override { return name; }
    QString display_name() override { return name; }
    QString model_description() override { return description; }
    QString model_picture() override { return picture; }
    void version_changed(const KVersion &version, bool bootloader) override;
    void serial_changed(const quint32 &serial) override;
    // A page's build adds its tabs; this page has none of its own to add.
    using KDevice::add_tab;

    QString name;
    QString description;
    QString picture;
    QList<QPair<KVersion, bool>> version_changes; // (version, bootloader) per call
    QList<quint32> serial_changes;

protected:
    bool reset_defaults(bool) override { return false; }
    bool read_cfg_from_device(KProto *) override { return false; }
    bool write_eeprom(KProto *) override { return false; }
    bool load_config(const QByteArray &) override { return false; }
    bool save_config(QByteArray &) override { return false; }
    bool compare_file(QIODevice *) override { return false; }
    bool compare_to_device(KProto *) override { return false; }
    void end_compare(bool) override {}
    bool upgrade(KProto *, QByteArray &) override { return false; }
};

#endif // STUBDEVICE_H
