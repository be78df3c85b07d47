// The converter page: construction, identity, button answers and the
// page-wide operations. The channel tabs' behaviour is in
// kzvrx7xdevice_defaults.cpp (defaults and stored limits),
// kzvrx7xdevice_sensor.cpp (sensor, ranges, wire compensation and filter)
// and kzvrx7xdevice_channel.cpp (editor slots, Tools prefill); reading and
// checking in kzvrx7xdevice_io.cpp.
#include "kzvrx7xdevice.h"

#include "kaniodescr.h"
#include "kparamdesc.h"
#include "kpictureroom.h"
#include "ksensorref.h"
#include "ksensortexts.h"
#include "ksvgwidget.h"
#include "kwidgettreeitem.h"
#include "kzvrdevplug.h"
#include "kzvrx7xmath.h"
#include "kzvrx7xmodel.h"
#include "kzvrx7xnodes.h"
#include "kzvrx7xproxy.h"
#include "koutputrange.h"
#include "ui_ktools.h"
#include "ui_kzvrx7x.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QSizePolicy>
#include <QSpinBox>
#include <QStackedLayout>
#include <QTabBar>
#include <QVBoxLayout>

// The base class takes the inputs and outputs of model_table_[model_index], so that index must lie
// within model_count_. proxy_ is dereferenced here and deleted by the destructor, so it must be
// non-null and becomes the device's own. A null caption leaves the display text empty.
// other_channel_index starts with one -1 per page.
KZVRx7xDevice::KZVRx7xDevice(int type_id, int model_count_, const KZVRx7xModel *model_table_, int model_index,
                             bool input_mode_row_, bool threshold_rows_, bool hide_connection_,
                             KZVRx7xProxy *proxy_, const QString *model_record_, const QString *caption,
                             bool load_defaults_)
    : KAnIODevice(type_id, model_table_[model_index].inputs, model_table_[model_index].outputs,
                  proxy_->rtd_only, WhenOpened)
    , model_count(model_count_)
    , model_table(model_table_)
    , previous_tab(-1)
    , input_mode_row(input_mode_row_)
    , threshold_rows(threshold_rows_)
    , hide_connection(hide_connection_)
    , load_defaults(load_defaults_)
    , other_channel_index(pages, -1)
    , model_record(model_record_)
    , display_text(caption ? *caption : QString())
    , proxy(proxy_)
{
    // Names, pictures and the model table answer registration and device
    // matching; the widgets wait for the page's first opening.
    defer_build();
}

void KZVRx7xDevice::build()
{
    // The defaults below set the Tools editors one by one; the test-point
    // table is filled once, from where they end.
    const TestPointHold hold(this);
    build_sensor_list();
    QStackedLayout *stack = page_stack();
    // The Tools page is built first, so when it exists it is tab and stack index 0 and the
    // channels follow it.
    build_tools_page(tr("Tools"));
    build_channel_page(tr("Channel 1"));
    if (pages == 2)
        build_channel_page(tr("Channel 2"));
    // The sensor-type node of the tree takes one value row per type, so the
    // types go in before the tree is built.
    fill_sensor_types();
    build_visibility_tree();
    build_tools_tree();
    for (Ui::KZVRx7x *form : qAsConst(channel_forms))
        connect_channel_page(form);
    connect_tab_bar(stack);
    connect_tools_page();
    if (load_defaults)
        load_all_defaults();
    // Index 1 is the first channel when a Tools tab precedes it; without one, the first channel is
    // index 0.
    if (tab_bar)
        tab_bar->setCurrentIndex(tools_tab_index() != -1 ? 1 : 0);
    // Runs after the defaults so the "Other channel" entry is appended behind the combo's regular
    // items.
    set_other_channel_cj(true);
    // Set last: param_changed forwards to the proxy only once this is set, so the editor changes
    // made during the build reach no proxy event.
    proxy->device = this;
}

KZVRx7xDevice::~KZVRx7xDevice()
{
    // The page widgets go with the device's page, after this part of the
    // object is gone: nothing of theirs may reach it on the way.
    if (tab_bar)
        tab_bar->disconnect(this);
    if (page) {
        const QList<QObject *> children = page->findChildren<QObject *>();
        for (QObject *child : children)
            child->disconnect(this);
    }
    // These are the generated form structs; their widgets belong to the page and are not deleted
    // here.
    qDeleteAll(channel_forms);
    channel_forms.clear();
    delete proxy;
    proxy = nullptr;
    delete tools_ui;
    tools_ui = nullptr;
}

