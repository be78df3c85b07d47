#include "widgetstate.h"

#include "ksvgwidget.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMetaEnum>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSpinBox>
#include <QStackedWidget>
#include <QSvgRenderer>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <private/qfont_p.h>

namespace {

QString flag(bool on, const char *yes, const char *no)
{
    return QLatin1String(on ? yes : no);
}

QString digest(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

QString image_digest(const QImage &picture)
{
    if (picture.isNull())
        return QStringLiteral("none");
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    const QByteArray bytes(reinterpret_cast<const char *>(image.constBits()), int(image.sizeInBytes()));
    return QStringLiteral("%1x%2 %3").arg(image.width()).arg(image.height()).arg(digest(bytes));
}

QString brush_text(const QBrush &brush)
{
    QString text = brush.color().name(QColor::HexArgb);
    if (brush.style() != Qt::SolidPattern)
        text += QStringLiteral("/%1").arg(int(brush.style()));
    return text;
}

// What an item's look adds to its text: its colours, font, tip and icon,
// where the model gives them.
QString item_looks(const QModelIndex &cell)
{
    QString looks;
    const QVariant foreground = cell.data(Qt::ForegroundRole);
    if (foreground.isValid())
        looks += QStringLiteral("{fg %1}").arg(brush_text(foreground.value<QBrush>()));
    const QVariant background = cell.data(Qt::BackgroundRole);
    if (background.isValid())
        looks += QStringLiteral("{bg %1}").arg(brush_text(background.value<QBrush>()));
    const QVariant font = cell.data(Qt::FontRole);
    if (font.isValid())
        looks += QStringLiteral("{font %1}").arg(font.value<QFont>().toString());
    const QString tip = cell.data(Qt::ToolTipRole).toString();
    if (!tip.isEmpty())
        looks += QStringLiteral("{tip %1}").arg(tip);
    const QVariant decoration = cell.data(Qt::DecorationRole);
    if (decoration.isValid()) {
        QImage image;
        if (decoration.canConvert<QIcon>())
            image = decoration.value<QIcon>().pixmap(16, 16).toImage();
        else if (decoration.canConvert<QPixmap>())
            image = decoration.value<QPixmap>().toImage();
        else if (decoration.canConvert<QColor>())
            looks += QStringLiteral("{icon %1}").arg(decoration.value<QColor>().name(QColor::HexArgb));
        if (!image.isNull())
            looks += QStringLiteral("{icon %1}").arg(image_digest(image));
    }
    return looks;
}

// The texts of a model's rows under parent, depth first, with the rows'
// children (a tree's branches) in brackets.
void item_texts(const QAbstractItemModel *model, const QModelIndex &parent, StateDetail detail,
                QStringList &out)
{
    for (int row = 0; row < model->rowCount(parent); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(parent); ++column) {
            const QModelIndex cell = model->index(row, column, parent);
            QString text = cell.data(Qt::DisplayRole).toString();
            const QVariant check = cell.data(Qt::CheckStateRole);
            if (check.isValid())
                text += QStringLiteral("{%1}").arg(check.toInt());
            if (!(model->flags(cell) & Qt::ItemIsEnabled))
                text += QStringLiteral("{off}");
            if (detail == StateDetail::Looks)
                text += item_looks(cell);
            cells << text;
        }
        out << cells.join(QLatin1Char('\t'));
        const QModelIndex first = model->index(row, 0, parent);
        if (model->hasChildren(first)) {
            out << QStringLiteral("[");
            item_texts(model, first, detail, out);
            out << QStringLiteral("]");
        }
    }
}

// What the picture draws, as a digest of a small rendering: pictures made
// as bytes (a rack, a scheme with its labels) have no file to compare.
// Drawn with fresh font engines: the glyph images a font engine keeps depend
// on what it drew before, and Qt's font cache keeps its engines until a timer
// of its own trims them, so the same picture's labels could come out a
// shade different in a pixel or two depending on when it was last trimmed.
QString picture_state(QSvgRenderer *renderer)
{
    if (!renderer || !renderer->isValid())
        return QStringLiteral("no picture");
    QFontCache::instance()->clear();
    QImage image(64, 64, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        renderer->render(&painter);
    }
    const QByteArray bytes(reinterpret_cast<const char *>(image.constBits()), int(image.sizeInBytes()));
    const QRectF box = renderer->viewBoxF();
    return QStringLiteral("%1,%2 %3x%4 %5")
        .arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height()).arg(digest(bytes));
}

