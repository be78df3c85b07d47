#ifndef KCORESTATEINTERFACE_H
#define KCORESTATEINTERFACE_H

#include "kversion.h"
#include <QObject>
#include <QString>

class core;
class KDevice;
class KAbstractDeviceTile;
class KConnDevInfoTile;

// One state of the main window. The window hands every device and
// navigation event to the state in force, stores the state returned and asks
// it to refresh the buttons and the header.
class KCoreStateInterface : public QObject
{
    Q_OBJECT
public:
    explicit KCoreStateInterface(class core *window);
    ~KCoreStateInterface() override;

    virtual KCoreStateInterface *connect_device(int address);
    virtual KCoreStateInterface *disconnect_device(int address);
    virtual KCoreStateInterface *select_device(KAbstractDeviceTile *tile);
    virtual KCoreStateInterface *leave();
    virtual void updateVisualElements() = 0;
    virtual void OnFirmwareUpgrade();

public slots:
    virtual void OnTabChanged();

public:
    virtual void set_device_specs(KDevice *device, const KVersion &firmware,
                                  const KVersion &bootloader, quint32 serial);
    virtual KCoreStateInterface *enter_connected(int address, const QString &caption,
                                                 KDevice *device, const KVersion &firmware,
                                                 const KVersion &bootloader, quint32 serial);
    virtual KCoreStateInterface *announce_connected(KCoreStateInterface *next,
                                                    const QString &identity, quint32 serial);

    class core *core;

protected:
    void hide_all_elements();
    void keep_panel_width();
    void detach_tab_bar();
    void reset_versions(KDevice *device);
    void select_proto(int address);
    quint8 active_address();
    bool is_active_address(int address);
    KConnDevInfoTile *make_info_tile(int address, const QString &identity, const QString &caption,
                                     const KVersion &firmware, const KVersion &bootloader,
                                     quint32 serial, KAbstractDeviceTile *model_tile);
    void move_tab_connection(KCoreStateInterface *next);

public:
    // The device's tab bar tells the state in force when the page changes.
    void connect_tab_bar(KDevice *device);
    void disconnect_tab_bar(KDevice *device);
};

#endif // KCORESTATEINTERFACE_H