// Returns the page's stacked layout. A page without any layout gets a new stack installed on it.
// Without a page, or with a layout of another kind, a page is made by create_page.
QStackedLayout *KZVRx7xDevice::page_stack()
{
    if (page) {
        if (auto *stack = qobject_cast<QStackedLayout *>(page->layout()))
            return stack;
        if (!page->layout())
            return new QStackedLayout(page.data());
    }
    return create_page();
}

QWidget *KZVRx7xDevice::form_widget(const Ui::KZVRx7x *form)
{
    // The widget setupUi filled, found as the parent of the form's main layout.
    return form->mainLayout->parentWidget();
}

// ---- identity -------------------------------------------------------------

QString KZVRx7xDevice::model_name()
{
    // No model record gives an empty name.
    return model_record ? *model_record : QString();
}

QString KZVRx7xDevice::display_name()
{
    return display_text;
}

QString KZVRx7xDevice::family_description() const
{
    const QString kind = pages == 2 ? tr("double channel") : tr("single channel");
    const QString inputs_text =
        rtd_only ? tr("from thermoresistance only") : tr("from thermocouple and thermoresistance");
    // Joined to the display name by an en dash.
    return display_text + QStringLiteral(" \u2013 ")
           + tr("universal %1 device. Provides signal reception %2, its linearization").arg(kind, inputs_text);
}

QString KZVRx7xDevice::model_description()
{
    return family_description() + tr(" and conversion into unified signal 4..20 mA.");
}

QString KZVRx7xDevice::model_picture()
{
    // One of four pictures, chosen by the page count and by whether only thermoresistances are
    // accepted.
    if (pages == 2)
        return rtd_only ? QStringLiteral(":/zvr173/zvr-173-211") : QStringLiteral(":/zvr173/zvr-173-201");
    return rtd_only ? QStringLiteral(":/zvr173/zvr-173-111") : QStringLiteral(":/zvr173/zvr-173-101");
}

bool KZVRx7xDevice::is_type(qint8 id)
{
    // Any row of the model table with that device code makes the id this device's type; the signed
    // id is widened to int before comparing.
    for (int i = 0; i < model_count; ++i)
        if (model_table[i].device_code == int(id))
            return true;
    return false;
}

// ---- button queries: every device action waits while the Tools tab shows ---

bool KZVRx7xDevice::can_save_config() { return !tools_tab_current(); }
bool KZVRx7xDevice::can_open_config() { return !tools_tab_current(); }
bool KZVRx7xDevice::can_compare_file() { return !tools_tab_current(); }
bool KZVRx7xDevice::can_compare_device() { return !tools_tab_current(); }
bool KZVRx7xDevice::can_write_device() { return !tools_tab_current(); }
bool KZVRx7xDevice::can_read_device() { return !tools_tab_current(); }
bool KZVRx7xDevice::can_upgrade() { return !tools_tab_current(); }
bool KZVRx7xDevice::can_set_serial() { return !tools_tab_current(); }
bool KZVRx7xDevice::can_write_dump() { return !tools_tab_current(); }
bool KZVRx7xDevice::can_read_dump() { return !tools_tab_current(); }

bool KZVRx7xDevice::has_advanced()
{
    const int channel = current_channel();
    // False on the Tools tab or when no channel tab is current; otherwise true once the channel's
    // input combo is past its first entry.
    return channel != -1 && channel_forms.at(channel)->inputCombo->currentIndex() != 0;
}

bool KZVRx7xDevice::tools_tab_current() const
{
    // Every button query comes here: the tabs are the build's.
    Q_ASSERT(is_built());
    // Without a tab bar this is false, so the actions stay allowed. tools_tab_index is not const,
    // hence the cast.
    return tab_bar && tab_bar->currentIndex() == const_cast<KZVRx7xDevice *>(this)->tools_tab_index();
}

int KZVRx7xDevice::current_channel() const
{
    Q_ASSERT(is_built());
    if (!tab_bar)
        return -1;
    int channel = tab_bar->currentIndex();
    // Example: with a Tools tab, tab 2 is channel 1 and tab 0 gives -1; without a Tools tab, tab 0
    // is channel 0.
    if (const_cast<KZVRx7xDevice *>(this)->tools_tab_index() != -1)
        channel -= 1;
    return (channel >= 0 && channel < pages && channel < channel_forms.size()) ? channel : -1;
}

// ---- page-wide operations -------------------------------------------------

