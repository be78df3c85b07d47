// Pages that build their widgets when first opened: what the catalogue and
// the device matching ask of them before that, the build the window starts
// when it opens one, the identity kept for the build, every other operation
// building first, and a page never opened.
#include "core.h"
#include "ui_core.h"
#include "appglobals.h"
#include "kabstractdevicetile.h"
#include "kcorestateinterface.h"
#include "kdeviceinterface.h"
#include "ktestpage.h"
#include "memoryproto.h"
#include "messageboxanswerer.h"
#include "widgetstate.h"

#include <QBuffer>
#include <QComboBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QtTest>

#include <memory>

namespace {

// The test page, recording what its identity hooks were told and whether
// its widgets were there to take it.
class RecordingPage : public KTestPage
{
    Q_OBJECT
public:
    RecordingPage(const QString &model, int type_id, Build when)
        : KTestPage(model, type_id, QStringLiteral(":/shared/exclam"), when)
    {
    }
    void version_changed(const KVersion &version, bool bootloader) override
    {
        hooks << QStringLiteral("%1 %2%3")
                     .arg(bootloader ? QStringLiteral("bl") : QStringLiteral("fw"),
                          version.to_string(), page ? QString() : QStringLiteral(" unbuilt"));
    }
    void serial_changed(const quint32 &value) override
    {
        hooks << QStringLiteral("serial %1%2").arg(value).arg(page ? QString() : QStringLiteral(" unbuilt"));
    }
    void build() override
    {
        ++builds;
        KTestPage::build();
    }

    QStringList hooks;
    int builds = 0;
};

// A device line of deferring pages: two models share a type id, so matching
// has to tell them apart by name.
class LazyPlug : public QObject, public KDeviceInterface
{
    Q_OBJECT
    Q_INTERFACES(KDeviceInterface)
public:
    QStringList device_list() override { return {"L-1", "L-2", "L-2X"}; }
    QString family_name() override { return QStringLiteral("Lazy family"); }
    QString description() override { return QStringLiteral("Pages built when opened"); }
    QString group_picture() override { return QString(); }
    KDevice *create_device(const QString &name) override
    {
        auto page = new RecordingPage(name, name == QLatin1String("L-1") ? 130 : 131,
                                      KTestPage::WhenOpened);
        pages << page;
        return page;
    }
    QList<QPointer<RecordingPage>> pages;
};

QStringList tab_texts(KDevice *device)
{
    QStringList texts;
    for (int i = 0; device->tab_bar && i < device->tab_bar->count(); ++i)
        texts << device->tab_bar->tabText(i);
    return texts;
}

// A configuration file of the test line's first model with a few settings
// away from their defaults.
const QByteArray config_text("[Device]\r\nid = 130\r\nname = L-1\r\n\r\n"
                             "[Common]\r\nMode = 2\r\nEnabled = 0\r\nLevel = 3\r\n\r\n");

} // namespace

class tst_lazypage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void catalogue_and_matching_leave_pages_unbuilt();
    void opening_builds_before_the_page_is_shown();
    void identity_before_the_build_data();
    void identity_before_the_build();
    void operations_build_first_data();
    void operations_build_first();
    void page_never_opened_is_deleted_unbuilt();

private:
    core *window = nullptr;
    LazyPlug *plug = nullptr;
};

void tst_lazypage::initTestCase()
{
    register_resources();
}

void tst_lazypage::init()
{
    window = new core(QRect(0, 0, 1200, 900));
    window->show();
    window->finalInit();
    plug = new LazyPlug;
    window->plugin_loaded(plug);
    QCoreApplication::processEvents();
}

void tst_lazypage::cleanup()
{
    delete window;
    window = nullptr;
    delete plug;
    plug = nullptr;
}

