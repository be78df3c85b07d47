#ifndef ROUNDTRIP_H
#define ROUNDTRIP_H

#include "memoryproto.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class DeviceLines;
class KDevice;
class MessageBoxAnswerer;
class QProgressBar;

// Whether a page keeps a device's settings: what a page writes, read onto a
// fresh page of the same model and written again, must reach the device byte
// for byte as the first write did; and what a page saves, loaded onto a fresh
// page and saved again, must be the same file. Every step is the call the
// main window makes: write_eeprom and read_cfg_from_device with the device
// behind the in-memory endpoint, save_config with the text saved through
// save_config_file into a real file, load_config with that file's bytes.
//
// Besides the round trip: the first write-back after a read gives the device
// the bytes it held but for those writebacktable.h lists (write_back), a
// page's history must not show in what it takes later (same_as_fresh), an
// operation that fails part-way leaves the page as it was
// (failures_part_way), and a YLM firmware upgrade leaves the device's
// settings as they were (through_upgrade).
//
// Each check answers an empty text when the property holds, else what went
// wrong: the step that failed, or the first difference between the two
// writes or the two files. Message boxes the pages show meanwhile are the
// caller's to answer; the checks that count them look at `boxes`.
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

    // --- The first write-back after a read ---

    // How a write-back reaches the device: straight from the page that read
    // it, or saved by that page into a file that a fresh page loads and
    // writes.
    enum Route { ByDevice, ByFile };
    // A fresh page of models[model] reads a device holding memory and writes
    // back by route to a device holding memory. *changed gets the addresses
    // whose bytes that write changed, in order; *marked the names of the
    // editors that the page that read shows marked for a value they could
    // not hold, as it writes or saves. Empty when each step was taken, else the step that
    // failed.
    QString write_back(int model, const QByteArray &memory, Route route, QList<int> *changed,
                       QStringList *marked);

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

    // --- What a page takes, whatever it held before ---

    // Where a page takes its settings from, each the way the window gives
    // them: the device (memory behind the in-memory endpoint), a dump file
    // (a real file holding memory, behind the dump endpoint), or a
    // configuration file (its text).
    enum Source { FromDevice, FromDump, FromFile };

    // page takes input (a device memory, or a file's text) from source.
    bool take(KDevice *page, Source source, const QByteArray &input);
    // page compares with input (the device, or a file in the folder holding
    // the text), leaving the compare shown, as the window leaves it until
    // Back; true when the page shows it.
    bool compare(KDevice *page, Source source, const QByteArray &input);
    // compare, then Back ends the compare as the window ends it.
    bool compare_and_back(KDevice *page, Source source, const QByteArray &input);

    // used (a page of models[model] with any history) and a fresh page of
    // the model take the same input: both must answer alike, show the same
    // message boxes (when `boxes` is set), show the same page
    // (look_difference), write the same to a device and save the same file.
    QString same_as_fresh(int model, KDevice *used, Source source, const QByteArray &input);

    // What a user sees of a page: its tab bar and every widget of every
    // tab (widget_state), each tab as it shows when open: which tab is open
    // is the user's choice, not the page's state. A compare field keeps
    // what it last showed while hidden, and a user sees none of it until the
    // next compare fills it: of a compare field not shown ("cmp" in its name
    // or its parent's) only its place counts. Of a hidden picture only its
    // place counts too: a page loads the right one when it shows it. Scroll
    // bars follow a view's size and are worked out when it lays out next,
    // and a combo box makes the window of its list when it first needs it:
    // both are left out.
    static QStringList look_of(KDevice *page);
    // The first line where two pages of one model look different; empty
    // when they look alike.
    static QString look_difference(KDevice *page, KDevice *like);

    // --- Failures part-way ---

    enum Operation { Read, Compare, Write };
    // op (the window's read, compare or write) with a device holding
    // memory, once for each configuration transfer it makes (blocks and
    // bytes, read or written), that transfer refused by the device: each
    // time false, one message box (when `boxes` is set), and page as it was
    // before, on the screen and in what it writes. *transfers, when given,
    // gets how many transfers the operation makes.
    QString failures_part_way(int model, KDevice *page, Operation op, const QByteArray &memory,
                              int *transfers = nullptr);

    // --- The YLM firmware upgrade ---

    // A fresh page of models[model] upgrades a device holding memory (the
    // type id at 104 is the model's), through the simulated YLM uploader;
    // a device that forgets its settings with the new firmware holds 0xFF
    // everywhere after the end frame. Afterwards the device must hold what
    // it held before: every byte the page read before the upload, and the
    // type id; where nothing is forgotten, the whole memory. *upgraded is
    // false (and the answer empty) for a page that offers no upgrade of
    // this kind.
    QString through_upgrade(int model, const QByteArray &memory, bool forgets, bool *upgraded = nullptr);

    // --- The fuzz targets' seed files ---

    // The seed files of the round-trip fuzz targets, by the kind their name
    // ends with: "defaults", "varied", "blank" (a device image, as device
    // memory of the model) and "defaults.cfg", "varied.cfg" (the text of a
    // file). Empty when the model has no seed of that kind.
    QByteArray seed(int model, const QString &kind);
    static QString seeds_folder();

    // The caller's answerer of message boxes, for the checks that count
    // the boxes a page shows; null: not counted.
    MessageBoxAnswerer *boxes = nullptr;

private:
    QString save_to_file(KDevice *page, const QString &name, QByteArray *text);
    QString file_in_folder(const QString &name, const QByteArray &bytes);
    int box_count() const;
    QStringList boxes_since(int count) const;

    const DeviceLines &lines;
    QString folder;
    std::unique_ptr<QProgressBar> progress;
    QHash<QString, QByteArray> seeds; // file name -> contents, read once
    bool seeds_read = false;
};

#endif // ROUNDTRIP_H
