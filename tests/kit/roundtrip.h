#ifndef ROUNDTRIP_H
#define ROUNDTRIP_H

#include "memoryproto.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

class DeviceLines;
class KDevice;
class QProgressBar;

// Whether a page keeps a device's settings: what a page writes, read onto a
// fresh page of the same model and written again, must reach the device byte
// for byte as the first write did; and what a page saves, loaded onto a fresh
// page and saved again, must be the same file. Every step is the call the
// main window makes: write_eeprom and read_cfg_from_device with the device
// behind the in-memory endpoint, save_config with the text saved through
// save_config_file into a real file, load_config with that file's bytes.
//
// Each check answers an empty text when the property holds, else what went
// wrong: the step that failed, or the first difference between the two
// writes or the two files. Message boxes the pages show meanwhile are the
// caller's to answer.
class RoundTrip
{
public:
    // Files go into folder, which must exist.
    RoundTrip(const DeviceLines &lines, const QString &folder);
    ~RoundTrip();

    // page (a page of models[model]) written to a device holding memory,
    // read onto a fresh page, written again. *first_written tells whether
    // the page wrote at all; a page that refuses its own settings is no
    // round trip (and no fault of one).
    QString through_device(int model, KDevice *page, const QByteArray &memory, bool *first_written = nullptr);
    QString through_device(int model, KDevice *page, bool *first_written = nullptr);
    // page saved, the file loaded onto a fresh page, saved again.
    QString through_file(int model, KDevice *page, bool *first_saved = nullptr);

    // A fresh page of models[model] reads bytes as its device's image
    // (DeviceLines::image_at), then through_device. Empty also when the
    // page does not take the image or does not write it back.
    QString from_device_image(int model, const QByteArray &bytes);
    // A fresh page loads text as a configuration file, then through_file.
    // Empty also when the page refuses the file or does not save it.
    QString from_config_file(int model, const QByteArray &text);

    // How far the last from_device_image or from_config_file went.
    enum Stage {
        NoPage,     // the model has no page
        NotTaken,   // the page refused the image or the file
        NotWritten, // the page took it but refused to write or save it
        Checked,    // the round trip ran (its answer says whether it held)
    };
    Stage last_stage = NoPage;

    // A fresh page of the model, lent the progress bar as the window lends it.
    std::unique_ptr<KDevice> fresh_page(int model) const;

    // What the last through_device wrote, first and second time.
    QList<MemoryProto::Call> first_writes;
    QList<MemoryProto::Call> second_writes;
    // What the last through_file saved, first and second time.
    QByteArray first_file;
    QByteArray second_file;

private:
    QString save_to_file(KDevice *page, const QString &name, QByteArray *text);

    const DeviceLines &lines;
    QString folder;
    std::unique_ptr<QProgressBar> progress;
};

#endif // ROUNDTRIP_H
