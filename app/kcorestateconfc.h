/*
 * Declares the state for a page whose device is connected. It overrides the base's connect,
 * disconnect, view, upgrade and tab handlers. Its specs and enter hooks do nothing, so another
 * attach leaves the open page as it is.
 */
#ifndef KCORESTATECONFC_H
#define KCORESTATECONFC_H

#include "kcorestateinterface.h"

class KCoreStateConfC : public KCoreStateInterface
{
    Q_OBJECT
public:
    explicit KCoreStateConfC(class core *window);

    KCoreStateInterface *connect_device(int address) override;
    KCoreStateInterface *disconnect_device(int address) override;
    void updateVisualElements() override;
    void OnFirmwareUpgrade() override;
    void OnTabChanged() override;
    void set_device_specs(KDevice *device, const KVersion &firmware, const KVersion &bootloader,
                          quint32 serial) override;
    KCoreStateInterface *enter_connected(int address, const QString &caption, KDevice *device,
                                         const KVersion &firmware, const KVersion &bootloader,
                                         quint32 serial) override;
};

#endif // KCORESTATECONFC_H
