/*
 * Builds the connected-device tile from its form and points the label pointers inherited from
 * KTile at the form's widgets, so the shared KTile setters fill them in. A release of the mouse is
 * passed on as a click on the tied model tile, not on this tile.
 */
#include "kconndevinfotile.h"
#include "ui_kconndevinfotile.h"

#include <QMouseEvent>

KConnDevInfoTile::KConnDevInfoTile(QWidget *parent)
    : KTile(parent)
    , form(new Ui::KConnDevInfoTile)
{
    form->setupUi(this);
    device_label = form->device_label;
    caption = form->device_name;
    fw_version = form->device_version;
    serial_number = form->mfg_number;
    bl_version = form->boot_version;
    bl_label = form->boot_label;
    conn_label = form->device_conn;
    addr_label = form->device_addr;
    addr_widget = form->device_addr_widget;
}

KConnDevInfoTile::~KConnDevInfoTile()
{
    model_tile = nullptr;
    delete form;
}

void KConnDevInfoTile::set_caption(const QString &name)
{
    // Long device names would push the versions off the tile: they get the
    // smaller font.
    static const QString key = QStringLiteral("font-size: ");
    QString style = caption->styleSheet();
    const int at = style.indexOf(key);
    // Only a key found after the first character counts. The two characters after it are
    // overwritten, so a 16-character name gets 26 and a 17-character name gets 20.
    if (at > 0) {
        style.replace(at + key.size(), 2, name.size() <= 16 ? QStringLiteral("26")
                                                            : QStringLiteral("20"));
        caption->setStyleSheet(style);
    }
    caption->setText(name);
}

void KConnDevInfoTile::mouseReleaseEvent(QMouseEvent *event)
{
    KTile::mouseReleaseEvent(event);
    // The signal carries null when no model tile was tied.
    emit tile_click(model_tile);
}
