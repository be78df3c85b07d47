#ifndef KSERIALROOTTILE_H
#define KSERIALROOTTILE_H

#include "kabstractdevicetile.h"

class KSerial;
class KSerialMonitor;
class KMultidevManager;

// The group tile of the serial bus family. Its port chooser opens and closes
// the serial line of the bus; while a port is open the bus poller finds the
// slaves on it.
class KSerialRootTile : public KAbstractDeviceTile
{
    Q_OBJECT
public:
    explicit KSerialRootTile(int type_id, QWidget *parent = nullptr);

    void set_serial_backend(KSerial *serial);
    void set_monitor(KSerialMonitor *monitor);
    void set_bus_manager(KMultidevManager *manager);
    void fill_port_combo();

public slots:
    void mon_connected();
    void mon_disconnected();
    void on_serial_combo_currentIndexChanged(int index);

protected:
    void setup_ui() override;

private:
    KSerial *serial = nullptr;
    KSerialMonitor *monitor = nullptr;
    KMultidevManager *bus_manager = nullptr;
};

#endif // KSERIALROOTTILE_H
