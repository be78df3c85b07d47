/*
 * Keeps the eight slave objects for bus addresses 8 to 15, all bound to one transport, and
 * presents them as a single endpoint. tick probes one slave per call, in turn, with read_id. It
 * emits attached or detached only when that slave's answering state flips, and present holds this
 * state by slave index. Every protocol operation goes to the slave picked by select_address and
 * fails when none is picked.
 */
#include "kmultidevmanager.h"
#include "kmultidev.h"

// The manager owns the slaves it creates here and deletes them in its destructor; the transport
// may be null and be set later.
KMultidevManager::KMultidevManager(KZvrBackend *transport)
    : present(slave_count, false)
{
    devices.reserve(slave_count);
    for (int i = 0; i < slave_count; ++i) {
        auto *device = new KMultidev(quint8(first_address + i));
        device->KProto::set_backend(transport);
        devices.append(device);
    }
}

KMultidevManager::~KMultidevManager()
{
    qDeleteAll(devices);
    devices.clear();
    present.clear();
}

void KMultidevManager::set_backend(KZvrBackend *transport)
{
    // Switching transport clears the selection and the poll position. Every slave is reported
    // detached, present or not, so listeners can drop it before it is rebound, and present starts
    // again at false.
    selected = no_selection;
    for (int i = 0; i < devices.size(); ++i) {
        poll_index = 0;
        emit detached(devices.at(i));
        devices.at(i)->KProto::set_backend(transport);
        present[i] = false;
    }
}

KMultidev *KMultidevManager::find_device(quint8 bus_address) const
{
    for (KMultidev *device : devices) {
        if (device->address == bus_address)
            return device;
    }
    return nullptr;
}

// An address outside 8 to 15 leaves the selection at no_selection.
void KMultidevManager::select_address(quint8 bus_address)
{
    selected = no_selection;
    for (int i = 0; i < devices.size(); ++i) {
        if (devices.at(i)->address == bus_address)
            selected = quint8(i);
    }
}

int KMultidevManager::current_address() const
{
    KMultidev *device = selected_device();
    // -2 stands for no selected slave.
    return device ? device->address : -2;
}

KMultidev *KMultidevManager::selected_device() const
{
    // no_selection (0xFE) is never below the slave count, so it yields null.
    return selected < devices.size() ? devices.at(selected) : nullptr;
}

void KMultidevManager::tick()
{
    // Guards against a poll_index left past the end of the list.
    if (poll_index >= devices.size())
        poll_index = 0;
    const int index = poll_index;
    KMultidev *device = devices.at(index);
    int type_id = 0;
    const bool answered = device->read_id(&type_id);
    // Only a change of answer emits a signal, so a slave that keeps answering is announced once.
    if (answered && !present.at(index)) {
        present[index] = true;
        emit attached(device);
    } else if (!answered && present.at(index)) {
        present[index] = false;
        emit detached(device);
    }
    // Example: after index 7 of 8, the next tick polls index 0.
    poll_index = quint8((index + 1) % devices.size());
}

bool KMultidevManager::write_cfg_block(quint16 address, const QByteArray &data)
{
    KMultidev *device = selected_device();
    // A null from selected_device makes each forwarded call fail without touching the bus.
    return device && device->write_cfg_block(address, data);
}

bool KMultidevManager::write_cfg_data(quint16 address, quint8 value)
{
    KMultidev *device = selected_device();
    return device && device->write_cfg_data(address, value);
}

bool KMultidevManager::read_cfg_block(quint16 address, QByteArray *data)
{
    KMultidev *device = selected_device();
    return device && device->read_cfg_block(address, data);
}

bool KMultidevManager::read_cfg_data(quint16 address, quint8 *value)
{
    KMultidev *device = selected_device();
    return device && device->read_cfg_data(address, value);
}

bool KMultidevManager::write_firmware(const QByteArray &packet)
{
    KMultidev *device = selected_device();
    return device && device->write_firmware(packet);
}

bool KMultidevManager::read_id(int *type_id)
{
    KMultidev *device = selected_device();
    return device && device->read_id(type_id);
}

bool KMultidevManager::read_dev_string(QString *name)
{
    KMultidev *device = selected_device();
    return device && device->read_dev_string(name);
}

bool KMultidevManager::read_fw_version(KVersion *version)
{
    KMultidev *device = selected_device();
    return device && device->read_fw_version(version);
}

bool KMultidevManager::read_bl_version(KVersion *version)
{
    KMultidev *device = selected_device();
    return device && device->read_bl_version(version);
}

bool KMultidevManager::read_mfg_number(quint32 *number)
{
    KMultidev *device = selected_device();
    return device && device->read_mfg_number(number);
}
