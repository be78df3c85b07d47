#ifndef MEMORYPROTO_H
#define MEMORYPROTO_H

#include "kproto.h"
#include "kversion.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

// An endpoint over an in-memory configuration space: a device that always
// answers, unless a test tells an operation to fail.
//
// Block and byte operations work on `memory` (64 KiB of 0xFF by default);
// an access that runs past its end fails. Identity reads answer the public
// values below. Every call is logged in `calls`. A failing operation returns
// false and leaves its out-parameters as they were (read_fw_kind gives -1).
//
// backend_connected() attaches the endpoint (is_attached, attached(this))
// when `answers_probe` is set; the base's backend_disconnected() detaches it.
class MemoryProto : public KProto
{
    Q_OBJECT
public:
    enum Op {
        WriteCfgBlock, WriteCfgData, ReadCfgBlock, ReadCfgData, WriteFirmware,
        ReadId, ReadDevString, ReadFwVersion, ReadBlVersion, ReadFwKind,
        ReadMfgNumber, WriteMfgNumber
    };
    struct Call
    {
        Op op;
        quint16 address = 0; // block and byte operations
        int size = 0;        // bytes asked or written (packet size for firmware)
        QByteArray data;     // bytes written, or the firmware packet
    };

    explicit MemoryProto(int size = 0x10000, char fill = char(0xFF));

    // After `after` more calls of op have succeeded, the next `times` calls
    // fail (-1: every later call). heal() ends the failures of op.
    void fail(Op op, int after = 0, int times = -1);
    void heal(Op op);

    int count(Op op) const;
    QList<Call> calls_of(Op op) const;
    // Sets is_attached and emits attached(this), as a probe that succeeded.
    void attach();

    bool write_cfg_block(quint16 address, const QByteArray &data) override;
    bool write_cfg_data(quint16 address, quint8 value) override;
    bool read_cfg_block(quint16 address, QByteArray *data) override;
    bool read_cfg_data(quint16 address, quint8 *value) override;
    bool write_firmware(const QByteArray &packet) override;
    bool read_id(int *type_id) override;
    bool read_dev_string(QString *name) override;
    bool read_fw_version(KVersion *version) override;
    bool read_bl_version(KVersion *version) override;
    int read_fw_kind() override;
    bool read_mfg_number(quint32 *number) override;
    bool write_mfg_number(quint32 number) override;

    void backend_connected() override;

    QByteArray memory;
    QList<Call> calls;
    QList<QByteArray> firmware_packets; // accepted packets, in order

    // Identity of the simulated device.
    int type_id = 0;
    QString dev_string;
    KVersion fw_version;
    KVersion bl_version;
    int fw_kind = 0;
    quint32 mfg_number = 0;
    bool mfg_writable = true; // false: write_mfg_number refused, as the base does
    bool answers_probe = true;

private:
    struct Failure
    {
        int after = 0;
        int times = -1;
    };
    bool log_and_check(const Call &call);
    bool in_range(quint16 address, int size) const;

    QHash<int, Failure> m_failures;
};

#endif // MEMORYPROTO_H
