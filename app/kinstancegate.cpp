#include "kinstancegate.h"

#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStandardPaths>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>
#include <QWidget>

#include <unistd.h>

const QByteArray KInstanceGate::activate_request = QByteArrayLiteral("activate");

KInstanceGate::KInstanceGate(QObject *parent)
    : QObject(parent)
{
}

KInstanceGate::~KInstanceGate()
{
    release();
}

QString KInstanceGate::runtime_folder()
{
    // The user's runtime folder: XDG_RUNTIME_DIR, private to the user and
    // emptied at log-out, so what a crashed instance leaves there does not
    // outlive the session. Without it (a bare root shell, a service), and
    // also where Qt refuses it (another owner, permissions other than 0700,
    // not a folder), Qt warns and answers with a folder of the user's own,
    // mode 0700, under the temporary folder: "runtime-" and the user name.
    // Every start of the user's without a good runtime folder meets there,
    // so such starts share one gate. Only where Qt refuses that folder too
    // (another owner, not a folder) is the answer empty, and the program runs
    // without the gate: a shared folder would let another user take the
    // lock's name first.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        return folder;
    return QString();
}

bool KInstanceGate::acquire(const QString &name, QWidget *main_window)
{
    release();
    window = main_window;
    const QString folder = runtime_folder();
    if (folder.isEmpty()) {
        qDebug() << "[KInstanceGate::acquire]"
                 << "no runtime folder of the user's own; running without the instance gate";
        return true;
    }
    const QString base = folder + QLatin1Char('/') + name + QString::number(getuid());
    const QString socket_path = base + QStringLiteral(".socket");

    lock = new QLockFile(base + QStringLiteral(".lock"));
    // A lock whose owner process is gone is stale at once; a live owner keeps
    // it however old it is.
    lock->setStaleLockTime(0);
    bool locked = lock->tryLock(0);
    if (!locked && lock->error() == QLockFile::LockFailedError) {
        if (activate_running_instance(socket_path)) {
            delete lock;
            lock = nullptr;
            report_running_instance(folder);
            return false;
        }
        // Nobody answers: the lock was left by an instance that died before
        // it could listen, or its file is empty or unreadable, which the lock
        // never counts as stale by itself.
        qDebug() << "[KInstanceGate::acquire]" << "nobody answers for the instance lock; taking it over";
        lock->removeStaleLockFile();
        locked = lock->tryLock(0);
        if (!locked && lock->error() == QLockFile::LockFailedError) {
            // Another start took it in between: that one is the first.
            delete lock;
            lock = nullptr;
            if (activate_running_instance(socket_path))
                report_running_instance(folder);
            return false;
        }
    }
    if (!locked) {
        const QLockFile::LockError error = lock->error();
        delete lock;
        lock = nullptr;
        // The runtime folder is not writable: run without the gate rather
        // than not at all.
        qDebug() << "[KInstanceGate::acquire]" << "no instance lock, error" << int(error);
        return true;
    }

    // Only the holder of the lock gets here, so a socket file that exists is
    // one left behind by a crash.
    QLocalServer::removeServer(socket_path);
    server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server, &QLocalServer::newConnection, this, &KInstanceGate::new_connection);
    if (!server->listen(socket_path))
        qDebug() << "[KInstanceGate::acquire]" << "listen failed:" << server->errorString();
    return true;
}

void KInstanceGate::release()
{
    if (server) {
        server->close();
        delete server;
        server = nullptr;
    }
    if (lock) {
        lock->unlock();
        delete lock;
        lock = nullptr;
    }
}

bool KInstanceGate::activate_running_instance(const QString &socket_path)
{
    // The first instance takes its lock before it listens; give it a moment
    // when it has only just started.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 3000) {
        QLocalSocket socket;
        socket.connectToServer(socket_path);
        if (socket.waitForConnected(500)) {
            socket.write(activate_request);
            socket.waitForBytesWritten(1000);
            socket.disconnectFromServer();
            if (socket.state() != QLocalSocket::UnconnectedState)
                socket.waitForDisconnected(1000);
            return true;
        }
        QThread::msleep(100);
    }
    qDebug() << "[KInstanceGate::activate_running_instance]" << "the running instance does not answer";
    return false;
}

void KInstanceGate::report_running_instance(const QString &folder)
{
    // This start ends quietly with status 0; the log says why, and where the
    // gate is, for the case of a first instance nobody sees.
    qDebug().noquote() << "[KInstanceGate::acquire]"
                       << QStringLiteral("another instance runs for this user and was asked to come "
                                         "up; this one ends (instance gate in %1)")
                                  .arg(folder);
}

void KInstanceGate::new_connection()
{
    while (QLocalSocket *socket = server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket]() {
            // Nothing but the fixed request is taken; anything longer or
            // different closes the connection.
            const QByteArray data = socket->peek(activate_request.size() + 1);
            if (data.size() < activate_request.size() && activate_request.startsWith(data))
                return; // the rest is on its way
            socket->readAll();
            if (data == activate_request) {
                qDebug() << "[KInstanceGate::new_connection]" << "activate request";
                raise_window();
            }
            socket->disconnectFromServer();
        });
    }
}

void KInstanceGate::raise_window()
{
    if (!window)
        return;
    // Back to the state it had before it was minimised (maximised stays
    // maximised).
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

static KInstanceGate *instance_gate = nullptr;

bool acquire_instance(const QString &name, QWidget *window)
{
    release_instance();
    instance_gate = new KInstanceGate();
    if (instance_gate->acquire(name, window))
        return true;
    release_instance();
    return false;
}

void release_instance()
{
    delete instance_gate;
    instance_gate = nullptr;
}
