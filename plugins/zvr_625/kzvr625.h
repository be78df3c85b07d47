#ifndef KZVR625_H
#define KZVR625_H

#include "kcfgdevice.h"

#include <QString>
#include <QStringList>

class QComboBox;
class KBitWidget;
class KFixableComboBox;
class KSvgWidget;
class KWidgetTreeItem;

namespace Ui {
class KZVR625;
}

// The page of one ZVR-625 model: two 8-pin ports, an optical transmitter,
// receiver or both, and a UART/SPI channel. Beyond what the parameter table
// says, it keeps the two commutation lists, the line codings and the port
// directions consistent with each other, and shows the mode as a stack of
// picture layers.
class KZVR625 : public KCfgDevice
{
    Q_OBJECT
public:
    KZVR625(const QString &model, int port1_type, int port2_type, int optics);
    ~KZVR625() override;

    QString model_name() override;
    QString display_name() override;
    QString model_description() override;
    QString model_picture() override;

protected:
    bool value_from_widget(QWidget *editor, int param_index, float *value) override;
    bool value_to_widget(QWidget *editor, int param_index, float *value, bool compare) override;
    void show_compare_header(const QString &source) override;
    // The commutation and line-coding rows name a stored code from the whole
    // option list; the other rows as every page does.
    void show_compared_value(KWidgetTreeItem *item, int param_index, float value) override;
    void config_to_widgets() override;
    void widgets_to_config(KConfigNode *tree) override;
    bool check_before_write() override { return true; }
    void param_changed(int param_index) override;
    // Shows the parts of the picture the model has and fixes the direction of
    // an isolated port.
    virtual void apply_model();

    // The commutation, pin, UART, SPI and serial background layers for a
    // transmit and a receive commutation; also picks the rows of the UART
    // and SPI groups.
    void update_mode_picture(quint8 tx, quint8 rx);
    void select_comm_layer(KSvgWidget *layer, quint8 value, bool transmit);

public:
    QStringList direction_names; // items of both port direction editors
    QString model;
    int port1_type;
    int port2_type;
    int optics;
    // Made with the page's widgets when it is first opened.
    Ui::KZVR625 *ui = nullptr;
    KFixableComboBox *port1_combo = nullptr;
    KFixableComboBox *port2_combo = nullptr;
    KBitWidget *safe1_bits = nullptr;
    KBitWidget *safe2_bits = nullptr;
    KBitWidget *safe1_cmp = nullptr;
    KBitWidget *safe2_cmp = nullptr;
    KWidgetTreeItem *uart_group = nullptr;
    KWidgetTreeItem *spi_group = nullptr;
    KWidgetTreeItem *safe_used_item = nullptr; // in the main tree, not owned
    bool english_pictures;

protected:
    bool reset_defaults(bool) override;
    bool read_cfg_from_device(KProto *proto) override;
    bool write_eeprom(KProto *proto) override;
    bool compare_file(QIODevice *file) override;
    bool compare_to_device(KProto *proto) override;
    void end_compare(bool comparing) override;
    bool upgrade(KProto *proto, QByteArray &file) override;

    void build() override;
    void fresh_page_built() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    // Slots answer the editors of a built page; invoked by name on a page
    // that has not built (a string connection, QMetaObject::invokeMethod),
    // each does nothing: there are no editors yet.
    void optical_tx_comm_changed(const QString &text);
    void optical_tx_coding_changed(int);
    void optical_rx_comm_changed(const QString &text);
    void optical_rx_coding_changed(int);
    void port1_changed(int);
    void port2_changed(int);
    void uart_baud_changed(int);
    void uart_bit_count_changed(int);
    void uart_parity_changed(int);
    void uart_stop_bit_count_changed(int);
    void uart_proto_changed(int);
    void uart_role_changed(int);
    void spi_bit_count_changed(int);
    void safe_used_changed(int);
    void port1_safe_changed(int, bool);
    void port2_safe_changed(int, bool);

private:
    using CodingReaction = void (KZVR625::*)(int);

    void check_layer_order();
    void load_layer(KSvgWidget *layer, const char *name);
    void build_trees();
    void connect_editors();
    void doResetDefaults();
    using CommReaction = void (KZVR625::*)(const QString &);

    // Refills one commutation combo with what the other direction's choice
    // `other` leaves, then selects `previous` again when it is still offered
    // (-1: the combo had no choice and keeps none).
    void refill_commutation(QComboBox *combo, CommReaction reaction, quint8 other,
                            int previous, int barred_type);
    // previous_coding -1: the combo had no choice; it gets the first coding.
    void refill_line_coding(QComboBox *combo, CodingReaction reaction, quint8 commutation,
                            int previous_coding);
    void select_line_coding(QComboBox *combo, int coding);
    void hold_coding_widths();
    void update_safe_rows(quint8 receive);
    void setup_safe_bits();
    void refresh_tree();
    void set_tree_compare_mode(bool on);
    void set_directions(int transmit, int receive);
    void clear_style(QWidget *editor);
    // Points the shared functor at data and this page, then walks copies of
    // it over the main tree, the UART group and the SPI group in turn.
    template <class Functor>
    void walk_all(Functor &shared, void *data);
};

#endif // KZVR625_H