// A page's picture with the looks: the bytes it was drawn from. The small
// rendering squeezes every picture into 64 x 64 pixels whatever its shape,
// the 16-place rack (1000 units wide) at 15.6 units to a pixel: a thin or
// faint mark on it changes no pixel by a whole step. A rendering large
// enough for every mark is no way out either: the font engine places the
// glyphs of a picture's labels to 1/64 pixel, and where, shifts with what
// the process drew before in those fonts.
QString picture_bytes_state(KSvgWidget *svg)
{
    QSvgRenderer *renderer = svg->renderer();
    if (!renderer || !renderer->isValid())
        return QStringLiteral("no picture");
    const QRectF box = renderer->viewBoxF();
    return QStringLiteral("%1,%2 %3x%4 bytes %5")
        .arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height()).arg(digest(svg->svg_bytes()));
}

QString contents(QWidget *w, StateDetail detail)
{
    const bool looks = detail == StateDetail::Looks;
    if (auto box = qobject_cast<QComboBox *>(w)) {
        QStringList items;
        for (int i = 0; i < box->count(); ++i) {
            QString item = box->itemText(i);
            const QModelIndex index = box->model()->index(i, box->modelColumn(), box->rootModelIndex());
            if (!(box->model()->flags(index) & Qt::ItemIsEnabled))
                item += QStringLiteral("{off}");
            if (looks)
                item += item_looks(index);
            items << item;
        }
        return QStringLiteral("[%1] %2 \"%3\"%4")
            .arg(items.join(QLatin1Char('|')))
            .arg(box->currentIndex())
            .arg(box->currentText(), box->isEditable() ? QStringLiteral(" editable") : QString());
    }
    if (auto spin = qobject_cast<QSpinBox *>(w)) {
        return QStringLiteral("%1..%2 %3 step %4 \"%5\"")
            .arg(spin->minimum()).arg(spin->maximum()).arg(spin->value()).arg(spin->singleStep())
            .arg(spin->text());
    }
    if (auto spin = qobject_cast<QDoubleSpinBox *>(w)) {
        return QStringLiteral("%1..%2 %3 decimals %4 step %5 \"%6\"")
            .arg(spin->minimum(), 0, 'g', 17).arg(spin->maximum(), 0, 'g', 17)
            .arg(spin->value(), 0, 'g', 17).arg(spin->decimals()).arg(spin->singleStep())
            .arg(spin->text());
    }
    if (auto spin = qobject_cast<QAbstractSpinBox *>(w))
        return QStringLiteral("\"%1\"").arg(spin->text());
    if (auto button = qobject_cast<QAbstractButton *>(w)) {
        QString held = QStringLiteral("\"%1\"%2").arg(button->text(), button->isCheckable()
                                                                  ? flag(button->isChecked(), " checked", " unchecked")
                                                                  : QString());
        if (looks && !button->icon().isNull())
            held += QStringLiteral(" icon ") + image_digest(button->icon().pixmap(button->iconSize()).toImage());
        return held;
    }
    if (auto label = qobject_cast<QLabel *>(w)) {
        QString held = QStringLiteral("\"%1\"").arg(label->text());
        // Marks are often a label's picture.
        if (looks) {
            const QPixmap pixmap = label->pixmap(Qt::ReturnByValue);
            if (!pixmap.isNull())
                held += QStringLiteral(" pixmap ") + image_digest(pixmap.toImage());
        }
        return held;
    }
    if (auto edit = qobject_cast<QLineEdit *>(w)) {
        return QStringLiteral("\"%1\"%2").arg(edit->text(), flag(edit->isReadOnly(), " read-only", ""));
    }
    if (auto edit = qobject_cast<QTextEdit *>(w))
        return QStringLiteral("\"%1\"").arg(edit->toPlainText());
    if (auto edit = qobject_cast<QPlainTextEdit *>(w))
        return QStringLiteral("\"%1\"").arg(edit->toPlainText());
    if (auto slider = qobject_cast<QAbstractSlider *>(w))
        return QStringLiteral("%1..%2 %3").arg(slider->minimum()).arg(slider->maximum()).arg(slider->value());
    if (auto bar = qobject_cast<QProgressBar *>(w)) {
        return QStringLiteral("%1..%2 %3 \"%4\"%5")
            .arg(bar->minimum()).arg(bar->maximum()).arg(bar->value()).arg(bar->format())
            .arg(looks ? flag(bar->isTextVisible(), " text shown", " text hidden") : QString());
    }
    if (auto bar = qobject_cast<QTabBar *>(w))
        return tab_bar_state(bar, detail);
    if (auto tabs = qobject_cast<QTabWidget *>(w))
        return QStringLiteral("current %1").arg(tabs->currentIndex());
    if (auto stack = qobject_cast<QStackedWidget *>(w))
        return QStringLiteral("current %1 of %2").arg(stack->currentIndex()).arg(stack->count());
    if (auto view = qobject_cast<QAbstractItemView *>(w)) {
        QStringList texts;
        if (view->model())
            item_texts(view->model(), view->rootIndex(), detail, texts);
        return QStringLiteral("{%1}").arg(texts.join(QLatin1Char('\n')));
    }
    // The plug-ins carry their own copy of the picture class, so it is told
    // by name; its layout is the one of the header all of them are built from.
    // Its own renderer accessor: it parses a picture that waits to be
    // parsed until it is needed, as it would be to be seen.
    if (w->inherits("KSvgWidget")) {
        auto svg = static_cast<KSvgWidget *>(w);
        return QStringLiteral("file \"%1\" %2")
            .arg(svg->loaded_path(), looks ? picture_bytes_state(svg) : picture_state(svg->renderer()));
    }
    if (auto svg = qobject_cast<QSvgWidget *>(w))
        return picture_state(svg->renderer());
    return QString();
}

