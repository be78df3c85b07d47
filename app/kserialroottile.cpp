#include "kserialroottile.h"
#include "ui_kanydevicetile.h"
#include "kserial.h"
#include "kserialmonitor.h"
#include "kmultidevmanager.h"
#include "kwheelpassfilter.h"

#include <QMessageBox>
#include <QSerialPortInfo>

KSerialRootTile::KSerialRootTile(int type_id, QWidget *parent)
    : KAbstractDeviceTile(type_id, 0xFE, parent)
{
    KSerialRootTile::setup_ui();
}

void KSerialRootTile::setup_ui()
{
    conn_label = form->modbus_conn;
    form->usb_conn->hide();
    form->device_addr_widget->hide();
    form->device_addr->hide();
    // The form was set up while this was still the base class, so the
    // chooser's slot is bound here.
    connect(form->serial_combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &KSerialRootTile::on_serial_combo_currentIndexChanged, Qt::UniqueConnection);
    // The catalogue scrolls under the pointer, so the chooser passes under
    // it: a turn meant for the catalogue must not open or close the line.
    form->serial_combo->installEventFilter(new KWheelPassFilter(this));
    // Nor take the focus on the way, as a combo box does by default: the
    // next arrow key would then choose a line. The tab key and a click still
    // give it the focus.
    form->serial_combo->setFocusPolicy(Qt::StrongFocus);
}

void KSerialRootTile::set_serial_backend(KSerial *value)
{
    serial = value;
}

void KSerialRootTile::set_monitor(KSerialMonitor *value)
{
    if (monitor) {
        disconnect(monitor, &KSerialMonitor::found, this, &KSerialRootTile::mon_connected);
        disconnect(monitor, &KSerialMonitor::lost, this, &KSerialRootTile::mon_disconnected);
        if (bus_manager)
            disconnect(monitor, &KSerialMonitor::beat, bus_manager, &KMultidevManager::tick);
    }
    monitor = value;
    fill_port_combo();
    if (monitor) {
        connect(monitor, &KSerialMonitor::found, this, &KSerialRootTile::mon_connected);
        connect(monitor, &KSerialMonitor::lost, this, &KSerialRootTile::mon_disconnected);
    }
}

void KSerialRootTile::set_bus_manager(KMultidevManager *manager)
{
    bus_manager = manager;
    // Every monitor tick moves the bus poller on to the next address.
    if (bus_manager && monitor)
        connect(monitor, &KSerialMonitor::beat, bus_manager, &KMultidevManager::tick,
                Qt::UniqueConnection);
}

void KSerialRootTile::fill_port_combo()
{
    QComboBox *combo = form->serial_combo;
    combo->clear();
    combo->addItem(tr("Do not use the serial port"));
    const QStringList names = monitor ? monitor->port_names() : QStringList();
    if (!names.isEmpty()) {
        combo->setEnabled(true);
        combo->addItems(names);
    } else {
        combo->setEnabled(false);
    }
    combo->updateGeometry();
}

void KSerialRootTile::mon_connected()
{
    fill_port_combo();
}

void KSerialRootTile::mon_disconnected()
{
    fill_port_combo();
}

void KSerialRootTile::on_serial_combo_currentIndexChanged(int index)
{
    if (!serial)
        return;
    if (index < 1) {
        serial->close_port();
        return;
    }
    if (serial->open_port(index - 1))
        return;
    // A port the system does not list (a pseudo-terminal) has no info of its
    // own; it is named by its location.
    QString port;
    if (monitor) {
        const QList<KSerialMonitor::Port> entries = monitor->port_entries();
        if (index - 1 < entries.size())
            port = entries.at(index - 1).name();
    }
    const QString text = tr("Unable to use port %1. Probably it is used by other program.");
    QMessageBox::critical(nullptr, tr("Error"), text.arg(port), QMessageBox::Ok);
    // Back to "Do not use the serial port", which also closes the port.
    form->serial_combo->setCurrentIndex(0);
}
