#ifndef KMULTIDEVMANAGER_H
#define KMULTIDEVMANAGER_H

#include "kproto.h"
#include <QVector>

class KMultidev;

// The serial bus as one endpoint: owns the eight slaves (addresses 8 to 15),
// polls one of them per monitor beat to learn which modules answer, and
// forwards every operation to the slave the main window has selected.
class KMultidevManager : public KProto
{
    Q_OBJECT
public:
    explicit KMultidevManager(KZvrBackend *transport = nullptr);
    ~KMultidevManager() override;

    // Binds the slaves (not the manager itself) to the transport.
    void set_backend(KZvrBackend *transport);
    KMultidev *find_device(quint8 bus_address) const;
    void select_address(quint8 bus_address);
    int current_address() const;

    bool write_cfg_block(quint16 address, const QByteArray &data) override;
    bool write_cfg_data(quint16 address, quint8 value) override;
    bool read_cfg_block(quint16 address, QByteArray *data) override;
    bool read_cfg_data(quint16 address, quint8 *value) override;
    bool write_firmware(const QByteArray &packet) override;
    bool read_id(int *type_id) override;
    bool read_dev_string(QString *name) override;
    bool read_fw_version(KVersion *version) override;
    bool read_bl_version(KVersion *version) override;
    bool read_mfg_number(quint32 *number) override;

    static const quint8 first_address = 8;
    static const int slave_count = 8;
    static const quint8 no_selection = 0xFE;

    quint8 poll_index = 0;
    quint8 selected = no_selection;
    QVector<KMultidev *> devices;
    QVector<bool> present;

public slots:
    void tick();

private:
    KMultidev *selected_device() const;
};

#endif // KMULTIDEVMANAGER_H
