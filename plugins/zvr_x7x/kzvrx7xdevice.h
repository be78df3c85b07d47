#ifndef KZVRX7XDEVICE_H
#define KZVRX7XDEVICE_H

#include "kaniodevice.h"

#include <QList>
#include <QString>
#include <QVector>

class QDoubleSpinBox;
class QSpinBox;
class QStackedLayout;
class QWidget;
class KZVRx7xProxy;
struct KZVRx7xModel;
struct KSensorRef;
namespace Ui { class KZVRx7x; }

// The device page of the converter family: a Tools tab (models with outputs
// only) and one tab per channel page, each from the form "KZVRx7x", with a
// visibility tree that shows the rows belonging to the chosen sensor, modes
// and view. Each model line derives its device from it and gives it a rule
// object (the proxy) that ties the channels together and draws the pictures.
class KZVRx7xDevice : public KAnIODevice
{
    Q_OBJECT
public:
    // The proxy passes to the page. model_record and caption may be null.
    // The page builds its widgets when first opened (defer_build). A model
    // line whose own editors and value hooks take part in the defaults passes
    // load_defaults false and loads them itself, once, at the end of its
    // build (a pass here would only be done again).
    KZVRx7xDevice(int type_id, int model_count, const KZVRx7xModel *model_table, int model_index,
                  bool input_mode_row, bool threshold_rows, bool hide_connection, KZVRx7xProxy *proxy,
                  const QString *model_record, const QString *caption, bool load_defaults = true);
    ~KZVRx7xDevice() override;

    QString model_name() override;
    QString display_name() override;
    QString model_description() override;
    QString model_picture() override;
    bool is_type(qint8 type_id) override;
    // The proxies ask these of a built page; on one without its channel
    // pages they answer as for a channel the model lacks.
    int connection_code(quint8 channel) override;
    void clear_idle_splitting();
    // The family sentence that the model lines' descriptions extend.
    QString family_description() const;
    // The input range of a channel's sensor; false without the channel's page.
    bool active_range(quint8 channel, float *min, float *max) const;
    // Offers (true) or withdraws (false) the cold junction of the other
    // channel, on the channel pages there are.
    void set_other_channel_cj(bool on);
    // Checks on a channel form the caller gives.
    bool range_span_ok(const Ui::KZVRx7x *form, int sensor_id) const;
    static void set_threshold_ranges(Ui::KZVRx7x *form, int sensor_id);

    int model_count;
    const KZVRx7xModel *model_table;
    int previous_tab;
    QList<Ui::KZVRx7x *> channel_forms; // owned, channel 1 first
    bool input_mode_row;
    bool threshold_rows;
    bool hide_connection;
    // False where the model line runs the defaults pass itself.
    bool load_defaults;
    QVector<int> other_channel_index;   // per channel page, -1 while absent
    const QString *model_record;
    QString display_text;
    KZVRx7xProxy *proxy;                // owned

protected:
    KConfigNode *read_config(bool compare, const QByteArray &text, const QString &file_name) override;
    bool check_before_write() override;
    void config_to_widgets() override;
    void param_changed(int channel) override;
    void add_sensor_type(const QString &type_name) override;
    void absent_row_value(QWidget *editor, int param_index, float *value) override;

    // A channel's parameter defaults onto its page.
    virtual void load_channel_defaults(quint8 channel);
    // The compared sensor of a channel; ref null: the sensor is not in the list.
    virtual void show_compare_sensor(quint8 channel, KSensorRef *ref, const QString &caption);
    // Values of the image that the parameter table does not describe; the
    // family has none. Readers skip the call unless a model line replaces it.
    virtual void load_channel_extras(quint8 channel, const QByteArray &image, bool compare);

