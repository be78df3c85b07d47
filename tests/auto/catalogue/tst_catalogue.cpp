// The catalogue: group tiles from the plug-in folder, folding, model look-up,
// and the tile widgets themselves.
#include "core.h"
#include "ui_core.h"
#include "appglobals.h"
#include "kconndevinfotile.h"
#include "kcorestateshowcase.h"
#include "kdevice.h"
#include "kdeviceinterface.h"
#include "kdevicetile.h"
#include "kparamdesc.h"
#include "kmultidevmanager.h"
#include "kserial.h"
#include "kserialmonitor.h"
#include "kserialroottile.h"
#include "messageboxanswerer.h"
#include "stubdevice.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

// The in-test plug-ins below are built on the framework's interface, which
// checks a parameter table; they have none.
ZVR_NO_PARAM_TABLE()

namespace {

// A plug-in object made inside the test: models are given as name and type
// id, a negative type id makes create_device answer null.
class InlinePlug : public QObject, public KDeviceInterface
{
    Q_OBJECT
    Q_INTERFACES(KDeviceInterface)
public:
    // models pairs each name with a type id. A negative id makes create_device return null for
    // that name.
    InlinePlug(const QString &family, const QList<QPair<QString, int>> &models)
        : family(family)
        , models(models)
    {
    }
    QStringList device_list() override
    {
        QStringList names;
        for (const auto &m : models)
            names << m.first;
        return names;
    }
    QString family_name() override { return family; }
    QString description() override { return QStringLiteral("Inline ") + family; }
    QString group_picture() override { return QString(); }
    KDevice *create_device(const QString &name) override
    {
        // Counts every call, including those that return null, so a test can tell asked from made.
        ++created;
        for (const auto &m : models) {
            if (m.first == name && m.second >= 0)
                return new StubDevice(m.second, name);
        }
        return nullptr;
    }

    int created = 0;

private:
    QString family;
    QList<QPair<QString, int>> models;
};

// Model tiles in group order and, within a group, in child order.
QList<KAbstractDeviceTile *> model_tiles(core *window)
{
    QList<KAbstractDeviceTile *> tiles;
    for (KAbstractDeviceTile *group : qAsConst(window->group_tiles))
        tiles += group->children();
    return tiles;
}

// The fold button is found by its object name, "more_btn".
QPushButton *more_button(KAbstractDeviceTile *tile)
{
    return tile->findChild<QPushButton *>(QStringLiteral("more_btn"));
}

} // namespace

class tst_catalogue : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void folder_gives_one_group_per_plugin();
    void click_folds_and_unfolds();
    void every_model_gets_a_page();
    void registration_edge_cases_data();
    void registration_edge_cases();
    void find_model_device_data();
    void find_model_device();
    void find_model_tile_data();
    void find_model_tile();
    void find_group_tile();

    void tile_address_data();
    void tile_address();
    void serial_root_shows_no_address();
    void info_caption_size_data();
    void info_caption_size();
    void versions_and_serial_text();
    void last_child_removed_hides_button();
    void port_chooser_without_ports();
    void port_chooser_opens_and_refuses();
    void info_tiles_order();
    void info_tile_click_selects_model();

private:
    core *window = nullptr;
};

void tst_catalogue::initTestCase()
{
    register_resources();
    qRegisterMetaType<KAbstractDeviceTile *>();
}

// Each test gets a fresh window of 1200 by 900. finalInit loads the plug-ins, whose group and
// model tiles the tests inspect.
void tst_catalogue::init()
{
    window = new core(QRect(0, 0, 1200, 900));
    window->show();
    window->finalInit();
    // Tiles added to the shown window appear on the next pass of the loop.
    QCoreApplication::processEvents();
}

void tst_catalogue::cleanup()
{
    // A test that deletes the window itself also sets it to null, so this delete then does
    // nothing.
    delete window;
    window = nullptr;
}

