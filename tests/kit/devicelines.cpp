/*
 * Loads each device line's plug-in from one folder and lists every model it offers against its
 * line. Each LoadedPlugin is kept in plugins for as long as this object lives. create() and
 * index_of() work on models by index. image_at() builds a 64 KiB device memory from the line's
 * windows and stamps a CRC where the line is checksummed.
 */
#include "devicelines.h"

#include "crc16.h"
#include "kdevice.h"
#include "kdeviceinterface.h"
#include "loadedplugin.h"

#include <QDir>

DeviceLines::DeviceLines() = default;

DeviceLines::~DeviceLines() = default;

const QList<DeviceLines::Line> &DeviceLines::lines()
{
    // The windows are the device's configuration memory as each line's page
    // reads it: the converters' checksummed images, the rack's 26 bytes, the
    // transceiver's addresses 10 to 38, the I/O module's 1 to 44, and the
    // gateway's block at 1 with its slave list at 111.
    static const QList<Line> all = {
        {QStringLiteral("ZVR-370"), QStringLiteral("zvr_370_plug.so"), {{2000, 1631}}, true},
        {QStringLiteral("ZVR-173"), QStringLiteral("zvr_173_plug.so"), {{300, 724}}, true},
        {QStringLiteral("ZVR-460"), QStringLiteral("zvr_460_plug.so"), {{0, 26}}, false},
        {QStringLiteral("ZVR-625"), QStringLiteral("zvr_625_plug.so"), {{10, 29}}, false},
        {QStringLiteral("YLM-5XX"), QStringLiteral("ylm_5xx_plug.so"), {{1, 44}}, false},
        {QStringLiteral("YLM-308"), QStringLiteral("ylm_308_plug.so"), {{1, 73}, {111, 60}}, false},
    };
    // The list is built once, on the first call. Model::line points into this static list, so
    // those pointers stay valid for the rest of the program.
    return all;
}

bool DeviceLines::load(const QString &folder, QString *error)
{
    // A second load starts from empty lists, so it does not add duplicate models.
    models.clear();
    plugins.clear();
    for (const Line &line : lines()) {
        auto built = std::make_shared<LoadedPlugin>(QDir(folder).filePath(line.file));
        KDeviceInterface *plugin = built->load();
        // The first plug-in that fails ends the load; the models of the lines before it stay
        // listed.
        if (!plugin) {
            if (error)
                *error = line.file + QStringLiteral(": ") + built->loader.errorString();
            return false;
        }
        plugins << built;
        // &line points into the static list that lines() returns, not into a copy.
        for (const QString &name : plugin->device_list())
            models << Model{&line, name, plugin};
    }
    return true;
}

std::unique_ptr<KDevice> DeviceLines::create(int index) const
{
    // An index out of range gives a null page rather than an error.
    if (index < 0 || index >= models.size())
        return nullptr;
    return std::unique_ptr<KDevice>(models.at(index).plugin->create_device(models.at(index).name));
}

int DeviceLines::index_of(const QString &name) const
{
    // The first match wins: if two plug-ins list the same name, the earlier line's model is
    // returned.
    for (int i = 0; i < models.size(); ++i) {
        if (models.at(i).name == name)
            return i;
    }
    return -1;
}

QByteArray DeviceLines::image_at(int index, const QByteArray &bytes) const
{
    // Bytes that no window sets stay 0xFF, and an index out of range returns this blank memory.
    QByteArray memory(0x10000, char(0xFF));
    if (index < 0 || index >= models.size())
        return memory;
    const Line &line = *models.at(index).line;
    int taken = 0;
    // The bytes fill the windows in turn. E.g. 100 bytes for YLM-308 put 73 at address 1 and the
    // remaining 27 at address 111; the rest of that second window stays 0xFF.
    for (const Window &window : line.windows) {
        const QByteArray part = bytes.mid(taken, window.size);
        memory.replace(window.address, part.size(), part);
        taken += part.size();
    }
    if (line.checksummed) {
        const Window &image = line.windows.first();
        // The CRC covers the first window except its last two bytes and is stored low byte first.
        // E.g. for ZVR-370 it covers 2000..3628 and is written at 3629 and 3630.
        const quint16 crc = crc16(memory.mid(image.address, image.size - 2), 0xFFFF, 0xA001);
        memory[image.address + image.size - 2] = char(crc & 0xFF);
        memory[image.address + image.size - 1] = char(crc >> 8);
    }
    return memory;
}
