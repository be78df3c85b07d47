// Construction of the Tools page of an analog device page: its form, the
// sensor types, its visibility tree and the connections of its stored
// settings. The calculator's own behaviour comes with its slots.
#include "kaniodevice.h"

#include "kaniodescr.h"
#include "koutputrange.h"
#include "ksensorchar.h"
#include "ksensorref.h"
#include "ksteadyform.h"
#include "kwidgettreeitem.h"
#include "ui_ktools.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTableWidget>

void KAnIODevice::build_tools_page(const QString &title)
{
    auto *widget = new QWidget;
    auto *stack = page ? qobject_cast<QStackedLayout *>(page->layout()) : nullptr;
    QScrollArea *scroll = nullptr;
    if (outputs > 0 && stack) {
        // The form is wider than a 1024-pixel screen leaves it (the
        // test-point table alone takes five times its widest header): in a
        // scroll area the rest is reached there, and no scroll bar shows
        // where the form fits. It takes the name the channel forms give
        // their scroll areas, so the window's style draws it alike.
        scroll = new QScrollArea;
        scroll->setObjectName(QStringLiteral("scrollArea"));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        // Given while still empty: a scroll area measures the widget it is
        // given, and the whole form measured now, in the plain style the
        // page is built in, would be measured again once the page takes the
        // window's style, fonts and all.
        scroll->setWidget(widget);
    }
    tools_ui = new Ui::KTOOLS;
    tools_ui->setupUi(widget);
    if (scroll) {
        add_tab(title);
        // The scroll area fills its widget's background; the form shows the
        // page's own, as before.
        widget->setAutoFillBackground(false);
        stack->addWidget(scroll);
        // The blank edges left and right of the form give way first when the
        // page is short of room: with a least width of their own they pushed
        // the table under a scroll bar on a 1280-pixel screen, beside the
        // action panel as wide as a converter page's widest button.
        QBoxLayout *row = tools_ui->horizontalLayout;
        for (int i = 0; i < row->count(); ++i) {
            if (QSpacerItem *edge = row->itemAt(i)->spacerItem())
                edge->changeSize(edge->sizeHint().width(), edge->sizeHint().height(),
                                 QSizePolicy::Expanding, QSizePolicy::Minimum);
        }
        row->invalidate();
        // Centred freely, the form moved the editor in use when a sensor
        // type showed or hid rows, or widened the test-point table.
        new KSteadyForm(scroll, row, tools_ui->left_spacer, tools_ui->commonGridLayout);
    } else {
        // The form exists on every model (the channel trees bind two of its
        // editors), but only a model with outputs shows it.
        widget->setParent(page.data());
        widget->hide();
    }
    tools_ui->calc_input_spin->setEnabled(false);
    tools_ui->calc_out_spin->setEnabled(false);
    QHeaderView *header = tools_ui->tableWidget->horizontalHeader();
    header->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    header->setSectionResizeMode(QHeaderView::Stretch);
    test_point_least_width = tools_ui->tableWidget->minimumWidth();
    test_point_header = header;
    header->installEventFilter(this);
    tools_ui->out_combo->clear();
    if (anio_descr) {
        const quint32 ranges = qMin<quint32>(anio_descr->output_range_count, 9);
        for (quint32 i = 0; i < ranges; ++i)
            tools_ui->out_combo->addItem(output_range_label(unsigned(anio_descr->output_range_ids[i])));
    }
}

void KAnIODevice::fill_sensor_types()
{
    // The list keeps each type's entries together, types in index order: the
    // first entry of each type names it.
    int type = 0;
    for (const KSensorRef *entry : qAsConst(*sensors)) {
        if (entry->type_index != type)
            continue;
        const QString name = entry->chr->kind_name();
        add_sensor_type(name);
        if (tools_ui)
            tools_ui->sensorTypeCombo->addItem(name);
        ++type;
    }
}

void KAnIODevice::build_tools_tree()
{
    if (!tools_ui)
        return;
    Ui::KTOOLS *t = tools_ui;
    struct Row
    {
        QWidget *label;
        QWidget *editor;
        const char *mask;
        const char *rtd_mask;
    };
    // One flag per sensor type: thermoresistance, thermocouple, voltage,
    // resistance (thermoresistance and resistance on a model with two types).
    const Row rows[] = {
        {t->sensorCharLabel, t->sensorCharCombo, "1100", "10"},
        {t->sensor_base_label, t->sensor_base_combo, "1000", "10"},
        {t->t_min_label, t->t_min_spin, "1100", "10"},
        {t->t_max_label, t->t_max_spin, "1100", "10"},
        {t->v_min_label, t->v_min_spin, "0010", "00"},
        {t->v_max_label, t->v_max_spin, "0010", "00"},
        {t->r_min_label, t->r_min_spin, "0001", "01"},
        {t->r_max_label, t->r_max_spin, "0001", "01"},
        {t->calc_temp_label, t->calc_temp_radio, "1100", "10"},
        {t->calc_temp_label, t->calc_temp_spin, "1100", "10"},
        {t->header4_label, nullptr, "0100", "00"},
        {t->calc_comp_temp_label, t->calc_comp_temp_spin, "0100", "00"},
        {t->header5a_label, nullptr, "1011", "11"},
        {t->header5b_label, nullptr, "0100", "00"},
    };
    delete tools_tree;
    tools_tree = new KWidgetTreeItem(-1, -1, t->sensorTypeLabel, t->sensorTypeCombo, nullptr, nullptr, true, true);
    for (const Row &r : rows)
        tools_tree->addChild(rtd_only ? r.rtd_mask : r.mask,
                             new KWidgetTreeItem(-1, 0, r.label, r.editor, nullptr, nullptr, false, true));
    tools_tree->set_compare_mode(false);
}

void KAnIODevice::connect_tools_page()
{
    if (!tools_ui)
        return;
    connect_calculator();
    // The test-point settings are stored (per channel, through the channel
    // trees); changing them must mark the page modified like any setting.
    connect(tools_ui->ref_point_spin, QOverload<int>::of(&QSpinBox::valueChanged), this, &KDevice::modified);
    connect(tools_ui->ref_offset_spin, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &KDevice::modified);
}
