#include "kdevicetile.h"
#include "ui_kanydevicetile.h"

KDeviceTile::KDeviceTile(int type_id, QWidget *parent)
    : KAbstractDeviceTile(type_id, 0xFE, parent)
{
    KDeviceTile::setup_ui();
}

// The form itself is built once by the base constructor; this only binds the
// widgets that a model tile uses for its connection.
void KDeviceTile::setup_ui()
{
    conn_label = form->usb_conn;
    addr_label = form->device_addr;
    addr_widget = form->device_addr_widget;
    form->modbus_conn->hide();
    form->serial_combo->hide();
}