void tst_catalogue::folder_gives_one_group_per_plugin()
{
    // Two plug-ins and a text file: two groups, in name order.
    QCOMPARE(window->group_tiles.size(), 2);
    // Alpha comes before Bus, in name order. Alpha gets a plain device tile and Bus a serial root
    // tile.
    KAbstractDeviceTile *alpha = window->group_tiles.at(0);
    KAbstractDeviceTile *bus = window->group_tiles.at(1);
    QCOMPARE(alpha->name(), QStringLiteral("Alpha family"));
    QCOMPARE(bus->name(), QStringLiteral("Bus family"));
    QVERIFY(qobject_cast<KDeviceTile *>(alpha));
    QVERIFY(qobject_cast<KSerialRootTile *>(bus));
    for (KAbstractDeviceTile *group : qAsConst(window->group_tiles)) {
        // Group tiles share type id 255 and address 0xFE. The value 255 is also what
        // find_group_tile fails to find.
        QCOMPARE(group->type_id(), 255);
        QCOMPARE(group->address(), 0xFE);
        QVERIFY(!group->isHidden());
        QVERIFY(!group->expanded());
        QCOMPARE(more_button(group)->text(), QStringLiteral("be more specific"));
    }

    // No model tile shows until its group is unfolded.
    const QList<KAbstractDeviceTile *> models = model_tiles(window);
    QCOMPARE(models.size(), 5);
    for (KAbstractDeviceTile *tile : models)
        QVERIFY(tile->isHidden());

    // Each group is followed by its own models, in model order.
    QBoxLayout *list = window->ui->showcase_all_lay;
    // Alpha's three models sit directly under it at positions +1 to +3, so Bus follows at +4.
    QCOMPARE(list->indexOf(alpha->children().at(0)), list->indexOf(alpha) + 1);
    QCOMPARE(list->indexOf(alpha->children().at(2)), list->indexOf(alpha) + 3);
    QCOMPARE(list->indexOf(bus), list->indexOf(alpha) + 4);
    QCOMPARE(alpha->children().at(1)->model, QStringLiteral("A-2"));
    // The tile name is the device's display name, "Model " plus the model name.
    QCOMPARE(alpha->children().at(1)->name(), QStringLiteral("Model A-2"));
}

void tst_catalogue::click_folds_and_unfolds()
{
    KAbstractDeviceTile *alpha = window->group_tiles.at(0);
    KAbstractDeviceTile *bus = window->group_tiles.at(1);
    // Counts selections. A group with children folds on click instead of being selected.
    QSignalSpy selected(alpha, &KTile::tile_click);

    QTest::mouseClick(alpha, Qt::LeftButton);
    QVERIFY(alpha->expanded());
    QCOMPARE(more_button(alpha)->text(), QStringLiteral("be less specific"));
    for (KAbstractDeviceTile *tile : alpha->children())
        QVERIFY(!tile->isHidden());
    for (KAbstractDeviceTile *tile : bus->children())
        QVERIFY(tile->isHidden());
    QCOMPARE(selected.count(), 0);
    // Folding leaves the window in its showcase state.
    QCOMPARE(window->state, static_cast<KCoreStateInterface *>(window->showcase_state));

    // The group's button does the same as a click on the tile.
    more_button(alpha)->click();
    QVERIFY(!alpha->expanded());
    QCOMPARE(more_button(alpha)->text(), QStringLiteral("be more specific"));
    for (KAbstractDeviceTile *tile : alpha->children())
        QVERIFY(tile->isHidden());
}

