#ifndef KMULTIDEV_H
#define KMULTIDEV_H

#include "kproto.h"

// One module on the serial bus, at slave address 8 to 15. Each request is
// [address][function][body][CRC-16/MODBUS, low byte first]; the answer is
// whatever arrives until the line falls silent.
class KMultidev : public KProto
{
    Q_OBJECT
public:
    enum Function : quint8 {
        ReadConfig = 200,
        WriteConfig = 201,
        ReadTypeId = 202,
        ReadName = 203,
        ReadFirmwareVersion = 204,
        ReadBootloaderVersion = 205,
        ReadSerialNumber = 206,
    };

    explicit KMultidev(quint8 address);

    // One request and its answer. For the read and write functions the size
    // of data is the count; on success data holds the whole answer frame.
    bool transact(quint8 function, quint16 reg, QByteArray *data);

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

    quint8 address;

private:
    bool query_version(quint8 function, KVersion *version);
    bool answer_fits(quint8 function, const QByteArray &request, int count,
                     const QByteArray &answer) const;
};

#endif // KMULTIDEV_H
