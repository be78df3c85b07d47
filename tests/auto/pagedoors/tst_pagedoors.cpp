// Every way into a device page goes through a door that builds the page
// first. On every model of every device line, each door run on a page that
// has not built yet must do what it does on a page built beforehand: the
// same answer, the same message boxes, the same calls to the device, the same
// progress text, and the same page on the screen afterwards. A door that let
// its operation reach an unbuilt page would crash here on the page's missing
// widgets, trip an assertion of a helper that needs them (in the build that
// keeps assertions), or leave a page that answers or shows otherwise.
//
// The pages come from the built plug-ins through their create_device, as the
// program makes them; the device is the in-memory endpoint holding a varied
// image of the model (the round-trip kit's seeds), which every page accepts;
// files are real files in a temporary folder.
#include "devicelines.h"
#include "kdevice.h"
#include "memoryproto.h"
#include "messageboxanswerer.h"
#include "roundtrip.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

enum Door {
    ResetDefaults, ToggleAdvanced, ReadDevice, WriteDevice, LoadConfig, SaveConfig, CompareFile,
    CompareDevice, EndCompare, Upgrade, SetSerialNumber,
    HasAdvanced, ToolsTabIndex, CanSaveConfig, CanOpenConfig, CanResetDefaults, CanCompareFile,
    CanCompareDevice, CanWriteDevice, CanReadDevice, CanUpgrade, CanSetSerial, CanWriteDump,
    CanReadDump,
    DoorCount
};

const char *const door_names[DoorCount] = {
    "run_reset_defaults", "run_toggle_advanced", "run_read_cfg_from_device", "run_write_eeprom",
    "run_load_config", "run_save_config", "run_compare_file", "run_compare_to_device",
    "run_end_compare", "run_upgrade", "run_set_serial_number",
    "ask_has_advanced", "ask_tools_tab_index", "ask_can_save_config", "ask_can_open_config",
    "ask_can_reset_defaults", "ask_can_compare_file", "ask_can_compare_device",
    "ask_can_write_device", "ask_can_read_device", "ask_can_upgrade", "ask_can_set_serial",
    "ask_can_write_dump", "ask_can_read_dump",
};

// What one door did to one page, as far as anyone outside the page sees it.
struct Outcome
{
    QString answer;        // the door's result, with what it handed back
    QStringList boxes;     // title, text and icon of each message box
    QStringList calls;     // every call the page made to the device
    QString progress;      // the progress bar's text and value afterwards
    int changes = 0;       // modified() signals
    QStringList look;      // the page as it shows afterwards
};

QString text_of(bool value)
{
    return QLatin1String(value ? "true" : "false");
}

QStringList calls_of(const MemoryProto &device)
{
    QStringList calls;
    for (const MemoryProto::Call &call : device.calls)
        calls << QStringLiteral("%1 @%2 #%3 %4")
                     .arg(call.op)
                     .arg(call.address)
                     .arg(call.size)
                     .arg(QString::fromLatin1(call.data.toHex()));
    return calls;
}

// The first line where two lists part, for a failure message.
QString first_difference(const QStringList &unbuilt, const QStringList &built)
{
    for (int i = 0; i < qMax(unbuilt.size(), built.size()); ++i) {
        if (unbuilt.value(i) != built.value(i))
            return QStringLiteral("line %1:\n    unbuilt first: %2\n    built first:   %3")
                .arg(i + 1)
                .arg(i < unbuilt.size() ? unbuilt.at(i) : QStringLiteral("(none)"),
                     i < built.size() ? built.at(i) : QStringLiteral("(none)"));
    }
    return QString();
}

} // namespace

class tst_pagedoors : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void door_builds_first_data();
    void door_builds_first();

private:
    // A fresh page of the model, built first or not, through one door.
    Outcome run(int model, Door door, bool build_first);

    DeviceLines lines;
    QTemporaryDir folder;
    std::unique_ptr<RoundTrip> trip;
};

void tst_pagedoors::initTestCase()
{
    QVERIFY(folder.isValid());
    QString error;
    QVERIFY2(lines.load(QCoreApplication::applicationDirPath() + QStringLiteral("/plugins"), &error),
             qPrintable(error));
    QVERIFY(!lines.models.isEmpty());
    trip.reset(new RoundTrip(lines, folder.path()));
}

void tst_pagedoors::door_builds_first_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("door");
    for (int model = 0; model < lines.models.size(); ++model) {
        for (int door = 0; door < DoorCount; ++door) {
            const QByteArray name = lines.models.at(model).name.toUtf8() + ' ' + door_names[door];
            QTest::newRow(name.constData()) << model << door;
        }
    }
}

