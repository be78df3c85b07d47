#ifndef KPELMORY_H
#define KPELMORY_H

#include "kproto.h"

// Endpoint for USB devices that speak the framed block protocol: every
// request and answer is [length][command][payload][check byte] in one
// 256-byte report. The device announces a capability word when it connects;
// an operation it does not support is refused before anything is sent.
class KPelmory : public KProto
{
    Q_OBJECT
public:
    enum Capability : quint16 {
        CapFirmware16 = 0x0002,
        CapReadBlock = 0x0004,
        CapWriteBlock = 0x0008,
        CapFirmwareKind = 0x0010,
        CapBootloaderVersion = 0x0020,
        CapFirmwareVersion = 0x0040,
        CapFirmware32 = 0x1000,
    };
    enum Command : quint8 {
        CmdCapabilities = 0xFF,
        CmdFirmwareKind = 0xFE,
        CmdFirmwareVersion = 0xFD,
        CmdBootloaderVersion = 0xFC,
        CmdWriteBlock = 0xC8,
        CmdReadBlock = 0xC9,
        CmdFirmware32 = 0xCE,
        CmdFirmware16 = 0xCA,
    };
    static const int report_size = 256;
    static const int max_block = 200;
    static const int firmware_block = 192;

    KPelmory();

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

    static void append_crc(QByteArray &frame);
    static bool check_crc(const QByteArray &answer);

    quint16 unsupported = 0;

public slots:
    void backend_connected() override;

private:
    bool transact(QByteArray &frame);
    bool query(quint16 capability, quint8 command, QByteArray &answer);
    bool query_version(quint16 capability, quint8 command, KVersion *version);
    bool supports(quint16 capability) const { return !(unsupported & capability); }
};

#endif // KPELMORY_H