void tst_lazypage::catalogue_and_matching_leave_pages_unbuilt()
{
    QCOMPARE(plug->pages.size(), 3);
    KAbstractDeviceTile *group = window->group_tiles.last();
    QCOMPARE(group->name(), QStringLiteral("Lazy family"));
    const QList<KAbstractDeviceTile *> tiles = group->children();
    QCOMPARE(tiles.size(), 3);
    for (int i = 0; i < 3; ++i) {
        RecordingPage *page = plug->pages.at(i);
        QCOMPARE(tiles.at(i)->model, page->model_name());
        QCOMPARE(tiles.at(i)->name(), page->display_name());
        QCOMPARE(page->progress_bar, window->ui->pbar);
        QCOMPARE(page->animation, &window->pbar_animation);
    }

    // The catalogue unfolded and drawn, a model looked up as a connected
    // device is, and a device of a model already connected told its identity.
    group->toggle_children();
    QCoreApplication::processEvents();
    KDevice *found = nullptr;
    QCOMPARE(window->find_model_device(131, QStringLiteral("L-2X"), &found), int(core::MatchByName));
    QCOMPARE(found, plug->pages.at(2).data());
    KAbstractDeviceTile *tile = nullptr;
    QCOMPARE(window->find_model_tile(130, QStringLiteral("other"), &tile), int(core::MatchByType));
    QCOMPARE(tile, tiles.at(0));
    window->state->set_device_specs(found, KVersion(1, 2, 3), KVersion(0, 9, 0), 4711);
    QCOMPARE(found->version(false), KVersion(1, 2, 3));
    QCOMPARE(found->serial, quint32(4711));

    // A change signal of a page reaches the window without a build.
    QVERIFY(!window->is_modified);
    emit plug->pages.at(1)->modified();
    QVERIFY(window->is_modified);

    for (RecordingPage *page : qAsConst(plug->pages)) {
        QVERIFY2(!page->is_built(), qPrintable(page->model_name()));
        QCOMPARE(page->builds, 0);
        QVERIFY(!page->page);
        QCOMPARE(page->tab_bar->count(), 0);
        QVERIFY(page->hooks.isEmpty());
    }
}

void tst_lazypage::opening_builds_before_the_page_is_shown()
{
    RecordingPage *page = plug->pages.at(0);
    QSignalSpy changes(page, &KDevice::modified);
    KAbstractDeviceTile *tile = window->group_tiles.last()->children().at(0);

    window->tile_clicked(tile);

    // Built once, at once (not on a later pass of the event loop), and in
    // the window with its tabs; its defaults did not count as a change.
    QVERIFY(page->is_built());
    QCOMPARE(page->builds, 1);
    QCOMPARE(window->current_device, static_cast<KDevice *>(page));
    QVERIFY(page->page);
    QCOMPARE(window->ui->workspace->currentWidget(), page->page.data());
    QCOMPARE(tab_texts(page), QStringList{"Settings"});
    QCOMPARE(window->ui->tabbar_lay->itemAt(0)->widget(), page->tab_bar.data());
    QCOMPARE(changes.count(), 0);
    QVERIFY(!window->is_modified);
    QVERIFY(!page->signalsBlocked());
    // The window's buttons follow the page's answers.
    QVERIFY(!window->ui->write_config_btn->isHidden());
    QVERIFY(!window->ui->compare_btn->isHidden());
    // The state equals that of a page built in its constructor and opened in
    // the window alike (the window's style sheet gives combo boxes their
    // popup lists).
    RecordingPage eager(QStringLiteral("L-1"), 130, KTestPage::AtOnce);
    const QStringList opened = widget_state(page->page);
    window->open_page(&eager);
    QCOMPARE(opened, widget_state(eager.page));
    window->open_page(page);

    // Built, the page reports a user's change as before.
    auto mode = page->page->findChild<QComboBox *>(QStringLiteral("row0_editor"));
    QVERIFY(mode);
    mode->setCurrentIndex(mode->currentIndex() == 1 ? 2 : 1);
    QVERIFY(changes.count() > 0);
    QVERIFY(window->is_modified);

    // Back to the catalogue and in again: no second build.
    window->set_state(window->state->leave());
    window->is_modified = false;
    window->tile_clicked(tile);
    QCOMPARE(page->builds, 1);
    QCOMPARE(window->ui->workspace->currentWidget(), page->page.data());
}

