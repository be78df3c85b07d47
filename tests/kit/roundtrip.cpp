/*
 * Drives device pages through round trips on in-memory devices and files, and reports the first
 * place two runs part as a readable message, empty when they agree. Each check makes fresh pages
 * from lines, sharing progress as their progress bar, and runs their operations against
 * MemoryProto or a KFileProto dump. It then compares the writes logged in calls, the memory left
 * behind, the saved config text or the widget look. Afterwards it frees those pages and flushes
 * deferred deletes. first_writes, second_writes, first_file, second_file and last_stage keep what
 * the last check saw; boxes, when set, lets checks compare the message boxes each run showed.
 */
#include "roundtrip.h"

#include "configfile.h"
#include "devicelines.h"
#include "kdevice.h"
#include "kfileproto.h"
#include "kparamwidgets.h"
#include "messageboxanswerer.h"
#include "simylmuploader.h"
#include "tylmdevice.h"
#include "widgetstate.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QProgressBar>
#include <QStackedLayout>
#include <QTabBar>

namespace {

// Keeps only the configuration writes, block or byte, in the order they were logged.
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
    // For example, byte 0x0A gives "0Ah". The cast to quint8 keeps a negative char from printing
    // as a long hex number.
    return QStringLiteral("%1").arg(quint8(byte), 2, 16, QLatin1Char('0')).toUpper() + QLatin1Char('h');
}

// The first place where two runs of writes part, as a person would look for
// it: which write, at which address, which byte each time.
QString first_difference(const QList<MemoryProto::Call> &first, const QList<MemoryProto::Call> &second)
{
    for (int i = 0; i < qMin(first.size(), second.size()); ++i) {
        const MemoryProto::Call &a = first.at(i);
        const MemoryProto::Call &b = second.at(i);
        // Writes are compared pairwise by position. A different address or length ends the
        // comparison at that write, since the bytes can't line up after it.
        if (a.address != b.address || a.data.size() != b.data.size())
            return QStringLiteral("write %1 went to %2 (%3 bytes), then to %4 (%5 bytes)")
                .arg(i + 1).arg(a.address).arg(a.data.size()).arg(b.address).arg(b.data.size());
        for (int k = 0; k < a.data.size(); ++k) {
            if (a.data.at(k) != b.data.at(k))
                return QStringLiteral("address %1: the first write stored %2, the second %3")
                    .arg(a.address + k).arg(hex_byte(a.data.at(k)), hex_byte(b.data.at(k)));
        }
    }
    // A difference in the number of writes is reported only when all the writes both runs share
    // agree.
    if (first.size() != second.size())
        return QStringLiteral("%1 writes the first time, %2 the second").arg(first.size()).arg(second.size());
    return QString();
}

