#ifndef KDEVICEREGISTRY_P_H
#define KDEVICEREGISTRY_P_H

class KDeviceInterface;

// The interfaces of this plug-in library that still exist; the delayed table
// check asks before it calls one.
bool live_interface(const KDeviceInterface *interface);

#endif // KDEVICEREGISTRY_P_H
