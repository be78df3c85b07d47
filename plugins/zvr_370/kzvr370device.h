#ifndef KZVR370DEVICE_H
#define KZVR370DEVICE_H

#include "kserialdataface.h"
#include "kzvrx7xdevice.h"

#include <QVector>

class QComboBox;
class QSpinBox;

// A ZVR-370 converter page: the family page with a Modbus RTU settings tab,
// output combos with an "Off" item and, while a threshold mode governs the
// channel, the two external indicator outputs; the value hooks of the rows
// that have no editor of their own; descriptions, pictures and the ranges of
// the linearisation tables (in the input quantity itself).
class KZVR370Device : public KZVRx7xDevice, public KSerialDataFace
{
    Q_OBJECT
public:
    // The page takes the proxy. model_record and caption may be null.
    KZVR370Device(int device_code, int model_count, const KZVRx7xModel *model_table, int row,
                  KZVRx7xProxy *proxy, const QString *model_record, const QString *caption, bool isolated);
    ~KZVR370Device() override;

    QString model_description() override;
    QString model_picture() override;
    bool channel_ranges(quint8 channel, float *in_min, float *in_max, float *out_lo, float *out_hi,
                        float *out_span) override;

protected:
    bool value_from_widget(QWidget *editor, int param_index, float *value) override;
    bool value_to_widget(QWidget *editor, int param_index, float *value, bool compare) override;
    void load_channel_defaults(quint8 channel) override;
    void show_compare_sensor(quint8 channel, KSensorRef *ref, const QString &caption) override;

    // The serial settings from their rows' defaults; baud 0 takes the baud
    // rate's default too, otherwise index baud - 1 (false past the list).
    bool load_serial_params(int baud);
    // The external indicator outputs are offered only while the threshold
    // combo governing the channel (its own, or the splitting channel's) is on.
    void update_output_combos();
    // The one input of the -12x models feeds both outputs.
    void preset_splitting();

private slots:
    // Slots answer the editors of a built page; invoked by name on a page
    // that has not built (a string connection, QMetaObject::invokeMethod),
    // each does nothing: there are no editors yet.
    void threshold_mode_changed(int index) override;
    void splitting_changed(int index) override;
    void serialParamChanged(int);

protected:
    bool can_set_serial() override;
    bool reset_defaults(bool ask) override;
    bool compare_file(QIODevice *file) override;
    void end_compare(bool leave) override;
    void absent_row_value(QWidget *editor, int param_index, float *value) override;

    // The family's page, then the serial tab and this line's rows.
    void build() override;

private:
    void build_serial_items();
    void build_sensor_type_items();
    QVector<QComboBox *> serial_combos() const;
    QVector<QSpinBox *> serial_spins() const;
    int out_combo_channel(const QWidget *editor) const;
};

#endif // KZVR370DEVICE_H
