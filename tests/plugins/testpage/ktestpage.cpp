/*
 * Builds one grid row per test_layout entry and hangs each as a KWidgetTreeItem under tree_root,
 * found by layout index in items. Values pass between widgets, the device image and files through
 * walk with the etw, wte, ecw and ccw functors. The overrides value_from_widget and
 * value_to_widget convert raw24 rows and set fixable combos. file_mode is raised around every file
 * operation so raw24 rows skip that conversion. compare_mode picks which rows a comparison shows:
 * those with an address for the device, those with a key for a file.
 */
#include "ktestpage.h"

#include "kbitwidget.h"
#include "kconfignode.h"
#include "kfixablecombobox.h"
#include "kparamdesc.h"
#include "kparamfunctors.h"
#include "kparamwidgets.h"
#include "kproto.h"
#include "ktestlayout.h"
#include "kwidgettreeitem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>
#include <QStackedLayout>

// AtOnce builds in the constructor; WhenOpened hands the build to defer_build.
KTestPage::KTestPage(const QString &m, int type_id, const QString &p, Build when)
    : KCfgDevice(type_id, ConfigOffers | Upgrade)
    , model(m)
    , picture(p)
{
    if (when == WhenOpened)
        defer_build();
    else
        build();
}

void KTestPage::build()
{
    QStackedLayout *stack = create_page();
    auto settings = new QWidget;
    settings->setObjectName(QStringLiteral("settings"));
    auto grid = new QGridLayout(settings);
    // Columns 1, 3 and 5 are empty spacers between label (0), editor (2), mark (4) and compare
    // (6).
    grid->setColumnMinimumWidth(1, 10);
    grid->setColumnMinimumWidth(3, 10);
    grid->setColumnMinimumWidth(5, 10);
    // Sits in row 0 above the compare column; layout rows start at grid row 1. It stays hidden
    // until show_compare_header.
    compare_title = new QLabel;
    compare_title->setObjectName(QStringLiteral("cmp_dest"));
    compare_title->hide();
    grid->addWidget(compare_title, 0, 6);
    stack->addWidget(settings);
    add_tab(tr("Settings"));

    // Sized first because build_row writes items[n] and reads items.at(parent) for earlier rows.
    items.resize(test_layout_count);
    for (int i = 0; i < test_layout_count; ++i)
        build_row(i, grid, i + 1);
    tree_root->set_visible(true);
    // As every device page does, a built page holds its defaults.
    reset_defaults(false);
}

