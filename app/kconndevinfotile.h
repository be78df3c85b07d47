#ifndef KCONNDEVINFOTILE_H
#define KCONNDEVINFOTILE_H

#include "ktile.h"

namespace Ui { class KConnDevInfoTile; }

// The tile of one connected device above the catalogue; a click selects the
// model tile the device was tied to.
class KConnDevInfoTile : public KTile
{
    Q_OBJECT
public:
    explicit KConnDevInfoTile(QWidget *parent = nullptr);
    ~KConnDevInfoTile() override;

    virtual void set_caption(const QString &name);

    KAbstractDeviceTile *model_tile = nullptr;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    Ui::KConnDevInfoTile *form;
};

#endif // KCONNDEVINFOTILE_H
