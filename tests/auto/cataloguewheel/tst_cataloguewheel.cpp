// The mouse wheel over the catalogue's port chooser, in the program's window
// with every plug-in the build made, in Russian or, built with ENGLISH, in
// English, on a 1024 x 768 screen. The serial bus family's group tile lists
// two simulated serial lines, or none. A turn over its chooser, whatever the
// chooser shows, chooses, opens and closes no line and scrolls the catalogue
// just as a turn over another part of the catalogue does; the keyboard still
// chooses a line.
#include "core.h"
#include "kserialmonitor.h"
#include "kserialroottile.h"
#include "programwindow.h"
#include "queuedinput.h"
#include "simserialbus.h"
#include "ui_core.h"

#include <QComboBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSerialPort>
#include <QtTest>

#include <atomic>
#include <memory>

namespace {

// Whether the line is held, by this program or another: then no other
// program can open it, as the line's lock or its exclusive use keeps it.
bool held(const QString &location)
{
    QSerialPort probe(location);
    if (!probe.open(QIODevice::ReadWrite))
        return true;
    probe.close();
    return false;
}

} // namespace

class tst_cataloguewheel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void turn_over_chooser_scrolls_data();
    void turn_over_chooser_scrolls();
    void keyboard_still_chooses();

private:
    // Which of the two lines are held, in the chooser's order.
    QList<bool> held_lines() const;
    // Lists the two lines, or none, and waits until the monitor has told the
    // chooser.
    bool list_lines(bool on);
    // Puts the chooser in the middle of the catalogue's view.
    void centre_chooser();
    // The catalogue's position after the turns, each aimed at the middle of
    // the widget, from a start position.
    int scroll_after_turns(QWidget *aimed, int start, int turns, int steps);

    ProgramWindow program;
    core *window = nullptr;
    std::unique_ptr<SimSerialBus> bus_line;
    std::unique_ptr<SimSerialBus> spare_line;
    // Read by the monitor's thread.
    std::shared_ptr<std::atomic<bool>> listed = std::make_shared<std::atomic<bool>>(true);
    KSerialRootTile *bus_tile = nullptr;
    QComboBox *chooser = nullptr;
    QScrollBar *catalogue_bar = nullptr;
};

