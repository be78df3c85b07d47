/*
 * Sets up a five-model test line over the family's device class. KTestProxy runs the base check in
 * uiEvent and counts each call as allowed or refused, keeping the channels of the allowed ones in
 * order. KTestConverter builds its widgets inside the constructor and only then sets its model
 * record and caption. It counts how often the test-point table is filled and reports each
 * channel's output range as equal to its input range.
 */
#include "ktestconverter.h"

#include "ui_ktools.h"

#include <QAbstractItemModel>
#include <QTableWidget>

#include <cmath>

const KZVRx7xModel test_models[] = {
    {"T-220", "-220", 2, 2, 0, 0x50},
    {"T-120", "-120", 1, 2, 0, 0x54},
    {"T-110", "-110", 1, 1, 0, 0x56},
    {"T-200", "-200", 2, 0, 0, 0x52},
    {"T-100", "-100", 1, 0, 0, 0x58},
};
// This must equal the number of rows in test_models, which is five.
const int test_model_count = 5;

bool KTestProxy::uiEvent(int channel)
{
    const bool ok = KZVRx7xProxy::uiEvent(channel);
    // Every call raises exactly one of the two counters, so allowed + refused is the total number
    // of calls.
    ++(ok ? allowed : refused);
    if (ok)
        channels << channel;
    return ok;
}

namespace {
QString caption_of(int model)
{
    return QStringLiteral("ZVR") + QString::fromLatin1(test_models[model].suffix);
}
} // namespace

KTestConverter::KTestConverter(int model, bool rtd_only, bool family_flags)
    : KZVRx7xDevice(test_models[model].device_code, test_model_count, test_models, model, family_flags,
                    family_flags, family_flags, new KTestProxy(rtd_only), nullptr, nullptr)
{
    // The family's tests use the widgets at once, built as the family page
    // builds them, before this line names the model.
    ensure_built();
    record = QString::fromUtf8(test_models[model].name);
    model_record = &record;
    display_text = caption_of(model);
}

void KTestConverter::add_sensor_type(const QString &type_name)
{
    // This connects once, on the first sensor type added after tools_ui exists. The flag stops
    // later sensor types from adding a second counter.
    if (tools_ui && !counting_fills) {
        counting_fills = true;
        connect(tools_ui->tableWidget->model(), &QAbstractItemModel::modelReset, this,
                [this] { ++test_point_fills; });
    }
    KZVRx7xDevice::add_sensor_type(type_name);
}

bool KTestConverter::channel_ranges(quint8 channel, float *in_min, float *in_max, float *out_lo, float *out_hi,
                                    float *out_span)
{
    // On failure this returns false before writing out_lo, out_hi or out_span. On success the span
    // is |max − min|, so -50..150 gives 200.
    if (!active_range(channel, in_min, in_max))
        return false;
    *out_lo = *in_min;
    *out_hi = *in_max;
    *out_span = std::fabs(*in_max - *in_min);
    return true;
}