QString first_line_difference(const QByteArray &first, const QByteArray &second)
{
    const QList<QByteArray> a = first.split('\n');
    const QList<QByteArray> b = second.split('\n');
    // value(i) gives an empty line past the end of the shorter file, so an extra line shows
    // against an empty one.
    for (int i = 0; i < qMax(a.size(), b.size()); ++i) {
        // Trimming ignores spaces and a trailing \r. Files that differ only there fall through to
        // the closing message.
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
    // Runs pending deleteLater calls now, so widgets a freed page let go of are gone before the
    // next look or the next page.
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
    // Null when lines has no page for the model; each caller reports or skips that case.
    std::unique_ptr<KDevice> page = lines.create(model);
    if (page)
        page->set_progress_bar(progress.get());
    return page;
}

QString RoundTrip::through_device(int model, KDevice *page, bool *first_written)
{
    // A blank 64 KiB device filled with 0xFF.
    return through_device(model, page, QByteArray(0x10000, char(0xFF)), first_written);
}

// Write, read back into a fresh page, then write again: the check passes when both runs of writes
// agree and leave the same memory. A page that refuses the first write returns empty with
// *first_written false, so the caller can tell a refusal from a pass.
QString RoundTrip::through_device(int model, KDevice *page, const QByteArray &memory, bool *first_written)
{
    first_writes.clear();
    second_writes.clear();
    MemoryProto first;
    first.memory = memory;
    const bool written = page->run_write_eeprom(&first);
    if (first_written)
        *first_written = written;
    if (!written)
        return QString();
    first_writes = writes_of(first);

    std::unique_ptr<KDevice> reader = fresh_page(model);
    if (!reader)
        return QStringLiteral("no fresh page of the model");
    MemoryProto read_back;
    // read_back and second both start from the memory the first write left, so the reader sees
    // exactly what was written.
    read_back.memory = first.memory;
    if (!reader->run_read_cfg_from_device(&read_back))
        return QStringLiteral("a fresh page could not read what the page wrote");
    MemoryProto second;
    second.memory = first.memory;
    if (!reader->run_write_eeprom(&second))
        return QStringLiteral("the page that read the write-back refused to write it again");
    second_writes = writes_of(second);
    // The reader is freed before the comparison, so drop_deleted_widgets clears away its widgets.
    reader.reset();
    drop_deleted_widgets();

    QString difference = first_difference(first_writes, second_writes);
    if (difference.isEmpty() && first.memory != second.memory)
        difference = QStringLiteral("the device memory differs");
    return difference;
}

// Saves the page's config through save_config_file into folder/name, then reads the file back.
// *text is therefore what lies on disk, not the bytes the page produced.
QString RoundTrip::save_to_file(KDevice *page, const QString &name, QByteArray *text)
{
    QByteArray saved;
    if (!page->run_save_config(saved))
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

// Works like through_device, but for files: save, load into a fresh page, save again. The two
// files must be equal byte for byte; otherwise the first differing line is named. A page that
// won't save returns empty with *first_saved false.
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
    if (!loader->run_load_config(first_file))
        return QStringLiteral("a fresh page refused the file the page saved");
    const QString fault = save_to_file(loader.get(), QStringLiteral("second.cfg"), &second_file);
    if (!fault.isEmpty())
        return QStringLiteral("the page that loaded the saved file: %1").arg(fault);
    loader.reset();
    drop_deleted_widgets();
    return first_file == second_file ? QString() : first_line_difference(first_file, second_file);
}

// last_stage tells how far the check got. NoPage means the model has no page, NotTaken that the
// page refused the image, NotWritten that it read the image but refused to write, and Checked that
// the round trip ran. An empty return alone doesn't say which of these happened.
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
    if (page->run_read_cfg_from_device(&device)) {
        bool written = false;
        // The round trip starts from the memory as the page's read left it.
        fault = through_device(model, page.get(), device.memory, &written);
        last_stage = written ? Checked : NotWritten;
    }
    page.reset();
    drop_deleted_widgets();
    return fault;
}

// Mirrors from_device_image for config text, with last_stage set the same way at each stage.
QString RoundTrip::from_config_file(int model, const QByteArray &text)
{
    last_stage = NoPage;
    first_file.clear();
    std::unique_ptr<KDevice> page = fresh_page(model);
    if (!page)
        return QString();
    last_stage = NotTaken;
    QString fault;
    if (page->run_load_config(text)) {
        bool saved = false;
        fault = through_file(model, page.get(), &saved);
        last_stage = saved ? Checked : NotWritten;
    }
    page.reset();
    drop_deleted_widgets();
    return fault;
}

// --- The first write-back after a read ---