Outcome tst_pagedoors::run(int model, Door door, bool build_first)
{
    Outcome out;
    std::unique_ptr<KDevice> page = lines.create(model);
    if (!page) {
        out.answer = QStringLiteral("no page");
        return out;
    }
    QProgressBar bar;
    page->set_progress_bar(&bar);
    // Boxes a build showed unasked would wait for a person: answered too,
    // and counted only from the door on.
    MessageBoxAnswerer boxes(QMessageBox::Yes);
    if (build_first)
        page->ensure_built();
    // Every page of the lines puts its widgets off until it is opened, so
    // the other page really reaches the door unbuilt.
    if (page->is_built() != build_first) {
        out.answer = QStringLiteral("the page was %1 before the door")
                         .arg(QLatin1String(page->is_built() ? "built" : "unbuilt"));
        return out;
    }

    boxes.boxes.clear();
    QSignalSpy changes(page.get(), &KDevice::modified);
    MemoryProto device;
    device.memory = trip->seed(model, QStringLiteral("varied"));
    const QByteArray file_text = trip->seed(model, QStringLiteral("varied.cfg"));

    switch (door) {
    case ResetDefaults:
        out.answer = text_of(page->run_reset_defaults(false));
        break;
    case ToggleAdvanced:
        page->run_toggle_advanced();
        break;
    case ReadDevice:
        out.answer = text_of(page->run_read_cfg_from_device(&device));
        break;
    case WriteDevice:
        out.answer = text_of(page->run_write_eeprom(&device));
        break;
    case LoadConfig:
        out.answer = text_of(page->run_load_config(file_text));
        break;
    case SaveConfig: {
        QByteArray saved("left as it was");
        out.answer = text_of(page->run_save_config(saved)) + QLatin1Char(' ') + QString::fromLocal8Bit(saved);
        break;
    }
    case CompareFile: {
        QFile file(QDir(folder.path()).filePath(QStringLiteral("compared.cfg")));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(file_text) != file_text.size()) {
            out.answer = QStringLiteral("unable to write the compared file");
            return out;
        }
        file.close();
        if (!file.open(QIODevice::ReadOnly)) {
            out.answer = QStringLiteral("unable to read the compared file");
            return out;
        }
        out.answer = text_of(page->run_compare_file(&file));
        break;
    }
    case CompareDevice:
        out.answer = text_of(page->run_compare_to_device(&device));
        break;
    case EndCompare:
        page->run_end_compare(true);
        break;
    case Upgrade: {
        // No device type is 0xFE, and no YLM kind tag is there: every page
        // refuses the file, the converters also for want of a firmware key.
        QByteArray file = QByteArray::fromHex("00FE") + QByteArray(200, 'A');
        out.answer = text_of(page->run_upgrade(&device, file));
        break;
    }
    case SetSerialNumber:
        out.answer = text_of(page->run_set_serial_number(&device, "4711"));
        break;
    case HasAdvanced:
        out.answer = text_of(page->ask_has_advanced());
        break;
    case ToolsTabIndex:
        out.answer = QString::number(page->ask_tools_tab_index());
        break;
    case CanSaveConfig:
        out.answer = text_of(page->ask_can_save_config());
        break;
    case CanOpenConfig:
        out.answer = text_of(page->ask_can_open_config());
        break;
    case CanResetDefaults:
        out.answer = text_of(page->ask_can_reset_defaults());
        break;
    case CanCompareFile:
        out.answer = text_of(page->ask_can_compare_file());
        break;
    case CanCompareDevice:
        out.answer = text_of(page->ask_can_compare_device());
        break;
    case CanWriteDevice:
        out.answer = text_of(page->ask_can_write_device());
        break;
    case CanReadDevice:
        out.answer = text_of(page->ask_can_read_device());
        break;
    case CanUpgrade:
        out.answer = text_of(page->ask_can_upgrade());
        break;
    case CanSetSerial:
        out.answer = text_of(page->ask_can_set_serial());
        break;
    case CanWriteDump:
        out.answer = text_of(page->ask_can_write_dump());
        break;
    case CanReadDump:
        out.answer = text_of(page->ask_can_read_dump());
        break;
    case DoorCount:
        break;
    }

    if (!page->is_built())
        out.answer += QStringLiteral(" (the door left the page unbuilt)");
    for (const MessageBoxAnswerer::Box &box : qAsConst(boxes.boxes))
        out.boxes << QStringLiteral("\"%1\" \"%2\" icon %3").arg(box.title, box.text).arg(box.icon);
    out.calls = calls_of(device);
    out.progress = QStringLiteral("\"%1\" %2 of %3").arg(bar.format()).arg(bar.value()).arg(bar.maximum());
    out.changes = changes.count();
    out.look = RoundTrip::look_of(page.get());
    page.reset();
    // The widgets a page let go of leave with the next turn of the loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return out;
}

void tst_pagedoors::door_builds_first()
{
    QFETCH(int, model);
    QFETCH(int, door);
    // The model's seeds are what the page reads and loads; without them the
    // door would run on nothing the page accepts.
    QVERIFY(!trip->seed(model, QStringLiteral("varied")).isEmpty());
    QVERIFY(!trip->seed(model, QStringLiteral("varied.cfg")).isEmpty());

    const Outcome unbuilt = run(model, Door(door), false);
    const Outcome built = run(model, Door(door), true);

    // The model's varied image and file are what the page takes: the doors
    // that take them run the whole way.
    if (door == ReadDevice || door == LoadConfig || door == CompareFile || door == CompareDevice)
        QCOMPARE(built.answer, QStringLiteral("true"));
    QCOMPARE(unbuilt.answer, built.answer);
    QVERIFY2(unbuilt.boxes == built.boxes, qPrintable(first_difference(unbuilt.boxes, built.boxes)));
    QVERIFY2(unbuilt.calls == built.calls, qPrintable(first_difference(unbuilt.calls, built.calls)));
    QCOMPARE(unbuilt.progress, built.progress);
    QCOMPARE(unbuilt.changes, built.changes);
    QVERIFY(!built.look.isEmpty());
    QVERIFY2(unbuilt.look == built.look, qPrintable(first_difference(unbuilt.look, built.look)));
}

QTEST_MAIN(tst_pagedoors)
#include "tst_pagedoors.moc"
