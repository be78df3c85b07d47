// Every way into a device page goes through a door that builds the page
// first, and the page's hooks and helpers that need its widgets are out of
// reach from outside.
//
// door_builds_first: on every model of every device line, each door run on a
// page that has not built yet builds it, once, before its operation begins.
// A probe stands in for the page's build and for the door's operation and
// notes the order they run in, and whether the page counted as built when
// the operation began; neither runs its own code, so that a row costs no
// more than making a page. A door that ran its operation first and built
// after it, or never built, shows here whatever the operation would do.
//
// The base's door that only the framework's own walks call,
// run_absent_row_value, is not inline, so it can't be reached from here: the
// test that links a line's page code (unbuiltcalls) runs it.
//
// Each door runs twice on its page: the second run, on the page the first
// built, may not build it again (a page that built on every door would lose
// what the user set on it each time).
//
// unbuilt: every public call of the page base made from outside on a page
// that has not built, the calls that need no widgets first, then every door
// (the table-driven base's too), as a program of the outside world can make
// them.
// None may crash or trip an assertion (in the build that keeps them), and
// the page builds exactly once, in the first door: a helper that builds it
// again behind a door shows up as a second build, at the door that did it.
//
// slots_by_name: every slot of every model's page, invoked by name as a
// string connection or QMetaObject::invokeMethod reaches it, on a page that
// has not built. Each does nothing there: no crash, no build, no change
// reported, no widget made, no message box. The slots are those the page's
// meta-object lists after QObject's own, so a new slot is covered as soon as
// it is declared; they run in a child process of this program, so that one
// that crashes is named and the others still run.
//
// The pages come from the built plug-ins through their create_device, as the
// program makes them; the device is the in-memory endpoint holding a varied
// image of the model (the round-trip kit's seeds); files are real files in a
// temporary folder.
#include "devicelines.h"
#include "kcfgdevice.h"
#include "kconfignode.h"
#include "kdevice.h"
#include "kwidgettreeitem.h"
#include "memoryproto.h"
#include "messageboxanswerer.h"
#include "operationprobe.h"
#include "roundtrip.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QMetaMethod>
#include <QProcess>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

namespace {

enum Door {
    ResetDefaults, ToggleAdvanced, ReadDevice, WriteDevice, LoadConfig, SaveConfig, CompareFile,
    CompareDevice, EndCompare, Upgrade, SetSerialNumber,
    HasAdvanced, ToolsTabIndex, CanSaveConfig, CanOpenConfig, CanResetDefaults, CanCompareFile,
    CanCompareDevice, CanWriteDevice, CanReadDevice, CanUpgrade, CanSetSerial, CanWriteDump,
    CanReadDump, ValueFromWidget, ValueToWidget, ShowComparedValue,
    DoorCount
};

const char *const door_names[DoorCount] = {
    "run_reset_defaults", "run_toggle_advanced", "run_read_cfg_from_device", "run_write_eeprom",
    "run_load_config", "run_save_config", "run_compare_file", "run_compare_to_device",
    "run_end_compare", "run_upgrade", "run_set_serial_number",
    "ask_has_advanced", "ask_tools_tab_index", "ask_can_save_config", "ask_can_open_config",
    "ask_can_reset_defaults", "ask_can_compare_file", "ask_can_compare_device",
    "ask_can_write_device", "ask_can_read_device", "ask_can_upgrade", "ask_can_set_serial",
    "ask_can_write_dump", "ask_can_read_dump", "run_value_from_widget", "run_value_to_widget",
    "run_show_compared_value",
};

// The page's own members behind the doors, taken where a derived class may
// name them; never made.
class PageMembers : public KCfgDevice
{
public:
    static void (KDevice::*build_member())() { return &PageMembers::build; }