QWidget *KTestPage::build_row(int n, QGridLayout *grid, int grid_row)
{
    const KTestRow &r = test_layout[n];
    // Object names come from the parameter row, not the layout index, so param 7 gives
    // "row7_label", "row7_editor", "row7_h" and "row7_cmp".
    const QString base = QStringLiteral("row%1").arg(r.param);
    auto label = new QLabel(QString::fromUtf8(r.caption));
    label->setObjectName(base + QStringLiteral("_label"));
    auto mark = new QLabel(QStringLiteral("!!!"));
    mark->setObjectName(base + QStringLiteral("_h"));

    QWidget *editor = nullptr;
    QWidget *compare = nullptr;
    // Stays 0 for every kind except the plain combo, which passes -1 to its tree item.
    int value_count = 0;
    // With no items this splits an empty string into one empty entry. For Bits, the single entry
    // "8" becomes the bit count.
    const QStringList texts = QString::fromUtf8(r.items ? r.items : "").split(QLatin1Char('|'));
    const int index = r.param;
    switch (r.kind) {
    case KTestRow::Check: {
        auto box = new QCheckBox;
        // Each lambda captures the parameter row, so param_changed gets the table index, not the
        // layout index.
        connect(box, &QCheckBox::toggled, this, [this, index] { param_changed(index); });
        editor = box;
        compare = new QCheckBox;
        compare->setEnabled(false);
        break;
    }
    case KTestRow::Spin: {
        auto spin = new QSpinBox;
        spin->setRange(int(r.minimum), int(r.maximum));
        connect(spin, QOverload<int>::of(&QSpinBox::valueChanged), this,
                [this, index] { param_changed(index); });
        editor = spin;
        compare = new QLabel;
        break;
    }
    case KTestRow::DoubleSpin: {
        auto spin = new QDoubleSpinBox;
        spin->setDecimals(r.decimals);
        spin->setRange(r.minimum, r.maximum);
        connect(spin, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
                [this, index] { param_changed(index); });
        editor = spin;
        compare = new QLabel;
        break;
    }
    case KTestRow::Combo: {
        auto combo = new QComboBox;
        combo->addItems(texts);
        connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                [this, index] { param_changed(index); });
        editor = combo;
        compare = new QLabel;
        value_count = -1;
        break;
    }
    case KTestRow::Fixable: {
        auto combo = new KFixableComboBox;
        combo->addItems(texts);
        connect(combo, QOverload<int>::of(&KFixableComboBox::currentIndexChanged), this,
                [this, index] { param_changed(index); });
        editor = combo;
        compare = new QLabel;
        break;
    }
    case KTestRow::Bits: {
        const int count = texts.value(0).toInt();
        auto bits = new KBitWidget(count, false);
        connect(bits, &KBitWidget::bit_clicked, this, [this, index] { param_changed(index); });
        editor = bits;
        auto cmp = new KBitWidget(count, false);
        cmp->setEnabled(false);
        compare = cmp;
        break;
    }
    }
    editor->setObjectName(base + QStringLiteral("_editor"));
    compare->setObjectName(base + QStringLiteral("_cmp"));
    // Outside compare mode the tree leaves these alone: they start hidden.
    mark->hide();
    compare->hide();

    grid->addWidget(label, grid_row, 0);
    grid->addWidget(editor, grid_row, 2);
    grid->addWidget(mark, grid_row, 4);
    grid->addWidget(compare, grid_row, 6);

    auto item = new KWidgetTreeItem(r.param, value_count, label, editor, mark, compare, false, true);
    // Parents come from items already filled, which relies on the layout listing a parent before
    // its children.
    KWidgetTreeItem *parent = r.parent < 0 ? tree_root : items.at(r.parent);
    parent->addChild(r.mask, item);
    items[n] = item;
    return editor;
}

QString KTestPage::model_name() { return model; }
QString KTestPage::display_name() { return model; }
QString KTestPage::model_description() { return tr("Test model %1").arg(model); }
QString KTestPage::model_picture() { return picture; }

// Only raw24 rows outside file mode are converted: the spin box's integer becomes the stored value
// through raw24_value. A non-spin editor on such a row fails the read; every other row passes
// through unchanged.
bool KTestPage::value_from_widget(QWidget *editor, int param_index, float *value)
{
    if (param_table[param_index].type == PT_RAW24 && !file_mode) {
        auto spin = qobject_cast<QSpinBox *>(editor);
        if (!spin)
            return false;
        *value = raw24_value(quint32(spin->value()));
    }
    return true;
}

// The reverse of value_from_widget for raw24 rows. A fixable combo takes the value as its index
// only when it is in range: for Profile (A|B|C), 1 selects B, while 3 leaves the box unchanged.
// Compare widgets are never set here.
bool KTestPage::value_to_widget(QWidget *editor, int param_index, float *value, bool compare)
{
    if (param_table[param_index].type == PT_RAW24 && !file_mode)
        *value = float(raw24_word(*value));
    // The framework does not set a fixable combo box; the page does.
    if (!compare) {
        auto fixable = qobject_cast<KFixableComboBox *>(editor);
        if (fixable && *value >= 0 && *value < fixable->count())
            fixable->setCurrentIndex(int(*value));
    }
    return true;
}

