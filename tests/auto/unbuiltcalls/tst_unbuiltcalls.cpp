// Every public member of a device line's page classes, called from outside
// on a page that has not built yet, as another part of the program could
// call it: none may crash or make widgets, and a door run afterwards still
// builds the page, once, and works on it. What makes a page's widgets (the
// page frame, the serial form) can't be called from outside at all.
//
// The page base's door that only the framework's walks call (a load asks
// through it what a row the file lacks takes) is no inline one, so the door
// test of every plug-in (pagedoors) can't reach it; here, with the line's
// page code linked in, it builds an unbuilt page before its operation, and
// only the first time.
//
// One program per device line (the line's page classes are linked in, and
// its plug-in's root object makes the pages as the program's loader would);
// the rows are model x member. The members of the page base that outside
// code can reach are called on every line. A page is made per model and
// shared by that model's rows; the last row of a model runs a door on it.
#include "kcfgdevice.h"
#include "kdevice.h"
#include "kserialdataface.h"
#include "kwidgettreeitem.h"
#include "memoryproto.h"
#include "messageboxanswerer.h"
#include "operationprobe.h"

#if defined(UNBUILT_ZVR460)
#include "kzvr460.h"
#include "kzvr460plug.h"
using Plug = KZVR460Plug;
using Page = KZVR460;
#elif defined(UNBUILT_ZVR625)
#include "kzvr625.h"
#include "kzvr625plug.h"
using Plug = KZVR625Plug;
using Page = KZVR625;
#elif defined(UNBUILT_YLM308)
#include "tylm308.h"
#include "tylm308plug.h"
using Plug = TYLM308Plug;
using Page = TYLM308;
#elif defined(UNBUILT_YLM5XX)
#include "tylm5xx.h"
#include "tylm5xxplug.h"
using Plug = TYLM5xxPlug;
using Page = TYLM5xx;
#elif defined(UNBUILT_ZVR173)
#include "kzvr173device.h"
#include "kzvr173plug.h"
#include "ui_kzvrx7x.h"
using Plug = KZVR173Plug;
using Page = KZVR173Device;
#elif defined(UNBUILT_ZVR370)
#include "kzvr370device.h"
#include "kzvr370plug.h"
#include "ui_kzvrx7x.h"
using Plug = KZVR370Plug;
using Page = KZVR370Device;
#else
#error "no device line chosen"
#endif

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QGridLayout>
#include <QProgressBar>
#include <QtTest>
#include <functional>
#include <map>
#include <memory>
#include <type_traits>
#include <utility>

