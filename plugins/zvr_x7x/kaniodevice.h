#ifndef KANIODEVICE_H
#define KANIODEVICE_H

#include "kcfgdevice.h"
#include "kpluginloader.h"
#include "ksensorchar.h"

#include <QList>

class QComboBox;
class QDoubleSpinBox;
class KOutputRange;
class KWidgetTreeItem;
struct KSensorRef;
namespace Ui { class KTOOLS; }

// The page base of the analog converters: a table-driven page that keeps one
// sensor characteristic per channel and one for the Tools page, and the list
// of characteristics that the sensor plug-ins publish and the model accepts.
class KAnIODevice : public KCfgDevice, public KPluginLoader
{
    Q_OBJECT
public:
    // AtOnce: builds the empty sensor list, then fills it from every sensor
    // plug-in of the plug-in folder. WhenOpened: the list stays empty and the
    // page frame unmade until the deriving page's build() calls
    // build_sensor_list(), so that a page never opened loads no sensors.
    enum Build { AtOnce, WhenOpened };
    KAnIODevice(int type_id, quint8 inputs, quint8 outputs, bool rtd_only, Build when = AtOnce);
    ~KAnIODevice() override;

    // Takes the characteristics of a sensor plug-in; other plug-ins are
    // ignored. Each is bound to the model's range row or dropped.
    void plugin_loaded(QObject *instance) override;
    // verify false: puts the CRC into the image's last two bytes; true: checks
    // the CRC over the whole image, stored CRC included. False for a null image.
    virtual bool image_checksum(QByteArray *image, bool verify);

protected:
    // The page's own calls: they fill its editors.
    virtual void add_sensor_type(const QString &type_name) = 0;

public:
    // The ranges of a channel's linearisation table; false for a channel
    // without a range, and for every channel before the build.
    virtual bool channel_ranges(quint8 channel, float *in_min, float *in_max,
                                float *out_lo, float *out_hi, float *out_span) = 0;
    // The wiring code of a channel: 0 two-wire, 1 three-wire, 2 four-wire,
    // 3 when no wiring applies.
    virtual int connection_code(quint8 channel) = 0;

protected:
    // A file comparison shows no file-name heading.
    void show_compare_header(const QString &) override {}
    // Each channel's section starts with its sensor id, then the table's rows.
    void widgets_to_config(KConfigNode *root) override;

public:
    // Reads and checks the image; the caller owns it. Null after a failed
    // block or a wrong CRC, both reported.
    QByteArray *read_image(KProto *proto);
    // The list entry of the sensor whose id the image holds for the channel,
    // or null. On the way the channel's input connection byte in the image
    // becomes the page's wiring code, so the image is changed.
    KSensorRef *sensor_from_image(quint8 channel, QByteArray &image, const char *log_tag);
    // The channel's input connection byte between the device's value and the
    // page's wiring code.
    void encode_input_connection(bool to_device, quint8 channel, const KSensorChar &chr,
                                 QByteArray &image);
    // Writes the channel's ADC gain code; 0 on success, else the reason:
    // 1 no range, 2 wrong wiring for a resistive sensor, 3 ADC range exceeded,
    // 4 code not storable, 5 unknown sensor kind.
    int select_adc_gain(quint8 channel, QByteArray &image);
    // Writes the channel's linearisation table at the finest tolerance that
    // fits the model's segment count.
    bool linearize(quint8 channel, QByteArray &image);
    bool build_approx_table(quint8 channel, float in_min, float in_max, float out_lo,
                            float out_hi, double tolerance, QByteArray &image);

    // Accepts an entry into the sensor list and sets its indexes; false when
    // refused (the caller then deletes the entry and its characteristic).
    bool add_sensor(KSensorRef *entry);
    KSensorRef *lookupSensor(int type_index, int char_index) const;
    // By sensor id; only its low 16 bits count, as in the device image.
    KSensorRef *lookupSensor(int id) const;
    bool copy_sensor(KSensorChar &target, int type_index, int char_index) const;
    // Puts the model's range of the sensor onto the two spin boxes.
    void set_range_limits(quint8 channel, int sensor_id, QDoubleSpinBox *min_spin,
                          QDoubleSpinBox *max_spin, bool reset);
    void fill_base_resistances(const KSensorChar &chr, QComboBox *combo) const;
    // The base positions of the model's longest base list, for a channel that
    // is no thermoresistance; the position shown stays, no slot runs.
    void fill_every_base_position(QComboBox *combo) const;
    void comboPosTo_TR_base(int position, KSensorChar &chr) const;

