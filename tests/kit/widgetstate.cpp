#include "widgetstate.h"

#include "ksvgwidget.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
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

// The texts of a model's rows under parent, depth first, with the rows'
// children (a tree's branches) in brackets.
void item_texts(const QAbstractItemModel *model, const QModelIndex &parent, QStringList &out)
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
            cells << text;
        }
        out << cells.join(QLatin1Char('\t'));
        const QModelIndex first = model->index(row, 0, parent);
        if (model->hasChildren(first)) {
            out << QStringLiteral("[");
            item_texts(model, first, out);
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
        .arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height())
        .arg(QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex()));
}

QString contents(QWidget *w)
{
    if (auto box = qobject_cast<QComboBox *>(w)) {
        QStringList items;
        for (int i = 0; i < box->count(); ++i) {
            QString item = box->itemText(i);
            const QModelIndex index = box->model()->index(i, box->modelColumn(), box->rootModelIndex());
            if (!(box->model()->flags(index) & Qt::ItemIsEnabled))
                item += QStringLiteral("{off}");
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
        return QStringLiteral("\"%1\"%2").arg(button->text(), button->isCheckable()
                                                                  ? flag(button->isChecked(), " checked", " unchecked")
                                                                  : QString());
    }
    if (auto label = qobject_cast<QLabel *>(w))
        return QStringLiteral("\"%1\"").arg(label->text());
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
        return QStringLiteral("%1..%2 %3 \"%4\"")
            .arg(bar->minimum()).arg(bar->maximum()).arg(bar->value()).arg(bar->format());
    }
    if (auto bar = qobject_cast<QTabBar *>(w))
        return tab_bar_state(bar);
    if (auto tabs = qobject_cast<QTabWidget *>(w))
        return QStringLiteral("current %1").arg(tabs->currentIndex());
    if (auto stack = qobject_cast<QStackedWidget *>(w))
        return QStringLiteral("current %1 of %2").arg(stack->currentIndex()).arg(stack->count());
    if (auto view = qobject_cast<QAbstractItemView *>(w)) {
        QStringList texts;
        if (view->model())
            item_texts(view->model(), view->rootIndex(), texts);
        return QStringLiteral("{%1}").arg(texts.join(QLatin1Char('\n')));
    }
    // The plug-ins carry their own copy of the picture class, so it is told
    // by name; its layout is the one of the header all of them are built from.
    // Its own renderer accessor: it parses a picture that waits to be
    // parsed until it is needed, as it would be to be seen.
    if (w->inherits("KSvgWidget")) {
        auto svg = static_cast<KSvgWidget *>(w);
        return QStringLiteral("file \"%1\" %2").arg(svg->loaded_path(), picture_state(svg->renderer()));
    }
    if (auto svg = qobject_cast<QSvgWidget *>(w))
        return picture_state(svg->renderer());
    return QString();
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

void walk(QWidget *root, QWidget *parent, const QString &path, QStringList &lines)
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
        QString line = here + QLatin1Char(' ') + QLatin1String(w->metaObject()->className())
                       + flag(w->isVisibleTo(root), " shown", " not-shown")
                       + flag(w->isHidden(), " hidden", "")
                       + flag(w->isEnabledTo(root), " enabled", " disabled");
        const QString held = contents(w);
        if (!held.isEmpty())
            line += QLatin1Char(' ') + held;
        // A page marks a value it cannot show with a style sheet.
        if (!w->styleSheet().isEmpty())
            line += QStringLiteral(" style \"%1\"").arg(w->styleSheet());
        lines << line;
        walk(root, w, here, lines);
    }
}

} // namespace

QString tab_bar_state(const QTabBar *bar)
{
    if (!bar)
        return QStringLiteral("no tab bar");
    QStringList tabs;
    for (int i = 0; i < bar->count(); ++i) {
        tabs << bar->tabText(i) + flag(bar->isTabEnabled(i), "", "{off}")
                    + flag(bar->isTabVisible(i), "", "{hidden}");
    }
    return QStringLiteral("tabs [%1] current %2").arg(tabs.join(QLatin1Char('|'))).arg(bar->currentIndex());
}

QStringList widget_state(QWidget *root)
{
    QStringList lines;
    if (root)
        walk(root, root, QString(), lines);
    return lines;
}