namespace {

// Whether code outside the classes can call these members of T: the access
// check is part of the substitution, so a protected member answers false.
template <class T, class = void>
struct outside_create_page : std::false_type {};
template <class T>
struct outside_create_page<T, std::void_t<decltype(std::declval<T &>().create_page())>> : std::true_type {};
template <class T, class = void>
struct outside_build_page : std::false_type {};
template <class T>
struct outside_build_page<T, std::void_t<decltype(std::declval<T &>().build_page())>> : std::true_type {};
template <class T, class = void>
struct outside_build_other_page : std::false_type {};
template <class T>
struct outside_build_other_page<T, std::void_t<decltype(T::build_page(std::declval<KSerialDataFace *>()))>>
    : std::true_type {};

// The page's members behind the base's doors, taken where a derived class
// may name them; never made.
class BaseMembers : public KCfgDevice
{
public:
    static void (KDevice::*build_member())() { return &BaseMembers::build; }
    static void (KCfgDevice::*absent_row_member())(QWidget *, int, float *)
    {
        return &BaseMembers::absent_row_value;
    }
};

// What outside code can do with a serial face it holds: bind its rows,
// trim its lists, show and hide its compare caption.
void use_face(KSerialDataFace *face)
{
    KWidgetTreeItem parent(-1, 2, nullptr, nullptr, nullptr, nullptr, false, true);
    face->add_serial_items(&parent, 0, 1, 2, 3, 4, 5, 6);
    // No form, no rows to bind.
    QVERIFY(parent.children.isEmpty());
    face->set_short_baud_list();
    face->hide_modbus_extras();
    face->set_compare_title(QStringLiteral("Device settings"));
    face->hide_compare_title();
    face->param_hook();
}

struct Member
{
    const char *name;
    std::function<void(Page *, MemoryProto *)> call;
};

// The members outside code can call, with the arguments such code has: its
// own device, its own widgets, values the model takes.
QVector<Member> members()
{
    QVector<Member> list{
        // The page base's own public helpers.
        {"KCfgDevice::show_done", [](Page *page, MemoryProto *) { page->show_done(); }},
        {"KCfgDevice::show_failed", [](Page *page, MemoryProto *) { page->show_failed(); }},
        {"KCfgDevice::report_read_failure", [](Page *page, MemoryProto *) { QVERIFY(!page->report_read_failure()); }},
        {"KCfgDevice::report_write_failure", [](Page *page, MemoryProto *) { page->report_write_failure(); }},
        {"KCfgDevice::report_write_device_failure",
         [](Page *page, MemoryProto *) { QVERIFY(!page->report_write_device_failure()); }},
        {"KCfgDevice::show_compare_columns", [](Page *, MemoryProto *) {
             QWidget owner;
             auto *grid = new QGridLayout(&owner);
             KCfgDevice::show_compare_columns(grid, true);
             KCfgDevice::show_compare_columns(grid, false);
         }},
        {"KCfgDevice::read_cfg_image", [](Page *page, MemoryProto *device) {
             QByteArray image;
             page->read_cfg_image(device, image);
         }},
        {"model texts", [](Page *page, MemoryProto *) {
             QVERIFY(!page->model_name().isEmpty());
             page->display_name();
             page->model_description();
             page->model_picture();
         }},
        // A page's cast by name reaches its serial face, where it has one.
        {"KSerialDataFace through qt_metacast", [](Page *page, MemoryProto *) {
             if (auto *face = static_cast<KSerialDataFace *>(page->qt_metacast("KSerialDataFace")))
                 use_face(face);
         }},
    };
#if defined(UNBUILT_ZVR460)
    list += {
        {"KZVR460::rack_svg", [](Page *page, MemoryProto *) { page->rack_svg(); }},
        {"KZVR460::places", [](Page *page, MemoryProto *) { QVERIFY(page->places() > 0); }},
        {"KZVR460::eventFilter", [](Page *page, MemoryProto *) {
             QWidget other;
             QEvent resize(QEvent::Resize);
             page->eventFilter(&other, &resize);
         }},
        {"KZVR460::device_selected", [](Page *page, MemoryProto *) {
             page->device_selected(true);
             page->device_selected(false);
         }},
    };
#elif defined(UNBUILT_YLM308) || defined(UNBUILT_YLM5XX)
    list += {
        {"TYLMDevice::interframe", [](Page *, MemoryProto *) {
             float value = 3.5f;
             Page::encode_interframe(&value, QStringLiteral("9600"));
             Page::decode_interframe(&value, QStringLiteral("9600"));
             QCOMPARE(Page::round_to_int(2.6f), 3);
         }},
        {"TYLMDevice::upload_records", [](Page *page, MemoryProto *) {
             QVERIFY(page->upload_records(nullptr, QByteArray()));
             QVERIFY(!page->upload_records(nullptr, QByteArray::fromHex("000301")));
         }},
#if defined(UNBUILT_YLM308)
        {"TYLM308::plc_face", [](Page *page, MemoryProto *) {
             QVERIFY(page->plc_face);
             use_face(page->plc_face);
         }},
        {"TYLM308::swap_word_params", [](Page *, MemoryProto *) {
             float value = 1;
             for (int row = 0; row <= Page::SlavesQuantity; ++row)
                 Page::swap_word_params(row, &value);
         }},
        {"TYLM308::read_slave_addresses", [](Page *page, MemoryProto *device) {
             QStringList list;
             page->read_slave_addresses(device, list, 3);
         }},
        {"TYLM308::parse_slave_addresses", [](Page *, MemoryProto *) {
             QStringList list;
             Page::parse_slave_addresses("1,2,3", list);
         }},
        {"TYLM308::set_slave_columns", [](Page *page, MemoryProto *) {
             const QStringList list{QStringLiteral("1"), QStringLiteral("2")};
             page->set_slave_columns(2, &list);
             page->set_slave_columns(0);
         }},
#else
        {"TYLM5xx::row_widgets", [](Page *page, MemoryProto *) {
             for (int param = -1; param < 64; ++param) {
                 const Page::RowWidgets row = page->row_widgets(param);
                 QVERIFY(!row.editor);
             }
         }},
#endif
    };
#elif defined(UNBUILT_ZVR173) || defined(UNBUILT_ZVR370)
    list += {
        {"KAnIODevice::image_checksum", [](Page *page, MemoryProto *device) {
             QByteArray image = device->memory.left(256);
             page->image_checksum(&image, false);
             page->image_checksum(&image, true);
             page->image_checksum(nullptr, true);
         }},
        {"KAnIODevice::plugin_loaded", [](Page *page, MemoryProto *) {
             QObject stranger;
             page->plugin_loaded(&stranger);
         }},
        {"channel ranges and connections", [](Page *page, MemoryProto *) {
             for (quint8 channel : {quint8(0), quint8(1), quint8(255)}) {
                 float values[5] = {};
                 page->channel_ranges(channel, &values[0], &values[1], &values[2], &values[3], &values[4]);
                 page->connection_code(channel);
                 float min = 0, max = 0;
                 page->active_range(channel, &min, &max);
             }
         }},
        {"KAnIODevice::read_image", [](Page *page, MemoryProto *device) {
             QByteArray *image = page->read_image(device);
             delete image;
         }},
        {"KAnIODevice::image channel helpers", [](Page *page, MemoryProto *device) {
             QByteArray image = device->memory.left(256);
             page->sensor_from_image(0, image, "outside");
             KSensorChar chr;
             page->encode_input_connection(true, 0, chr, image);
             page->select_adc_gain(0, image);
             page->linearize(0, image);
             page->build_approx_table(0, 0, 100, 4, 20, 0.1, image);
         }},
        {"KAnIODevice::sensors", [](Page *page, MemoryProto *) {
             QVERIFY(!page->add_sensor(nullptr));
             page->lookupSensor(0, 0);
             page->lookupSensor(1);
             KSensorChar chr;
             page->copy_sensor(chr, 0, 0);
             page->comboPosTo_TR_base(0, chr);
         }},
        {"KAnIODevice::editor fillers", [](Page *page, MemoryProto *) {
             QDoubleSpinBox min_spin, max_spin;
             page->set_range_limits(0, 1, &min_spin, &max_spin, true);
             QComboBox combo;
             KSensorChar chr;
             page->fill_base_resistances(chr, &combo);
             page->fill_every_base_position(&combo);
         }},
        {"KZVRx7xDevice::channel helpers", [](Page *page, MemoryProto *) {
             page->clear_idle_splitting();
             page->family_description();
             page->set_other_channel_cj(true);
             page->set_other_channel_cj(false);
             QVERIFY(page->is_type(qint8(page->type_id)));
         }},
        {"KZVRx7xDevice::threshold ranges", [](Page *page, MemoryProto *) {
             QWidget owner;
             Ui::KZVRx7x form;
             form.setupUi(&owner);
             page->range_span_ok(&form, 1);
             Page::set_threshold_ranges(&form, 1);
         }},
#if defined(UNBUILT_ZVR173)
        {"KZVR173Device::rows", [](Page *page, MemoryProto *) {
             for (quint8 channel : {quint8(0), quint8(1)}) {
                 page->show_splitting_row(channel, true);
                 page->show_output_action_row(channel, true);
                 page->show_splitting_row(channel, false);
                 page->show_output_action_row(channel, false);
             }
         }},
#endif
    };
#endif
    return list;
}

} // namespace