void tst_lazypage::identity_before_the_build_data()
{
    QTest::addColumn<QStringList>("before"); // calls made before the build
    QTest::addColumn<QStringList>("hooks");  // what the hooks were told, in order

    QTest::newRow("nothing") << QStringList() << QStringList();
    QTest::newRow("as the window tells it")
        << QStringList{"fw 1.2.3", "bl 0.9.1", "serial 4711"}
        << QStringList{"fw 1.2.3", "bl 0.9.1", "serial 4711"};
    // Only the last of each is kept, and they come in the window's order.
    QTest::newRow("told twice, out of order")
        << QStringList{"serial 1", "bl 0.1.0", "fw 1.0.0", "fw 2.0.0", "serial 2"}
        << QStringList{"fw 2.0.0", "bl 0.1.0", "serial 2"};
    QTest::newRow("bootloader only") << QStringList{"bl 3.4.5"} << QStringList{"bl 3.4.5"};
}

void tst_lazypage::identity_before_the_build()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, hooks);

    RecordingPage page(QStringLiteral("L-1"), 130, KTestPage::WhenOpened);
    QSignalSpy changes(&page, &KDevice::modified);
    for (const QString &call : qAsConst(before)) {
        const QStringList parts = call.split(QLatin1Char(' '));
        if (parts.at(0) == QLatin1String("serial")) {
            page.set_serial(parts.at(1).toUInt());
        } else {
            const QStringList v = parts.at(1).split(QLatin1Char('.'));
            page.set_version(KVersion(v.at(0).toInt(), v.at(1).toInt(), v.at(2).toInt()),
                             parts.at(0) == QLatin1String("bl"));
        }
    }
    // Kept, and readable, without a build.
    QVERIFY(!page.is_built());
    QVERIFY(page.hooks.isEmpty());

    page.ensure_built();
    QCOMPARE(page.hooks, hooks); // each with the widgets there
    QCOMPARE(changes.count(), 0);

    // Built, the hooks run at once again.
    page.hooks.clear();
    page.set_serial(99);
    page.set_version(KVersion(5, 6, 7), false);
    QCOMPARE(page.hooks, (QStringList{"serial 99", "fw 5.6.7"}));
    page.ensure_built();
    QCOMPARE(page.builds, 1);
}

void tst_lazypage::operations_build_first_data()
{
    QTest::addColumn<QString>("operation");
    for (const char *op : {"ensure_built", "save_config", "load_config", "reset_defaults",
                           "read_cfg_from_device", "write_eeprom", "compare_file",
                           "compare_to_device", "end_compare", "add_tab", "set_serial_number",
                           "param_changed", "select_root_row"})
        QTest::newRow(op) << QString::fromLatin1(op);
}