void tst_catalogue::every_model_gets_a_page()
{
    QCOMPARE(window->devices.size(), 5);
    QStringList names;
    for (KDevice *device : qAsConst(window->devices)) {
        names << device->model_name();
        QVERIFY(device->page);
        // A page joins the workspace when its model is first opened.
        QCOMPARE(window->ui->workspace->indexOf(device->page), -1);
        // Every device shares the window's progress bar and animation.
        QCOMPARE(device->progress_bar, window->ui->pbar);
        QCOMPARE(device->animation, &window->pbar_animation);
    }
    QCOMPARE(names, QStringList({ "A-1", "A-2", "A-2X", "B-102", "B-104" }));

    // Opened twice, a page is in the workspace once, and shown.
    KDevice *opened = window->devices.at(1);
    const int pages = window->ui->workspace->count();
    window->open_page(opened);
    window->open_page(opened);
    QCOMPARE(window->ui->workspace->count(), pages + 1);
    QCOMPARE(window->ui->workspace->currentWidget(), opened->page.data());
    window->ui->workspace->setCurrentIndex(0);

    // A page's change reaches the window.
    QVERIFY(!window->is_modified);
    emit window->devices.at(3)->modified();
    QVERIFY(window->is_modified);

    // Model tiles of the bus family show the bus connection picture, others USB.
    const QList<KAbstractDeviceTile *> bus_models = window->group_tiles.at(1)->children();
    QCOMPARE(bus_models.at(0)->conn_label->pixmap(Qt::ReturnByValue).toImage(),
             QPixmap(QStringLiteral(":/modbus")).toImage());
    // Model tiles are indented by 40 px under their group, by the catalogue's
    // style sheet: a model tile carries no more style of its own than its group.
    KAbstractDeviceTile *bus_group = window->group_tiles.at(1);
    // The group is unfolded so its model tiles are laid out and have geometry to measure.
    bus_group->toggle_children();
    QCoreApplication::processEvents();
    QCOMPARE(bus_models.at(0)->styleSheet(), bus_group->styleSheet());
    QCOMPARE(bus_models.at(0)->contentsRect().left() - bus_group->contentsRect().left(), 40);
    QCOMPARE(bus_models.at(1)->contentsRect().left() - bus_group->contentsRect().left(), 40);
    bus_group->toggle_children();

    // The window takes every page with it, opened or not.
    QList<QPointer<QWidget>> all_pages;
    for (KDevice *device : qAsConst(window->devices))
        all_pages << device->page;
    // QPointer goes null when its widget is deleted. That shows each page was destroyed with the
    // window, including pages never opened.
    delete window;
    window = nullptr;
    for (const QPointer<QWidget> &page : qAsConst(all_pages))
        QVERIFY(!page);
}

// serial_root says whether the new group tile is a serial root tile. The rows show that this
// depends on the first model's type id only: 70 or 71 first gives one, 70 second does not.
void tst_catalogue::registration_edge_cases_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<bool>("serial_root");
    QTest::addColumn<int>("created");   // create_device calls
    QTest::addColumn<int>("models");    // model tiles made

    QTest::newRow("empty list") << QStringList() << QList<int>() << false << 0 << 0;
    // One page per model: the first model's page also decides the group tile.
    QTest::newRow("first 70") << QStringList({ "X", "Y" }) << QList<int>({ 70, 5 }) << true << 2
                              << 2;
    QTest::newRow("first 71") << QStringList({ "X" }) << QList<int>({ 71 }) << true << 1 << 1;
    QTest::newRow("second 70 only") << QStringList({ "X", "Y" }) << QList<int>({ 5, 70 }) << false
                                    << 2 << 2;
    // Two calls to create_device, but the null answer for X leaves one model tile and one device.
    QTest::newRow("null device skipped") << QStringList({ "X", "Y" }) << QList<int>({ -1, 70 })
                                         << false << 2 << 1;
}

void tst_catalogue::registration_edge_cases()
{
    QFETCH(QStringList, names);
    QFETCH(QList<int>, types);
    QFETCH(bool, serial_root);
    QFETCH(int, created);
    QFETCH(int, models);

    QList<QPair<QString, int>> list;
    for (int i = 0; i < names.size(); ++i)
        list.append({ names.at(i), types.at(i) });
    InlinePlug plug(QStringLiteral("Inline"), list);
    const int groups = window->group_tiles.size();
    const int devices = window->devices.size();
    const int bar = window->ui->pbar->value();

    // Each call adds exactly one group tile, even for a plug-in with no models.
    window->plugin_loaded(&plug);

    QCOMPARE(window->group_tiles.size(), groups + 1);
    KAbstractDeviceTile *group = window->group_tiles.last();
    QCOMPARE(qobject_cast<KSerialRootTile *>(group) != nullptr, serial_root);
    QCOMPARE(plug.created, created);
    QCOMPARE(group->children().size(), models);
    QCOMPARE(window->devices.size(), devices + models);
    // The bar moves once per name, whether or not a page came of it, and
    // names the last page made.
    QCOMPARE(window->ui->pbar->value(), bar + names.size());
    if (models > 0) {
        QCOMPARE(window->ui->pbar->format(),
                 QStringLiteral("Plugin loading: ") + window->devices.last()->display_name());
        QVERIFY(window->ui->pbar->isTextVisible());
    }

    // Something that is not a device plug-in, and nothing at all, are passed over.
    QObject other;
    // A QObject that is not a device plug-in, and a null pointer, add no group.
    window->plugin_loaded(&other);
    window->plugin_loaded(nullptr);
    QCOMPARE(window->group_tiles.size(), groups + 1);
}