    // A probe in place of the door's operation.
    static OperationProbe *probe(KDevice *page, Door door)
    {
        switch (door) {
        case Door::ResetDefaults: return make(page, &PageMembers::reset_defaults);
        case Door::ToggleAdvanced: return make(page, &PageMembers::toggle_advanced);
        case Door::ReadDevice: return make(page, &PageMembers::read_cfg_from_device);
        case Door::WriteDevice: return make(page, &PageMembers::write_eeprom);
        case Door::LoadConfig: return make(page, &PageMembers::load_config);
        case Door::SaveConfig: return make(page, &PageMembers::save_config);
        case Door::CompareFile: return make(page, &PageMembers::compare_file);
        case Door::CompareDevice: return make(page, &PageMembers::compare_to_device);
        case Door::EndCompare: return make(page, &PageMembers::end_compare);
        case Door::Upgrade: return make(page, &PageMembers::upgrade);
        case Door::SetSerialNumber: return make(page, &PageMembers::set_serial_number);
        case Door::HasAdvanced: return make(page, &PageMembers::has_advanced);
        case Door::ToolsTabIndex: return make(page, &PageMembers::tools_tab_index);
        case Door::CanSaveConfig: return make(page, &PageMembers::can_save_config);
        case Door::CanOpenConfig: return make(page, &PageMembers::can_open_config);
        case Door::CanResetDefaults: return make(page, &PageMembers::can_reset_defaults);
        case Door::CanCompareFile: return make(page, &PageMembers::can_compare_file);
        case Door::CanCompareDevice: return make(page, &PageMembers::can_compare_device);
        case Door::CanWriteDevice: return make(page, &PageMembers::can_write_device);
        case Door::CanReadDevice: return make(page, &PageMembers::can_read_device);
        case Door::CanUpgrade: return make(page, &PageMembers::can_upgrade);
        case Door::CanSetSerial: return make(page, &PageMembers::can_set_serial);
        case Door::CanWriteDump: return make(page, &PageMembers::can_write_dump);
        case Door::CanReadDump: return make(page, &PageMembers::can_read_dump);
        case Door::ValueFromWidget: return make(page, &PageMembers::value_from_widget);
        case Door::ValueToWidget: return make(page, &PageMembers::value_to_widget);
        case Door::ShowComparedValue: return make(page, &PageMembers::show_compared_value);
        case Door::DoorCount: break;
        }
        return nullptr;
    }

private:
    template <class Member>
    static OperationProbe *make(KDevice *page, Member operation)
    {
        return new OperationProbe(page, build_member(), false, operation);
    }
};

// The first row of a tree with a parameter, an editor and a compare field.
KWidgetTreeItem *first_row(KWidgetTreeItem *item)
{
    if (!item)
        return nullptr;
    if (item->param_index >= 0 && item->editor && item->compare_widget)
        return item;
    for (KWidgetTreeItem *child : qAsConst(item->children)) {
        if (KWidgetTreeItem *row = first_row(child))
            return row;
    }
    return nullptr;
}

// Runs one door on the page with a device, a file and arguments the model
// takes; the result as text. probed: a probe stands in for the operation,
// which then needs no editor of the page.
QString run_door(KDevice *page, Door door, MemoryProto *device, const QByteArray &file_text,
                 const QString &folder, bool probed = false)
{
    auto text_of = [](bool value) { return QString::fromLatin1(value ? "true" : "false"); };
    // Every page of the lines is table-driven; the transfer functors' doors
    // are that base's.
    auto *cfg = static_cast<KCfgDevice *>(page);
    switch (door) {
    case ResetDefaults: return text_of(page->run_reset_defaults(false));
    case ToggleAdvanced: page->run_toggle_advanced(); return QString();
    case ReadDevice: return text_of(page->run_read_cfg_from_device(device));
    case WriteDevice: return text_of(page->run_write_eeprom(device));
    case LoadConfig: return text_of(page->run_load_config(file_text));
    case SaveConfig: {
        QByteArray saved;
        return text_of(page->run_save_config(saved));
    }
    case CompareFile: {
        QFile file(QDir(folder).filePath(QStringLiteral("compared.cfg")));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(file_text) != file_text.size())
            return QStringLiteral("unable to write the compared file");
        file.close();
        if (!file.open(QIODevice::ReadOnly))
            return QStringLiteral("unable to read the compared file");
        return text_of(page->run_compare_file(&file));
    }
    case CompareDevice: return text_of(page->run_compare_to_device(device));
    case EndCompare: page->run_end_compare(true); return QString();
    case Upgrade: {
        // No device type is 0xFE, and no YLM kind tag is there: every page
        // refuses the file, the converters also for want of a firmware key.
        QByteArray file = QByteArray::fromHex("00FE") + QByteArray(200, 'A');
        return text_of(page->run_upgrade(device, file));
    }
    case SetSerialNumber: return text_of(page->run_set_serial_number(device, "4711"));
    case HasAdvanced: return text_of(page->ask_has_advanced());
    case ToolsTabIndex: return QString::number(page->ask_tools_tab_index());
    case CanSaveConfig: return text_of(page->ask_can_save_config());
    case CanOpenConfig: return text_of(page->ask_can_open_config());
    case CanResetDefaults: return text_of(page->ask_can_reset_defaults());
    case CanCompareFile: return text_of(page->ask_can_compare_file());
    case CanCompareDevice: return text_of(page->ask_can_compare_device());
    case CanWriteDevice: return text_of(page->ask_can_write_device());
    case CanReadDevice: return text_of(page->ask_can_read_device());
    case CanUpgrade: return text_of(page->ask_can_upgrade());
    case CanSetSerial: return text_of(page->ask_can_set_serial());
    case CanWriteDump: return text_of(page->ask_can_write_dump());
    case CanReadDump: return text_of(page->ask_can_read_dump());
    case ValueFromWidget:
    case ValueToWidget:
    case ShowComparedValue: {
        // The page's first row with an editor and a compare field, as a
        // transfer walk meets it; a page that has not built has none yet.
        KWidgetTreeItem *item = page->is_built() ? first_row(cfg->tree_root) : nullptr;
        float value = 0;
        if (door == ValueFromWidget)
            return text_of(page->run_value_from_widget(item ? item->editor : nullptr,
                                                       item ? item->param_index : 0, &value));
        if (door == ValueToWidget)
            return text_of(page->run_value_to_widget(item ? item->editor : nullptr,
                                                     item ? item->param_index : 0, &value, true));
        if (item || probed || !page->is_built())
            cfg->run_show_compared_value(item, item ? item->param_index : 0, value);
        return QString();
    }
    case DoorCount: break;
    }
    return QString();
}

