#ifndef KTESTCONVERTER_H
#define KTESTCONVERTER_H

#include "kzvrx7xdevice.h"
#include "kzvrx7xmodel.h"
#include "kzvrx7xproxy.h"

#include <QList>

// A small model line for the family's tests: the ZVR-370 table, five models
// covering one or two inputs with none, one or two outputs, and a proxy
// that counts the redraws it is allowed.
class KTestProxy : public KZVRx7xProxy
{
public:
    explicit KTestProxy(bool rtd_only = false) : KZVRx7xProxy(rtd_only, true) {}
    bool uiEvent(int channel) override;

    int allowed = 0; // calls that passed the base's checks
    QList<int> channels; // their channels, in order
    int refused = 0;
};

extern const KZVRx7xModel test_models[];
extern const int test_model_count;
enum TestModel { two_in_two_out, one_in_two_out, one_in_one_out, two_in_no_out, one_in_no_out };

class KTestConverter : public KZVRx7xDevice
{
    Q_OBJECT
public:
    // flags: the three constructor flags of the family (the ZVR-370's by default).
    explicit KTestConverter(int model, bool rtd_only = false, bool family_flags = true);

    bool channel_ranges(quint8 channel, float *in_min, float *in_max, float *out_lo, float *out_hi,
                        float *out_span) override;

    KTestProxy *test_proxy() const { return static_cast<KTestProxy *>(proxy); }

    // The family's helpers that the tests run on this page themselves.
    using KZVRx7xDevice::current_channel;
    using KZVRx7xDevice::load_channel_defaults;
    using KZVRx7xDevice::tools_tab_current;
    using KZVRx7xDevice::apply_sensor;
    using KZVRx7xDevice::check_before_write;

    // Fills of the test-point table (its model reset) from the first sensor
    // type the build adds, before any editor of the Tools form has a value.
    int test_point_fills = 0;
    void fill_test_points() { update_test_points(); }

protected:
    void add_sensor_type(const QString &type_name) override;

private:
    QString record;
    bool counting_fills = false;
};

#endif // KTESTCONVERTER_H