QString RoundTrip::write_back(int model, const QByteArray &memory, Route route, QList<int> *changed,
                              QStringList *marked)
{
    // Reads memory into a fresh page and writes it back, either directly or through a saved and
    // reloaded file (ByFile). changed receives each address whose byte the write-back altered.
    // marked receives the sorted, distinct object names of the editors carrying out_of_range_style
    // after the read.
    changed->clear();
    marked->clear();
    std::unique_ptr<KDevice> reader = fresh_page(model);
    if (!reader)
        return QStringLiteral("no page of the model");
    MemoryProto read;
    read.memory = memory;
    if (!reader->run_read_cfg_from_device(&read))
        return QStringLiteral("a fresh page could not read the device");
    // The marks a user sees are those of the page that read the device,
    // the page that saves the file too.
    const QString value_mark = QString::fromLatin1(out_of_range_style);
    for (const QWidget *editor : reader->page->findChildren<QWidget *>()) {
        // Matched by exact style-sheet text; an editor with any other sheet is not counted.
        if (editor->styleSheet() == value_mark && !marked->contains(editor->objectName()))
            *marked << editor->objectName();
    }
    marked->sort();
    std::unique_ptr<KDevice> loader;
    KDevice *writer = reader.get();
    if (route == ByFile) {
        QByteArray text;
        const QString fault = save_to_file(reader.get(), QStringLiteral("written back.cfg"), &text);
        if (!fault.isEmpty())
            return QStringLiteral("the page that read the device: %1").arg(fault);
        loader = fresh_page(model);
        if (!loader->run_load_config(text))
            return QStringLiteral("a fresh page refused the file the page saved");
        // With ByFile the write comes from the page that loaded the file, so changed also shows
        // what survives the file.
        writer = loader.get();
    }
    MemoryProto written;
    written.memory = memory;
    if (!writer->run_write_eeprom(&written))
        return QStringLiteral("the page refused to write back");
    // written starts as a copy of memory and its writes can't run past the end, so indexes line
    // up. For example, a write at 16 that alters only its second byte gives changed = {17}.
    for (int i = 0; i < memory.size(); ++i) {
        if (written.memory.at(i) != memory.at(i))
            *changed << i;
    }
    reader.reset();
    loader.reset();
    drop_deleted_widgets();
    return QString();
}

// --- What a page takes, whatever it held before ---

namespace {

// The first place where two runs of writes part, also in the memory they
// leave behind.
QString writes_difference(const MemoryProto &first, const MemoryProto &second)
{
    // The write sequences are compared first. Only when they agree is the first address named
    // where the memories left behind differ; a bare message follows when the memories differ only
    // in size.
    QString difference = first_difference(writes_of(first), writes_of(second));
    if (difference.isEmpty() && first.memory != second.memory) {
        for (int i = 0; i < qMin(first.memory.size(), second.memory.size()); ++i) {
            if (first.memory.at(i) != second.memory.at(i))
                return QStringLiteral("address %1 holds %2, then %3")
                    .arg(i).arg(hex_byte(first.memory.at(i)), hex_byte(second.memory.at(i)));
        }
        difference = QStringLiteral("the device memory differs");
    }
    return difference;
}

// The first line where two looks part, as "line" against "line".
QString look_lines_difference(const QStringList &first, const QStringList &second)
{
    // Returns the two differing lines, each indented; an empty string stands for a line one look
    // lacks.
    for (int i = 0; i < qMax(first.size(), second.size()); ++i) {
        if (first.value(i) != second.value(i))
            return QStringLiteral("\n    %1\n  where the other shows\n    %2").arg(first.value(i), second.value(i));
    }
    return QString();
}

QString yes_no(bool yes, const char *what_yes, const char *what_no)
{
    return QLatin1String(yes ? what_yes : what_no);
}

bool is_transfer(MemoryProto::Op op)
{
    // Only configuration reads and writes count as transfers; firmware, identity and
    // manufacturing-number calls don't.
    return op == MemoryProto::ReadCfgBlock || op == MemoryProto::ReadCfgData
           || op == MemoryProto::WriteCfgBlock || op == MemoryProto::WriteCfgData;
}

QString transfer_name(const MemoryProto::Call &call)
{
    switch (call.op) {
    case MemoryProto::ReadCfgBlock:
        return QStringLiteral("block read at %1 (%2 bytes)").arg(call.address).arg(call.size);
    case MemoryProto::ReadCfgData:
        return QStringLiteral("byte read at %1").arg(call.address);
    case MemoryProto::WriteCfgBlock:
        return QStringLiteral("block write at %1 (%2 bytes)").arg(call.address).arg(call.size);
    case MemoryProto::WriteCfgData:
        return QStringLiteral("byte write at %1").arg(call.address);
    default:
        return QStringLiteral("call");
    }
}

bool run(KDevice *page, RoundTrip::Operation op, KProto *device)
{
    switch (op) {
    case RoundTrip::Read:
        return page->run_read_cfg_from_device(device);
    case RoundTrip::Compare:
        return page->run_compare_to_device(device);
    case RoundTrip::Write:
        return page->run_write_eeprom(device);
    }
    // Reached only for a value outside the enum.
    return false;
}

// The kind tag a YLM firmware file carries for a type id; empty for a type
// no YLM firmware fits.
QByteArray ylm_kind_tag(int type_id)
{
    if (type_id >= 9 && type_id <= 12)
        return QByteArrayLiteral("\xE8\xF2");
    if (type_id == 17)
        return QByteArrayLiteral("\x3A\x8B");
    if (type_id >= 34 && type_id <= 37)
        return QByteArrayLiteral("\x29\xEE");
    return QByteArray();
}

// A YLM firmware file of two records, the kind tag in image bytes 66 and 67.
QByteArray ylm_firmware(const QByteArray &tag)
{
    // Each record is a two-byte big-endian length followed by that many bytes counting up from 1
    // and wrapping after 250. For example, 100 gives 00 64 then 01 to 64. The image is 2+100+2+30
    // = 134 bytes.
    QByteArray image;
    for (int length : {100, 30}) {
        image.append(char(length >> 8));
        image.append(char(length & 0xFF));
        for (int i = 0; i < length; ++i)
            image.append(char(i % 250 + 1));
    }
    // replace overwrites two bytes in place, inside the first record's data, so the length stays
    // 134; the file is the image as upper-case hex text.
    image.replace(66, 2, tag);
    return image.toHex().toUpper();
}

} // namespace