// found is the model the out pointer must hold; empty means it must stay null. Type 11 has A-2 and
// A-2X. Names must match exactly, case included, and an ambiguous or unnamed query yields the
// first model of the type, A-2.
void tst_catalogue::find_model_device_data()
{
    QTest::addColumn<int>("type_id");
    QTest::addColumn<QString>("identity");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("found"); // model name, empty: out untouched

    QTest::newRow("one, same name") << 10 << "A-1" << int(core::MatchByName) << "A-1";
    QTest::newRow("one, other name") << 10 << "A-1 rev.2" << int(core::MatchByType) << "A-1";
    QTest::newRow("two, second named") << 11 << "A-2X" << int(core::MatchByName) << "A-2X";
    QTest::newRow("two, first named") << 11 << "A-2" << int(core::MatchByName) << "A-2";
    QTest::newRow("two, none named") << 11 << "A-3" << int(core::MatchAmbiguous) << "A-2";
    QTest::newRow("two, empty name") << 11 << "" << int(core::MatchAmbiguous) << "A-2";
    QTest::newRow("case differs") << 11 << "a-2x" << int(core::MatchAmbiguous) << "A-2";
    QTest::newRow("unknown type") << 12 << "A-1" << int(core::MatchNone) << "";
    QTest::newRow("bus model") << 71 << "" << int(core::MatchByType) << "B-104";
}

void tst_catalogue::find_model_device()
{
    QFETCH(int, type_id);
    QFETCH(QString, identity);
    QFETCH(int, result);
    QFETCH(QString, found);

    KDevice *device = nullptr;
    QCOMPARE(window->find_model_device(type_id, identity, &device), result);
    if (found.isEmpty())
        QVERIFY(!device);
    else
        QCOMPARE(device->model_name(), found);
}

void tst_catalogue::find_model_tile_data()
{
    // The tile look-up is checked against the same rows as the device look-up.
    find_model_device_data();
}

void tst_catalogue::find_model_tile()
{
    QFETCH(int, type_id);
    QFETCH(QString, identity);
    QFETCH(int, result);
    QFETCH(QString, found);

    KAbstractDeviceTile *tile = nullptr;
    QCOMPARE(window->find_model_tile(type_id, identity, &tile), result);
    if (found.isEmpty()) {
        QVERIFY(!tile);
    } else {
        QCOMPARE(tile->model, found);
        QCOMPARE(tile->type_id(), type_id);
    }
}

void tst_catalogue::find_group_tile()
{
    KAbstractDeviceTile *group = nullptr;
    // Groups are found through the type ids of their models: 71 is in the bus family and 11 in the
    // alpha family.
    QVERIFY(window->find_group_tile(71, &group));
    QCOMPARE(group, window->group_tiles.at(1));
    QVERIFY(window->find_group_tile(11, &group));
    QCOMPARE(group, window->group_tiles.at(0));
    group = nullptr;
    // 255 is only the groups' own id, so nothing is found and the out pointer is not touched.
    QVERIFY(!window->find_group_tile(255, &group));
    QVERIFY(!group);
}

void tst_catalogue::tile_address_data()
{
    QTest::addColumn<int>("address");
    QTest::addColumn<bool>("switches");
    QTest::addColumn<bool>("bootloader");
    QTest::addColumn<QString>("tip");

    // Addresses 9 and 15 show the switch picture jumper_pictures[address - 8], that is index 1 and
    // index 7. 255 shows the bootloader fields, and 0xFE hides every address detail.
    QTest::newRow("bus slave 9") << 9 << true << false << "Connected to Serial";
    QTest::newRow("bus slave 15") << 15 << true << false << "Connected to Serial";
    QTest::newRow("usb") << 255 << false << true << "Connected to USB";
    QTest::newRow("no device") << 0xFE << false << false << "";
}

