/*
 * Drives the RoundTrip checks from raw fuzz inputs: the first byte of an input picks one of the
 * picked models, and the rest is a device image or a configuration file's text. check runs the
 * round trip, then feeds the same input to a page that already took the model's varied seed and
 * compares it with a fresh page. Along the way it fills features with numbers recording how far
 * the input got and where its result differs from a fresh page's. The constructor must leave trip
 * set, or check answers empty without checking. A fresh page's write and file are worked out once
 * per model and kept.
 */
#include "roundtripinputs.h"

#include "kdevice.h"
#include "memoryproto.h"
#include "messageboxanswerer.h"
#include "roundtrip.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>

// Every message box the pages show is answered Yes, and boxes counts them.
RoundTripInputs::RoundTripInputs()
    : boxes(new MessageBoxAnswerer(QMessageBox::Yes))
{
    if (!folder.isValid()) {
        error = QStringLiteral("no temporary folder");
        return;
    }
    // Lines come from the plugins folder beside the executable; when loading fails, load has
    // filled error.
    if (!lines.load(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("plugins")), &error))
        return;
    // ROUNDTRIP_LINES, a comma-separated list of line names, narrows the models; unset or empty
    // keeps every model.
    const QStringList wanted = QString::fromLocal8Bit(qgetenv("ROUNDTRIP_LINES"))
                                   .split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (int i = 0; i < lines.models.size(); ++i) {
        if (wanted.isEmpty() || wanted.contains(lines.models.at(i).line->name))
            picked << i;
    }
    if (picked.isEmpty()) {
        error = QStringLiteral("ROUNDTRIP_LINES names no line");
        return;
    }
    trip.reset(new RoundTrip(lines, folder.path()));
    trip->boxes = boxes.get();
}

RoundTripInputs::~RoundTripInputs() = default;

void RoundTripInputs::note_features(int model, Kind kind)
{
    // Only a round trip that ran leaves first_writes and first_file belonging to this input.
    if (trip->last_stage != RoundTrip::Checked)
        return;
    const quint32 tag = quint32(model) << 16;
    if (kind == DeviceImage) {
        MemoryProto written;
        for (const MemoryProto::Call &call : qAsConst(trip->first_writes))
            written.memory.replace(call.address, call.data.size(), call.data);
        if (!fresh_memory.contains(model)) {
            std::unique_ptr<KDevice> page = trip->fresh_page(model);
            MemoryProto fresh;
            page->write_eeprom(&fresh);
            fresh_memory.insert(model, fresh.memory);
        }
        const QByteArray fresh = fresh_memory.value(model);
        // offset runs on across all windows of the line, so a second window's first byte follows
        // the first window's last.
        int offset = 0;
        for (const DeviceLines::Window &window : lines.models.at(model).line->windows) {
            for (int i = 0; i < window.size; ++i, ++offset) {
                const int address = window.address + i;
                if (written.memory.at(address) != fresh.at(address))
                    features << (2u << 24 | tag | quint32(offset));
            }
        }
    } else {
        if (!fresh_file.contains(model)) {
            std::unique_ptr<KDevice> page = trip->fresh_page(model);
            QByteArray text;
            page->save_config(text);
            fresh_file.insert(model, text);
        }
        // Past the fresh file's end, fresh.value(i) is an empty line, so extra saved lines count
        // as differences.
        const QList<QByteArray> fresh = fresh_file.value(model).split('\n');
        const QList<QByteArray> saved = trip->first_file.split('\n');
        for (int i = 0; i < saved.size(); ++i) {
            if (saved.at(i) != fresh.value(i))
                features << (3u << 24 | tag | quint32(i));
        }
    }
}

int RoundTripInputs::model_of(const QByteArray &input) const
{
    if (input.isEmpty() || picked.isEmpty())
        return -1;
    // With three picked models, a first byte of 0x05 gives picked.at(2).
    return picked.at(quint8(input.at(0)) % picked.size());
}

QString RoundTripInputs::check(Kind kind, const QByteArray &input)
{
    features.clear();
    const int model = model_of(input);
    if (model < 0 || !trip)
        return QString();
    const QByteArray rest = input.mid(1);
    const int boxes_before = boxes->count();
    QString fault = kind == DeviceImage ? trip->from_device_image(model, rest)
                                        : trip->from_config_file(model, rest);
    // The stage and up to three counted message boxes join the model in one kind-1 feature.
    features << (1u << 24 | quint32(model) << 16 | quint32(trip->last_stage) << 8
                 | quint32(qMin(boxes->count() - boxes_before, 3)));
    note_features(model, kind);
    if (fault.isEmpty())
        fault = after_varied_seed(model, kind, rest);
    if (fault.isEmpty())
        return QString();
    return lines.models.at(model).name + QStringLiteral(": ") + fault;
}

QString RoundTripInputs::after_varied_seed(int model, Kind kind, const QByteArray &rest)
{
    const bool image = kind == DeviceImage;
    const QByteArray seed = trip->seed(model, image ? QStringLiteral("varied") : QStringLiteral("varied.cfg"));
    if (seed.isEmpty())
        return QStringLiteral("no varied seed of the model");
    const RoundTrip::Source source = image ? RoundTrip::FromDevice : RoundTrip::FromFile;
    std::unique_ptr<KDevice> used = trip->fresh_page(model);
    if (!trip->take(used.get(), source, seed))
        return QStringLiteral("a fresh page refused the varied seed");
    // A device image goes in as the memory image_at makes of it; file text goes in as it is.
    const QString fault = trip->same_as_fresh(model, used.get(), source, image ? lines.image_at(model, rest) : rest);
    used.reset();
    // Runs deletions deferred with deleteLater now, so they happen before the next input rather
    // than when an event loop next runs.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (fault.isEmpty())
        return QString();
    return QStringLiteral("a page that read the varied seed, taking this: ") + fault;
}