class tst_unbuiltcalls : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void widget_makers_out_of_reach();
    void absent_row_door_builds_first_data();
    void absent_row_door_builds_first();
    void member_data();
    void member();
    void cleanupTestCase();

private:
    Plug plug;
    QStringList models;
    QVector<Member> calls = members();
    std::map<QString, std::unique_ptr<KDevice>> pages;
    QProgressBar bar;
};

void tst_unbuiltcalls::initTestCase()
{
    models = plug.device_list();
    QVERIFY(!models.isEmpty());
}

void tst_unbuiltcalls::widget_makers_out_of_reach()
{
    // Reached from outside, each would make its widgets on a page that has
    // not built, and the build would make them again.
    QVERIFY2(!outside_create_page<KCfgDevice>::value && !outside_create_page<Page>::value,
             "KCfgDevice::create_page can be called from outside the page classes");
    QVERIFY2(!outside_build_page<KSerialDataFace>::value && !outside_build_page<Page>::value,
             "KSerialDataFace::build_page can be called from outside the page classes "
             "(a page's cast by name to KSerialDataFace reaches it)");
    QVERIFY2(!outside_build_other_page<KSerialDataFace>::value,
             "KSerialDataFace::build_page of another face can be called from outside the page classes");
}

void tst_unbuiltcalls::absent_row_door_builds_first_data()
{
    QTest::addColumn<QString>("model");
    for (const QString &model : qAsConst(models))
        QTest::newRow(qPrintable(model)) << model;
}

