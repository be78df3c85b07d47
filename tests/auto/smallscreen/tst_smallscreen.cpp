// The window on small screens with every plug-in the build made, in Russian
// or, built with ENGLISH, in English: at 1024 x 768 every tab of every model's
// page shows everything whole or lets it be reached by scrolling, tables
// included, with and without the service buttons, and on the converters'
// Tools tab for every sensor type; the action panel keeps one width on every
// tab of a page; at 1280 x 1024 the Tools tab shows its test-point table whole
// without scrolling.
#include "appglobals.h"
#include "core.h"
#include "kfittinglabel.h"
#include "cutoffwidgets.h"
#include "kabstractdevicetile.h"
#include "kdevice.h"
#include "programwindow.h"
#include "startrect.h"
#include "tabletexts.h"
#include "ui_core.h"

#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QtTest>

class tst_smallscreen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void everything_reachable_at_1024_data();
    void everything_reachable_at_1024();
    void panel_keeps_its_width_data();
    void panel_keeps_its_width();
    void tools_table_whole_at_1280_data();
    void tools_table_whole_at_1280();
    void tab_texts_whole_data();
    void tab_texts_whole();

private:
    // One row per model, in the program's ordinary and service modes.
    void models();
    KDevice *open(const QString &model) { return program.open(model); }
    bool back() { return program.back(); }
    void settle() { program.settle(); }
    // The faults a user meets on the page's tab: what is cut off without a
    // way to reach it and the texts of its shown tables; on a Tools tab, for
    // every sensor type the calculator offers.
    QStringList faults_on_tab(int tab);
    QStringList faults_shown(const QString &where);

    ProgramWindow program;
    core *window = nullptr;
};

void tst_smallscreen::initTestCase()
{
    // The window as the program opens it on a 1024 x 768 screen: the whole
    // screen.
    QString error;
    QVERIFY2(program.start(QStringLiteral(PLUGIN_FOLDER), QStringLiteral(TRANSLATIONS_FOLDER), ENGLISH,
                           QSize(1024, 768), &error),
             qPrintable(error));
    window = program.window;
    QCOMPARE(window->size(), QSize(1024, 768));
}

void tst_smallscreen::cleanup()
{
    service_mode = false;
}

void tst_smallscreen::models()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("service");
    for (KAbstractDeviceTile *group : qAsConst(window->group_tiles)) {
        for (KAbstractDeviceTile *tile : group->children()) {
            QTest::newRow(qPrintable(tile->model)) << tile->model << false;
            QTest::newRow(qPrintable(tile->model + QStringLiteral(" service"))) << tile->model << true;
        }
    }
}

QStringList tst_smallscreen::faults_shown(const QString &where)
{
    settle();
    QStringList faults = cut_off_widgets(window->centralWidget());
    for (QTableView *table : window->current_device->page->findChildren<QTableView *>()) {
        if (table->isVisible())
            faults << unreadable_table_texts(table);
    }
    for (QString &fault : faults)
        fault.prepend(where + QStringLiteral(": "));
    return faults;
}

QStringList tst_smallscreen::faults_on_tab(int tab)
{
    KDevice *device = window->current_device;
    device->tab_bar->setCurrentIndex(tab);
    const QString name = device->tab_bar->tabText(tab);
    QStringList faults = faults_shown(name);
    if (tab != device->ask_tools_tab_index())
        return faults;
    QWidget *tools = device->page->findChild<QWidget *>(QStringLiteral("KTOOLS"));
    auto *types = tools ? tools->findChild<QComboBox *>(QStringLiteral("sensorTypeCombo")) : nullptr;
    if (!types)
        return faults << name + QStringLiteral(": no sensor types");
    const int first = types->currentIndex();
    for (int type = 0; type < types->count(); ++type) {
        types->setCurrentIndex(type);
        faults << faults_shown(name + QLatin1Char(' ') + types->currentText());
    }
    types->setCurrentIndex(first);
    settle();
    return faults;
}

void tst_smallscreen::everything_reachable_at_1024_data()
{
    models();
}

void tst_smallscreen::everything_reachable_at_1024()
{
    QFETCH(QString, model);
    QFETCH(bool, service);
    service_mode = service;
    KDevice *device = open(model);
    QVERIFY(device);
    QStringList faults;
    for (int tab = 0; tab < device->tab_bar->count(); ++tab)
        faults << faults_on_tab(tab);
    QVERIFY(back());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    QCOMPARE(program.boxes->count(), 0);
}

void tst_smallscreen::panel_keeps_its_width_data()
{
    models();
}

void tst_smallscreen::panel_keeps_its_width()
{
    QFETCH(QString, model);
    QFETCH(bool, service);
    service_mode = service;
    KDevice *device = open(model);
    QVERIFY(device);
    QWidget *panel = window->ui->button_shed;
    QStringList edges;
    for (int tab = 0; tab < device->tab_bar->count(); ++tab) {
        device->tab_bar->setCurrentIndex(tab);
        settle();
        edges << QStringLiteral("%1 at %2").arg(device->tab_bar->tabText(tab)).arg(panel->x());
    }
    const int first = panel->x();
    QVERIFY(back());
    for (const QString &edge : qAsConst(edges)) {
        QVERIFY2(edge.endsWith(QStringLiteral(" at %1").arg(first)),
                 qPrintable(edges.join(QStringLiteral(", "))));
    }
}