// Set in a child process of this program: "<model> <first slot>" (see
// probe_slots).
const char *const slot_probe_variable = "PAGEDOORS_SLOT_PROBE";

// The slots the page's class and its bases declare after QObject's own, in
// the meta-object's order.
QVector<QMetaMethod> page_slots(const QObject *page)
{
    QVector<QMetaMethod> found;
    const QMetaObject *meta = page->metaObject();
    for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() == QMetaMethod::Slot)
            found << method;
    }
    return found;
}

// Invokes the slot by its meta-method, as a string connection does, with a
// default value of each argument's type (a null pointer for a pointer type
// Qt does not know). False, with the reason, when it could not be invoked.
bool invoke_with_defaults(QObject *object, const QMetaMethod &method, QString *error)
{
    constexpr int most = 10;
    const int count = method.parameterCount();
    if (count > most) {
        *error = QStringLiteral("takes more arguments than a slot invoked by name can get");
        return false;
    }
    const QList<QByteArray> names = method.parameterTypes();
    int types[most] = {};
    void *values[most] = {};
    void *null_pointers[most] = {};
    QGenericArgument arguments[most];
    bool made = true;
    for (int i = 0; i < count; ++i) {
        types[i] = method.parameterType(i);
        if (types[i] != QMetaType::UnknownType && types[i] != QMetaType::Void) {
            // Made in zeroed memory: Qt constructs a number without giving
            // it a value, and every run must hand a slot the same 0.
            const int size = QMetaType::sizeOf(types[i]);
            values[i] = ::operator new(std::size_t(size));
            std::memset(values[i], 0, std::size_t(size));
            QMetaType::construct(types[i], values[i], nullptr);
            arguments[i] = QGenericArgument(names.at(i).constData(), values[i]);
        } else if (names.at(i).endsWith('*')) {
            arguments[i] = QGenericArgument(names.at(i).constData(), &null_pointers[i]);
        } else {
            *error = QStringLiteral("takes an argument of a type Qt can't make: %1")
                         .arg(QString::fromLatin1(names.at(i)));
            made = false;
            break;
        }
    }
    bool invoked = false;
    if (made) {
        invoked = method.invoke(object, Qt::DirectConnection, arguments[0], arguments[1], arguments[2],
                                arguments[3], arguments[4], arguments[5], arguments[6], arguments[7],
                                arguments[8], arguments[9]);
        if (!invoked)
            *error = QStringLiteral("could not be invoked");
    }
    for (int i = 0; i < count; ++i) {
        if (values[i]) {
            QMetaType::destruct(types[i], values[i]);
            ::operator delete(values[i]);
        }
    }
    return invoked;
}

