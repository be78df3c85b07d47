#include "roundtrip.h"

#include "configfile.h"
#include "devicelines.h"
#include "kdevice.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QProgressBar>

namespace {

QList<MemoryProto::Call> writes_of(const MemoryProto &device)
{
    QList<MemoryProto::Call> writes;
    for (const MemoryProto::Call &call : device.calls) {
        if (call.op == MemoryProto::WriteCfgBlock || call.op == MemoryProto::WriteCfgData)
            writes << call;
    }
    return writes;
}

QString hex_byte(char byte)
{
    return QStringLiteral("%1").arg(quint8(byte), 2, 16, QLatin1Char('0')).toUpper() + QLatin1Char('h');
}

// The first place where two runs of writes part, as a person would look for
// it: which write, at which address, which byte each time.
QString first_difference(const QList<MemoryProto::Call> &first, const QList<MemoryProto::Call> &second)
{
    for (int i = 0; i < qMin(first.size(), second.size()); ++i) {
        const MemoryProto::Call &a = first.at(i);
        const MemoryProto::Call &b = second.at(i);
        if (a.address != b.address || a.data.size() != b.data.size())
            return QStringLiteral("write %1 went to %2 (%3 bytes), then to %4 (%5 bytes)")
                .arg(i + 1).arg(a.address).arg(a.data.size()).arg(b.address).arg(b.data.size());
        for (int k = 0; k < a.data.size(); ++k) {
            if (a.data.at(k) != b.data.at(k))
                return QStringLiteral("address %1: the first write stored %2, the second %3")
                    .arg(a.address + k).arg(hex_byte(a.data.at(k)), hex_byte(b.data.at(k)));
        }
    }
    if (first.size() != second.size())
        return QStringLiteral("%1 writes the first time, %2 the second").arg(first.size()).arg(second.size());
    return QString();
}

QString first_line_difference(const QByteArray &first, const QByteArray &second)
{
    const QList<QByteArray> a = first.split('\n');
    const QList<QByteArray> b = second.split('\n');
    for (int i = 0; i < qMax(a.size(), b.size()); ++i) {
        const QByteArray left = a.value(i).trimmed();
        const QByteArray right = b.value(i).trimmed();
        if (left != right)
            return QStringLiteral("line %1: \"%2\" the first time, \"%3\" the second")
                .arg(i + 1).arg(QString::fromLocal8Bit(left), QString::fromLocal8Bit(right));
    }
    return QStringLiteral("the files differ in their line ends");
}

void drop_deleted_widgets()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

RoundTrip::RoundTrip(const DeviceLines &lines_, const QString &folder_)
    : lines(lines_)
    , folder(folder_)
    , progress(new QProgressBar)
{
}

RoundTrip::~RoundTrip() = default;

std::unique_ptr<KDevice> RoundTrip::fresh_page(int model) const
{
    std::unique_ptr<KDevice> page = lines.create(model);
    if (page)
        page->set_progress_bar(progress.get());
    return page;
}

QString RoundTrip::through_device(int model, KDevice *page, bool *first_written)
{
    return through_device(model, page, QByteArray(0x10000, char(0xFF)), first_written);
}

QString RoundTrip::through_device(int model, KDevice *page, const QByteArray &memory, bool *first_written)
{
    first_writes.clear();
    second_writes.clear();
    MemoryProto first;
    first.memory = memory;
    const bool written = page->write_eeprom(&first);
    if (first_written)
        *first_written = written;
    if (!written)
        return QString();
    first_writes = writes_of(first);

    std::unique_ptr<KDevice> reader = fresh_page(model);
    if (!reader)
        return QStringLiteral("no fresh page of the model");
    MemoryProto read_back;
    read_back.memory = first.memory;
    if (!reader->read_cfg_from_device(&read_back))
        return QStringLiteral("a fresh page could not read what the page wrote");
    MemoryProto second;
    second.memory = first.memory;
    if (!reader->write_eeprom(&second))
        return QStringLiteral("the page that read the write-back refused to write it again");
    second_writes = writes_of(second);
    reader.reset();
    drop_deleted_widgets();

    QString difference = first_difference(first_writes, second_writes);
    if (difference.isEmpty() && first.memory != second.memory)
        difference = QStringLiteral("the device memory differs");
    return difference;
}

QString RoundTrip::save_to_file(KDevice *page, const QString &name, QByteArray *text)
{
    QByteArray saved;
    if (!page->save_config(saved))
        return QStringLiteral("not saved");
    const QString path = QDir(folder).filePath(name);
    if (!save_config_file(path, saved))
        return QStringLiteral("unable to write %1").arg(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("unable to read %1").arg(path);
    *text = file.readAll();
    return QString();
}

QString RoundTrip::through_file(int model, KDevice *page, bool *first_saved)
{
    first_file.clear();
    second_file.clear();
    const bool saved = save_to_file(page, QStringLiteral("first.cfg"), &first_file).isEmpty();
    if (first_saved)
        *first_saved = saved;
    if (!saved)
        return QString();

    std::unique_ptr<KDevice> loader = fresh_page(model);
    if (!loader)
        return QStringLiteral("no fresh page of the model");
    if (!loader->load_config(first_file))
        return QStringLiteral("a fresh page refused the file the page saved");
    const QString fault = save_to_file(loader.get(), QStringLiteral("second.cfg"), &second_file);
    if (!fault.isEmpty())
        return QStringLiteral("the page that loaded the saved file: %1").arg(fault);
    loader.reset();
    drop_deleted_widgets();
    return first_file == second_file ? QString() : first_line_difference(first_file, second_file);
}

QString RoundTrip::from_device_image(int model, const QByteArray &bytes)
{
    last_stage = NoPage;
    first_writes.clear();
    std::unique_ptr<KDevice> page = fresh_page(model);
    if (!page)
        return QString();
    last_stage = NotTaken;
    MemoryProto device;
    device.memory = lines.image_at(model, bytes);
    QString fault;
    if (page->read_cfg_from_device(&device)) {
        bool written = false;
        fault = through_device(model, page.get(), device.memory, &written);
        last_stage = written ? Checked : NotWritten;
    }
    page.reset();
    drop_deleted_widgets();
    return fault;
}

QString RoundTrip::from_config_file(int model, const QByteArray &text)
{
    last_stage = NoPage;
    first_file.clear();
    std::unique_ptr<KDevice> page = fresh_page(model);
    if (!page)
        return QString();
    last_stage = NotTaken;
    QString fault;
    if (page->load_config(text)) {
        bool saved = false;
        fault = through_file(model, page.get(), &saved);
        last_stage = saved ? Checked : NotWritten;
    }
    page.reset();
    drop_deleted_widgets();
    return fault;
}
