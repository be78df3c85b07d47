#include "kcfgdevice.h"

#include "kconfignode.h"
#include "kparamdesc.h"
#include "kparamfunctors.h"
#include "kparamwidgets.h"
#include "kproto.h"
#include "kwidgettreeitem.h"

#include <QCoreApplication>
#include <QFileDevice>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QStackedLayout>
#include <QVariant>

namespace {

// Numbers are written in general notation with six significant digits; any
// other value as its text.
bool number_text(const QVariant &value, QString *text)
{
    switch (int(value.type())) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Float:
    case QMetaType::Double:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        *text = QString::number(value.toDouble(), 'g', 6);
        return true;
    default:
        break;
    }
    bool ok = false;
    const double number = value.toString().toDouble(&ok);
    if (!ok)
        return false;
    *text = QString::number(number, 'g', 6);
    return true;
}

} // namespace

KCfgDevice::KCfgDevice(int type_id, Offers offers)
    : KDevice(type_id)
    , tree_root(new KWidgetTreeItem(-1, 2, nullptr, nullptr, nullptr, nullptr, false, true))
    , image_span(0)
    , image_base(NO_ADDRESS)
    , offers(offers)
{
    // The window runs from the lowest address to the end of the highest row;
    // of several rows at the highest address the first in the table counts.
    int highest = -1;
    int highest_size = 0;
    for (int i = 0; i < param_count; ++i) {
        const KParamDesc &row = param_table[i];
        if (!row.has_address())
            continue;
        if (row.address < image_base)
            image_base = row.address;
        if (int(row.address) > highest) {
            highest = row.address;
            highest_size = row.size();
        }
    }
    if (highest >= 0)
        image_span = quint16(highest + highest_size - image_base);
}

KCfgDevice::~KCfgDevice()
{
    delete tree_root;
}

QStackedLayout *KCfgDevice::create_page()
{
    auto frame = new QFrame;
    page = frame;
    return new QStackedLayout(frame);
}

void KCfgDevice::show_done()
{
    show_progress_text(tr("Done"));
}

void KCfgDevice::show_failed()
{
    show_progress_text(tr("Failed"));
}

bool KCfgDevice::report_read_failure()
{
    show_failed();
    QString text = tr("Read device failed");
    report_error(text, tr("Error"));
    return false;
}

void KCfgDevice::report_write_failure()
{
    QString text = tr("Hardware fault or protocol error");
    report_error(text, QStringLiteral(""));
}

bool KCfgDevice::report_write_device_failure()
{
    QString text = tr("Write device failed");
    report_error(text, tr("Error"));
    show_failed();
    return false;
}

void KCfgDevice::show_compared_value(KWidgetTreeItem *item, int param_index, float value)
{
    value_to_widget(item->editor, param_index, &value, true);
    show_compare_value(item->editor, item->compare_widget, value);
}

void KCfgDevice::show_compare_columns(QGridLayout *grid, bool shown, int lead)
{
    grid->setColumnMinimumWidth(3, shown ? lead : 0);
    grid->setColumnMinimumWidth(4, shown ? 20 : 0);
    grid->setColumnMinimumWidth(5, shown ? 10 : 0);
}

void KCfgDevice::select_root_row(int row)
{
    Q_ASSERT(is_built());
    tree_root->set_value_index(row);
    tree_root->set_visible(true);
}

bool KCfgDevice::read_cfg_image(KProto *proto, QByteArray &image)
{
    image = QByteArray(int(image_base) + image_span, char(0xFF));
    if (image_base == NO_ADDRESS || !image_span)
        return true;
    if (!proto)
        return false;
    QByteArray block(image_span, char(0xFF));
    if (!proto->read_cfg_block(image_base, &block) || block.size() != image_span)
        return false; // nothing of a failed read counts: the image stays 0xFF
    image.replace(image_base, image_span, block);
    return true;
}

void KCfgDevice::keep_fresh_values(KWidgetTreeItem *root)
{
    if (!root)
        return;
    wtv_t keeper;
    keeper.data = &fresh_values;
    keeper.device = this;
    root->apply(keeper);
}

void KCfgDevice::drop_value_marks(KWidgetTreeItem *root,
                                  const std::function<bool(const QWidget *editor)> &resets)
{
    if (!root)
        return;
    QWidget *editor = root->editor;
    if (editor && editor->styleSheet() == QLatin1String(out_of_range_style) && (!resets || resets(editor)))
        editor->setStyleSheet(QString());
    for (KWidgetTreeItem *child : qAsConst(root->children))
        drop_value_marks(child, resets);
}