bool KZVRx7xDevice::reset_defaults(bool ask)
{
    // With ask set nothing is reset and false is returned.
    if (ask)
        return false;
    // The Tools tab resets its own rows, any other tab the rest.
    QWidget *tools = nullptr;
    // page must exist here; it is dereferenced without a check.
    auto *stack = qobject_cast<QStackedLayout *>(page->layout());
    if (stack && tools_tab_index() >= 0)
        tools = stack->widget(tools_tab_index());
    const bool on_tools = tools_tab_current();
    drop_value_marks(tree_root, [tools, on_tools](const QWidget *editor) {
        // Only the marks of the editors on the side being reset are dropped: inside the Tools page
        // when it is current, outside it otherwise.
        return (tools && tools->isAncestorOf(editor)) == on_tools;
    });
    if (on_tools) {
        load_tools_defaults();
    } else {
        for (quint8 channel = 0; channel < channel_forms.size(); ++channel)
            load_channel_defaults(channel);
    }
    // Without user input: a click handled here would act on a page half
    // reset (a write would send the defaults before the model's own presets).
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return true;
}

void KZVRx7xDevice::toggle_advanced()
{
    // Flips the root between value 0 and 1; any value other than 0 goes to 0.
    tree_root->set_value_index(tree_root->value_index == 0 ? 1 : 0);
    tree_root->set_visible(true);
}

void KZVRx7xDevice::param_changed(int channel)
{
    Q_ASSERT(is_built());
    if (proxy && proxy->device)
        proxy->uiEvent(channel);
    // The base class is always told -1, whatever channel was given; only the proxy hears the
    // channel itself.
    KAnIODevice::param_changed(-1);
}

void KZVRx7xDevice::add_sensor_type(const QString &type_name)
{
    Q_ASSERT(is_built());
    for (Ui::KZVRx7x *form : qAsConst(channel_forms))
        form->sensorTypeCombo->addItem(type_name);
}

void KZVRx7xDevice::apply_sensor(quint8 channel, KSensorRef *ref)
{
    Q_ASSERT(is_built());
    // A channel with no form is ignored.
    if (channel >= channel_forms.size())
        return;
    if (!ref) {
        // A sensor the database lacks leaves the channel on its defaults, and the user is warned.
        load_channel_defaults(channel);
        QMessageBox::warning(nullptr, tr("Attention!"),
                             tr("The sensor from configuration is absent in database. Configuration "
                                "capabilities limited."),
                             QMessageBox::Ok);
        return;
    }
    // The characteristic is copied into the channel's own before the combos are set, so the slots
    // that selecting triggers see the new one.
    channel_chars[channel].assign(*ref->chr);
    select_sensor(channel, ref->type_index, ref->char_index);
}

void KZVRx7xDevice::set_other_channel_cj(bool on)
{
    // A single-input model never offers the other channel as cold junction.
    if (inputs < 2)
        return;
    const QString text = tr("Other channel");
    for (int channel = 0; channel < channel_forms.size(); ++channel) {
        QComboBox *combo = channel_forms[channel]->tc_comp_combo;
        // The entry is found by its translated text, matched exactly. Adding or removing it twice
        // changes nothing.
        const int at = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (!on) {
            other_channel_index[channel] = -1;
            if (at >= 0)
                combo->removeItem(at);
        } else if (at < 0) {
            // The index is the count before adding, that is the place the new entry takes.
            other_channel_index[channel] = combo->count();
            combo->addItem(text);
        }
    }
}

// ---- construction -----------------------------------------------------------

