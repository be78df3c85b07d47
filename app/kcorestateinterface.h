#ifndef KCORESTATEINTERFACE_H
#define KCORESTATEINTERFACE_H

#include "kversion.h"
#include <QObject>
#include <QString>

class core;
class KDevice;
class KAbstractDeviceTile;

// One state of the main window. The window forwards every event to the
// state in force; the state does the work and returns the state that
// follows, which the window then lets paint itself (updateVisualElements).
class KCoreStateInterface : public QObject
{
    Q_OBJECT
public:
    explicit KCoreStateInterface(core *window);

    virtual KCoreStateInterface *connect_device(int address);
    virtual KCoreStateInterface *disconnect_device(int address);
    virtual KCoreStateInterface *select_device(KAbstractDeviceTile *tile);
    virtual KCoreStateInterface *leave();
    virtual void updateVisualElements() = 0;
    virtual void OnFirmwareUpgrade();

public slots:
    virtual void OnTabChanged();

public:
    virtual void set_device_specs(KDevice *device, const KVersion &fw_version,
                                  const KVersion &bl_version, quint32 serial);
    virtual KCoreStateInterface *enter_connected(int address, const QString &caption,
                                                 KDevice *device, const KVersion &fw_version,
                                                 const KVersion &bl_version, quint32 serial);
    virtual KCoreStateInterface *announce_connected(KCoreStateInterface *next,
                                                    const QString &identity, quint32 serial);

protected:
    core *m_core;
};

#endif // KCORESTATEINTERFACE_H
