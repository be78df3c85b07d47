#ifndef KTILE_H
#define KTILE_H

#include "kversion.h"
#include <QFrame>
#include <QString>

class QLabel;
class QWidget;
class KAbstractDeviceTile;

// A clickable frame of the device catalogue. The widget pointers point into
// the tile's own form; a null pointer means this kind of tile has no such
// widget, and the operations on it are skipped.
class KTile : public QFrame
{
    Q_OBJECT
public:
    explicit KTile(QWidget *parent = nullptr);
    ~KTile() override;

    virtual void set_address(int address);

    void set_name(const QString &text);
    QString name() const;
    void set_connection_picture(const QString &path);
    void set_versions(const KVersion &firmware, const KVersion &bootloader, quint32 serial);
    void show_connected_info(bool on);
    QString serial_text() const;

    static QString connection_text(int kind);

    QLabel *device_label = nullptr;
    QLabel *serial_label = nullptr;
    QLabel *caption = nullptr;
    QLabel *fw_version = nullptr;
    QLabel *serial_number = nullptr;
    QLabel *bl_version = nullptr;
    QLabel *bl_label = nullptr;
    QLabel *conn_label = nullptr;
    QLabel *addr_label = nullptr;
    QWidget *addr_widget = nullptr;
    QString model;

signals:
    void tile_click(KAbstractDeviceTile *tile);

protected:
    void show_fw_version(const KVersion &version);
    void show_bl_version(const KVersion &version);
    void show_serial(quint32 serial);
};

#endif // KTILE_H