void tst_catalogue::tile_address()
{
    QFETCH(int, address);
    QFETCH(bool, switches);
    QFETCH(bool, bootloader);
    QFETCH(QString, tip);

    KDeviceTile model(10);
    KConnDevInfoTile info;
    // The plain model tile and the info tile must react to an address in the same way.
    for (KTile *tile : { static_cast<KTile *>(&model), static_cast<KTile *>(&info) }) {
        tile->set_address(9); // a previous connection, to see what is undone
        tile->conn_label->setToolTip(QString());
        tile->set_address(address);
        QCOMPARE(!tile->addr_widget->isHidden(), switches);
        QCOMPARE(!tile->bl_version->isHidden(), bootloader);
        QCOMPARE(!tile->bl_label->isHidden(), bootloader);
        QCOMPARE(tile->conn_label->toolTip(), tip);
        if (switches)
            QCOMPARE(tile->addr_label->pixmap(Qt::ReturnByValue).toImage(),
                     QPixmap(jumper_pictures.at(address - 8)).toImage());
        if (address == 255)
            QVERIFY(tile->addr_label->pixmap(Qt::ReturnByValue).isNull());
    }
    QCOMPARE(model.address(), address);
}

void tst_catalogue::serial_root_shows_no_address()
{
    // A serial root tile has no address widgets at all. set_address still stores the value but
    // must leave every child's visibility as it was.
    KSerialRootTile root(255);
    root.show();
    QVERIFY(!root.addr_label);
    QVERIFY(!root.addr_widget);
    const QList<QWidget *> before = root.findChildren<QWidget *>();
    QHash<QWidget *, bool> shown;
    for (QWidget *w : before)
        shown[w] = w->isVisible();
    root.set_address(9);
    QCOMPARE(root.address(), 9);
    for (QWidget *w : before)
        QCOMPARE(w->isVisible(), shown[w]);
    QVERIFY(root.findChild<QComboBox *>(QStringLiteral("serial_combo"))->isVisible());
    QVERIFY(root.findChild<QLabel *>(QStringLiteral("usb_conn"))->isHidden());
}

void tst_catalogue::info_caption_size_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("size");
    // Up to 16 characters the caption uses 26pt, and from 17 it uses 20pt.
    QTest::newRow("16 characters") << "ABCDEFGHIJKLMNOP" << "font-size: 26pt";
    QTest::newRow("17 characters") << "ABCDEFGHIJKLMNOPQ" << "font-size: 20pt";
    QTest::newRow("short") << "ZVR" << "font-size: 26pt";
}

void tst_catalogue::info_caption_size()
{
    QFETCH(QString, caption);
    QFETCH(QString, size);
    KConnDevInfoTile info;
    // A long caption goes first, so the check also shows the size is replaced and not added:
    // exactly one font-size remains.
    info.set_caption(QStringLiteral("A much longer caption than sixteen"));
    info.set_caption(caption);
    QCOMPARE(info.name(), caption);
    QVERIFY2(info.caption->styleSheet().contains(size), qPrintable(info.caption->styleSheet()));
    QCOMPARE(info.caption->styleSheet().count(QStringLiteral("font-size")), 1);
}

void tst_catalogue::versions_and_serial_text()
{
    KDeviceTile tile(10);
    tile.show();
    tile.set_address(255);
    // A bootloader version of 0.0.0 keeps its field hidden. The serial number is padded to eight
    // digits, so 4711 becomes "00004711".
    tile.set_versions(KVersion(1, 2, 3), KVersion(0, 0, 0), 4711);
    QCOMPARE(tile.fw_version->text(), QStringLiteral("1.2.3"));
    QCOMPARE(tile.serial_text(), QStringLiteral("00004711"));
    QVERIFY(tile.bl_version->isHidden()); // no bootloader version reported
    // A firmware version of 255.255.255 shows as "NA".
    tile.set_versions(KVersion(255, 255, 255), KVersion(2, 0, 1), 12345678);
    QCOMPARE(tile.fw_version->text(), QStringLiteral("NA"));
    QCOMPARE(tile.bl_version->text(), QStringLiteral("2.0.1"));
    QVERIFY(!tile.bl_version->isHidden());
    QCOMPARE(tile.serial_text(), QStringLiteral("12345678"));

    // Turning the connected info off hides all seven detail widgets.
    tile.show_connected_info(false);
    const QList<QWidget *> details = { tile.conn_label,    tile.fw_version,   tile.serial_number,
                                       tile.serial_label,  tile.device_label, tile.bl_version,
                                       tile.bl_label };
    for (QWidget *w : details)
        QVERIFY(w->isHidden());
}

