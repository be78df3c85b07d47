#ifndef KZVR173DEVICE_H
#define KZVR173DEVICE_H

#include "kzvrx7xdevice.h"

class KVersion;
class KZVR173Proxy;

// A ZVR-173 barrier page: the family page without serial, input on/off and
// threshold rows, with the wiring row shown. Its linearisation maps the
// sensor signal straight onto the output current; the splitting, "Other
// channel" cold junction and output action rows follow the firmware of the
// connected device; and a linear resistance input takes its range back from
// the stored table, since the image has no place for it.
class KZVR173Device : public KZVRx7xDevice
{
    Q_OBJECT
public:
    // The page takes the proxy. model_record and caption may be null.
    KZVR173Device(int device_code, int model_count, const KZVRx7xModel *model_table, int row,
                  KZVR173Proxy *proxy, const QString *model_record, const QString *caption);

    // The proxy's rules show or hide these rows; without the channel pages
    // there is nothing to show.
    void show_splitting_row(quint8 channel, bool shown);
    void show_output_action_row(quint8 channel, bool shown);

    bool channel_ranges(quint8 channel, float *in_min, float *in_max, float *out_lo, float *out_hi,
                        float *out_span) override;

    bool output_action_allowed; // firmware newer than 1.4.5, or no device yet

protected:
    void version_changed(const KVersion &version, bool bootloader) override;
    void load_channel_defaults(quint8 channel) override;
    void load_channel_extras(quint8 channel, const QByteArray &image, bool compare) override;
    bool value_to_widget(QWidget *editor, int param_index, float *value, bool compare) override;

    // The firmware gating: what the page offers for that firmware version.
    void apply_version(const KVersion &version);

    // The family's page, then the firmware gating and the voltage decimals.
    void build() override;

private:
    // The channel's output action row in the additional view, whatever the firmware.
    void set_output_action_row(quint8 channel, bool shown);
};

#endif // KZVR173DEVICE_H
