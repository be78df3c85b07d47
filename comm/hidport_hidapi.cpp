// The system's HID access on Linux: hidapi over hidraw. Nothing else in the
// program includes hidapi.
#include "hidport.h"
#include "hidreportlengths.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>

#include <hidapi.h>

#include <cerrno>
#include <fcntl.h>
#include <linux/hidraw.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// hidraw can hand out reports of up to 16 KiB; reading into a buffer that
// large lets the caller see that a report was longer than expected instead
// of getting it silently cut.
constexpr int read_buffer_size = 16384;

// The sysfs node of a hidraw device holds its report descriptor; the ioctl
// on the node itself is the fallback for paths that aren't /dev/hidrawN.
QByteArray report_descriptor(const QByteArray &path)
{
    const QString node = QFileInfo(QString::fromLocal8Bit(path)).fileName();
    QFile sysfs(QStringLiteral("/sys/class/hidraw/%1/device/report_descriptor").arg(node));
    if (sysfs.open(QIODevice::ReadOnly)) {
        const QByteArray descriptor = sysfs.readAll();
        if (!descriptor.isEmpty())
            return descriptor;
    }
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return QByteArray();
    QByteArray descriptor;
    int size = 0;
    struct hidraw_report_descriptor rd = {};
    if (::ioctl(fd, HIDIOCGRDESCSIZE, &size) == 0 && size > 0 && size <= HID_MAX_DESCRIPTOR_SIZE) {
        rd.size = quint32(size);
        if (::ioctl(fd, HIDIOCGRDESC, &rd) == 0)
            descriptor = QByteArray(reinterpret_cast<const char *>(rd.value), size);
    }
    ::close(fd);
    return descriptor;
}

// hidapi keeps one global error text that hid_init, hid_enumerate and
// hid_open_path each free and replace; the monitor thread enumerating while
// the GUI thread opens would free it twice. Those calls take turns.
QMutex global_state_lock;

class HidapiDevice : public HidPort::Device
{
public:
    HidapiDevice(hid_device *device, int input_length, int output_length)
        : device(device), input_length(input_length), output_length(output_length)
    {
    }
    ~HidapiDevice() override { hid_close(device); }

    int input_report_length() const override { return input_length; }
    int output_report_length() const override { return output_length; }

    bool write_report(const QByteArray &report) override
    {
        const int written = hid_write(device, reinterpret_cast<const unsigned char *>(report.constData()),
                                      size_t(report.size()));
        return written == report.size();
    }

    HidPort::ReadResult read_report(QByteArray *report, int timeout_ms) override
    {
        report->resize(read_buffer_size);
        const int count = hid_read_timeout(device, reinterpret_cast<unsigned char *>(report->data()),
                                           size_t(report->size()), timeout_ms);
        if (count < 0) {
            report->clear();
            return HidPort::ReadResult::Error;
        }
        report->resize(count);
        return count == 0 ? HidPort::ReadResult::Timeout : HidPort::ReadResult::Report;
    }

private:
    hid_device *device;
    int input_length;
    int output_length;
};

class HidapiPort : public HidPort
{
public:
    HidapiPort()
    {
        // hid_init is not thread-safe; run it once, before a monitor thread
        // can enumerate.
        QMutexLocker locker(&global_state_lock);
        static const bool initialised = hid_init() == 0;
        Q_UNUSED(initialised);
    }

    QList<QByteArray> enumerate(quint16 vendor_id, quint16 product_id) override
    {
        QList<QByteArray> paths;
        // hid_enumerate with both ids zero would list every device.
        if (vendor_id == 0 && product_id == 0)
            return paths;
        QMutexLocker locker(&global_state_lock);
        hid_device_info *list = hid_enumerate(vendor_id, product_id);
        for (hid_device_info *info = list; info; info = info->next) {
            if (!info->path || info->vendor_id != vendor_id || info->product_id != product_id)
                continue;
            // An interface the user may not read and write is passed over,
            // as the open for both would fail. Said once per interface, so a
            // user can tell a missing permission from a missing device.
            if (::access(info->path, R_OK | W_OK) != 0) {
                const int error = errno;
                if (!refused.contains(QByteArray(info->path))) {
                    refused.insert(QByteArray(info->path));
                    qDebug() << "[HidPort::enumerate]" << "no access to" << info->path << ":"
                             << qt_error_string(error);
                }
                continue;
            }
            paths.append(QByteArray(info->path));
        }
        hid_free_enumeration(list);
        return paths;
    }

    std::unique_ptr<Device> open(const QByteArray &path) override
    {
        if (path.isEmpty())
            return nullptr;
        int input_length = 0;
        int output_length = 0;
        if (!hid_report_lengths(report_descriptor(path), &input_length, &output_length)) {
            // Without the lengths every report could be the wrong size; a
            // device is never sent one.
            qDebug() << "[HidPort::open]" << "no report descriptor for" << path.constData();
            return nullptr;
        }
        QMutexLocker locker(&global_state_lock);
        hid_device *device = hid_open_path(path.constData());
        if (!device) {
            // The system's reason, so a user can tell a missing permission
            // from a device that went away.
            const wchar_t *error = hid_error(nullptr);
            qDebug() << "[HidPort::open]" << "can't open" << path.constData() << ":"
                     << (error ? QString::fromWCharArray(error) : QStringLiteral("unknown error"));
            return nullptr;
        }
        return std::make_unique<HidapiDevice>(device, input_length, output_length);
    }

private:
    // Interfaces already reported as not accessible (under the lock).
    QSet<QByteArray> refused;
};

} // namespace

std::shared_ptr<HidPort> HidPort::create_system_port()
{
    return std::make_shared<HidapiPort>();
}
