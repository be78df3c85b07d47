/*
 * Builds the Tools form of KToolsTestPage outside any converter window. The constructor passes
 * fixed arguments and rtd_only on to KAnIODevice. build creates the widget and the generated form,
 * fills the output-range combo from the active description and the type combo from the loaded
 * sensors, connects the calculator and selects the first sensor. build needs the sensors already
 * loaded; the destructor deletes the two objects build created.
 */
#include "ktoolstestpage.h"

#include "kaniodescr.h"
#include "koutputrange.h"
#include "ksensorref.h"
#include "ui_ktools.h"

KToolsTestPage::KToolsTestPage(bool rtd_only)
    : KAnIODevice(77, 2, 2, rtd_only)
{
}

KToolsTestPage::~KToolsTestPage()
{
    // Deleting nullptr does nothing, so a page whose build never ran is destroyed without trouble.
    delete tools_widget;
    delete tools_ui;
    tools_ui = nullptr;
}

void KToolsTestPage::build()
{
    tools_widget = new QWidget;
    tools_ui = new Ui::KTOOLS;
    tools_ui->setupUi(tools_widget);
    // Starts with only the temperature field editable, matching the temperature direction the
    // direction test expects at first.
    tools_ui->calc_input_spin->setEnabled(false);
    tools_ui->calc_out_spin->setEnabled(false);
    // Cleared so the combo holds exactly the description's ranges, with item i matching
    // output_range_ids[i].
    tools_ui->out_combo->clear();
    for (quint32 i = 0; i < anio_descr->output_range_count; ++i)
        tools_ui->out_combo->addItem(output_range_label(unsigned(anio_descr->output_range_ids[i])));
    int type = 0;
    // A type name is added only when its type_index equals the count added so far. Types must
    // first appear in rising order, and later entries of the same type are skipped.
    for (const KSensorRef *entry : qAsConst(*sensors)) {
        if (entry->type_index == type) {
            tools_ui->sensorTypeCombo->addItem(entry->chr->kind_name());
            ++type;
        }
    }
    connect_calculator();
    // Selects the first type and its first characteristic so the form starts filled.
    tools_sensor_changed(0, 0);
}
