#ifndef MESSAGEBOXANSWERER_H
#define MESSAGEBOXANSWERER_H

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

class QDialog;

// Answers modal message boxes in place of a person. While it lives, it
// watches the application's active modal widget; each QMessageBox it finds is
// recorded (title, text, icon, buttons) and closed by clicking a button:
// the next queued answer, else the standing answer, else (NoButton) the
// box's escape button, its default button or its first button.
//
// Other modal dialogs (file or input dialogs) go to the dialog handler when
// one is set; without one they are recorded in `dialogs` and rejected, so a
// test never hangs on a window nobody closes.
//
// Create it before the code under test opens its box:
//     MessageBoxAnswerer boxes;
//     page.report_error(text);
//     QCOMPARE(boxes.count(), 1);
//     QCOMPARE(boxes.last().icon, QMessageBox::Critical);
class MessageBoxAnswerer : public QObject
{
    Q_OBJECT
public:
    struct Box
    {
        QString title;
        QString text;
        QString informative_text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton clicked = QMessageBox::NoButton;
    };
    struct Dialog
    {
        QString class_name;
        QString title;
    };
    using DialogHandler = std::function<void(QDialog *dialog)>;

    explicit MessageBoxAnswerer(QMessageBox::StandardButton answer = QMessageBox::NoButton,
                                QObject *parent = nullptr);
    ~MessageBoxAnswerer() override;

    void set_answer(QMessageBox::StandardButton answer);
    void queue_answer(QMessageBox::StandardButton answer);
    void set_dialog_handler(DialogHandler handler);

    int count() const { return boxes.size(); }
    Box last() const { return boxes.isEmpty() ? Box() : boxes.last(); }
    // Processes events until `n` boxes have been seen or the time is up.
    bool wait_for(int n, int timeout_ms = 5000);

    QList<Box> boxes;
    QList<Dialog> dialogs;

private slots:
    void poll();

private:
    void answer_box(QMessageBox *box);

    QTimer m_timer;
    QMessageBox::StandardButton m_answer;
    QList<QMessageBox::StandardButton> m_queue;
    DialogHandler m_handler;
    QList<QPointer<QWidget>> m_handled;
};

#endif // MESSAGEBOXANSWERER_H
