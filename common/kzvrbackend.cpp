/*
 * Gives the transport's optional operations do-nothing defaults and maps the link monitor slots
 * onto open and close.
 */
#include "kzvrbackend.h"

KZvrBackend::KZvrBackend(QObject *parent)
    : QObject(parent)
{
}

KZvrBackend::~KZvrBackend() = default;

bool KZvrBackend::probe()
{
    return false;
}

void KZvrBackend::open()
{
}

void KZvrBackend::close()
{
}

void KZvrBackend::drain()
{
}

void KZvrBackend::mon_connected()
{
    open();
}

void KZvrBackend::mon_disconnected()
{
    close();
}
