#include "kabstractdevicetile.h"
#include "ui_kanydevicetile.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QScrollArea>

KAbstractDeviceTile::KAbstractDeviceTile(int type_id, int address, QWidget *parent)
    : KTile(parent)
    , form(new Ui::KAnyDeviceTile)
    , m_type_id(type_id)
    , m_address(address)
{
    KAbstractDeviceTile::setup_ui();
}

KAbstractDeviceTile::~KAbstractDeviceTile()
{
    // The child tiles are widgets of the catalogue layout, which owns them.
    delete form;
}

void KAbstractDeviceTile::setup_ui()
{
    form->setupUi(this);
    device_label = form->device_label;
    serial_label = form->mfg_label;
    caption = form->device_name;
    fw_version = form->device_version;
    serial_number = form->mfg_number;
    bl_version = form->boot_version;
    bl_label = form->boot_label;
    picture = form->device_image;
    description = form->device_desc;
    button = form->more_btn;
    // A click on the text must reach the tile, which selects or folds.
    description->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(button, &QPushButton::clicked, this, &KAbstractDeviceTile::spec_clicked,
            Qt::UniqueConnection);
}

void KAbstractDeviceTile::set_address(int value)
{
    m_address = value;
    KTile::set_address(value);
}

void KAbstractDeviceTile::add_child(KAbstractDeviceTile *tile)
{
    tile->mother = this;
    m_children.append(tile);
    button->show();
}

void KAbstractDeviceTile::remove_child(KAbstractDeviceTile *tile)
{
    m_children.removeOne(tile);
    if (m_children.isEmpty())
        button->hide();
}

void KAbstractDeviceTile::toggle_children()
{
    if (m_expanded) {
        button->setText(tr("be more specific"));
        m_expanded = false;
    } else {
        button->setText(tr("be less specific"));
        m_expanded = true;
    }
    for (KAbstractDeviceTile *child : qAsConst(m_children))
        child->setVisible(m_expanded);
    if (m_expanded && !m_children.isEmpty())
        bring_into_view(m_children.first());
}

void KAbstractDeviceTile::bring_into_view(QWidget *tile)
{
    // The last groups unfold below the catalogue's visible part: without a
    // scroll the only change the user would see is the button's text.
    QScrollArea *area = nullptr;
    for (QWidget *up = parentWidget(); up && !area; up = up->parentWidget())
        area = qobject_cast<QScrollArea *>(up);
    if (!area || !area->widget() || !area->widget()->isAncestorOf(tile))
        return;
    // The catalogue takes the shown tiles in first, one layout level a pass
    // (its list, then the scroll area's range).
    for (int pass = 0; pass < 3; ++pass)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    area->ensureWidgetVisible(tile);
}

void KAbstractDeviceTile::spec_clicked(bool)
{
    if (m_children.isEmpty())
        emit tile_click(this);
    else
        toggle_children();
}

void KAbstractDeviceTile::mouseReleaseEvent(QMouseEvent *event)
{
    KTile::mouseReleaseEvent(event);
    spec_clicked(false);
}

void KAbstractDeviceTile::set_description(const QString &text)
{
    description->setText(text);
}

void KAbstractDeviceTile::set_button_text(const QString &text)
{
    button->setText(text);
}

void KAbstractDeviceTile::set_picture(const QString &path)
{
    const QPixmap pixmap(path);
    if (!pixmap.isNull())
        picture->setPixmap(pixmap);
}