void tst_unbuiltcalls::absent_row_door_builds_first()
{
    QFETCH(QString, model);
    std::unique_ptr<KDevice> page(plug.create_device(model));
    QVERIFY(page);
    QVERIFY(!page->is_built());
    auto *cfg = static_cast<KCfgDevice *>(page.get());
    // The probe stands in for the build and for the page's answer; neither
    // runs, so the page only counts as built.
    OperationProbe probe(page.get(), BaseMembers::build_member(), false, BaseMembers::absent_row_member());
    QVERIFY(probe.swapped());
    float value = 0;
    cfg->run_absent_row_value(nullptr, 0, &value);
    const QString first_run = probe.events.join(QStringLiteral(", "));
    QVERIFY2(probe.events == (QStringList{QStringLiteral("build"), QStringLiteral("operation on a built page")}),
             qPrintable(QStringLiteral("run_absent_row_value on an unbuilt page must build it, then run "
                                       "absent_row_value; it ran: %1")
                            .arg(first_run.isEmpty() ? QStringLiteral("nothing") : first_run)));
    cfg->run_absent_row_value(nullptr, 0, &value);
    QVERIFY2(probe.builds() == 1,
             qPrintable(QStringLiteral("run_absent_row_value built the page a second time when run again "
                                       "on the built page: %1")
                            .arg(probe.events.join(QStringLiteral(", ")))));
}

void tst_unbuiltcalls::member_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("member");
    for (const QString &model : qAsConst(models)) {
        // One more row than members: the door that follows them.
        for (int member = 0; member <= calls.size(); ++member) {
            const QByteArray name = model.toUtf8() + ' '
                                    + (member < calls.size() ? calls.at(member).name : "door afterwards");
            QTest::newRow(name.constData()) << model << member;
        }
    }
}

void tst_unbuiltcalls::member()
{
    QFETCH(QString, model);
    QFETCH(int, member);
    std::unique_ptr<KDevice> &page = pages[model];
    if (!page) {
        page.reset(plug.create_device(model));
        QVERIFY(page);
        page->set_progress_bar(&bar);
        page->set_animation(nullptr);
    }
    // The lines' pages put their widgets off until they are opened.
    QVERIFY(!page->is_built());
    // Boxes of failures and questions would wait for a person.
    MessageBoxAnswerer boxes(QMessageBox::Yes);
    MemoryProto device;
    if (member < calls.size()) {
        const int widgets = QApplication::allWidgets().size();
        calls.at(member).call(static_cast<Page *>(page.get()), &device);
        if (QTest::currentTestFailed())
            return;
        // No member but a door builds the page, or makes its widgets.
        QVERIFY(!page->is_built());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY2(!page->page && QApplication::allWidgets().size() == widgets,
                 qPrintable(QStringLiteral("%1 made widgets on the unbuilt page")
                                .arg(QString::fromLatin1(calls.at(member).name))));
        return;
    }
    // After all of them, a door still builds the page and works on it.
    QVERIFY(page->run_reset_defaults(false));
    QVERIFY(page->is_built());
    QByteArray saved;
    QVERIFY(page->run_save_config(saved));
    QVERIFY(!saved.isEmpty());
    page.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void tst_unbuiltcalls::cleanupTestCase()
{
    pages.clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QTEST_MAIN(tst_unbuiltcalls)
#include "tst_unbuiltcalls.moc"