// Any operation on a page that has not built builds it first and then does
// exactly what it does on a page built in its constructor; so does each
// helper of the page's own on a page opened later.
void tst_lazypage::operations_build_first()
{
    QFETCH(QString, operation);
    MessageBoxAnswerer boxes;
    struct Outcome
    {
        QStringList widgets;
        QStringList tabs;
        QByteArray saved;
        QByteArray written;
        QByteArray result;
    };
    auto run = [&operation](KTestPage *page) {
        MemoryProto device;
        for (int i = 10; i < 30; ++i)
            device.memory[i] = char(i * 7);
        QByteArray result;
        if (operation == QLatin1String("ensure_built")) {
            page->ensure_built();
        } else if (operation == QLatin1String("save_config")) {
            page->run_save_config(result);
        } else if (operation == QLatin1String("load_config")) {
            result = QByteArray::number(page->run_load_config(config_text));
        } else if (operation == QLatin1String("reset_defaults")) {
            result = QByteArray::number(page->run_reset_defaults(false));
        } else if (operation == QLatin1String("read_cfg_from_device")) {
            result = QByteArray::number(page->run_read_cfg_from_device(&device));
        } else if (operation == QLatin1String("write_eeprom")) {
            result = QByteArray::number(page->run_write_eeprom(&device));
        } else if (operation == QLatin1String("compare_file")) {
            QBuffer file;
            file.setData(config_text);
            file.open(QIODevice::ReadOnly);
            result = QByteArray::number(page->run_compare_file(&file));
        } else if (operation == QLatin1String("compare_to_device")) {
            result = QByteArray::number(page->run_compare_to_device(&device));
        } else if (operation == QLatin1String("end_compare")) {
            page->run_end_compare(true);
        } else if (operation == QLatin1String("add_tab")) {
            // add_tab, param_changed and select_root_row are no ways in but
            // the page's own helpers (its build, its editors' slots): they
            // run on a page the window has opened, and a page opened later
            // must then act as one built in its constructor.
            page->ensure_built();
            result = QByteArray::number(page->add_tab(QStringLiteral("More")));
        } else if (operation == QLatin1String("set_serial_number")) {
            result = QByteArray::number(page->run_set_serial_number(&device, "1234"));
        } else if (operation == QLatin1String("param_changed")) {
            page->ensure_built();
            page->param_changed(-1);
        } else if (operation == QLatin1String("select_root_row")) {
            page->ensure_built();
            page->select_root_row(1);
        }
        Outcome out;
        out.result = result;
        out.written = device.memory.left(64);
        out.widgets = widget_state(page->page);
        out.tabs = tab_texts(page);
        page->run_save_config(out.saved);
        return out;
    };

    KTestPage eager(QStringLiteral("L-1"), 130, QStringLiteral(":/shared/exclam"), KTestPage::AtOnce);
    KTestPage lazy(QStringLiteral("L-1"), 130, QStringLiteral(":/shared/exclam"), KTestPage::WhenOpened);
    QVERIFY(!lazy.is_built());
    QSignalSpy eager_changes(&eager, &KDevice::modified);
    QSignalSpy changes(&lazy, &KDevice::modified);
    const Outcome expected = run(&eager);
    const Outcome got = run(&lazy);
    QVERIFY(lazy.is_built());
    QVERIFY(!got.widgets.isEmpty());
    QCOMPARE(got.widgets, expected.widgets);
    QCOMPARE(got.tabs, expected.tabs);
    QCOMPARE(got.saved, expected.saved);
    QCOMPARE(got.written, expected.written);
    QCOMPARE(got.result, expected.result);
    // The build's own defaults are no change: the page reports exactly the
    // changes the operation makes on a page built in its constructor.
    QCOMPARE(changes.count(), eager_changes.count());
}

void tst_lazypage::page_never_opened_is_deleted_unbuilt()
{
    // Told its identity, never opened, then deleted: nothing of a build runs,
    // and the sanitizer build sees nothing leak or freed twice.
    QPointer<QTabBar> bar;
    {
        std::unique_ptr<RecordingPage> page(
            new RecordingPage(QStringLiteral("L-2"), 131, KTestPage::WhenOpened));
        bar = page->tab_bar;
        page->set_version(KVersion(1, 0, 0), false);
        page->set_serial(7);
        QVERIFY(!page->is_built());
        QCOMPARE(page->builds, 0);
    }
    QVERIFY(!bar);

    // The window gone with unbuilt pages registered: their objects stay with
    // the process, without widgets, and are deleted as such.
    const QList<QPointer<RecordingPage>> pages = plug->pages;
    delete window;
    window = nullptr;
    for (const QPointer<RecordingPage> &page : pages) {
        QVERIFY(page);
        QVERIFY(!page->is_built());
        QVERIFY(!page->page);
        delete page.data();
    }
}

QTEST_MAIN(tst_lazypage)
#include "tst_lazypage.moc"
