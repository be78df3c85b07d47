// Every model of every device line, its page built when the window first
// opens it, against the same model's page built as soon as it was made: told
// the same identity (firmware, bootloader, serial number), one before its
// build and one after, both end with the same widgets in the same state,
// the same tabs and the same answers to the window. What the catalogue and
// device matching ask of a page leaves it unbuilt, and a page never opened
// goes unbuilt.
//
// Pages come from the built plug-ins through their create_device, as the
// program makes them, and are opened by the program's window.
#include "core.h"
#include "ui_core.h"
#include "appglobals.h"
#include "devicelines.h"
#include "kdevice.h"
#include "kversion.h"
#include "widgetstate.h"

#include <QPointer>
#include <QProgressBar>
#include <QTabBar>
#include <QtTest>
#include <memory>

namespace {

// A version as the tables write it, "1.4.5"; empty for none.
KVersion version_of(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    return KVersion(parts.value(0).toInt(), parts.value(1).toInt(), parts.value(2).toInt());
}

// The identity the window gives every model of a connected device, in the
// window's order: firmware, bootloader, serial number. An empty version or a
// zero serial number is not given.
struct Identity
{
    QString firmware;
    QString bootloader;
    quint32 serial = 0;

    void tell(KDevice *page) const
    {
        if (!firmware.isEmpty())
            page->set_version(version_of(firmware), false);
        if (!bootloader.isEmpty())
            page->set_version(version_of(bootloader), true);
        if (serial)
            page->set_serial(serial);
    }
};

// What a page answers the window, apart from its widgets.
QStringList answers(KDevice *page)
{
    return {
        page->model_name(),
        page->display_name(),
        page->model_description(),
        page->model_picture(),
        QString::number(page->type_id),
        page->firmware_filters().join(QLatin1Char('|')),
        page->config_filters().join(QLatin1Char('|')),
        QStringLiteral("save %1 open %2 reset %3 advanced %4 compare %5/%6 write %7 read %8 upgrade %9")
            .arg(page->ask_can_save_config()).arg(page->ask_can_open_config()).arg(page->ask_can_reset_defaults())
            .arg(page->ask_has_advanced()).arg(page->ask_can_compare_file()).arg(page->ask_can_compare_device())
            .arg(page->ask_can_write_device()).arg(page->ask_can_read_device()).arg(page->ask_can_upgrade()),
        QStringLiteral("serial %1 dumps %2/%3 tools %4")
            .arg(page->ask_can_set_serial()).arg(page->ask_can_write_dump()).arg(page->ask_can_read_dump())
            .arg(page->ask_tools_tab_index()),
        QStringLiteral("firmware %1 bootloader %2 serial %3")
            .arg(page->version(false).to_string(), page->version(true).to_string())
            .arg(page->serial),
    };
}

// The first line where two states part, with its number and both lines;
// empty when they are the same.
QString first_difference(const QString &what, const QStringList &built_at_once,
                         const QStringList &built_when_opened)
{
    const int n = qMax(built_at_once.size(), built_when_opened.size());
    for (int i = 0; i < n; ++i) {
        const QString once = built_at_once.value(i, QStringLiteral("(nothing)"));
        const QString opened = built_when_opened.value(i, QStringLiteral("(nothing)"));
        if (once != opened) {
            return QStringLiteral("%1, line %2:\n  built at once:     %3\n  built when opened: %4")
                .arg(what).arg(i + 1).arg(once, opened);
        }
    }
    return QString();
}

struct PageState
{
    QStringList widgets;
    QString tabs;
    QStringList answers;
    QByteArray saved;
};

} // namespace

class tst_lazybuild : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void build_when_opened_matches_build_at_once_data();
    void build_when_opened_matches_build_at_once();
    void identity_asked_and_deleted_unbuilt_data();
    void identity_asked_and_deleted_unbuilt();

private:
    // Opens the page in the window as a tile click does, and takes its state
    // once the window has shown it.
    PageState open(KDevice *page);

    DeviceLines lines;
    std::unique_ptr<core> window;
    QStringList deferring; // the models whose pages build when opened
};