void tst_catalogue::last_child_removed_hides_button()
{
    KDeviceTile group(255);
    KDeviceTile child(10);
    // The button is hidden first, so the check sees add_child show it.
    more_button(&group)->hide();
    group.add_child(&child);
    QCOMPARE(child.mother, &group);
    QVERIFY(!more_button(&group)->isHidden());
    group.remove_child(&child);
    QVERIFY(group.children().isEmpty());
    QVERIFY(more_button(&group)->isHidden());

    // Without children a click selects the tile itself.
    QSignalSpy selected(&group, &KTile::tile_click);
    QTest::mouseClick(&group, Qt::LeftButton);
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.at(0).at(0).value<KAbstractDeviceTile *>(), &group);
}

void tst_catalogue::port_chooser_without_ports()
{
    KSerialRootTile root(255);
    // With no monitor set, the chooser holds only the "Do not use" entry and is disabled.
    root.fill_port_combo();
    auto *combo = root.findChild<QComboBox *>(QStringLiteral("serial_combo"));
    QCOMPARE(combo->count(), 1);
    QCOMPARE(combo->itemText(0), QStringLiteral("Do not use the serial port"));
    QVERIFY(!combo->isEnabled());
}

void tst_catalogue::port_chooser_opens_and_refuses()
{
    // A pseudo-terminal that opens, and a port that is gone.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    QVERIFY(master >= 0);
    QVERIFY(grantpt(master) == 0 && unlockpt(master) == 0);
    const QString pty = QString::fromLocal8Bit(ptsname(master));
    const QString gone = QStringLiteral("/nonexistent/ttyGONE");
    auto source = [pty, gone]() {
        return QList<KSerialMonitor::Port>({ { QSerialPortInfo(), pty },
                                             { QSerialPortInfo(), gone } });
    };
    KSerialMonitor monitor(source);
    // The monitor reports its ports once; a report arriving later would
    // refill the chooser in the middle of the test.
    QSignalSpy found(&monitor, &KSerialMonitor::found);
    // The report may have come already while the monitor was built. Otherwise the test waits up to
    // five seconds for it.
    QVERIFY(found.count() > 0 || found.wait(5000));

    KSerial serial;
    serial.set_monitor(&monitor);
    KSerialRootTile root(255);
    root.set_serial_backend(&serial);
    root.set_monitor(&monitor);
    auto *combo = root.findChild<QComboBox *>(QStringLiteral("serial_combo"));
    QCOMPARE(combo->count(), 3);
    QVERIFY(combo->isEnabled());
    QCOMPARE(combo->itemText(0), QStringLiteral("Do not use the serial port"));
    QCOMPARE(combo->itemText(1), pty);
    QCOMPARE(combo->itemText(2), gone);

    MessageBoxAnswerer boxes;
    // The port that cannot be opened raises one error box and puts the chooser back on "Do not
    // use".
    combo->setCurrentIndex(2);
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().icon, QMessageBox::Critical);
    QCOMPARE(boxes.last().title, QStringLiteral("Error"));
    QCOMPARE(boxes.last().text,
             QStringLiteral("Unable to use port %1. Probably it is used by other program.")
                     .arg(gone));
    QCOMPARE(combo->currentIndex(), 0);

    combo->setCurrentIndex(1);
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(combo->currentIndex(), 1);
    // A write that succeeds proves that choosing the pseudo-terminal opened it.
    QVERIFY(serial.write(QByteArray(1, char(8)), 1)); // the port is open

    // A change of the port list refills the chooser, which closes the port.
    emit monitor.lost();
    QCOMPARE(combo->currentIndex(), 0);
    QCOMPARE(combo->count(), 3);
    // After the refill the write fails, because the port was closed.
    QVERIFY(!serial.write(QByteArray(1, char(8)), 1));

    // Each beat of the monitor moves the bus poller on by one address.
    KMultidevManager bus;
    root.set_bus_manager(&bus);
    const int polled = bus.poll_index;
    emit monitor.beat();
    // The poller's index wraps at slave_count.
    QCOMPARE(int(bus.poll_index), (polled + 1) % KMultidevManager::slave_count);

    // A new monitor replaces the old one, whose reports no longer count.
    KSerialMonitor none([]() { return QList<KSerialMonitor::Port>(); });
    root.set_monitor(&none);
    QCOMPARE(combo->count(), 1);
    QVERIFY(!combo->isEnabled());
    // Reports from the old monitor no longer refill the chooser or move the poller.
    emit monitor.found();
    emit monitor.beat();
    QCOMPARE(combo->count(), 1);
    QCOMPARE(int(bus.poll_index), (polled + 1) % KMultidevManager::slave_count);
    ::close(master);
}