// How a widget looks apart from what it holds: the colours it does not take
// from its parent (each one that differs, by colour group and role), the
// roles it paints with, its own font, its tool tip. A colour a parent
// changed shows on the parent's line, not again on every child's.
QString looks_of(const QWidget *w)
{
    static const QMetaEnum roles = QMetaEnum::fromType<QPalette::ColorRole>();
    static const QMetaEnum groups = QMetaEnum::fromType<QPalette::ColorGroup>();
    const QWidget *parent = w->parentWidget();
    QString looks;
    const QPalette own = w->palette();
    const QPalette inherited = parent ? parent->palette() : QApplication::palette(w);
    if (!(own == inherited)) {
        QStringList colours;
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            for (int role = 0; role < QPalette::NColorRoles; ++role) {
                const auto r = QPalette::ColorRole(role);
                if (own.brush(group, r) != inherited.brush(group, r)) {
                    colours << QStringLiteral("%1:%2=%3")
                                   .arg(QLatin1String(groups.valueToKey(group)), QLatin1String(roles.valueToKey(r)),
                                        brush_text(own.brush(group, r)));
                }
            }
        }
        looks += QStringLiteral(" colours ") + colours.join(QLatin1Char(' '));
    }
    looks += QStringLiteral(" roles %1/%2%3")
                 .arg(QLatin1String(roles.valueToKey(w->foregroundRole())),
                      QLatin1String(roles.valueToKey(w->backgroundRole())),
                      flag(w->autoFillBackground(), " filled", ""));
    const QFont font = w->font();
    if (font != (parent ? parent->font() : QApplication::font(w)))
        looks += QStringLiteral(" font \"%1\"").arg(font.toString());
    if (!w->toolTip().isEmpty())
        looks += QStringLiteral(" tip \"%1\"").arg(w->toolTip());
    return looks;
}

// The children of parent in the order a user reads them: the widgets an
// item view places in its cells row by row and column by column (the order
// the view made them in is its own history), then the others as they come.
QObjectList reading_order(QWidget *parent)
{
    QObjectList children = parent->children();
    auto view = qobject_cast<QAbstractItemView *>(parent->parentWidget());
    if (!view || view->viewport() != parent || !view->model())
        return children;
    const QAbstractItemModel *model = view->model();
    QObjectList ordered;
    for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
        for (int column = 0; column < model->columnCount(view->rootIndex()); ++column) {
            QWidget *cell = view->indexWidget(model->index(row, column, view->rootIndex()));
            if (cell && children.removeOne(cell))
                ordered << cell;
        }
    }
    return ordered + children;
}