void KZVRx7xDevice::build_channel_page(const QString &title)
{
    // The tab is added before the widget goes into the stack, so tab and stack indexes stay equal.
    add_tab(title);
    auto *widget = new QWidget;
    auto *form = new Ui::KZVRx7x;
    form->setupUi(widget);
    page_stack()->addWidget(widget);
    channel_forms.append(form);

    form->freq_combo->addItems(sample_frequency_items());

    form->out_combo->clear();
    if (anio_descr) {
        // At most nine output ranges and three connection codes are offered, whatever the
        // description holds.
        const quint32 ranges = qMin<quint32>(anio_descr->output_range_count, 9);
        for (quint32 i = 0; i < ranges; ++i)
            form->out_combo->addItem(output_range_label(unsigned(anio_descr->output_range_ids[i])));
        form->conn_combo->clear();
        const int codes = qMin<int>(anio_descr->code_count, 3);
        for (int i = 0; i < codes; ++i)
            form->conn_combo->addItem(wiring_text(anio_descr->codes[i]));
    }

    // The block diagram keeps its aspect ratio.
    QSizePolicy policy = form->pic_dsp_label->sizePolicy();
    policy.setHeightForWidth(true);
    form->pic_dsp_label->setSizePolicy(policy);
    // The diagram goes beside the settings or below them, whichever draws
    // it larger, and the channels' diagrams share one scale.
    KPictureRoom *room = KPictureRoom::replace_row(form->horizontalLayout, form->squirrel,
                                                   form->pic_dsp_label);
    // The form's pointer to the row is cleared once the row has been handed to replace_row.
    form->horizontalLayout = nullptr;
    // The abbreviations go where they leave the diagram the most room.
    auto *legend = new QWidget;
    legend->setObjectName(QStringLiteral("squirrel_legend"));
    auto *legend_lay = new QVBoxLayout(legend);
    legend_lay->setContentsMargins(0, 0, 0, 0);
    legend_lay->setSpacing(form->squirrel_lay->spacing());
    legend_lay->addWidget(form->squirrel_underline);
    legend_lay->addWidget(form->squirrel_desc);
    room->set_legend(legend);
    // Later channels share the scale of the first channel's room, which is the layout of its
    // diagram's parent.
    if (channel_forms.size() > 1)
        room->share_scale(qobject_cast<KPictureRoom *>(
            channel_forms.first()->squirrel->parentWidget()->layout()));
    if (pages == 2) {
        // The selection frames belong to the plug-in that ships them; a
        // plug-in without them loads its own.
        const QString frame = channel_forms.size() == 1 ? QStringLiteral(":/zvr173/sel/s1")
                                                        : QStringLiteral(":/zvr173/sel/s2");
        if (QFile::exists(frame))
            form->pic_selection_label->load_svg_file(frame, KZVRDevPlug::translation_failed());
    }
}

void KZVRx7xDevice::build_visibility_tree()
{
    KChannelPageFlags flags;
    flags.input_mode_row = input_mode_row;
    flags.threshold_rows = threshold_rows;
    flags.hide_connection = hide_connection;
    flags.rtd_only = rtd_only;
    flags.inputs = inputs;
    flags.outputs = outputs;
    QWidget *tools = tools_ui ? tools_ui->horizontalLayout->parentWidget() : nullptr;

    for (int channel = 0; channel < channel_forms.size(); ++channel) {
        Ui::KZVRx7x *form = channel_forms[channel];
        QWidget *root = form_widget(form);
        QVector<KWidgetTreeItem *> nodes(channel_node_count, nullptr);
        for (int i = 0; i < channel_node_count; ++i) {
            const KChannelNode &n = channel_nodes[i];
            // Tools nodes look for their widgets on the Tools page and the others on this
            // channel's form. Without a Tools page, those nodes are skipped and their slot stays
            // null.
            QWidget *owner = n.tools ? tools : root;
            if (!owner)
                continue;
            auto find = [owner](const char *name) -> QWidget * {
                // A null name, or a name with no matching child, gives a null widget to the item.
                return name ? owner->findChild<QWidget *>(QLatin1String(name)) : nullptr;
            };
            const KResolvedNode r = resolve_channel_node(n, flags, channel);
            auto *item = new KWidgetTreeItem(r.param, n.count, find(n.label), find(n.editor),
                                             qobject_cast<QLabel *>(find(n.mark)), find(n.compare),
                                             r.children_always, n.show_compare);
            nodes[i] = item;
            KWidgetTreeItem *parent = n.parent < 0 ? tree_root : nodes[n.parent];
            // Nodes are created in table order, so a node's parent index must refer to an earlier
            // node; a negative one hangs it on the root.
            parent->addChild(r.mask.constData(), item);
            // After the form's last node is in place, the compare destination and both remarks are
            // hidden.
            if (i == channel_form_node_last) {
                form->cmp_dest->hide();
                form->remark->hide();
                form->remark2->hide();
            }
        }
    }
    // The tree starts out of compare mode.
    tree_root->set_compare_mode(false);
}