    quint8 inputs;
    quint8 outputs;
    quint8 pages;
    bool rtd_only; // thermoresistances and resistances only
    KSensorChar channel_chars[2];
    KSensorChar tools_char; // the Tools page, pseudo-channel 255
    KWidgetTreeItem *tools_tree;
    QList<KSensorRef *> *sensors;
    float tools_min_span;
    Ui::KTOOLS *tools_ui;
    // The test-point table's minimum width in the form, the least it gets.
    int test_point_least_width = 0;
    // The test-point table's header, watched for style and font changes.
    QObject *test_point_header = nullptr;

private slots:
    // Slots answer the editors of a built page; invoked by name on a page
    // that has not built (a string connection, QMetaObject::invokeMethod),
    // each does nothing: there are no editors yet.
    // The Tools calculator. Each slot that writes the temperature, input or
    // output field holds back those three fields' signals meanwhile.
    void calc_sensorTypeChanged(int index);
    void calc_sensorCharChanged(int index);
    void calc_sensor_base_changed(int index);
    void calc_t_max_changed(double value);
    void calc_t_min_changed(double value);
    void calc_v_max_changed(double value);
    void calc_v_min_changed(double value);
    void calc_r_max_changed(double value);
    void calc_r_min_changed(double value);
    void calc_out_changed(int index);
    void calc_ref_point_count_changed(int count);
    void calc_ref_offset_changed(double offset);
    void calc_temp_changed(double temperature);
    void calc_input_changed(double input);
    void calc_tc_temp_changed(double temperature);
    void calc_output_changed(double output);
    void calc_temp_radio_clicked(bool checked);
    void calc_input_radio_clicked(bool checked);
    void calc_output_radio_clicked(bool checked);

protected:
    // The Tools page, built by the converter page's constructor in this
    // order: its form (a tab only on a model with outputs), the sensor types
    // of every type combo, its visibility tree, its connections.
    void build_tools_page(const QString &title);
    void fill_sensor_types();
    void build_tools_tree();
    void connect_tools_page();

    // Refills the Tools characteristic combo with the characteristics of a
    // sensor type and adapts the range editors and the input editor (when
    // given) to the kind; neither combo signals a change meanwhile.
    void fill_tools_sensor_chars(quint8 channel, Ui::KTOOLS *form, const KSensorChar &chr,
                                 int type_index, int char_index, QDoubleSpinBox *input_editor);

    int tools_tab_index() override;
    // Builds the image from the page and the channels' sensors and writes it.
    bool write_eeprom(KProto *proto) override;
    bool compare_file(QIODevice *file) override;

    // The page frame and the sensor list, the first steps of the page.
    void build_sensor_list();
    // The calculator's editors to its slots; part of the Tools page's
    // connections.
    void connect_calculator();
    // The model's output range chosen in out_combo (the first one for an
    // index out of the model's list).
    const KOutputRange &tools_output_range();
    double calc_output_value(double x, QDoubleSpinBox *min_spin, QDoubleSpinBox *max_spin);
    double calc_input_from_output(double y, QDoubleSpinBox *min_spin, QDoubleSpinBox *max_spin);
    // The output field and its tolerance band.
    void show_output_band(double y);
    // type_index -1: the type shown now.
    void tools_sensor_changed(int type_index, int char_index);
    void apply_tools_limits(Ui::KTOOLS *form, const KSensorChar &chr);
    void update_test_points();
    // Holds the test-point table back while it lives: update_test_points
    // only notes that the table is due, and the last hold to go fills it,
    // once. A build sets the Tools editors one by one, and each asks for
    // the whole table again; only the last fill is ever seen.
    class TestPointHold
    {
    public:
        explicit TestPointHold(KAnIODevice *device);
        ~TestPointHold();
        TestPointHold(const TestPointHold &) = delete;
        TestPointHold &operator=(const TestPointHold &) = delete;

    private:
        KAnIODevice *device;
    };
    void set_table_cell(double value, int row, int column, int decimals, bool bold);
    // Keeps the test-point table wide enough for every header text and cell.
    void fit_test_point_table();
    // Fits the test-point table again when its header's style or font changes.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The list entry at the Tools combos' indexes, or null.
    KSensorRef *tools_sensor() const;
    // True when the slot's sender sits on the Tools page.
    bool sent_from_tools() const;
    // The range editors of the quantity the sensor's kind measures.
    void quantity_spins(QDoubleSpinBox **min_spin, QDoubleSpinBox **max_spin) const;

    // The write question for a channel whose ADC gain could not be set.
    bool confirm_write_anyway(quint8 channel, int reason);

    // Holds alive (TestPointHold), and whether a fill was asked for meanwhile.
    int test_point_holds = 0;
    bool test_points_due = false;
};

#endif // KANIODEVICE_H