void tst_catalogue::info_tiles_order()
{
    // The USB device's tile goes to the top; bus slaves follow in order of
    // connection, above the catalogue.
    KAbstractDeviceTile *a1 = window->group_tiles.at(0)->children().at(0);
    KAbstractDeviceTile *b1 = window->group_tiles.at(1)->children().at(0);
    KAbstractDeviceTile *b2 = window->group_tiles.at(1)->children().at(1);
    // Setting the model tile's address ahead of insertion is what decides where insert_info_tile
    // places the tile.
    auto make = [](KAbstractDeviceTile *model, int address) {
        auto *info = new KConnDevInfoTile;
        info->model_tile = model;
        model->set_address(address);
        return info;
    };
    KConnDevInfoTile *slave9 = make(b1, 9);
    KConnDevInfoTile *slave12 = make(b2, 12);
    KConnDevInfoTile *usb = make(a1, 0xFF);
    window->insert_info_tile(slave9);
    window->insert_info_tile(slave12);
    window->insert_info_tile(usb);

    QBoxLayout *lay = window->ui->showcase_lay;
    QCOMPARE(lay->indexOf(usb), 0);
    QCOMPARE(lay->indexOf(slave9), 1);
    QCOMPARE(lay->indexOf(slave12), 2);
    QCOMPARE(lay->indexOf(window->ui->scrollArea), 3);
    // The window's list keeps insertion order while the layout puts USB first. The USB tile
    // becomes the current one.
    QCOMPARE(window->info_tiles, QList<KConnDevInfoTile *>({ slave9, slave12, usb }));
    QCOMPARE(window->current_info_tile, usb);

    // Removal by address; an address without a tile changes nothing.
    window->remove_connected_tiles(13);
    QCOMPARE(window->info_tiles.size(), 3);
    // Removing 0xFF takes away the USB tile, clears the current tile and puts its model tile back
    // to 0xFE, unconnected. The first slave moves to the top.
    window->remove_connected_tiles(0xFF);
    QCOMPARE(window->info_tiles, QList<KConnDevInfoTile *>({ slave9, slave12 }));
    QVERIFY(!window->current_info_tile);
    QCOMPARE(a1->address(), 0xFE);
    QVERIFY(!a1->connected);
    QCOMPARE(lay->indexOf(slave9), 0);
    // A model tile stays where it is when its device goes.
    QCOMPARE(a1->mother, window->group_tiles.at(0));
    QVERIFY(window->group_tiles.at(0)->children().contains(a1));
}

void tst_catalogue::info_tile_click_selects_model()
{
    KAbstractDeviceTile *a1 = window->group_tiles.at(0)->children().at(0);
    KConnDevInfoTile info;
    info.model_tile = a1;
    QSignalSpy selected(&info, &KTile::tile_click);
    QTest::mouseClick(&info, Qt::LeftButton);
    QCOMPARE(selected.count(), 1);
    // A click on an info tile selects its model tile, not the info tile itself.
    QCOMPARE(selected.at(0).at(0).value<KAbstractDeviceTile *>(), a1);
}

QTEST_MAIN(tst_catalogue)
#include "tst_catalogue.moc"