void KZVRx7xDevice::connect_channel_page(Ui::KZVRx7x *f)
{
    using Combo = void (QComboBox::*)(int);
    using Spin = void (QSpinBox::*)(int);
    using DSpin = void (QDoubleSpinBox::*)(double);
    // QOverload picks the int or double overload of each signal, since each class declares more
    // than one.
    const Combo index = QOverload<int>::of(&QComboBox::currentIndexChanged);
    const Spin ivalue = QOverload<int>::of(&QSpinBox::valueChanged);
    const DSpin dvalue = QOverload<double>::of(&QDoubleSpinBox::valueChanged);

    connect(f->inputCombo, index, this, &KZVRx7xDevice::inputChanged);
    connect(f->sensorTypeCombo, index, this, &KZVRx7xDevice::sensorTypeChanged);
    connect(f->sensorCharCombo, index, this, &KZVRx7xDevice::sensorCharChanged);
    connect(f->sensor_base_combo, index, this, &KZVRx7xDevice::sensor_base_changed);
    connect(f->t_max_spin, dvalue, this, &KZVRx7xDevice::tLimitChanged);
    connect(f->t_min_spin, dvalue, this, &KZVRx7xDevice::tLimitChanged);
    connect(f->v_max_spin, dvalue, this, &KZVRx7xDevice::vLimitChanged);
    connect(f->v_min_spin, dvalue, this, &KZVRx7xDevice::vLimitChanged);
    connect(f->r_max_spin, dvalue, this, &KZVRx7xDevice::rLimitChanged);
    connect(f->r_min_spin, dvalue, this, &KZVRx7xDevice::rLimitChanged);
    connect(f->conn_combo, index, this, &KZVRx7xDevice::conn_type_changed);
    connect(f->tc_comp_combo, index, this, &KZVRx7xDevice::tc_comp_changed);
    connect(f->tc_temp_spin, dvalue, this, &KZVRx7xDevice::tc_temp_changed);
    connect(f->wire_comp_combo, index, this, &KZVRx7xDevice::wire_comp_changed);
    connect(f->wire_res_spin, dvalue, this, &KZVRx7xDevice::wire_res_changed);
    connect(f->wire_temp_spin, dvalue, this, &KZVRx7xDevice::wire_temp_changed);
    connect(f->out_combo, index, this, &KZVRx7xDevice::out_changed);
    connect(f->splitting_combo, index, this, &KZVRx7xDevice::splitting_changed);
    connect(f->freq_combo, index, this, &KZVRx7xDevice::freq_changed);
    connect(f->output_action_combo, index, this, &KZVRx7xDevice::output_action_changed);
    connect(f->filter_combo, index, this, &KZVRx7xDevice::filter_changed);
    connect(f->avg_window_spin, ivalue, this, &KZVRx7xDevice::avg_window_changed);
    connect(f->ab_power_spin, ivalue, this, &KZVRx7xDevice::ab_power_changed);
    connect(f->ab_alpha_spin, dvalue, this, &KZVRx7xDevice::ab_alpha_changed);
    connect(f->ab_beta_spin, dvalue, this, &KZVRx7xDevice::ab_beta_changed);
    connect(f->glitch_combo, index, this, &KZVRx7xDevice::glitch_changed);
    connect(f->glitch_duration_spin, ivalue, this, &KZVRx7xDevice::glitch_duration_changed);
    connect(f->threshold_combo, index, this, &KZVRx7xDevice::threshold_mode_changed);
    connect(f->low_threshold_spin, ivalue, this, &KZVRx7xDevice::low_thr_changed);
    connect(f->high_threshold_spin, ivalue, this, &KZVRx7xDevice::high_thr_changed);

    // The thresholds and their delay are stored settings whose slots notify
    // nobody; a change must still mark the page modified, or closing the
    // window would lose it unasked.
    connect(f->low_threshold_spin, ivalue, this, &KDevice::modified);
    connect(f->high_threshold_spin, ivalue, this, &KDevice::modified);
    connect(f->threshold_delay_spin, ivalue, this, &KDevice::modified);
}

void KZVRx7xDevice::connect_tab_bar(QStackedLayout *stack)
{
    if (!tab_bar)
        return;
    // Connected before tabChanged, so the stack has already switched when tabChanged runs; direct
    // connections are called in the order they were made.
    connect(tab_bar.data(), &QTabBar::currentChanged, stack, &QStackedLayout::setCurrentIndex);
    connect(tab_bar.data(), &QTabBar::currentChanged, this, &KZVRx7xDevice::tabChanged);
}

void KZVRx7xDevice::load_all_defaults()
{
    // No redraws while every editor takes its default: the model line draws
    // its pictures once, at the end of its own construction.
    proxy->busy = true;
    for (quint8 channel = 0; channel < channel_forms.size(); ++channel)
        load_channel_defaults(channel);
    load_tools_defaults();
    tree_root->set_visible(true);
    if (tools_tree)
        tools_tree->set_visible(true);
    proxy->busy = false;
}
