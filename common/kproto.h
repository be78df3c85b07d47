#ifndef KPROTO_H
#define KPROTO_H

#include "kcommon_global.h"
#include "kversion.h"
#include <QObject>
#include <QByteArray>
#include <QString>

class KZvrBackend;

// One addressable device endpoint over a transport. The program owns the
// endpoints and lends one to a device page for each action; the pages live
// in the plug-ins, so the order of the virtual operations and of the fields
// is part of the plug-in contract.
class KCOMMON_EXPORT KProto : public QObject
{
    Q_OBJECT
public:
    KProto();
    ~KProto() override;

    virtual bool write_cfg_block(quint16 address, const QByteArray &data) = 0;
    virtual bool write_cfg_data(quint16 address, quint8 value) = 0;
    virtual bool read_cfg_block(quint16 address, QByteArray *data) = 0;
    virtual bool read_cfg_data(quint16 address, quint8 *value) = 0;
    virtual bool write_firmware(const QByteArray &packet) = 0;
    virtual bool read_id(int *type_id) = 0;
    virtual bool read_dev_string(QString *name) = 0;
    virtual bool read_fw_version(KVersion *version) = 0;
    virtual bool read_bl_version(KVersion *version) = 0;
    // The firmware kind: 0 where the endpoint can't tell, -1 when the query fails.
    virtual int read_fw_kind();
    virtual bool read_mfg_number(quint32 *number) = 0;
    virtual bool write_mfg_number(quint32 number);

    void set_backend(KZvrBackend *backend);

    KZvrBackend *backend = nullptr;
    bool is_attached = false;

signals:
    void attached(KProto *proto);
    void detached(KProto *proto);

public slots:
    virtual void backend_connected();
    virtual void backend_disconnected();
};

#endif // KPROTO_H
