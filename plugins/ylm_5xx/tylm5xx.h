#ifndef TYLM5XX_H
#define TYLM5XX_H

#include "tylmdevice.h"

class QLabel;

namespace Ui {
class ylm_5xx_io;
}

// The page of a YLM-5XX discrete I/O module: the "Input/Output settings" tab
// and the serial settings tab, trimmed to what the model has. Everything it
// stores goes through the parameter table; the page adds the nominal-voltage
// codes, the interval pattern and the compare captions.
class TYLM5xx : public TYLMDevice
{
    Q_OBJECT
public:
    explicit TYLM5xx(const QString &model);
    ~TYLM5xx() override;

    QString model_description() override;
    QString model_picture() override;

    // The widgets of one parameter row; the editor is null for none, and
    // every widget is null on a page that has not made its widgets yet.
    struct RowWidgets
    {
        QWidget *label = nullptr;
        QWidget *editor = nullptr;
        QLabel *mark = nullptr;
        QWidget *compare = nullptr;
    };
    RowWidgets row_widgets(int param_index) const;

    // Owned, made when the page is first opened; its widgets belong to the
    // page widget.
    Ui::ylm_5xx_io *io_form = nullptr;
    // Types 11 and 12 take 24 V or 220 V only.
    bool two_voltage;

protected:
    bool value_from_widget(QWidget *editor, int param_index, float *value) override;
    bool value_to_widget(QWidget *editor, int param_index, float *value, bool compare) override;
    void show_compare_header(const QString &title) override;
    void load_defaults() override;
    void end_compare(bool comparing) override;

    void build() override;

private:
    void show_compare_labels(const QString &title);
    void hide_compare_labels();
    bool fixed_io() const; // the YLM-523: no voltage choice, no circuit-check control
    void trim_by_type();
    void build_tree();
    void connect_editors();
    void set_compare_columns(bool shown);
};

#endif // TYLM5XX_H