void tst_lazybuild::initTestCase()
{
    register_resources();
    QString error;
    QVERIFY2(lines.load(QCoreApplication::applicationDirPath() + QStringLiteral("/plugins"), &error),
             qPrintable(error));
    QVERIFY(lines.models.size() > 6);
    window.reset(new core(QRect(0, 0, 1400, 1000)));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void tst_lazybuild::cleanupTestCase()
{
    deferring.removeDuplicates();
    qInfo("Pages built when opened: %d of %d models%s%s", deferring.size(), int(lines.models.size()),
          deferring.isEmpty() ? "" : ": ", qPrintable(deferring.join(QStringLiteral(", "))));
    window.reset();
}

PageState tst_lazybuild::open(KDevice *page)
{
    page->set_progress_bar(window->ui->pbar);
    page->set_animation(&window->pbar_animation);
    window->open_page(page);
    // Whatever a page does when first shown (pictures parsed, layouts
    // settled) has run for both pages alike.
    QCoreApplication::processEvents();
    PageState state;
    if (page->page)
        state.widgets = widget_state(page->page);
    state.tabs = tab_bar_state(page->tab_bar);
    state.answers = answers(page);
    if (page->ask_can_save_config())
        page->run_save_config(state.saved);
    return state;
}

void tst_lazybuild::build_when_opened_matches_build_at_once_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("firmware");
    QTest::addColumn<QString>("bootloader");
    QTest::addColumn<quint32>("serial");

    // No device connected; then devices whose firmware decides rows: the
    // ZVR-173 splitting row comes with firmware after 1.4.4 and the output
    // action after 1.4.5, so each side of both steps is here.
    const struct
    {
        const char *name;
        const char *firmware;
        const char *bootloader;
        quint32 serial;
    } identities[] = {
        {"no device", "", "", 0},
        {"firmware 1.4.4", "1.4.4", "1.0.2", 21040517},
        {"firmware 1.4.5", "1.4.5", "1.0.2", 21040518},
        {"firmware 2.3.0", "2.3.0", "1.1.0", 4294967295u},
    };
    for (int i = 0; i < lines.models.size(); ++i) {
        for (const auto &identity : identities) {
            QTest::addRow("%s %s", qPrintable(lines.models.at(i).name), identity.name)
                << i << QString::fromLatin1(identity.firmware) << QString::fromLatin1(identity.bootloader)
                << identity.serial;
        }
    }
}

void tst_lazybuild::build_when_opened_matches_build_at_once()
{
    QFETCH(int, model);
    QFETCH(QString, firmware);
    QFETCH(QString, bootloader);
    QFETCH(quint32, serial);
    const Identity identity{firmware, bootloader, serial};

    // Built at once, as registration built every page before: the identity
    // reaches a page with its widgets.
    std::unique_ptr<KDevice> at_once = lines.create(model);
    QVERIFY(at_once);
    at_once->ensure_built();
    identity.tell(at_once.get());
    const PageState expected = open(at_once.get());
    QVERIFY(!expected.widgets.isEmpty());

    // Built when opened: told its identity while it has no widgets, as the
    // window tells every model of a connected device, then opened.
    std::unique_ptr<KDevice> when_opened = lines.create(model);
    QVERIFY(when_opened);
    QSignalSpy changes(when_opened.get(), &KDevice::modified);
    const bool deferred = !when_opened->is_built();
    if (deferred)
        deferring << lines.models.at(model).name;
    identity.tell(when_opened.get());
    QCOMPARE(when_opened->is_built(), !deferred);
    const PageState got = open(when_opened.get());
    QVERIFY(when_opened->is_built());
    // The defaults of a build are no user's change.
    QCOMPARE(changes.count(), 0);

    const QString widgets = first_difference(QStringLiteral("widgets"), expected.widgets, got.widgets);
    QVERIFY2(widgets.isEmpty(), qPrintable(widgets));
    QCOMPARE(got.tabs, expected.tabs);
    const QString told = first_difference(QStringLiteral("answers"), expected.answers, got.answers);
    QVERIFY2(told.isEmpty(), qPrintable(told));
    QCOMPARE(got.saved, expected.saved);
}

void tst_lazybuild::identity_asked_and_deleted_unbuilt_data()
{
    QTest::addColumn<int>("model");
    for (int i = 0; i < lines.models.size(); ++i)
        QTest::newRow(qPrintable(lines.models.at(i).name)) << i;
}

// What registration, the catalogue's tiles and device matching ask of a page
// is answered without a build, the same as a built page answers it; a page
// told a device's identity and never opened is deleted without building (the
// sanitizer build sees nothing leak or freed twice).
void tst_lazybuild::identity_asked_and_deleted_unbuilt()
{
    QFETCH(int, model);
    std::unique_ptr<KDevice> built = lines.create(model);
    QVERIFY(built);
    built->ensure_built();

    std::unique_ptr<KDevice> page = lines.create(model);
    QVERIFY(page);
    const bool deferred = !page->is_built();
    if (deferred)
        deferring << lines.models.at(model).name;
    QSignalSpy changes(page.get(), &KDevice::modified);
    page->set_progress_bar(window->ui->pbar);
    page->set_animation(&window->pbar_animation);
    const QStringList asked = {page->model_name(), page->display_name(), page->model_description(),
                               page->model_picture(), QString::number(page->type_id)};
    QVERIFY(page->is_type(qint8(page->type_id)));
    const QStringList expected = {built->model_name(), built->display_name(), built->model_description(),
                                  built->model_picture(), QString::number(built->type_id)};
    QCOMPARE(asked, expected);
    QCOMPARE(page->model_name(), lines.models.at(model).name);

    Identity{QStringLiteral("1.4.5"), QStringLiteral("1.0.2"), 21040518}.tell(page.get());
    QCOMPARE(page->is_built(), !deferred);
    QCOMPARE(page->version(false), KVersion(1, 4, 5));
    QCOMPARE(page->version(true), KVersion(1, 0, 2));
    QCOMPARE(page->serial, quint32(21040518));
    QCOMPARE(changes.count(), 0);

    QPointer<QTabBar> bar = page->tab_bar;
    QPointer<QWidget> widgets = page->page;
    page.reset();
    QVERIFY(!bar);
    QVERIFY(!widgets);
}

QTEST_MAIN(tst_lazybuild)
#include "tst_lazybuild.moc"
