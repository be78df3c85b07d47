#ifndef TYLMDEVICE_H
#define TYLMDEVICE_H

#include "kcfgdevice.h"
#include "kserialdataface.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

class KZvrBackend;

// The page base of the YLM I/O modules and gateways: the table-driven page
// joined with the serial settings face. It fixes what every YLM page shares:
// the buttons it offers, reading, writing, comparing and files on top of the
// parameter table, the interval codec of the serial face, the serial-number
// write and the firmware upload over raw USB frames. A derived page supplies
// its description, picture, page contents, compare labels and defaults.
class TYLMDevice : public KCfgDevice, public KSerialDataFace
{
    Q_OBJECT
public:
    // The type id comes from the YLM model table (0 for an unknown name).
    explicit TYLMDevice(const QString &model);
    TYLMDevice(const QString &model, const QString &serial_title);
    ~TYLMDevice() override;

    QString model_name() override;
    QString display_name() override;

protected:
    // Helpers of the page's own operations: they fill the editors.
    void param_changed(int param_index) override;

    // Puts every parameter's table default into its editor.
    virtual void load_defaults() = 0;

    // Compare mode of the whole tree, then a refresh of it.
    void set_tree_compare(bool on);

public:
    // The serial face shows the interframe interval as a number; the device
    // keeps it as a 24-bit pattern worked out for the face's baud rate: bits
    // 0-15 the interval as a count of 625 kHz ticks, bits 16-23 the signed
    // rounding remainder in hundredths. The pattern travels in the float's
    // bits (see raw24_word). Without a baud rate the pattern is above 24 bits,
    // so the image row refuses it.
    static void encode_interframe(float *value, const QString &baud_text);
    static void decode_interframe(float *value, const QString &baud_text);
    // Rounds to the nearest integer, halves toward zero (2.5 -> 2).
    static int round_to_int(float x);

    // Sends a firmware image record by record; false only when a record was
    // refused too often.
    bool upload_records(KZvrBackend *transport, const QByteArray &records);

    bool config_text_mode = false; // a configuration file is being loaded, saved or compared
    QString model;
    bool upgrade_reading = false;  // the upgrade reads the device before the upload

    // Every pause of the upgrade goes through here, so tests can take them
    // out. Blocks the caller for the given milliseconds.
    std::function<void(int ms)> waiter;

protected slots:
    // Slots answer the editors of a built page; invoked by name on a page
    // that has not built (a string connection, QMetaObject::invokeMethod),
    // each does nothing: there are no editors yet.
    void commonParamChanged(int);
    void doubleParamChanged(double);
    void serialParamChanged(int);

protected:
    bool reset_defaults(bool flag) override;
    bool read_cfg_from_device(KProto *proto) override;
    bool write_eeprom(KProto *proto) override;
    bool load_config(const QByteArray &text) override;
    bool save_config(QByteArray &out) override;
    bool compare_file(QIODevice *file) override;
    bool compare_to_device(KProto *proto) override;
    bool upgrade(KProto *proto, QByteArray &file) override;
    bool set_serial_number(KProto *proto, const char *digits) override;
    void fresh_page_built() override;

    // The device read once the block has arrived: its values in the editors.
    void show_device_values(QByteArray &image);
    // The device compare once the block has arrived: the heading, the
    // device's values in the compare column, compare mode on.
    void show_device_compare(QByteArray &image);

    // The upgrade keeps the device's configuration across the upload: it is
    // read into the page before and written back after, as the bytes read
    // (upgrade_block): what the editors cannot hold (a baud code outside
    // their list, an interval word they would round) goes back unchanged.
    // What could not be read is not written. A page that keeps more than
    // the block extends both.
    virtual bool read_before_upgrade(KProto *proto);
    virtual void write_after_upgrade(KProto *proto);
    // The block written back as it was read; false when there is none or
    // the device refused it (then reported).
    bool write_upgrade_block(KProto *proto);

    // The block an upgrade read before its upload, as the device gave it;
    // none when that read failed.
    std::optional<QByteArray> upgrade_block;

private:
    void wait(int ms);
};

#endif // TYLMDEVICE_H
