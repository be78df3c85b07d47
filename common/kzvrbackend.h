#ifndef KZVRBACKEND_H
#define KZVRBACKEND_H

#include "kcommon_global.h"
#include <QObject>
#include <QByteArray>

// The transport: moves raw frames over one physical link. Endpoints know
// nothing else of the link. The order of the virtual operations is part of
// the plug-in contract (plug-ins call write and read directly).
class KCOMMON_EXPORT KZvrBackend : public QObject
{
    Q_OBJECT
public:
    explicit KZvrBackend(QObject *parent = nullptr);
    ~KZvrBackend() override;

    virtual bool write(const QByteArray &frame, quint16 size) = 0;
    virtual bool read(QByteArray &frame, quint16 size) = 0;
    virtual bool probe();
    virtual void open();
    virtual void close();
    // Drops input that is already waiting on the link, so that a late answer
    // to an earlier request can't be taken for the answer to the next one.
    // Endpoints call it before the first write of an exchange.
    virtual void drain();

signals:
    void connected();
    void disconnected();

public slots:
    void mon_connected();
    void mon_disconnected();
};

#endif // KZVRBACKEND_H
