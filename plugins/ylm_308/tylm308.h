#ifndef TYLM308_H
#define TYLM308_H

#include "taddrvalidator.h"
#include "tylmdevice.h"

#include <QByteArray>
#include <QStringList>

#include <optional>

class QLineEdit;
namespace Ui {
class ylm_308;
}

// The YLM-308 gateway page: a Modbus slave towards the PLC on one serial
// line, the master of the YLM-5XX modules on another. Three tabs: the
// master settings with the list of slave addresses, the master-side serial
// face (the page's own) and the PLC-side face. The device keeps its 16-bit
// values big-endian, and the slave address list outside the block, at 111;
// configuration files keep the list in a section of its own.
class TYLM308 : public TYLMDevice
{
    Q_OBJECT
public:
    // Rows of ylm308_params.
    enum Row {
        PlcAddress, PlcBaud, PlcParity, PlcStopBits, PlcInterval, PlcTerminator, PlcBreak,
        MasterBaud, MasterParity, MasterStopBits, MasterInterval, MasterTerminator, MasterBreak,
        PollingTime, SlavesQuantity
    };
    static constexpr quint16 list_address = 111;
    static constexpr int max_slaves = 60;

    explicit TYLM308(const QString &model);
    ~TYLM308() override;

    QString model_description() override;
    QString model_picture() override;

    // The device's big-endian words (break timeouts, polling time) turned
    // over for the table's little-endian codec; the same both ways.
    static void swap_word_params(int param_index, float *value);

    // The device's list of up to count entries, ended early by 0xFF; false
    // when the device did not answer. raw, when given, gets the bytes read.
    bool read_slave_addresses(KProto *proto, QStringList &list, int count,
                              QByteArray *raw = nullptr);
    // The list of a configuration file's text; false without its line.
    static bool parse_slave_addresses(const QByteArray &text, QStringList &list);

    // The table's columns: count of them, every column rebuilt from list,
    // or without one only the new columns numbered by position. A page
    // without its form has no table to lay out.
    void set_slave_columns(int count, const QStringList *list = nullptr);

    KSerialDataFace *plc_face;
    Ui::ylm_308 *master_form = nullptr; // made when the page is first opened
    TAddrValidator addr_validator;

protected:
    bool value_from_widget(QWidget *editor, int param_index, float *value) override;
    bool value_to_widget(QWidget *editor, int param_index, float *value, bool compare) override;
    void show_compare_header(const QString &title) override;
    void load_defaults() override;
    bool read_cfg_from_device(KProto *proto) override;
    bool write_eeprom(KProto *proto) override;
    bool load_config(const QByteArray &text) override;
    bool save_config(QByteArray &out) override;
    bool compare_file(QIODevice *file) override;
    bool compare_to_device(KProto *proto) override;
    void end_compare(bool comparing) override;

    void build() override;
    bool read_before_upgrade(KProto *proto) override;
    void write_after_upgrade(KProto *proto) override;

private slots:
    // Slots answer the editors of a built page; invoked by name on a page
    // that has not built (a string connection, QMetaObject::invokeMethod),
    // each does nothing: there are no editors yet.
    void slavesQntyChanged(int n);
    void slavesAddrChanged();

private:
    // The addresses of the table after the checks; false with the message
    // shown at the first faulty column.
    bool collect_slave_addresses(QStringList &list);
    // The compared list in a second table row, differences in red.
    void show_address_compare(const QStringList &compared);
    // The device's "Slaves quantity" in an image, as its compare field shows it.
    int compared_quantity(const QByteArray &image);
    // The same quantity as its editor shows it once the image is read in.
    int shown_quantity(const QByteArray &image);
    QLineEdit *make_address_editor(int column, const QString &text);
    // Gives the address table the height of its header, its rows and, when
    // the columns need it, its horizontal bar.
    void fit_address_table();
    void prepare_face(KSerialDataFace *face, int break_minimum, int break_step);
    void connect_face(KSerialDataFace *face);

    // The list bytes an upgrade read before its upload, to be written back
    // after it; none when that read failed.
    std::optional<QByteArray> upgrade_list;
};

#endif // TYLM308_H