// Each default is turned into its shown form and sent through value_to_widget, so raw24 and
// fixable rows get the same handling as a read. A single param_changed(-1) follows all rows.
bool KTestPage::reset_defaults(bool)
{
    for (KWidgetTreeItem *item : qAsConst(items)) {
        const KParamDesc &row = param_table[item->param_index];
        float value = float(row.shown_from_stored(row.default_value));
        if (value_to_widget(item->editor, item->param_index, &value, false))
            set_widget_value(item->editor, value, false);
    }
    param_changed(-1);
    return true;
}

// A failed image read reports an error and leaves the editors untouched.
bool KTestPage::read_cfg_from_device(KProto *proto)
{
    QByteArray image;
    if (!read_cfg_image(proto, image)) {
        QString text = tr("Unable to read the configuration data");
        report_error(text);
        return false;
    }
    walk(etw, &image);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Runs after the walk has set every editor and queued non-input events have run.
    param_changed(-1);
    show_done();
    return true;
}

bool KTestPage::write_eeprom(KProto *proto)
{
    // A fresh image: masked rows merge their bits into bytes of 0xFF.
    QByteArray image(int(image_base) + image_span, char(0xFF));
    // The buffer is sized so row addresses index it directly; only the span from image_base is
    // sent. A null proto fails like a refused write.
    walk(wte, &image);
    if (!proto || !proto->write_cfg_block(image_base, image.mid(image_base, image_span))) {
        QString text = tr("Hardware fault or protocol error");
        report_error(text);
        return false;
    }
    show_done();
    return true;
}

bool KTestPage::load_config(const QByteArray &text)
{
    // The flag is cleared again whatever the base returns.
    file_mode = true;
    const bool ok = KCfgDevice::load_config(text);
    file_mode = false;
    return ok;
}

bool KTestPage::save_config(QByteArray &out)
{
    file_mode = true;
    const bool ok = KCfgDevice::save_config(out);
    file_mode = false;
    return ok;
}

// Without a compare tree nothing is walked and false is returned. The tree is deleted only after
// the walk; file_mode covers the whole walk so raw24 rows keep the number shown.
bool KTestPage::compare_file(QIODevice *file)
{
    file_mode = true;
    KConfigNode *tree = open_compare_file(file);
    if (tree) {
        walk(ccw, ccw.data);
        delete tree;
        compare_mode(true, false);
    }
    file_mode = false;
    return tree != nullptr;
}

// Unlike a normal read, this sets no editors: the walk fills compare widgets, and only rows with
// an address are marked as compared.
bool KTestPage::compare_to_device(KProto *proto)
{
    QByteArray image;
    if (!read_cfg_image(proto, image)) {
        QString text = tr("Unable to read the configuration data");
        report_error(text);
        return false;
    }
    show_compare_header(device_title);
    walk(ecw, &image);
    compare_mode(true, true);
    return true;
}

// Does nothing unless a comparison is running.
void KTestPage::end_compare(bool comparing)
{
    if (!comparing)
        return;
    compare_title->hide();
    compare_mode(false);
}

// Each call recomputes show_compare for every row. For example, Note (no address, key "Note") is
// compared only against a file. The keyless last row is compared against neither.
void KTestPage::compare_mode(bool on, bool with_device)
{
    for (KWidgetTreeItem *item : qAsConst(items)) {
        const KParamDesc &row = param_table[item->param_index];
        item->show_compare = with_device ? row.has_address() : !row.name.isEmpty();
    }
    tree_root->set_compare_mode(on);
    tree_root->set_visible(true);
}

bool KTestPage::upgrade(KProto *proto, QByteArray &file)
{
    // As the converter pages do: 64-byte pieces without a length byte,
    // blank pieces skipped.
    return upgrade_enciphered_firmware(proto, file, 64, false, true);
}

// The text names the comparison source, such as device_title from compare_to_device.
void KTestPage::show_compare_header(const QString &source)
{
    compare_title->setText(source);
    compare_title->show();
}

#include "moc_ktestpage.cpp"