void tst_cataloguewheel::initTestCase()
{
    // Two lines without modules: an open line is polled but nothing attaches,
    // so the catalogue keeps its layout.
    bus_line = std::make_unique<SimSerialBus>();
    spare_line = std::make_unique<SimSerialBus>();
    QVERIFY(bus_line->start());
    QVERIFY(spare_line->start());
    const QStringList locations = { bus_line->port_name(), spare_line->port_name() };
    const std::shared_ptr<std::atomic<bool>> on = listed;
    program.serial_ports = [locations, on] {
        QList<KSerialMonitor::Port> ports;
        for (const QString &location : locations) {
            if (*on)
                ports.append(KSerialMonitor::Port{ QSerialPortInfo(), location });
        }
        return ports;
    };

    QString error;
    QVERIFY2(program.start(QStringLiteral(PLUGIN_FOLDER), QStringLiteral(TRANSLATIONS_FOLDER), ENGLISH,
                           QSize(1024, 768), &error),
             qPrintable(error));
    window = program.window;
    for (KAbstractDeviceTile *group : qAsConst(window->group_tiles)) {
        if (auto *tile = qobject_cast<KSerialRootTile *>(group)) {
            QVERIFY2(!bus_tile, "two serial bus families");
            bus_tile = tile;
        }
    }
    QVERIFY(bus_tile);
    chooser = bus_tile->findChild<QComboBox *>(QStringLiteral("serial_combo"));
    QVERIFY(chooser);
    // The monitor's first report refills the chooser, which closes the line;
    // once it beats, the list stands.
    QSignalSpy beats(window->serial_monitor, &KSerialMonitor::beat);
    QVERIFY(beats.wait(10000));
    program.settle();
    QCOMPARE(chooser->count(), 3);
    QVERIFY(chooser->isEnabled());
    QCOMPARE(chooser->itemText(1), bus_line->port_name());
    QCOMPARE(chooser->itemText(2), spare_line->port_name());

    // The family's models unfolded under it: the catalogue goes on below the
    // chooser wherever the family stands in it.
    if (!bus_tile->expanded())
        QTest::mouseClick(bus_tile, Qt::LeftButton);
    QVERIFY(bus_tile->expanded());
    program.settle();
    catalogue_bar = window->ui->scrollArea->verticalScrollBar();
    QVERIFY(catalogue_bar->maximum() > 0);
    // The window a person scrolls is the active one.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

void tst_cataloguewheel::init()
{
    chooser->setCurrentIndex(0);
    QCOMPARE(held_lines(), QList<bool>({ false, false }));
}

void tst_cataloguewheel::cleanup()
{
    QVERIFY(list_lines(true));
}

void tst_cataloguewheel::cleanupTestCase()
{
    if (chooser)
        chooser->setCurrentIndex(0);
    delete program.window;
    program.window = nullptr;
    window = nullptr;
    bus_line.reset();
    spare_line.reset();
}

QList<bool> tst_cataloguewheel::held_lines() const
{
    return { held(bus_line->port_name()), held(spare_line->port_name()) };
}

bool tst_cataloguewheel::list_lines(bool on)
{
    if (*listed == on)
        return true;
    // Listed again, the lines are reported gone and then found, each time
    // refilling the chooser; gone, they are reported once.
    QSignalSpy reports(window->serial_monitor, on ? &KSerialMonitor::found : &KSerialMonitor::lost);
    *listed = on;
    if (!QTest::qWaitFor([&reports] { return reports.count() > 0; }, 10000))
        return false;
    program.settle();
    return chooser->count() == (on ? 3 : 1);
}

void tst_cataloguewheel::centre_chooser()
{
    QScrollArea *catalogue = window->ui->scrollArea;
    catalogue_bar->setValue(catalogue_bar->minimum());
    const int margin = (catalogue->viewport()->height() - chooser->height()) / 2;
    catalogue->ensureWidgetVisible(chooser, 0, margin);
    program.settle();
}

int tst_cataloguewheel::scroll_after_turns(QWidget *aimed, int start, int turns, int steps)
{
    catalogue_bar->setValue(start);
    program.settle();
    for (int turn = 0; turn < turns; ++turn) {
        queuedinput::wheel(aimed, steps);
        queuedinput::deliver();
        program.settle();
    }
    return catalogue_bar->value();
}

void tst_cataloguewheel::turn_over_chooser_scrolls_data()
{
    QTest::addColumn<bool>("listed"); // the lines are listed, the chooser enabled
    QTest::addColumn<int>("chosen");  // the chooser's item before the turns
    QTest::addColumn<int>("steps");   // of each turn, positive away from the user

    QTest::newRow("nothing chosen, turned away") << true << 0 << 1;
    QTest::newRow("nothing chosen, turned toward") << true << 0 << -1;
    QTest::newRow("line open, turned away") << true << 1 << 1;
    QTest::newRow("line open, turned toward") << true << 1 << -1;
    QTest::newRow("last line open, turned away") << true << 2 << 1;
    QTest::newRow("last line open, turned toward") << true << 2 << -1;
    QTest::newRow("no line listed, turned away") << false << 0 << 1;
    QTest::newRow("no line listed, turned toward") << false << 0 << -1;
}

void tst_cataloguewheel::turn_over_chooser_scrolls()
{
    QFETCH(bool, listed);
    QFETCH(int, chosen);
    QFETCH(int, steps);
    const int turns = 3;

    QVERIFY(list_lines(listed));
    centre_chooser();
    chooser->setCurrentIndex(chosen);
    const QString shown = chooser->currentText();
    const QList<bool> lines = held_lines();
    QCOMPARE(lines, QList<bool>({ chosen == 1, chosen == 2 }));
    const int boxes = program.boxes->count();

    // The chooser in the middle of the view, the catalogue free to scroll
    // either way; the family's button beside the chooser shows how far the
    // same turns scroll it over any other part of the catalogue.
    const int start = catalogue_bar->value();
    QVERIFY(start > catalogue_bar->minimum() && start < catalogue_bar->maximum());
    auto *button = bus_tile->findChild<QPushButton *>(QStringLiteral("more_btn"));
    QVERIFY(button && button->isVisible());
    const int elsewhere = scroll_after_turns(button, start, turns, steps);
    QVERIFY2(steps > 0 ? elsewhere < start : elsewhere > start,
             qPrintable(QStringLiteral("from %1 to %2").arg(start).arg(elsewhere)));
    QCOMPARE(chooser->currentIndex(), chosen);

    // Nor does a turn give the chooser the focus, where the next arrow key
    // would choose a line.
    button->setFocus(Qt::OtherFocusReason);
    const int over_chooser = scroll_after_turns(chooser, start, turns, steps);
    QVERIFY(!chooser->hasFocus());
    QCOMPARE(chooser->currentIndex(), chosen);
    QCOMPARE(chooser->currentText(), shown);
    QCOMPARE(held_lines(), lines);
    QCOMPARE(program.boxes->count(), boxes);
    QCOMPARE(over_chooser, elsewhere);
}

// Only the turn is kept from the chooser: the tab key and a click give it
// the focus, and with the focus a line is chosen and given up from the
// keyboard.
void tst_cataloguewheel::keyboard_still_chooses()
{
    QCOMPARE(chooser->focusPolicy() & Qt::StrongFocus, Qt::StrongFocus);
    chooser->setFocus(Qt::TabFocusReason);
    QVERIFY(chooser->hasFocus());

    queuedinput::key(chooser, Qt::Key_Down);
    queuedinput::deliver();
    QCOMPARE(chooser->currentIndex(), 1);
    QCOMPARE(held_lines(), QList<bool>({ true, false }));

    queuedinput::key(chooser, Qt::Key_Down);
    queuedinput::deliver();
    QCOMPARE(chooser->currentIndex(), 2);
    QCOMPARE(held_lines(), QList<bool>({ false, true }));

    queuedinput::key(chooser, Qt::Key_Up);
    queuedinput::key(chooser, Qt::Key_Up);
    queuedinput::deliver();
    QCOMPARE(chooser->currentIndex(), 0);
    QCOMPARE(held_lines(), QList<bool>({ false, false }));
}

QTEST_MAIN(tst_cataloguewheel)
#include "tst_cataloguewheel.moc"
