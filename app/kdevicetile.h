#ifndef KDEVICETILE_H
#define KDEVICETILE_H

#include "kabstractdevicetile.h"

// The tile of a plug-in group or of one model; shows the USB connection and
// the bus address switches of a connected device.
class KDeviceTile : public KAbstractDeviceTile
{
    Q_OBJECT
public:
    explicit KDeviceTile(int type_id, QWidget *parent = nullptr);

protected:
    void setup_ui() override;
};

#endif // KDEVICETILE_H
