#ifndef KANALOGTESTPAGE_H
#define KANALOGTESTPAGE_H

#include "kaniodevice.h"

class QSpinBox;

// The smallest analog page: one or two channels whose sensors and ranges the
// test sets directly, and three editors bound to rows of the ZVR-370 table
// (channel 1's and channel 2's "Poll frequency", the "Modbus address").
class KAnalogTestPage : public KAnIODevice
{
    Q_OBJECT
public:
    KAnalogTestPage(quint8 inputs, quint8 outputs);

    QString model_name() override { return QStringLiteral("Analog test"); }
    QString display_name() override { return QStringLiteral("Analog test"); }
    QString model_description() override { return QString(); }
    QString model_picture() override { return QString(); }

    void add_sensor_type(const QString &) override {}
    bool channel_ranges(quint8 channel, float *in_min, float *in_max, float *out_lo,
                        float *out_hi, float *out_span) override;
    int connection_code(quint8 channel) override;

    // Per channel: the range (none when has_range is false) and the wiring.
    bool has_range[2] = {true, true};
    float range_min[2] = {0, 0};
    float range_max[2] = {100, 100};
    int wiring[2] = {1, 1};

    QSpinBox *poll[2] = {nullptr, nullptr};
    QSpinBox *address = nullptr;

protected:
    bool reset_defaults(bool) override { return true; }
    bool read_cfg_from_device(KProto *proto) override;
    bool compare_to_device(KProto *) override { return false; }
    void end_compare(bool) override {}
    bool upgrade(KProto *, QByteArray &) override { return false; }
};

#endif // KANALOGTESTPAGE_H