    bool tools_tab_current() const;
    // The channel of the current tab, -1 on the Tools tab.
    int current_channel() const;
    // A sensor of the list onto a channel; null: the channel's defaults and a warning.
    void apply_sensor(quint8 channel, KSensorRef *ref);
    void load_tools_defaults();
    void select_sensor(quint8 channel, int type_index, int char_index);
    void fill_sensor_chars(Ui::KZVRx7x *form, KSensorChar &chr, int type_index, int char_index);
    void apply_sensor_limits(Ui::KZVRx7x *form, const KSensorChar &chr);
    static void range_of_sensor(const Ui::KZVRx7x *form, int sensor_id, float *min, float *max);
    static void check_thresholds(QSpinBox *high, QSpinBox *low);
    void wire_res_to_temp(Ui::KZVRx7x *form, double resistance);
    void wire_temp_to_res(Ui::KZVRx7x *form, double temperature);
    static void update_ab_params(Ui::KZVRx7x *form, int power);

private slots:
    // Slots answer the editors of a built page; invoked by name on a page
    // that has not built (a string connection, QMetaObject::invokeMethod),
    // each does nothing: there are no editors yet.
    void inputChanged(int index);
    void sensorTypeChanged(int index);
    void sensorCharChanged(int index);
    void sensor_base_changed(int index);
    void tLimitChanged(double value);
    void vLimitChanged(double value);
    void rLimitChanged(double value);
    void conn_type_changed(int index);
    void wire_comp_changed(int index);
    void wire_res_changed(double value);
    void wire_temp_changed(double value);
    void tc_comp_changed(int index);
    void tc_temp_changed(double value);
    void out_changed(int index);
    void freq_changed(int index);
    void output_action_changed(int index);
    void filter_changed(int index);
    void avg_window_changed(int value);
    void ab_power_changed(int value);
    void ab_alpha_changed(double value);
    void ab_beta_changed(double value);
    void glitch_changed(int index);
    void glitch_duration_changed(int value);
    void low_thr_changed(int value);
    void high_thr_changed(int value);
    void tabChanged(int index);

protected slots:
    virtual void threshold_mode_changed(int index);
    virtual void splitting_changed(int index);

protected:
    bool can_save_config() override;
    bool can_open_config() override;
    bool has_advanced() override;
    bool can_compare_file() override;
    bool can_compare_device() override;
    bool can_write_device() override;
    bool can_read_device() override;
    bool can_upgrade() override;
    bool can_set_serial() override;
    bool can_write_dump() override;
    bool can_read_dump() override;
    bool reset_defaults(bool ask) override;
    void toggle_advanced() override;
    bool read_cfg_from_device(KProto *proto) override;
    bool compare_to_device(KProto *proto) override;
    void end_compare(bool comparing) override;
    bool upgrade(KProto *proto, QByteArray &file) override;

    // The Tools and channel tabs, the visibility trees, the connections and
    // the defaults; a model line's build() runs this first.
    void build() override;
    void build_channel_page(const QString &title);
    void build_visibility_tree();
    void connect_channel_page(Ui::KZVRx7x *form);
    void connect_tab_bar(QStackedLayout *stack);
    void load_all_defaults();
    // The root widget a form was set up on.
    static QWidget *form_widget(const Ui::KZVRx7x *form);

private:
    // The channel whose form holds the sender in the given editor, -1 when
    // none does (the debug line names the editor).
    template <class Member> int sender_channel(Member editor, const char *name) const;
    int range_sender_channel(QDoubleSpinBox *Ui::KZVRx7x::*max_spin,
                             QDoubleSpinBox *Ui::KZVRx7x::*min_spin, const char *name) const;
    void range_limit_changed(int channel, int sensor_id, QDoubleSpinBox *min_spin, QDoubleSpinBox *max_spin);
    // A parameter row's page value (default / scale - offset); false past the table.
    static bool shown_default(int row, double *value);
    // The page values a row of an integer type can store; false for others.
    static bool stored_limits(int row, double *min, double *max);
    void open_temperature_limits(Ui::KZVRx7x *form);
    void set_type_index(QComboBox *combo, int type_index);
    void prefill_tools(int channel);
    // Each channel's threshold limits from its own input's range (read and
    // load walks).
    void thresholds_follow_inputs();
    // Each channel's thresholds ranged by its input and taken from the store
    // once more, after every limit is in (read and load).
    template <class Functor>
    void take_thresholds_again(Functor &shared, void *data);
    // The editors no row stores (the filter power, the wire's equivalent
    // temperature, the threshold editors of a page without threshold rows)
    // and the range marks, as a fresh page shows them with the values just
    // read or loaded.
    void show_unstored_values();
    // Marks each pair of limits whose span is too small, unmarks the others.
    void mark_range_spans(int channel);
    QStackedLayout *page_stack();
};

#endif // KZVRX7XDEVICE_H
