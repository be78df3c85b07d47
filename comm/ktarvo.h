#ifndef KTARVO_H
#define KTARVO_H

#include "kproto.h"

// Endpoint for USB devices that speak the byte protocol: one 65-byte report
// per request, configuration memory read and written one byte at a time.
// Answers carry no framing and no echo: the value is the answer's first byte.
class KTarvo : public KProto
{
    Q_OBJECT
public:
    enum Command : quint8 {
        CmdReadByte = 0x01,
        CmdWriteByte = 0x02,
        CmdFirmwareChunk = 0x03,
        CmdVersionByte = 0x05,
    };
    static const int report_size = 65;
    static const int chunk_size = 63;

    KTarvo();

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
    bool write_mfg_number(quint32 number) override;

public slots:
    void backend_connected() override;
};

#endif // KTARVO_H