// The name a child goes by under its parent: its object name, or its class
// and place among the unnamed children of its class in reading order.
QString name_in(QWidget *parent, QWidget *child)
{
    if (!child->objectName().isEmpty())
        return child->objectName();
    const char *type = child->metaObject()->className();
    int place = 0;
    for (QObject *sibling : reading_order(parent)) {
        if (sibling == child)
            break;
        auto w = qobject_cast<QWidget *>(sibling);
        if (w && w->objectName().isEmpty() && qstrcmp(w->metaObject()->className(), type) == 0)
            ++place;
    }
    return QStringLiteral("%1#%2").arg(QLatin1String(type)).arg(place);
}

void visit(QWidget *parent, const QString &path, const std::function<void(QWidget *, const QString &)> &at)
{
    QHash<QString, int> unnamed;
    for (QObject *child : reading_order(parent)) {
        auto w = qobject_cast<QWidget *>(child);
        if (!w)
            continue;
        QString name = w->objectName();
        if (name.isEmpty()) {
            const QString type = QLatin1String(w->metaObject()->className());
            name = QStringLiteral("%1#%2").arg(type).arg(unnamed[type]++);
        }
        const QString here = path.isEmpty() ? name : path + QLatin1Char('/') + name;
        at(w, here);
        visit(w, here, at);
    }
}

} // namespace

QString tab_bar_state(const QTabBar *bar, StateDetail detail)
{
    if (!bar)
        return QStringLiteral("no tab bar");
    QStringList tabs;
    for (int i = 0; i < bar->count(); ++i) {
        QString tab = bar->tabText(i) + flag(bar->isTabEnabled(i), "", "{off}")
                      + flag(bar->isTabVisible(i), "", "{hidden}");
        if (detail == StateDetail::Looks) {
            if (bar->tabTextColor(i).isValid())
                tab += QStringLiteral("{fg %1}").arg(bar->tabTextColor(i).name(QColor::HexArgb));
            if (!bar->tabToolTip(i).isEmpty())
                tab += QStringLiteral("{tip %1}").arg(bar->tabToolTip(i));
            if (!bar->tabIcon(i).isNull())
                tab += QStringLiteral("{icon %1}").arg(image_digest(bar->tabIcon(i).pixmap(bar->iconSize()).toImage()));
        }
        tabs << tab;
    }
    return QStringLiteral("tabs [%1] current %2").arg(tabs.join(QLatin1Char('|'))).arg(bar->currentIndex());
}

void for_each_widget(QWidget *root, const std::function<void(QWidget *, const QString &)> &at)
{
    if (root)
        visit(root, QString(), at);
}

QStringList widget_state(QWidget *root, StateDetail detail)
{
    QStringList lines;
    for_each_widget(root, [&](QWidget *w, const QString &path) {
        QString line = path + QLatin1Char(' ') + QLatin1String(w->metaObject()->className())
                       + flag(w->isVisibleTo(root), " shown", " not-shown")
                       + flag(w->isHidden(), " hidden", "")
                       + flag(w->isEnabledTo(root), " enabled", " disabled");
        const QString held = contents(w, detail);
        if (!held.isEmpty())
            line += QLatin1Char(' ') + held;
        // A page marks a value it cannot show with a style sheet.
        if (!w->styleSheet().isEmpty())
            line += QStringLiteral(" style \"%1\"").arg(w->styleSheet());
        if (detail == StateDetail::Looks)
            line += looks_of(w);
        lines << line;
    });
    return lines;
}

QString widget_path(QWidget *root, QWidget *w)
{
    QStringList names;
    for (QWidget *at = w; at != root; at = at->parentWidget()) {
        if (!at || !at->parentWidget())
            return QString();
        names.prepend(name_in(at->parentWidget(), at));
    }
    return names.join(QLatin1Char('/'));
}
