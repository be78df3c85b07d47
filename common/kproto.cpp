/*
 * Supplies the endpoint base's defaults and its transport binding: set_backend moves the connected
 * and disconnected hookups to the new backend, and a lost link turns an attached endpoint
 * detached.
 */
#include "kproto.h"
#include "kzvrbackend.h"

KProto::KProto()
    : QObject(nullptr)
{
}

KProto::~KProto() = default;

int KProto::read_fw_kind()
{
    return 0;
}

bool KProto::write_mfg_number(quint32)
{
    return false;
}

void KProto::set_backend(KZvrBackend *new_backend)
{
    // Unhooking the old backend first keeps its later signals from reaching this endpoint.
    if (backend) {
        disconnect(backend, &KZvrBackend::connected, this, &KProto::backend_connected);
        disconnect(backend, &KZvrBackend::disconnected, this, &KProto::backend_disconnected);
    }
    backend = new_backend;
    if (backend) {
        connect(backend, &KZvrBackend::connected, this, &KProto::backend_connected);
        connect(backend, &KZvrBackend::disconnected, this, &KProto::backend_disconnected);
    }
}

void KProto::backend_connected()
{
}

void KProto::backend_disconnected()
{
    if (!is_attached)
        return;
    is_attached = false;
    emit detached(this);
}
