// A page stays where the user works in it. In the program's window on a real
// (virtual) X display, with the fonts the program gets there, on every tab of
// every model's page whose picture stands beside or below the settings, and
// on the Tools tab (a centred form without a picture), in the window as the
// program opens it on screens of 1024 x 768 and 1280 x 1024: every choice of every combo box made from the page's default
// (the editors that show and hide rows among them) leaves that combo box and
// the picture (its column and everything shown in it) where they were, and
// setting the box back leaves the whole tab as it was. Rows that appear or go
// may move only what lies below them. The same tab at the same window size
// shows one arrangement however it was reached: opened fresh, after every
// choice and back, after the window went to another size and came back. And
// the catalogue: unfolding its last group brings the group's first model
// into view.
#include "core.h"
#include "kabstractdevicetile.h"
#include "kdevice.h"
#include "programwindow.h"
#include "startrect.h"
#include "ui_core.h"
#include "virtualdisplay.h"

#include <QComboBox>
#include <QLayout>
#include <QMap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QtTest>

namespace {

// The screen the program opens its window on: each screen size has a
// program of its own (see CMakeLists.txt), so that every page is opened for
// the first time in the window as the program opens it on that screen. The
// virtual screen is the larger one, where the window can also take the other
// size, and a smaller one, and come back.
const QSize own_screen(SCREEN_WIDTH, SCREEN_HEIGHT);
const QSize virtual_screen(1280, 1024);
QSize window_size(const QSize &screen)
{
    return start_rect(QRect(QPoint(0, 0), screen)).size();
}
const QSize away_sizes[] = {QSize(900, 700), QSize(1024, 768), QSize(1280, 1024)};
// The first change on a freshly opened page tells the most, and the walk can
// make it on one tab and one box only: the smaller screen walks the tabs and
// their boxes from the last, the larger from the first.
const bool walk_backwards = own_screen.width() < virtual_screen.width();

// Where a widget is on the screen.
QRect on_screen(const QWidget *widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

bool moved(const QRect &before, const QRect &after)
{
    const int slack = 2;
    return std::abs(before.left() - after.left()) > slack || std::abs(before.top() - after.top()) > slack
           || std::abs(before.width() - after.width()) > slack
           || std::abs(before.height() - after.height()) > slack;
}

QString text_of(const QRect &rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

QString size_text(const QSize &size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

// The picture columns of the page's rooms that are shown: the room holds the
// settings first, then the picture column. The rooms are found by class
// name, each plug-in carrying its own copy of the class.
QList<QWidget *> shown_pictures(const QWidget *page)
{
    QList<QWidget *> pictures;
    for (QLayout *layout : page->findChildren<QLayout *>()) {
        if (qstrcmp(layout->metaObject()->className(), "KPictureRoom") != 0 || layout->count() < 2)
            continue;
        QWidget *column = layout->itemAt(1)->widget();
        if (column && column->isVisible())
            pictures << column;
    }
    return pictures;
}

// Where each widget shown under root lies on the screen, named by its
// class and object name and those of its parents up to root; widgets of
// the same name under one parent are told apart by their order.
using Arrangement = QMap<QString, QRect>;

void arrange_under(const QWidget *widget, const QString &path, Arrangement *arrangement)
{
    QHash<QString, int> seen;
    for (QObject *object : widget->children()) {
        auto *child = qobject_cast<QWidget *>(object);
        if (!child || !child->isVisible() || child->isWindow())
            continue;
        QString name = QStringLiteral("%1/%2:%3").arg(path, QLatin1String(child->metaObject()->className()),
                                                     child->objectName());
        const int order = seen[name]++;
        if (order > 0)
            name += QStringLiteral("#%1").arg(order);
        arrangement->insert(name, on_screen(child));
        arrange_under(child, name, arrangement);
    }
}

Arrangement arrangement_of(const QWidget *root)
{
    Arrangement arrangement;
    arrange_under(root, QString(), &arrangement);
    return arrangement;
}

enum class Shown { Same, MayDiffer };

// What differs between two arrangements, as lines; at most a few, the first
// tells the most. With Shown::MayDiffer only what is shown in both counts
// (a picture shows other layers for another value).
QStringList differences(const Arrangement &before, const Arrangement &after, Shown shown = Shown::Same)
{
    const int most = 4;
    QStringList out;
    for (auto it = before.cbegin(); it != before.cend() && out.size() < most; ++it) {
        const auto now = after.constFind(it.key());
        if (now == after.cend()) {
            if (shown == Shown::Same)
                out << QStringLiteral("%1 at %2 is gone").arg(it.key(), text_of(it.value()));
        } else if (moved(it.value(), now.value())) {
            out << QStringLiteral("%1 moved from %2 to %3").arg(it.key(), text_of(it.value()), text_of(now.value()));
        }
    }
    for (auto it = after.cbegin(); it != after.cend() && out.size() < most && shown == Shown::Same; ++it) {
        if (!before.contains(it.key()))
            out << QStringLiteral("%1 appeared at %2").arg(it.key(), text_of(it.value()));
    }
    return out;
}

} // namespace

class tst_steadypage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void editors_stay_data();
    void editors_stay();
    void unfolded_group_shows_its_models();

private:
    // The window as the program opens it on a screen of that size.
    bool resize_window(const QSize &size);
    void settle() { program.settle(); }
    // Back to the catalogue, the choices made left unsaved (Back would ask
    // first).
    bool back();
    // The tabs whose arrangement is watched: those that hold a picture
    // beside or below their settings, and the Tools tab, whose form is
    // centred in the page whatever width its rows shown give it.
    QList<int> watched_tabs(KDevice *device);
    QStringList faults_on_tab(KDevice *device, int tab, const QSize &size);
    // Each watched tab shown in turn, as it is arranged now.
    QMap<int, Arrangement> arrangements(KDevice *device, const QList<int> &tabs);
    QStringList compare_tabs(KDevice *device, const QMap<int, Arrangement> &expected, const QString &how);

    ProgramWindow program;
    core *window = nullptr;
};

void tst_steadypage::initTestCase()
{
    QString error;
    QVERIFY2(program.start(QStringLiteral(PLUGIN_FOLDER), QStringLiteral(TRANSLATIONS_FOLDER), ENGLISH,
                           own_screen, &error),
             qPrintable(error));
    window = program.window;
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    // Whatever GL drivers the machine has, the shown window loaded none.
    const QStringList drivers = VirtualDisplay::loaded_gl_drivers();
    QVERIFY2(drivers.isEmpty(), qPrintable(drivers.join(QStringLiteral(", "))));
    // The window can't be made smaller than it opened; one that opened on a
    // smaller screen and was moved to this one can.
    window->setMinimumSize(away_sizes[0]);
}

bool tst_steadypage::resize_window(const QSize &size)
{
    // The display server answers a new size in its own time; a request sent
    // while it was still busy with the one before is sent again.
    QElapsedTimer clock;
    clock.start();
    for (qint64 asked = -1000; window->size() != size && clock.elapsed() < 60000; QTest::qWait(5)) {
        if (clock.elapsed() - asked >= 1000) {
            window->setGeometry(QRect(QPoint(0, 0), size));
            asked = clock.elapsed();
        }
    }
    settle();
    if (window->size() != size)
        qWarning("the window stays %dx%d where %dx%d was asked", window->width(), window->height(),
                 size.width(), size.height());
    return window->size() == size;
}

bool tst_steadypage::back()
{
    window->is_modified = false;
    return program.back();
}

QList<int> tst_steadypage::watched_tabs(KDevice *device)
{
    QList<int> tabs;
    for (int tab = 0; tab < device->tab_bar->count(); ++tab) {
        device->tab_bar->setCurrentIndex(tab);
        settle();
        if (!shown_pictures(device->page).isEmpty() || tab == device->ask_tools_tab_index())
            tabs << tab;
    }
    return tabs;
}

QMap<int, Arrangement> tst_steadypage::arrangements(KDevice *device, const QList<int> &tabs)
{
    QMap<int, Arrangement> all;
    for (int tab : tabs) {
        device->tab_bar->setCurrentIndex(tab);
        settle();
        all.insert(tab, arrangement_of(device->page));
    }
    return all;
}

QStringList tst_steadypage::compare_tabs(KDevice *device, const QMap<int, Arrangement> &expected,
                                         const QString &how)
{
    QStringList faults;
    const QMap<int, Arrangement> now = arrangements(device, expected.keys());
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const QStringList moves = differences(it.value(), now.value(it.key()));
        if (!moves.isEmpty())
            faults << QStringLiteral("%1: %2, the page is not as it was: %3")
                          .arg(device->tab_bar->tabText(it.key()), how, moves.join(QStringLiteral("; ")));
    }
    return faults;
}

QStringList tst_steadypage::faults_on_tab(KDevice *device, int tab, const QSize &size)
{
    device->tab_bar->setCurrentIndex(tab);
    settle();
    const QString where = QStringLiteral("%1 %2").arg(size_text(size), device->tab_bar->tabText(tab));
    QList<QPointer<QComboBox>> combos;
    for (QComboBox *combo : device->page->findChildren<QComboBox *>()) {
        if (combo->isVisible() && combo->isEnabled())
            combos << combo;
    }
    if (walk_backwards)
        std::reverse(combos.begin(), combos.end());
    QStringList faults;
    for (const QPointer<QComboBox> &combo : qAsConst(combos)) {
        // Each choice is made from the page's default, so every box shown
        // then is walked, and each is set back before the next.
        const int first = combo->currentIndex();
        const int resized_choice = first == combo->count() - 1 ? first - 1 : combo->count() - 1;
        for (int choice = 0; choice < combo->count(); ++choice) {
            if (choice == first)
                continue;
            const Arrangement before = arrangement_of(device->page);
            const QRect editor_before = on_screen(combo);
            QList<QPointer<QWidget>> pictures;
            QList<Arrangement> pictures_before;
            for (QWidget *picture : shown_pictures(device->page)) {
                pictures << picture;
                Arrangement shown = arrangement_of(picture);
                shown.insert(QStringLiteral("the picture column"), on_screen(picture));
                pictures_before << shown;
            }
            combo->setCurrentIndex(choice);
            settle();
            const QString what = QStringLiteral("%1: %2 \"%3\"").arg(where, combo->objectName(),
                                                                      combo->itemText(choice));
            if (combo->isVisible() && moved(editor_before, on_screen(combo)))
                faults << QStringLiteral("%1 moved the editor from %2 to %3")
                              .arg(what, text_of(editor_before), text_of(on_screen(combo)));
            for (int i = 0; i < pictures.size(); ++i) {
                if (!pictures.at(i) || !pictures.at(i)->isVisible())
                    continue;
                Arrangement shown = arrangement_of(pictures.at(i));
                shown.insert(QStringLiteral("the picture column"), on_screen(pictures.at(i)));
                const QStringList moves = differences(pictures_before.at(i), shown, Shown::MayDiffer);
                if (!moves.isEmpty())
                    faults << QStringLiteral("%1 moved the picture: %2").arg(what, moves.join(QStringLiteral("; ")));
            }
            // Once for each box, the window is made smaller and given its
            // size again before the box is set back: the page is then
            // arranged anew for another value than the first.
            QString meanwhile;
            if (choice == resized_choice) {
                const QSize away = window_size(away_sizes[0]);
                if (!resize_window(away) || !resize_window(size)) {
                    faults << QStringLiteral("%1: the window does not take its size").arg(what);
                    return faults;
                }
                meanwhile = QStringLiteral(" (the window made %1 and %2 again meanwhile)")
                                .arg(size_text(away), size_text(size));
            }
            combo->setCurrentIndex(first);
            settle();
            const QStringList moves = differences(before, arrangement_of(device->page));
            if (!moves.isEmpty())
                faults << QStringLiteral("%1 and back to \"%2\"%3 left the page otherwise: %4")
                              .arg(what, combo->itemText(first), meanwhile, moves.join(QStringLiteral("; ")));
        }
    }
    return faults;
}

void tst_steadypage::editors_stay_data()
{
    QTest::addColumn<QString>("model");
    for (KAbstractDeviceTile *group : qAsConst(window->group_tiles)) {
        for (KAbstractDeviceTile *tile : group->children())
            QTest::newRow(qPrintable(tile->model)) << tile->model;
    }
}

void tst_steadypage::editors_stay()
{
    QFETCH(QString, model);
    // Each page is opened here for the first time.
    const QSize size = window_size(own_screen);
    QVERIFY(resize_window(size));
    KDevice *device = program.open(model);
    QVERIFY(device);
    const QList<int> tabs = watched_tabs(device);
    const QMap<int, Arrangement> fresh = arrangements(device, tabs);
    QStringList faults;
    // Round trips of the window's size: to a smaller window, where the
    // settings may no longer fit beside the picture, and to the window as it
    // opens on the other screen; a user's drag passes through the sizes
    // between.
    const auto round_trips = [&](const QString &when) {
        for (const QSize &screen : away_sizes) {
            const QSize away = window_size(screen);
            if (away == size)
                continue;
            const int steps = 4;
            for (int step = 1; step <= steps; ++step)
                QVERIFY(resize_window(size + (away - size) * step / steps));
            for (int step = steps - 1; step >= 0; --step)
                QVERIFY(resize_window(size + (away - size) * step / steps));
            faults << compare_tabs(device, fresh,
                                   QStringLiteral("%1 -> %2 -> %1 %3").arg(size_text(size), size_text(away), when));
        }
    };
    round_trips(QStringLiteral("on the fresh page"));
    for (int i = 0; i < tabs.size(); ++i)
        faults << faults_on_tab(device, tabs.at(walk_backwards ? tabs.size() - 1 - i : i), size);
    faults << compare_tabs(device, fresh, QStringLiteral("%1, after every choice and back").arg(size_text(size)));
    round_trips(QStringLiteral("after every choice and back"));
    // The same while the catalogue shows, the page opened again after it.
    for (const QSize &screen : away_sizes) {
        const QSize away = window_size(screen);
        if (away == size)
            continue;
        QVERIFY(back());
        QVERIFY(resize_window(away));
        QVERIFY(resize_window(size));
        QCOMPARE(program.open(model), device);
        faults << compare_tabs(device, fresh,
                               QStringLiteral("%1 -> %2 -> %1 in the catalogue").arg(size_text(size), size_text(away)));
    }
    device->tab_bar->setCurrentIndex(0);
    QVERIFY(back());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void tst_steadypage::unfolded_group_shows_its_models()
{
    QVERIFY(resize_window(window_size(own_screen)));
    QCOMPARE(window->ui->workspace->currentWidget(), window->ui->showcase);
    // Every group folded, as the program starts.
    for (KAbstractDeviceTile *group : qAsConst(window->group_tiles)) {
        if (group->expanded())
            group->toggle_children();
    }
    settle();
    QScrollArea *area = window->ui->scrollArea;
    KAbstractDeviceTile *last = window->group_tiles.last();
    QVERIFY(!last->children().isEmpty());
    // The user scrolls down to the last group and asks for its models.
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    settle();
    auto *more = last->findChild<QPushButton *>(QStringLiteral("more_btn"));
    QVERIFY(more);
    QTest::mouseClick(more, Qt::LeftButton);
    settle();
    QVERIFY(last->expanded());
    KAbstractDeviceTile *first = last->children().first();
    const QRect shown(first->mapTo(area->viewport(), QPoint(0, 0)), first->size());
    QVERIFY2(area->viewport()->rect().contains(shown),
             qPrintable(QStringLiteral("the first model lies at %1 in a view of %2")
                            .arg(text_of(shown), text_of(area->viewport()->rect()))));
    last->toggle_children();
    settle();
}

// The window test runs on a display server of its own, as the program does
// on a user's display.
int main(int argc, char **argv)
{
    VirtualDisplay display;
    if (!display.start(virtual_screen)) {
        std::fprintf(stderr, "tst_steadypage: %s\n", qPrintable(display.error()));
        return 1;
    }
    QApplication app(argc, argv);
    tst_steadypage test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_steadypage.moc"
