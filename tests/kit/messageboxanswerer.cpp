/*
 * Polls every 10 ms for the application's active modal widget and closes it. A message box goes to
 * answer_box, which records it and clicks the chosen button; any other dialog goes to the handler
 * or is rejected. m_handled remembers, by guarded pointer, the widgets already dealt with, so a
 * box still closing on the next tick is not answered twice. wait_for spins the event loop until
 * enough boxes are recorded, and that spinning is also what lets the timer fire.
 */
#include "messageboxanswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QPushButton>

MessageBoxAnswerer::MessageBoxAnswerer(QMessageBox::StandardButton answer, QObject *parent)
    : QObject(parent)
    , m_answer(answer)
{
    // A timer keeps firing inside the nested event loop a modal box runs, so a box opened with
    // exec() is answered while the code that opened it is blocked.
    m_timer.setInterval(10);
    connect(&m_timer, &QTimer::timeout, this, &MessageBoxAnswerer::poll);
    m_timer.start();
}

MessageBoxAnswerer::~MessageBoxAnswerer() = default;

void MessageBoxAnswerer::set_answer(QMessageBox::StandardButton answer)
{
    m_answer = answer;
}

void MessageBoxAnswerer::queue_answer(QMessageBox::StandardButton answer)
{
    m_queue.append(answer);
}

void MessageBoxAnswerer::set_dialog_handler(DialogHandler handler)
{
    m_handler = std::move(handler);
}

// Returns at once when n boxes are already recorded. Otherwise it processes events in slices of at
// most 10 ms, which also lets poll run, until the deadline passes.
bool MessageBoxAnswerer::wait_for(int n, int timeout_ms)
{
    QDeadlineTimer deadline(timeout_ms);
    while (boxes.size() < n && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return boxes.size() >= n;
}

void MessageBoxAnswerer::poll()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible())
        return;
    // A box may still be closing when the next tick comes; answer it once.
    for (const QPointer<QWidget> &done : qAsConst(m_handled)) {
        if (done == modal)
            return;
    }
    // Pointers to widgets already destroyed have turned null; dropping them keeps the list to
    // widgets still alive.
    m_handled.removeAll(QPointer<QWidget>());
    m_handled.append(modal);

    if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        answer_box(box);
        return;
    }
    auto *dialog = qobject_cast<QDialog *>(modal);
    if (!dialog)
        return;
    // The dialog's class name and title are recorded before the handler runs, so they are kept
    // even if the handler deletes it.
    dialogs.append({QString::fromLatin1(dialog->metaObject()->className()), dialog->windowTitle()});
    if (m_handler)
        m_handler(dialog);
    else
        dialog->reject();
}

void MessageBoxAnswerer::answer_box(QMessageBox *box)
{
    Box seen;
    seen.title = box->windowTitle();
    seen.text = box->text();
    seen.informative_text = box->informativeText();
    seen.icon = box->icon();
    seen.buttons = box->standardButtons();

    // A queued answer is used once and wins over the standing one. For example, queuing Yes then
    // No with a standing Cancel gives Yes, then No, then Cancel for every later box.
    const QMessageBox::StandardButton wanted = m_queue.isEmpty() ? m_answer : m_queue.takeFirst();
    // A wanted button the box lacks gives null and falls back the same way NoButton does.
    QAbstractButton *button = wanted != QMessageBox::NoButton ? box->button(wanted) : nullptr;
    if (!button)
        button = box->escapeButton();
    if (!button)
        button = box->defaultButton();
    if (!button && !box->buttons().isEmpty())
        button = box->buttons().first();
    // When no button is found, NoButton is recorded and the box is rejected.
    seen.clicked = box->standardButton(button);
    boxes.append(seen);

    if (button)
        button->click();
    else
        box->reject();
}