void tst_smallscreen::tools_table_whole_at_1280_data()
{
    QTest::addColumn<QString>("model");
    for (KDevice *device : qAsConst(window->devices)) {
        if (device->ask_tools_tab_index() >= 0)
            QTest::newRow(qPrintable(device->model_name())) << device->model_name();
    }
}

void tst_smallscreen::tools_table_whole_at_1280()
{
    QFETCH(QString, model);
    // The program's window on a 1280 x 1024 screen.
    window->setGeometry(start_rect(QRect(0, 0, 1280, 1024)));
    settle();
    QCOMPARE(window->size(), QSize(1280, 854));
    KDevice *device = open(model);
    QVERIFY(device);
    const int tab = device->ask_tools_tab_index();
    QVERIFY(tab >= 0);
    device->tab_bar->setCurrentIndex(tab);
    QWidget *tools = device->page->findChild<QWidget *>(QStringLiteral("KTOOLS"));
    QVERIFY(tools);
    auto *types = tools->findChild<QComboBox *>(QStringLiteral("sensorTypeCombo"));
    auto *table = tools->findChild<QTableWidget *>(QStringLiteral("tableWidget"));
    QVERIFY(types && table);
    QStringList faults;
    for (int type = 0; type < types->count(); ++type) {
        types->setCurrentIndex(type);
        const QString where = device->tab_bar->tabText(tab) + QLatin1Char(' ') + types->currentText();
        faults << faults_shown(where);
        // Whole in the page as it shows, with no scroll bar to move.
        for (QScrollArea *area : device->page->findChildren<QScrollArea *>()) {
            if (area->isVisible() && area->horizontalScrollBar()->maximum() > 0)
                faults << where + QStringLiteral(": %1 scrolls sideways").arg(area->objectName());
            if (area->isVisible() && area->verticalScrollBar()->maximum() > 0)
                faults << where + QStringLiteral(": %1 scrolls up and down").arg(area->objectName());
        }
        const QRect shown(table->mapTo(device->page, QPoint(0, 0)), table->size());
        if (!table->isVisible() || !device->page->rect().contains(shown))
            faults << where + QStringLiteral(": the table at %1,%2 %3x%4 is not whole in the page")
                                      .arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height());
    }
    types->setCurrentIndex(0);
    QVERIFY(back());
    window->setGeometry(start_rect(QRect(0, 0, 1024, 768)));
    settle();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void tst_smallscreen::tab_texts_whole_data()
{
    QTest::addColumn<QString>("model");
    for (KAbstractDeviceTile *group : qAsConst(window->group_tiles)) {
        for (KAbstractDeviceTile *tile : group->children())
            QTest::newRow(qPrintable(tile->model)) << tile->model;
    }
}

void tst_smallscreen::tab_texts_whole()
{
    QFETCH(QString, model);
    KDevice *device = open(model);
    QVERIFY(device);
    QTabBar *bar = device->tab_bar;
    auto *name = qobject_cast<KFittingLabel *>(window->ui->device_name);
    QVERIFY(name);
    // Every tab as wide as its whole text wants, inside the bar, the bar
    // inside the window, and no arrows: the heading of each tab reads whole
    // without a click. The model's name, drawn smaller when it must, stays
    // whole too, and beside the tabs, not over them.
    QStringList faults;
    const QRect shown(bar->mapTo(window, QPoint(0, 0)), bar->size());
    if (!window->rect().contains(shown))
        faults << QStringLiteral("the bar reaches out of the window");
    if (bar->usesScrollButtons())
        faults << QStringLiteral("the bar shows scroll arrows");
    // A tab's text with the 5 px padding on each side of the window's style.
    const QFontMetrics metrics(bar->font());
    for (int tab = 0; tab < bar->count(); ++tab) {
        const QRect rect = bar->tabRect(tab);
        const int whole = metrics.horizontalAdvance(bar->tabText(tab)) + 2 * 5;
        if (rect.width() < whole || !bar->rect().contains(rect))
            faults << QStringLiteral("\"%1\" is %2 wide of %3, at %4 in a bar %5 wide")
                          .arg(bar->tabText(tab)).arg(rect.width()).arg(whole).arg(rect.x())
                          .arg(bar->width());
    }
    QFont font = name->font();
    font.setPointSize(name->shown_point_size());
    if (QFontMetrics(font).horizontalAdvance(name->text()) > name->contentsRect().width())
        faults << QStringLiteral("the name \"%1\" is cut at %2 pt").arg(name->text()).arg(font.pointSize());
    const QRect title(name->mapTo(window, QPoint(0, 0)), name->size());
    if (title.intersects(shown) || !window->rect().contains(title))
        faults << QStringLiteral("the name lies over the tabs or out of the window");
    QVERIFY(back());
    QCOMPARE(window->size(), QSize(1024, 768));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

QTEST_MAIN(tst_smallscreen)
#include "tst_smallscreen.moc"
