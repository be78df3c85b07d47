#ifndef KINSTANCEGATE_H
#define KINSTANCEGATE_H

#include <QObject>
#include <QPointer>
#include <QString>

class QLocalServer;
class QLockFile;
class QWidget;

// Keeps a second configurator of the same user from running next to the
// first. The first instance holds a lock file in the user's runtime folder
// and listens on a local socket there; a later one finds the lock taken,
// asks the first to come to the front and ends. The lock notes the owner's
// process id, so a lock left by a killed instance is taken over; a lock for
// which no instance answers (an empty file left by a crash) is taken over too.
class KInstanceGate : public QObject
{
    Q_OBJECT
public:
    explicit KInstanceGate(QObject *parent = nullptr);
    ~KInstanceGate() override;

    // True: this is the first instance; window is raised on every valid
    // request from a later one. False: another instance runs and was asked
    // to come to the front.
    bool acquire(const QString &name, QWidget *window);
    void release();

    // The one request a later instance may send.
    static const QByteArray activate_request;

    // Where the lock and the socket live: a folder of the user's own; empty
    // when there is none, and the program then runs without the gate.
    static QString runtime_folder();

private slots:
    void new_connection();

private:
    static bool activate_running_instance(const QString &socket_path);
    static void report_running_instance(const QString &folder);
    void raise_window();

    QLockFile *lock = nullptr;
    QLocalServer *server = nullptr;
    QPointer<QWidget> window;
};

// The gate of the program's run: acquire_instance before the event loop,
// release_instance after it.
bool acquire_instance(const QString &name, QWidget *window);
void release_instance();

#endif // KINSTANCEGATE_H