void KCfgDevice::end_shown_compare()
{
    if (tree_root->compare_mode)
        end_compare(true);
}

void KCfgDevice::fresh_page_built()
{
    keep_fresh_values(tree_root);
}

void KCfgDevice::run_absent_row_value(QWidget *editor, int param_index, float *value)
{
    // The fresh values are taken when the page is built, and the page's
    // answer may read its other editors.
    ensure_built();
    if (param_index < 0 || param_index >= param_count)
        return;
    *value = fresh_values.value(param_index, param_table[param_index].default_value);
    absent_row_value(editor, param_index, value);
}

void KCfgDevice::absent_row_value(QWidget *, int, float *)
{
}

void KCfgDevice::config_to_widgets()
{
    walk(ctw, ctw.data);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    tree_root->set_visible(true);
}

void KCfgDevice::widgets_to_config(KConfigNode *)
{
    walk(wtc, wtc.data);
}

KConfigNode *KCfgDevice::read_config(bool compare, const QByteArray &text, const QString &)
{
    KConfigNode *tree = parse_config(text);
    // An empty file gives no tree at all; it is no more this device's file
    // than a binary one, and is refused with the same words rather than
    // without any.
    if (!tree) {
        refuse_file();
        return nullptr;
    }
    if (check_file_type(tree)) {
        // Overriders show parts of the file's compare as soon as this
        // returns (a converter its channels' sensors).
        if (compare)
            end_shown_compare();
        return tree;
    }
    delete tree;
    refuse_file();
    return nullptr;
}

void KCfgDevice::refuse_file()
{
    QString text = tr("Incompatible config file");
    report_error(text, tr("Read config failed"));
}

bool KCfgDevice::check_before_write()
{
    return true;
}

void KCfgDevice::param_changed(int)
{
    // Editors report their changes here, and editors are the build's.
    Q_ASSERT(is_built());
    tree_root->set_visible(true);
    emit modified();
}

bool KCfgDevice::load_config(const QByteArray &text)
{
    KConfigNode *tree = read_config(false, text, QString());
    if (!tree)
        return false;
    ctw.data = tree;
    ctw.device = this;
    config_to_widgets();
    delete tree;
    show_done();
    return true;
}

bool KCfgDevice::save_config(QByteArray &out)
{
    if (!check_before_write())
        return false;
    out.clear();

    auto root = new KConfigNode;
    auto device = new KConfigNode;
    device->name = device_section(true);
    auto id = new KConfigNode;
    id->name = QStringLiteral("id");
    id->value = QVariant(type_id);
    auto name = new KConfigNode;
    name->name = QStringLiteral("name");
    name->value = QVariant(display_name());
    device->children.push_back(id);
    device->children.push_back(name);
    root->children.push_back(device);

    wtc.data = root;
    wtc.device = this;
    widgets_to_config(root);

    for (KConfigNode *section : root->children) {
        out += QStringLiteral("%1\r\n").arg(section->name).toUtf8();
        for (KConfigNode *key : section->children) {
            QString value;
            if (number_text(key->value, &value)) {
                out += QStringLiteral("%1 = %2\r\n").arg(key->name, value).toUtf8();
            } else {
                // Text values in the local 8-bit encoding, which the reader decodes.
                out += QStringLiteral("%1 = %2\r\n").arg(key->name, key->value.toString()).toLocal8Bit();
            }
        }
        out += "\r\n";
    }
    delete root;
    show_done();
    return true;
}

KConfigNode *KCfgDevice::open_compare_file(QIODevice *file)
{
    // The compare header goes onto the page's widgets.
    Q_ASSERT(is_built());
    if (!file)
        return nullptr;
    const QByteArray text = file->readAll();
    QString file_name;
    if (auto f = qobject_cast<QFileDevice *>(file))
        file_name = QFileInfo(f->fileName()).fileName();

    KConfigNode *tree = read_config(true, text, file_name);
    if (!tree)
        return nullptr;
    // An overrider of read_config may hand back a tree of its own making;
    // the type is checked here once more.
    if (!check_file_type(tree)) {
        delete tree;
        refuse_file();
        return nullptr;
    }
    show_compare_header(file_name);
    ccw.data = tree;
    ccw.device = this;
    return tree;
}

// Built here rather than in the library's shared moc unit, so that a program
// using another class of the framework does not need a parameter table.
#include "moc_kcfgdevice.cpp"