void report(const QByteArray &line)
{
    // Flushed line by line: the parent reads how far a child that crashed got.
    std::fputs(line.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// The child's part of slots_by_name: the slots of one model's unbuilt page
// from the given one on, one at a time. Each is announced ("slot <index>
// <signature>") before it runs and answered after it ("done <index>" or
// "fault <index> <what it did>"); a slot that crashes leaves its
// announcement unanswered. First comes "slots <count>".
int probe_slots(const QByteArray &request)
{
    const QList<QByteArray> words = request.split(' ');
    const int model = words.value(0).toInt();
    const int first = words.value(1).toInt();
    DeviceLines lines;
    QString error;
    if (!lines.load(QCoreApplication::applicationDirPath() + QStringLiteral("/plugins"), &error)) {
        report("error " + error.toUtf8());
        return 1;
    }
    std::unique_ptr<KDevice> page = lines.create(model);
    if (!page || page->is_built()) {
        report("error no unbuilt page of model " + QByteArray::number(model));
        return 1;
    }
    int changes = 0;
    QObject::connect(page.get(), &KDevice::modified, [&changes] { ++changes; });
    // A box a slot opens would wait for a person; it is answered, and counted.
    MessageBoxAnswerer boxes(QMessageBox::No);
    const QVector<QMetaMethod> found = page_slots(page.get());
    report("slots " + QByteArray::number(found.size()));
    const int widgets = QApplication::allWidgets().size();
    for (int i = first; i < found.size(); ++i) {
        const QByteArray index = QByteArray::number(i);
        report("slot " + index + ' ' + found.at(i).methodSignature());
        QString fault;
        QStringList done;
        if (!invoke_with_defaults(page.get(), found.at(i), &fault))
            done << fault;
        if (page->is_built())
            done << QStringLiteral("built the page");
        if (changes)
            done << QStringLiteral("reported a change of the page (modified)");
        if (boxes.count())
            done << QStringLiteral("opened a message box: %1").arg(boxes.last().text);
        if (page->page || QApplication::allWidgets().size() != widgets)
            done << QStringLiteral("made widgets");
        report(done.isEmpty() ? "done " + index : "fault " + index + ' ' + done.join(QStringLiteral("; ")).toUtf8());
        if (!done.isEmpty())
            return 0; // the page is no longer what the next slot must meet
    }
    page.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}

} // namespace

class tst_pagedoors : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void door_builds_first_data();
    void door_builds_first();
    void unbuilt_data();
    void unbuilt();
    void slots_by_name_data();
    void slots_by_name();

private:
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

void tst_pagedoors::door_builds_first()
{
    QFETCH(int, model);
    QFETCH(int, door);
    std::unique_ptr<KDevice> page = lines.create(model);
    QVERIFY(page);
    // Every page of the lines puts its widgets off until it is opened, so
    // the page really reaches the door unbuilt.
    QVERIFY(!page->is_built());
    QVERIFY(page->inherits("KCfgDevice"));
    {
        std::unique_ptr<OperationProbe> probe(PageMembers::probe(page.get(), Door(door)));
        QVERIFY(probe && probe->swapped());
        MemoryProto device;
        const QString name = QString::fromLatin1(door_names[door]);
        run_door(page.get(), Door(door), &device, QByteArray(), folder.path(), true);
        const QString first_run = probe->events.join(QStringLiteral(", "));
        QVERIFY2(probe->events == (QStringList{QStringLiteral("build"), QStringLiteral("operation on a built page")}),
                 qPrintable(QStringLiteral("%1 on an unbuilt page must build it, then run its operation; "
                                           "it ran: %2")
                                .arg(name, first_run.isEmpty() ? QStringLiteral("nothing") : first_run)));
        // Once built, the page stays as it is: the same door again runs its
        // operation alone.
        run_door(page.get(), Door(door), &device, QByteArray(), folder.path(), true);
        QVERIFY2(probe->builds() == 1,
                 qPrintable(QStringLiteral("%1 built the page a second time when run again on the built "
                                           "page: %2")
                                .arg(name, probe->events.join(QStringLiteral(", ")))));
        QCOMPARE(probe->events, (QStringList{QStringLiteral("build"), QStringLiteral("operation on a built page"),
                                             QStringLiteral("operation on a built page")}));
        // A page the build only counted as built; no operation reached the device.
        QVERIFY(device.calls.isEmpty());
    }
}

void tst_pagedoors::unbuilt_data()
{
    QTest::addColumn<int>("model");
    for (int model = 0; model < lines.models.size(); ++model)
        QTest::newRow(qPrintable(lines.models.at(model).name)) << model;
}

void tst_pagedoors::unbuilt()
{
    QFETCH(int, model);
    // The model's seeds are what the page reads and loads; without them the
    // doors would run on nothing the page accepts.
    const QByteArray image = trip->seed(model, QStringLiteral("varied"));
    const QByteArray file_text = trip->seed(model, QStringLiteral("varied.cfg"));
    QVERIFY(!image.isEmpty());
    QVERIFY(!file_text.isEmpty());

    std::unique_ptr<KDevice> page = lines.create(model);
    QVERIFY(page);
    QVERIFY(!page->is_built());
    QVERIFY(page->inherits("KCfgDevice"));
    QProgressBar bar;
    // Boxes of failures and questions would wait for a person.
    MessageBoxAnswerer boxes(QMessageBox::Yes);
    MemoryProto device;
    device.memory = image;
    OperationProbe builds(page.get(), PageMembers::build_member(), true);
    QVERIFY(builds.swapped());

    // What needs no widgets, on the unbuilt page: it stays unbuilt.
    QVERIFY(!page->model_name().isEmpty());
    page->display_name();
    page->model_description();
    page->model_picture();
    page->firmware_filters();
    page->config_filters();
    page->set_progress_bar(&bar);
    // No animation: it would only hold the doors for its run time.
    page->set_animation(nullptr);
    QVERIFY(page->is_type(qint8(page->type_id)));
    page->set_version(KVersion(1, 4, 5), false);
    page->set_version(KVersion(1, 0, 2), true);
    page->set_serial(21040518);
    QCOMPARE(page->version(false), KVersion(1, 4, 5));
    page->show_progress_text(QStringLiteral("Reading"));
    page->set_progress_max(10);
    page->set_progress(3);
    page->step_progress(2);
    page->play_progress_animation();
    KDevice::device_section(true);
    KConfigNode root;
    page->check_file_type(&root);
    QString text = QStringLiteral("Failed");
    page->report_error(text);
    KDevice::wrong_type_text();
    page->report_upgrade_result(false);
    KDevice::default_config_filters();
    QByteArray firmware = QByteArray::fromHex("00FE") + QByteArray(200, 'A');
    page->upgrade_firmware(&device, firmware, 64, false, false);
    KDevice::parse_serial_digits("4711");
    QVERIFY(!page->is_built());
    QCOMPARE(builds.builds(), 0);

    // Then every door, the first on the unbuilt page: one build for all. A
    // door that builds the page again is named at once, before the real
    // builds of the doors after it add up.
    device.memory = image;
    for (int door = 0; door < DoorCount; ++door) {
        run_door(page.get(), Door(door), &device, file_text, folder.path());
        QVERIFY2(builds.builds() == 1,
                 qPrintable(QStringLiteral("%1 left the page with %2 builds, not one")
                                .arg(QString::fromLatin1(door_names[door])).arg(builds.builds())));
    }
    QVERIFY(page->is_built());

    page.reset();
    // The widgets a page let go of leave with the next turn of the loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void tst_pagedoors::slots_by_name_data()
{
    unbuilt_data();
}

void tst_pagedoors::slots_by_name()
{
    QFETCH(int, model);
    // A child runs the slots from `first` on and stops after a slot that
    // crashed or did something; the next child goes on after that slot.
    QStringList faults;
    int count = -1;
    int answered = 0;
    int first = 0;
    while (count < 0 || first < count) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(slot_probe_variable), QStringLiteral("%1 %2").arg(model).arg(first));
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), QStringList());
        QVERIFY2(child.waitForStarted(), qPrintable(child.errorString()));
        // Far beyond what every slot of a page takes on a busy machine; a
        // slot that waits for something that never comes is named.
        const bool ended = child.waitForFinished(300000);
        if (!ended) {
            child.kill();
            child.waitForFinished();
        }
        int running = -1;
        QByteArray running_slot;
        int next = -1;
        for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
            const int space = line.indexOf(' ');
            const QByteArray word = line.left(space);
            const QByteArray rest = space < 0 ? QByteArray() : line.mid(space + 1);
            if (word == "error") {
                QFAIL(rest.constData());
            } else if (word == "slots") {
                count = rest.toInt();
            } else if (word == "slot") {
                running = rest.left(rest.indexOf(' ')).toInt();
                running_slot = rest.mid(rest.indexOf(' ') + 1);
            } else if (word == "done") {
                ++answered;
                running = -1;
            } else if (word == "fault") {
                faults << QStringLiteral("%1 %2").arg(QString::fromLatin1(running_slot),
                                                       QString::fromUtf8(rest.mid(rest.indexOf(' ') + 1)));
                ++answered;
                next = running + 1;
                running = -1;
            }
        }
        const QByteArray errors = child.readAllStandardError();
        if (running >= 0) {
            // What the child said of its end: a failed assertion, a
            // sanitizer's finding or Qt's fatal message.
            QString said;
            for (const QByteArray &line : errors.split('\n')) {
                if (line.contains("ASSERT") || line.contains("ERROR") || line.contains("runtime error")
                    || line.contains("Fatal")) {
                    said = QStringLiteral(": ") + QString::fromLocal8Bit(line.trimmed().left(300));
                    break;
                }
            }
            faults << QStringLiteral("%1 %2%3").arg(QString::fromLatin1(running_slot),
                                                     ended ? QStringLiteral("crashed") : QStringLiteral("never returned"),
                                                     said);
            next = running + 1;
        } else if (next < 0) {
            // Every slot answered: the child must also have ended well.
            QVERIFY2(ended && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                     qPrintable(QStringLiteral("the child ended badly after the slots: %1")
                                    .arg(QString::fromLocal8Bit(errors.right(4000)))));
            next = count;
        }
        QVERIFY2(count >= 0, qPrintable(QStringLiteral("the child listed no slots: %1")
                                            .arg(QString::fromLocal8Bit(errors.right(4000)))));
        QVERIFY(next > first || count == 0);
        first = next;
    }
    // Every page has slots for its editors; none found means none was run.
    QVERIFY(count > 0);
    QVERIFY2(faults.isEmpty(),
             qPrintable(QStringLiteral("slots invoked by name on the unbuilt page of %1 did something:\n  %2")
                            .arg(lines.models.at(model).name, faults.join(QStringLiteral("\n  ")))));
    QCOMPARE(answered, count);
}

// A child started by slots_by_name runs the slots it is given instead of the
// tests.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    const QByteArray request = qgetenv(slot_probe_variable);
    if (!request.isEmpty())
        return probe_slots(request);
    tst_pagedoors test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_pagedoors.moc"
