#ifndef KTESTPAGE_H
#define KTESTPAGE_H

#include "kcfgdevice.h"

#include <QVector>

class QLabel;

// The device page of the test plug-ins: one row per entry of the plug-in's
// layout, read, written and compared through the parameter table the way a
// device page does it.
class KTestPage : public KCfgDevice
{
    Q_OBJECT
public:
    // A page built in its constructor, or one that builds when first opened.
    enum Build { AtOnce, WhenOpened };
    KTestPage(const QString &model, int type_id, const QString &picture, Build when = AtOnce);

    QString model_name() override;
    QString display_name() override;
    QString model_description() override;
    QString model_picture() override;

    // The tests of the page base run its helpers on this page themselves, as
    // a build and an editor's slot would.
    using KCfgDevice::add_tab;
    using KCfgDevice::param_changed;
    using KCfgDevice::select_root_row;

protected:
    bool value_from_widget(QWidget *editor, int param_index, float *value) override;
    bool value_to_widget(QWidget *editor, int param_index, float *value, bool compare) override;

    void show_compare_header(const QString &source) override;

    bool reset_defaults(bool) override;
    bool read_cfg_from_device(KProto *proto) override;
    bool write_eeprom(KProto *proto) override;
    bool load_config(const QByteArray &text) override;
    bool save_config(QByteArray &out) override;
    bool compare_file(QIODevice *file) override;
    bool compare_to_device(KProto *proto) override;
    void end_compare(bool comparing) override;
    bool upgrade(KProto *proto, QByteArray &file) override;

    void build() override;

private:
    QWidget *build_row(int layout_index, class QGridLayout *grid, int grid_row);
    // Rows take part in a comparison when the source holds them: a file its
    // keyed rows, the device the rows with an image address.
    void compare_mode(bool on, bool with_device = false);

    QString model;
    QString picture;
    QLabel *compare_title = nullptr;
    QVector<class KWidgetTreeItem *> items; // by layout index, owned by the tree
    // A configuration file holds a pattern row as the number shown; the
    // device image holds its bits.
    bool file_mode = false;
};

#endif // KTESTPAGE_H
