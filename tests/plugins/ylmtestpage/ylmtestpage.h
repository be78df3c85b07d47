#ifndef YLMTESTPAGE_H
#define YLMTESTPAGE_H

#include "tylmdevice.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;

// A YLM page as the plug-ins build one: the serial face on the first tab
// (address, baud rate, parity, stop bits, interframe interval), three
// settings of its own on the second, every editor connected to the base's
// change slots. The interval row is the table's last, so it is the top of
// the configuration window.
class YlmTestPage : public TYLMDevice
{
    Q_OBJECT
public:
    // Rows of ylmtest_table.cpp.
    enum Row { Address, Baud, Parity, StopBits, Mode, Filter, Enable, Interval };

    // The model of type 10 unless told otherwise.
    explicit YlmTestPage(const QString &model = QStringLiteral("YLM-512-110-420-222-211"));
    // The serial face titled serial_title, as the gateway page does it.
    YlmTestPage(const QString &model, const QString &serial_title);

    QString model_description() override;
    QString model_picture() override;
    // The tests run the base's change handling as an editor's slot would.
    using TYLMDevice::param_changed;
    bool value_from_widget(QWidget *editor, int param_index, float *value) override;
    bool value_to_widget(QWidget *editor, int param_index, float *value, bool compare) override;
    void show_compare_header(const QString &source) override;
    void load_defaults() override;

    QComboBox *mode_combo;
    QDoubleSpinBox *filter_spin;
    QCheckBox *enable_check;
    QLabel *compare_title; // the heading of the compare column on the second tab

protected:
    void end_compare(bool comparing) override;

private:
    void build();
};

#endif // YLMTESTPAGE_H
