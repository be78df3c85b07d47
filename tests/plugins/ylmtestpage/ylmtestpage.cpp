/*
 * Assembles a YLM page on the base's serial form plus a second tab of three editors.
 * add_serial_items binds the table rows Address to Interval onto the form, and the second tab adds
 * Mode, Filter and Enable items to tree_root. The tab bar drives the stack, so tab order must
 * match the order pages are added. Every editor is wired to one of the base's change slots. The
 * Interval row is converted against the baud rate text, except in config_text_mode.
 */
#include "ylmtestpage.h"

#include "kparamdesc.h"
#include "kparamwidgets.h"
#include "kwidgettreeitem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>
#include <QStackedLayout>
#include <QTabBar>

namespace {

// Puts the table default of every row under item into its editor.
void put_defaults(KWidgetTreeItem *item)
{
    // Items without a row or editor, such as the root, set nothing, but their children are still
    // visited.
    if (item->param_index >= 0 && item->editor) {
        const KParamDesc &row = param_table[item->param_index];
        set_widget_value(item->editor, float(row.shown_from_stored(row.default_value)), false);
    }
    for (KWidgetTreeItem *child : qAsConst(item->children))
        put_defaults(child);
}

} // namespace

YlmTestPage::YlmTestPage(const QString &model)
    : TYLMDevice(model)
{
    // Both constructors build at once; there is no deferred build here.
    build();
}

YlmTestPage::YlmTestPage(const QString &model, const QString &serial_title)
    : TYLMDevice(model, serial_title)
{
    build();
}

void YlmTestPage::build()
{
    QStackedLayout *stack = create_page();
    stack->addWidget(build_page());
    add_tab(title);
    set_short_baud_list();
    hide_modbus_extras();
    add_serial_items(tree_root, Address, Baud, Parity, StopBits, Interval, -1, -1);

    auto own = new QWidget;
    auto grid = new QGridLayout(own);
    compare_title = new QLabel;
    compare_title->hide();
    grid->addWidget(compare_title, 0, 3);
    mode_combo = new QComboBox;
    mode_combo->addItems({QStringLiteral("Off"), QStringLiteral("Slow"), QStringLiteral("Fast")});
    filter_spin = new QDoubleSpinBox;
    filter_spin->setDecimals(1);
    filter_spin->setRange(0, 100);
    enable_check = new QCheckBox;
    const struct {
        int row;
        const char *caption;
        QWidget *editor;
        QWidget *compare;
    } rows[] = {
        {Mode, "Mode", mode_combo, new QLabel},
        {Filter, "Filter time", filter_spin, new QLabel},
        {Enable, "Enabled", enable_check, new QCheckBox},
    };
    int line = 1;
    for (const auto &r : rows) {
        auto label = new QLabel(QString::fromLatin1(r.caption));
        auto mark = new QLabel;
        r.compare->setEnabled(false);
        r.compare->hide();
        mark->hide();
        grid->addWidget(label, line, 0);
        grid->addWidget(r.editor, line, 1);
        grid->addWidget(mark, line, 2);
        grid->addWidget(r.compare, line, 3);
        tree_root->addChild("11", new KWidgetTreeItem(r.row, 0, label, r.editor, mark, r.compare,
                                                      false, true));
        ++line;
    }
    stack->addWidget(own);
    add_tab(tr("Inputs"));
    // The stack was filled in the same order as add_tab, so a tab index is also the page index.
    connect(tab_bar, &QTabBar::currentChanged, stack, &QStackedLayout::setCurrentIndex);

    connect(form->mb_address_spin, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &YlmTestPage::serialParamChanged);
    for (QComboBox *combo : {form->baud_rate_combo, form->parity_combo, form->stop_bits_combo})
        connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &YlmTestPage::serialParamChanged);
    connect(form->mb_interval_spin, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &YlmTestPage::serialParamChanged);
    connect(mode_combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &YlmTestPage::commonParamChanged);
    // Only the fractional filter editor goes to doubleParamChanged; mode and enable use
    // commonParamChanged.
    connect(filter_spin, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &YlmTestPage::doubleParamChanged);
    connect(enable_check, &QCheckBox::stateChanged, this, &YlmTestPage::commonParamChanged);

    // Defaults are put in before compare mode is turned off for the tree.
    load_defaults();
    set_tree_compare(false);
}

QString YlmTestPage::model_description()
{
    return QStringLiteral("Test page of %1").arg(model);
}

QString YlmTestPage::model_picture()
{
    return QString();
}

bool YlmTestPage::value_from_widget(QWidget *, int param_index, float *value)
{
    // Only Interval is converted, using the baud rate currently chosen in the editor.
    if (param_index == Interval && !config_text_mode)
        encode_interframe(value, form->baud_rate_combo->currentText());
    return true;
}

bool YlmTestPage::value_to_widget(QWidget *, int param_index, float *value, bool compare)
{
    // When comparing, the baud rate comes from the compare column's label, so the interval is
    // decoded with the compared baud rate rather than the edited one.
    if (param_index == Interval && !config_text_mode)
        decode_interframe(value, compare ? form->baud_rate_cmp->text()
                                         : form->baud_rate_combo->currentText());
    return true;
}

void YlmTestPage::end_compare(bool comparing)
{
    if (!comparing)
        return;
    // Both headings are hidden: the base's title and the one above the second tab's compare
    // column.
    hide_compare_title();
    compare_title->hide();
    set_tree_compare(false);
}

void YlmTestPage::show_compare_header(const QString &source)
{
    // The source is shown on both tabs: through the base on the serial tab and in compare_title on
    // the second.
    set_compare_title(source);
    compare_title->setText(source);
    compare_title->show();
}

void YlmTestPage::load_defaults()
{
    // Walks the whole tree, including the serial rows added by add_serial_items.
    put_defaults(tree_root);
}
