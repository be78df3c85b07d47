// The window's input guard: a click or a wheel turn queued by the window
// system while the guard holds is dropped, never delivered once it lets go;
// input after that, and input to another window meanwhile, acts as usual.
#include "kinputguard.h"
#include "queuedinput.h"

#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QtTest>

class tst_kinputguard : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void input_queued_while_held_is_dropped_data();
    void input_queued_while_held_is_dropped();
    void other_windows_keep_their_input();

private:
    QWidget *window = nullptr;
    QPushButton *button = nullptr;
    QSpinBox *spin = nullptr;
    KInputGuard *guard = nullptr;
};

void tst_kinputguard::init()
{
    window = new QWidget;
    auto *layout = new QVBoxLayout(window);
    button = new QPushButton(QStringLiteral("Write device"));
    spin = new QSpinBox;
    layout->addWidget(button);
    layout->addWidget(spin);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    guard = new KInputGuard(window, window);
}

void tst_kinputguard::cleanup()
{
    delete window;
    window = nullptr;
}

void tst_kinputguard::input_queued_while_held_is_dropped_data()
{
    QTest::addColumn<bool>("wheel");
    QTest::addColumn<int>("rounds"); // rounds that exclude user input meanwhile
    QTest::newRow("click, no round") << false << 0;
    QTest::newRow("click, rounds excluding input") << false << 3;
    QTest::newRow("wheel, no round") << true << 0;
    QTest::newRow("wheel, rounds excluding input") << true << 3;
}

void tst_kinputguard::input_queued_while_held_is_dropped()
{
    QFETCH(bool, wheel);
    QFETCH(int, rounds);
    QSignalSpy clicks(button, &QAbstractButton::clicked);

    guard->hold();
    if (wheel)
        queuedinput::wheel(spin, 1);
    else
        queuedinput::click(button);
    // An operation keeps the window painted without taking input; its rounds
    // use up the wake-up the input came with.
    for (int i = 0; i < rounds; ++i)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QVERIFY(queuedinput::pending() > 0);
    guard->release();

    // Nothing is left to act later.
    QCOMPARE(queuedinput::pending(), 0);
    queuedinput::deliver();
    QTest::qWait(50);
    QCOMPARE(clicks.count(), 0);
    QCOMPARE(spin->value(), 0);

    // Once let go, the same input acts.
    if (wheel)
        queuedinput::wheel(spin, 1);
    else
        queuedinput::click(button);
    queuedinput::deliver();
    QCOMPARE(queuedinput::pending(), 0);
    QCOMPARE(clicks.count(), wheel ? 0 : 1);
    QCOMPARE(spin->value(), wheel ? 1 : 0);
}

// A message box an operation opens is a window of its own and is answered
// while the guard holds the main window.
void tst_kinputguard::other_windows_keep_their_input()
{
    QWidget box;
    auto *answer = new QPushButton(QStringLiteral("OK"), &box);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QSignalSpy answers(answer, &QAbstractButton::clicked);
    QSignalSpy clicks(button, &QAbstractButton::clicked);

    guard->hold();
    queuedinput::click(answer);
    queuedinput::click(button);
    queuedinput::deliver();
    guard->release();

    QCOMPARE(answers.count(), 1);
    QCOMPARE(clicks.count(), 0);
}

QTEST_MAIN(tst_kinputguard)
#include "tst_kinputguard.moc"
