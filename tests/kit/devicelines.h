#ifndef DEVICELINES_H
#define DEVICELINES_H

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class KDevice;
class KDeviceInterface;
class LoadedPlugin;

// Every device line of the program: its six device plug-ins loaded from a
// folder of built plug-ins, as the program loads them, and every model each
// one lists, in a fixed order (the lines in the order below, each line's
// models in the order of its device_list). Pages are made with the plug-in's
// own create_device, as the program makes them.
//
// Each line also knows its device's configuration window, the addresses a
// read takes from the device: image_at() lays bytes over that window the way
// the device would hold them.
//
// The converter pages look for the sensor plug-ins in plugins/ beside the
// program, so a user of this class puts them there too.
class DeviceLines
{
public:
    struct Window
    {
        int address;
        int size;
    };
    struct Line
    {
        QString name;       // "ZVR-370", as the tests call the line
        QString file;       // the plug-in's file name
        QList<Window> windows;
        bool checksummed;   // the last two bytes of the first window are its CRC-16/MODBUS
    };
    struct Model
    {
        const Line *line;
        QString name;       // as the plug-in's device_list gives it
        KDeviceInterface *plugin;
    };

    DeviceLines();
    ~DeviceLines();

    // Loads the plug-ins from the folder and lists their models; false with
    // the loader's reason when one does not load.
    bool load(const QString &folder, QString *error);

    static const QList<Line> &lines();

    // A new page of models[index], made by its plug-in; the caller owns it.
    std::unique_ptr<KDevice> create(int index) const;
    // The model of that name, -1 when no plug-in lists it.
    int index_of(const QString &name) const;

    // A device memory of the model's line (64 KiB of 0xFF) holding bytes
    // over its configuration windows, in window order; bytes beyond the
    // windows are dropped. A checksummed image gets its right checksum, so
    // that any bytes get past the device's own check.
    QByteArray image_at(int index, const QByteArray &bytes) const;

    QList<Model> models;

private:
    QList<std::shared_ptr<LoadedPlugin>> plugins;
};

#endif // DEVICELINES_H