int RoundTrip::box_count() const
{
    // Without an answerer every count is 0, so boxes_since always gives an empty list and box
    // comparisons always agree.
    return boxes ? boxes->count() : 0;
}

QStringList RoundTrip::boxes_since(int count) const
{
    QStringList shown;
    if (!boxes)
        return shown;
    // Each box from index count on, given as its quoted title and text.
    for (int i = count; i < boxes->boxes.size(); ++i)
        shown << QStringLiteral("\"%1\" \"%2\"").arg(boxes->boxes.at(i).title, boxes->boxes.at(i).text);
    return shown;
}

// Returns an empty path when the file can't be opened or written in full.
QString RoundTrip::file_in_folder(const QString &name, const QByteArray &bytes)
{
    const QString path = QDir(folder).filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

// Puts input into the page as a read from an in-memory device, as a read from a dump file written
// to the folder, or as loaded config text.
bool RoundTrip::take(KDevice *page, Source source, const QByteArray &input)
{
    switch (source) {
    case FromDevice: {
        MemoryProto device;
        device.memory = input;
        return page->run_read_cfg_from_device(&device);
    }
    case FromDump: {
        KFileProto dump(file_in_folder(QStringLiteral("taken.dump"), input), KFileProto::ReadOnly);
        return page->run_read_cfg_from_device(&dump);
    }
    case FromFile:
        return page->run_load_config(input);
    }
    return false;
}

bool RoundTrip::compare(KDevice *page, Source source, const QByteArray &input)
{
    if (source == FromFile) {
        QFile file(file_in_folder(QStringLiteral("compared.cfg"), input));
        // A file compare goes through a real file, since run_compare_file reads from a QFile.
        return file.open(QIODevice::ReadOnly) && page->run_compare_file(&file);
    }
    MemoryProto device;
    device.memory = input;
    // Every other source, FromDump included, compares against an in-memory device holding input.
    return page->run_compare_to_device(&device);
}

bool RoundTrip::compare_and_back(KDevice *page, Source source, const QByteArray &input)
{
    const bool compared = compare(page, source, input);
    // The window's Back: it ends a compare only when one is shown.
    page->run_end_compare(compared);
    return compared;
}

namespace {

// A page's lines of widget_state as look_of takes them.
void add_look_lines(const QStringList &state, const QString &prefix, QStringList &look)
{
    // Each state line starts with a widget path and a kind. A line is dropped, shortened or kept
    // whole.
    for (const QString &line : state) {
        const QString path = line.section(QLatin1Char(' '), 0, 0);
        // How far a view can scroll follows its size and is worked out when
        // it lays out next; what it holds counts, in the view's own line.
        const QString kind = line.section(QLatin1Char(' '), 1, 1);
        if (kind == QLatin1String("QScrollBar") || path.contains(QLatin1String("qt_scrollarea_hcontainer"))
            || path.contains(QLatin1String("qt_scrollarea_vcontainer")))
            continue;
        // A combo box makes its list's window when it first needs it (a
        // style sheet set is enough): no part of what it shows.
        if (path.contains(QLatin1String("QComboBoxPrivateContainer")))
            continue;
        // A compare widget (its path holds "cmp", in any case) that isn't shown keeps only its
        // path, kind and not-shown, so what it held while hidden doesn't count.
        const bool not_shown = line.contains(QLatin1String(" not-shown"));
        if (not_shown && path.contains(QLatin1String("cmp"), Qt::CaseInsensitive)) {
            look << prefix + path + QLatin1Char(' ') + kind + QStringLiteral(" not-shown");
            continue;
        }
        // A hidden picture shows nothing; a page loads the right one when it
        // shows it again.
        if (kind.endsWith(QLatin1String("SvgWidget")) && line.contains(QLatin1String(" hidden "))) {
            // Keeps the line's first five space-separated fields and drops the rest.
            look << prefix + line.section(QLatin1Char(' '), 0, 4);
            continue;
        }
        look << prefix + line;
    }
}

} // namespace

QStringList RoundTrip::look_of(KDevice *page)
{
    // Widgets a page has let go of leave with the next turn of the loop.
    drop_deleted_widgets();
    QStringList look;
    if (!page || !page->page)
        return look;
    // Which tab is open is the user's choice, and opening one raises its
    // widget above its siblings: the tabs are taken in their own order, each
    // as it shows when open.
    QString tabs = tab_bar_state(page->tab_bar);
    // Cuts the tab bar's line from its last " current " onward, so which tab is selected drops
    // out.
    tabs.truncate(tabs.lastIndexOf(QLatin1String(" current ")));
    look << tabs;
    auto *stack = qobject_cast<QStackedLayout *>(page->page->layout());
    // A page whose top layout isn't a stack is taken whole, without tab prefixes.
    if (!stack) {
        add_look_lines(widget_state(page->page), QString(), look);
        return look;
    }
    for (int i = 0; i < stack->count(); ++i) {
        QWidget *tab = stack->widget(i);
        const QString prefix = QStringLiteral("tab %1/").arg(i);
        // Each tab gets its own line with its enabled state, then its widgets under the prefix tab
        // i/.
        look << prefix + tab->objectName() + QLatin1String(tab->isEnabled() ? " enabled" : " disabled");
        add_look_lines(widget_state(tab), prefix, look);
    }
    return look;
}

QString RoundTrip::look_difference(KDevice *page, KDevice *like)
{
    // Empty when the used page looks like the other one.
    return look_lines_difference(look_of(page), look_of(like));
}

// Checks that a page already used takes input exactly as a fresh page does. Both must accept or
// refuse alike, show the same boxes and look the same. When the input was taken, they must also
// make the same writes and leave the same memory, answer a save alike and save the same text. The
// first mismatch found is the answer.
QString RoundTrip::same_as_fresh(int model, KDevice *used, Source source, const QByteArray &input)
{
    std::unique_ptr<KDevice> fresh = fresh_page(model);
    if (!fresh)
        return QStringLiteral("no fresh page of the model");
    // Box counts are taken before each run, so boxes_since shows only that run's boxes.
    int count = box_count();
    const bool used_took = take(used, source, input);
    const QStringList used_boxes = boxes_since(count);
    count = box_count();
    const bool fresh_took = take(fresh.get(), source, input);
    const QStringList fresh_boxes = boxes_since(count);

    QString fault;
    if (used_took != fresh_took) {
        fault = QStringLiteral("the page %1 it, a fresh page %2")
                    .arg(yes_no(used_took, "took", "refused"), yes_no(fresh_took, "took", "refused"));
    } else if (used_boxes != fresh_boxes) {
        fault = QStringLiteral("the page showed the boxes [%1], a fresh page [%2]")
                    .arg(used_boxes.join(QStringLiteral("; ")), fresh_boxes.join(QStringLiteral("; ")));
    } else if (used_took) {
        // A refused input leaves each page as it was: nothing more to compare.
        const QString look = look_difference(used, fresh.get());
        if (!look.isEmpty())
            fault = QStringLiteral("the page shows") + look;
    }
    // The write and save checks run only when the take checks all agreed and the input was taken.
    if (fault.isEmpty() && used_took) {
        MemoryProto used_device(0x10000);
        MemoryProto fresh_device(0x10000);
        // For device and dump sources both pages write onto the input's memory; for a file both
        // start from a blank 64 KiB of 0xFF.
        if (source != FromFile) {
            used_device.memory = input;
            fresh_device.memory = input;
        }
        count = box_count();
        const bool used_wrote = used->run_write_eeprom(&used_device);
        const QStringList used_write_boxes = boxes_since(count);
        count = box_count();
        const bool fresh_wrote = fresh->run_write_eeprom(&fresh_device);
        const QStringList fresh_write_boxes = boxes_since(count);
        QByteArray used_text;
        QByteArray fresh_text;
        const bool used_saved = used->run_save_config(used_text);
        const bool fresh_saved = fresh->run_save_config(fresh_text);
        if (used_wrote != fresh_wrote) {
            fault = QStringLiteral("the page %1 write, a fresh page %2")
                        .arg(yes_no(used_wrote, "did", "did not"), yes_no(fresh_wrote, "did", "did not"));
        } else if (used_write_boxes != fresh_write_boxes) {
            fault = QStringLiteral("writing, the page showed the boxes [%1], a fresh page [%2]")
                        .arg(used_write_boxes.join(QStringLiteral("; ")),
                             fresh_write_boxes.join(QStringLiteral("; ")));
        } else if (!(fault = writes_difference(used_device, fresh_device)).isEmpty()) {
            // fault already holds writes_difference's text; it only gets a prefix here.
            fault = QStringLiteral("writing back, the page and a fresh one part: ") + fault;
        } else if (used_saved != fresh_saved) {
            fault = QStringLiteral("the page %1 save, a fresh page %2")
                        .arg(yes_no(used_saved, "did", "did not"), yes_no(fresh_saved, "did", "did not"));
        } else if (used_text != fresh_text) {
            fault = QStringLiteral("the page's saved file and a fresh page's part at ")
                    + first_line_difference(used_text, fresh_text);
        }
    }
    fresh.reset();
    drop_deleted_widgets();
    return fault;
}

// --- Failures part-way ---

QString RoundTrip::failures_part_way(int model, KDevice *page, Operation op, const QByteArray &memory,
                                     int *transfers)
{
    // For each configuration transfer a successful op makes, reruns op on page with just that
    // transfer refused. It checks that op answers false, shows exactly one box when an answerer is
    // set, and leaves the page's look unchanged. At the end the page must answer a write the same
    // way, write the same and save the same as before the refusals. *transfers gets the number of
    // transfers tried.
    if (transfers)
        *transfers = 0;
    // The transfers of an operation that goes through. A read or a compare
    // makes those the device's contents ask for, whatever the page held; a
    // write those of the page's settings, which it does not change.
    QList<MemoryProto::Call> made;
    {
        // A read or compare is tried on a fresh page so that the page under test is unchanged
        // before its look and saves are taken.
        std::unique_ptr<KDevice> probe = op == Write ? nullptr : fresh_page(model);
        MemoryProto device;
        device.memory = memory;
        if (!run(probe ? probe.get() : page, op, &device))
            return QString(); // refused before any transfer could fail
        for (const MemoryProto::Call &call : qAsConst(device.calls)) {
            if (is_transfer(call.op))
                made << call;
        }
    }
    drop_deleted_widgets();
    if (transfers)
        *transfers = made.size();

    // written_before and written_after both start as default blank devices, so their writes
    // compare from equal memory.
    MemoryProto written_before;
    const bool wrote_before = page->run_write_eeprom(&written_before);
    QByteArray saved_before;
    const bool saved = page->run_save_config(saved_before);
    const QStringList look_before = look_of(page);
    QHash<int, int> earlier; // transfers of each kind before the refused one
    for (int k = 0; k < made.size(); ++k) {
        const MemoryProto::Call &refused = made.at(k);
        const QString which = QStringLiteral("transfer %1 of %2 refused, the %3")
                                  .arg(k + 1).arg(made.size()).arg(transfer_name(refused));
        MemoryProto device;
        device.memory = memory;
        // earlier counts, per kind, the transfers of that kind before this one. For example, for
        // made = block read, byte read, block read, the third refusal is fail(ReadCfgBlock, 1, 1):
        // one success, then a single failure.
        device.fail(refused.op, earlier[refused.op]++, 1);
        const int count = box_count();
        const bool answered = run(page, op, &device);
        const QStringList shown = boxes_since(count);
        if (answered)
            return which + QStringLiteral(": the operation answered true");
        // A refused transfer must show exactly one box. Without an answerer the number of boxes
        // isn't checked.
        if (boxes && shown.size() != 1)
            return which + QStringLiteral(": %1 message boxes [%2]")
                               .arg(shown.size())
                               .arg(shown.join(QStringLiteral("; ")));
        // The look after each refusal is compared with the look taken before any refusal, not with
        // the one after the previous refusal.
        const QString look = look_lines_difference(look_of(page), look_before);
        if (!look.isEmpty())
            return which + QStringLiteral(": the page then shows") + look;
    }
    MemoryProto written_after;
    // Without a matching answer to a write, the writes below couldn't be compared fairly.
    if (page->run_write_eeprom(&written_after) != wrote_before)
        return QStringLiteral("after the refusals the page answers otherwise to a write");
    QString difference = writes_difference(written_before, written_after);
    if (!difference.isEmpty())
        return QStringLiteral("after the refusals the page writes otherwise: ") + difference;
    QByteArray saved_after;
    if (page->run_save_config(saved_after) != saved || saved_after != saved_before)
        return QStringLiteral("after the refusals the page saves otherwise: ")
               + first_line_difference(saved_before, saved_after);
    return QString();
}

// --- The YLM firmware upgrade ---

QString RoundTrip::through_upgrade(int model, const QByteArray &memory, bool forgets, bool *upgraded)
{
    // Runs run_upgrade on a fresh TYLMDevice page of the model against a device whose traffic goes
    // to a SimYlmUploader. It checks that the upgrade succeeded with exactly one end frame and no
    // boxes, and that memory came back as before: all of it, or, with forgets, only the ranges the
    // page read plus byte 104. An empty return with *upgraded false means the model wasn't
    // checked.
    if (upgraded)
        *upgraded = false;
    std::unique_ptr<KDevice> page = fresh_page(model);
    // The upgrade over raw frames belongs to the YLM page base, which each
    // YLM plug-in carries a copy of: told by name, its layout the one of the
    // header both are built from.
    if (!page || !page->inherits("TYLMDevice"))
        return QString();
    const QByteArray tag = ylm_kind_tag(page->type_id);
    if (tag.isEmpty())
        return QString();
    // The upgrade's pauses (seconds of them) are taken out.
    static_cast<TYLMDevice *>(page.get())->waiter = [](int) {};

    MemoryProto device;
    device.memory = memory;
    // Byte 104 gets the page's type id before the copy in before is taken, so the comparison
    // expects it there.
    device.memory[104] = char(page->type_id);
    const QByteArray before = device.memory;
    SimYlmUploader uploader;
    // With forgets the uploader is handed the device memory through erase_on_end.
    if (forgets)
        uploader.erase_on_end = &device.memory;
    // The backend is unset again after the upgrade, before the uploader it points to goes out of
    // scope.
    device.set_backend(&uploader);

    QByteArray file = ylm_firmware(tag);
    const int count = box_count();
    const bool done = page->run_upgrade(&device, file);
    const QStringList shown = boxes_since(count);
    device.set_backend(nullptr);
    page.reset();
    drop_deleted_widgets();
    if (upgraded)
        *upgraded = true;
    if (!done || uploader.end_frames != 1)
        return QStringLiteral("the upgrade did not go through");
    if (!shown.isEmpty())
        return QStringLiteral("the upgrade showed the boxes [%1]").arg(shown.join(QStringLiteral("; ")));

    // Where the device forgets, only what the page read can come back.
    QList<QPair<int, int>> kept; // address, size
    if (forgets) {
        for (const MemoryProto::Call &call : qAsConst(device.calls)) {
            if (call.op == MemoryProto::ReadCfgBlock || call.op == MemoryProto::ReadCfgData)
                kept << qMakePair(int(call.address), call.size);
        }
        if (kept.isEmpty())
            return QStringLiteral("the page read nothing before the upload");
        // Byte 104 is always compared, since the check itself put the type id there.
        kept << qMakePair(104, 1);
    } else {
        kept << qMakePair(0, before.size());
    }
    for (const auto &range : qAsConst(kept)) {
        for (int address = range.first; address < range.first + range.second; ++address) {
            if (device.memory.at(address) != before.at(address))
                return QStringLiteral("address %1 held %2 before the upgrade, %3 after")
                    .arg(address).arg(hex_byte(before.at(address)), hex_byte(device.memory.at(address)));
        }
    }
    return QString();
}

// --- The fuzz targets' seed files ---

QString RoundTrip::seeds_folder()
{
    // The folder is fixed when this code is built, from ROUNDTRIP_SEEDS_DIR.
    return QStringLiteral(ROUNDTRIP_SEEDS_DIR);
}

// On the first call reads every file in the two seed folders, keyed by subfolder/name; files that
// can't be opened are skipped.
QByteArray RoundTrip::seed(int model, const QString &kind)
{
    if (!seeds_read) {
        seeds_read = true;
        for (const QString &sub : {QStringLiteral("deviceimage_seeds"), QStringLiteral("configfile_seeds")}) {
            QDir dir(QDir(seeds_folder()).filePath(sub));
            for (const QString &name : dir.entryList(QDir::Files, QDir::Name)) {
                QFile file(dir.filePath(name));
                if (file.open(QIODevice::ReadOnly))
                    seeds.insert(sub + QLatin1Char('/') + name, file.readAll());
            }
        }
    }
    // A kind ending in .cfg picks a config seed; any other kind picks a device image seed.
    const bool text = kind.endsWith(QLatin1String(".cfg"));
    const QString prefix = text ? QStringLiteral("configfile_seeds/") : QStringLiteral("deviceimage_seeds/");
    for (auto it = seeds.cbegin(); it != seeds.cend(); ++it) {
        const QByteArray &bytes = it.value();
        // A seed fits when its name ends in .kind and its first byte, modulo the number of models,
        // equals model. For example, with 5 models a first byte of 7 picks model 2. The bytes
        // after that first one are the seed.
        if (!it.key().startsWith(prefix) || !it.key().endsWith(QLatin1Char('.') + kind) || bytes.isEmpty()
            || quint8(bytes.at(0)) % lines.models.size() != model)
            continue;
        return text ? bytes.mid(1) : lines.image_at(model, bytes.mid(1));
    }
    // Empty when no seed fits the model and kind.
    return QByteArray();
}
