#ifndef KZVR460_H
#define KZVR460_H

#include "kcfgdevice.h"
#include "kserialdataface.h"
#include "kwheelfilter.h"

#include <QString>

class KBitWidget;
class QByteArray;
class QComboBox;
class QLabel;
class QPainter;

namespace Ui {
class KZVR460;
}

// The widgets of one place of the rack; the form or the grid owns them.
struct SlotWidgets
{
    QLabel *barrier_label = nullptr;     // caption "M1" .. "M16"
    QComboBox *barrier_combo = nullptr;  // 0 "None", k = module row k - 1
    QLabel *barrier_mark = nullptr;      // difference mark of the module
    QLabel *barrier_compare = nullptr;   // compared module
    KBitWidget *channel_bits = nullptr;  // bit c set: channel c + 1 counted
    QLabel *channel_mark = nullptr;      // difference mark of the channels
    KBitWidget *compare_bits = nullptr;  // compared channels, never editable
};

// The page of the ZVR-460 rack (8 or 16 places). "Slots" holds one row per
// place, in which the user says which module sits there and which of its
// channels count for the rack's error indication, next to a drawing of the
// rack; "Communication" is the serial page. The places come in two groups,
// M1-M8 and M9-M16, each either "Grouped" (one row sets all eight places)
// or "Individual".
class KZVR460 : public KCfgDevice, public KSerialDataFace
{
    Q_OBJECT
public:
    KZVR460(int type_id, const QString &model);
    ~KZVR460() override;

    QString model_name() override;
    QString display_name() override;
    QString model_description() override;
    QString model_picture() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

    // The drawing as an SVG document, 600 x 700 for 8 places, 1000 x 700 for
    // 16; empty while the page has not made the editors it draws from.
    QByteArray rack_svg();

    int places() const { return channels / 2; }

    QString model;
    quint8 channels;        // 16 for 8 places, 32 for 16
    Ui::KZVR460 *form = nullptr; // owned; made with the page's widgets
    KWheelFilter wheel_filter;
    KBitWidget *group_bits[2] = {nullptr, nullptr};
    SlotWidgets slot_widgets[16];
    int saved_width = 0;    // scroll area width before comparing; 0: none
    bool applying_defaults = false;
    // Per place, the module code read or loaded that no module row has
    // (0 .. 255), kept so that the place is written and saved as it was;
    // -1: none, the combo says what the place holds.
    int kept_codes[16] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

private slots:
    // Slots answer the editors of a built page; invoked by name on a page
    // that has not built (a string connection, QMetaObject::invokeMethod),
    // each does nothing: there are no editors yet.
    void commonParamChanged(int);
    void serialParamChanged(int);
    void conf_type_changed(int index);
    void grp1_barrier_changed(int index);
    void grp1_check_changed(int bit, bool value);
    void conf_type2_changed(int index);
    void grp2_barrier_changed(int index);
    void grp2_check_changed(int bit, bool value);
    void barrier_combo_changed(int);
    void barrier_check_changed();

public slots:
    void device_selected(bool);

protected:
    // Module combo index <-> module code of the "Barrier" rows.
    bool value_from_widget(QWidget *editor, int param_index, float *value) override;
    bool value_to_widget(QWidget *editor, int param_index, float *value, bool compare) override;

    void show_compare_header(const QString &caption) override;
    void config_to_widgets() override;
    // A "Barrier" value that no byte holds reads as no number.
    KConfigNode *read_config(bool compare, const QByteArray &text, const QString &file_name) override;

    bool reset_defaults(bool keep) override;
    bool read_cfg_from_device(KProto *proto) override;
    bool write_eeprom(KProto *proto) override;
    bool compare_file(QIODevice *file) override;
    bool compare_to_device(KProto *proto) override;
    void end_compare(bool comparing) override;
    bool upgrade(KProto *proto, QByteArray &file) override;

    void build() override;
    void absent_row_value(QWidget *editor, int param_index, float *value) override;

private:
    // The image read from the device with the channel boxes (or, comparing,
    // the compare boxes) set from its mask bytes; null after a failure,
    // which has been reported. The caller deletes the image.
    QByteArray *read_image(KProto *proto, bool to_compare);

    // Draws the rack from the current editors into slots_label.
    void update_picture();

    void fill_slot_widgets();
    void build_group_tree(int group, int module_count, const char *module_mask);
    void connect_signals();
    bool apply_defaults();
    bool slots_equal(int first, int last) const;
    void set_group_spacing(int group, bool individual);
    bool confirm_group_overwrite();
    void set_group_module(int index, int first, KBitWidget *bits);
    void set_group_channel(int first, int bit, bool value);
    void set_compare_width(bool comparing);
    void group_mode_changed(int group, int index);
    void slot_module_changed(int place);
    void hide_channel_row_without_module(QComboBox *combo);
    // Puts each group into "Grouped" when its eight places are equal, else
    // into "Individual".
    void choose_group_modes();
    void set_bits_from_masks(const QByteArray &image, bool to_compare);
    void show_compare_boxes();

    void draw_slot(quint8 place, QPainter *painter);
    void draw_channel_box(quint8 place, int module_row, int channel, QPainter *painter);

    QComboBox *group_combo(int group) const;
    QComboBox *group_module_combo(int group) const;
};

#endif // KZVR460_H
