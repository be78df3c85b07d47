/*
 * Walks the widget tree under a root, depth first, adding one line of text to a shared list for
 * each fault it finds. For each shown child it checks two things: that the child's geometry lies
 * inside its parent's rectangle, and that a child placed by its parent's layout has at least its
 * least size. A scroll area's content is compared with its viewport and then walked, while the
 * insides of compound controls are not entered. describe() turns widgets and rectangles into the
 * words of those lines.
 */
#include "cutoffwidgets.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QTabBar>

namespace {

// Gives the class name, then the object name if there is one, then up to 40 characters of a
// label's or button's text in quotes, e.g. QPushButton apply "Apply".
QString describe(const QWidget *widget)
{
    QString text = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->objectName().isEmpty())
        text += QLatin1Char(' ') + widget->objectName();
    QString shown;
    if (auto *label = qobject_cast<const QLabel *>(widget))
        shown = label->text();
    else if (auto *button = qobject_cast<const QAbstractButton *>(widget))
        shown = button->text();
    if (!shown.isEmpty())
        text += QStringLiteral(" \"%1\"").arg(shown.left(40));
    return text;
}

// Position, then size, e.g. 10,20 120x30.
QString describe(const QRect &rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// The least size a layout gives a widget when it has the room, as Qt's
// layouts reckon it from the widget's hints, policy and limits.
QSize least_size(const QWidget *widget)
{
    const QSizePolicy policy = widget->sizePolicy();
    const QSize hint = widget->sizeHint();
    const QSize least_hint = widget->minimumSizeHint();
    QSize size(0, 0);
    // An Ignored policy leaves the dimension at 0. A policy with the shrink flag may go down to
    // the minimum size hint; any other keeps the larger hint. E.g. hint 100 and minimum hint 60
    // give 60 under Preferred, but 100 under Fixed or Minimum.
    if (policy.horizontalPolicy() != QSizePolicy::Ignored)
        size.setWidth(policy.horizontalPolicy() & QSizePolicy::ShrinkFlag
                              ? least_hint.width()
                              : qMax(hint.width(), least_hint.width()));
    if (policy.verticalPolicy() != QSizePolicy::Ignored)
        size.setHeight(policy.verticalPolicy() & QSizePolicy::ShrinkFlag
                               ? least_hint.height()
                               : qMax(hint.height(), least_hint.height()));
    // The maximum size caps the hints first; an explicit minimum width or height then replaces the
    // result outright, even past that maximum.
    size = size.boundedTo(widget->maximumSize());
    if (widget->minimumWidth() > 0)
        size.setWidth(widget->minimumWidth());
    if (widget->minimumHeight() > 0)
        size.setHeight(widget->minimumHeight());
    // An invalid minimum size hint is -1 by -1 and could leave a negative dimension; this clamps
    // it to 0.
    return size.expandedTo(QSize(0, 0));
}

// Looks for the widget as an item of this layout or of any layout nested in it, recursively; a
// widget placed by hand is not found.
bool layout_holds(const QLayout *layout, const QWidget *widget)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->widget() == widget)
            return true;
        if (item->layout() && layout_holds(item->layout(), widget))
            return true;
    }
    return false;
}

// Widgets whose children are parts of one control, placed by the control.
bool compound(const QWidget *widget)
{
    return qobject_cast<const QAbstractSpinBox *>(widget) || qobject_cast<const QComboBox *>(widget)
           || qobject_cast<const QAbstractScrollArea *>(widget) || qobject_cast<const QTabBar *>(widget)
           || qobject_cast<const QAbstractSlider *>(widget) || qobject_cast<const QProgressBar *>(widget);
}

void check_squeeze(const QWidget *widget, QStringList *faults)
{
    const QWidget *parent = widget->parentWidget();
    // Only a widget its parent's layout places has a least size to keep; one positioned by hand or
    // held by another layout is not checked.
    if (!parent || !parent->layout() || !layout_holds(parent->layout(), widget))
        return;
    // A stack asks for the room of its largest page, shown or not; only the
    // page it shows needs it, and that page is checked in its place.
    if (qobject_cast<const QStackedWidget *>(widget) || qobject_cast<QStackedLayout *>(widget->layout()))
        return;
    const QSize least = least_size(widget);
    // A word-wrapped text is as high as its width makes it.
    const bool height_for_width = widget->hasHeightForWidth();
    // A height-for-width widget is checked by width only, and its needed height is reported as 0.
    // E.g. a label 80x20 whose least size is 120x18 gives "QLabel ... is 80x20, needs 120x0" when
    // it wraps, and "needs 120x18" when it does not.
    if (widget->width() < least.width() || (!height_for_width && widget->height() < least.height())) {
        *faults << QStringLiteral("%1 is %2x%3, needs %4x%5")
                           .arg(describe(widget))
                           .arg(widget->width())
                           .arg(widget->height())
                           .arg(least.width())
                           .arg(height_for_width ? 0 : least.height());
    }
}

// check_scroll_area and walk call each other, so walk is declared before both.
void walk(const QWidget *parent, QStringList *faults);

// A scroll area's widget may be larger than the viewport where a scroll bar
// reaches the rest.
void check_scroll_area(const QScrollArea *area, QStringList *faults)
{
    const QWidget *content = area->widget();
    // A scroll area with no content, or with hidden content, has nothing to reach.
    if (!content || !content->isVisible())
        return;
    const QWidget *viewport = area->viewport();
    // Positive only when the content overhangs the viewport; content that fits gives zero or less
    // and passes.
    const int wider = content->width() - viewport->width();
    const int higher = content->height() - viewport->height();
    const QScrollBar *horizontal = area->horizontalScrollBar();
    const QScrollBar *vertical = area->verticalScrollBar();
    // The overhang can be reached only when the bar is allowed, shown, and its maximum covers it.
    // E.g. content 500 wide in a 300-wide viewport needs a visible horizontal bar with a maximum
    // of at least 200.
    if (wider > 0 && (area->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff || !horizontal->isVisible()
                      || horizontal->maximum() < wider)) {
        *faults << QStringLiteral("%1 is %2 px wider than %3, with no scroll bar to reach it")
                           .arg(describe(content)).arg(wider).arg(describe(area));
    }
    if (higher > 0 && (area->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff || !vertical->isVisible()
                       || vertical->maximum() < higher)) {
        *faults << QStringLiteral("%1 is %2 px higher than %3, with no scroll bar to reach it")
                           .arg(describe(content)).arg(higher).arg(describe(area));
    }
    // walk does not descend into a scroll area itself, so the content is checked here like any
    // other child, and then its own children are walked.
    check_squeeze(content, faults);
    walk(content, faults);
}

void walk(const QWidget *parent, QStringList *faults)
{
    // The parent's own rectangle is in the same coordinates as its children's geometry, so
    // contains() tells whether a child lies wholly inside it.
    const QRect room = parent->rect();
    for (const QObject *object : parent->children()) {
        const auto *child = qobject_cast<const QWidget *>(object);
        // Separate windows and hidden widgets are skipped, together with everything under them.
        if (!child || child->isWindow() || !child->isVisible())
            continue;
        if (!room.contains(child->geometry())) {
            *faults << QStringLiteral("%1 at %2 lies outside %3 of %4")
                               .arg(describe(child), describe(child->geometry()), describe(room),
                                    describe(parent));
        }
        check_squeeze(child, faults);
        // A scroll area goes to its own check instead of a plain walk, so its viewport and scroll
        // bars are not looked into. Compound controls are not entered at all.
        if (const auto *area = qobject_cast<const QScrollArea *>(child))
            check_scroll_area(area, faults);
        else if (!compound(child))
            walk(child, faults);
    }
}

} // namespace

// Faults come in walk order: each parent's line comes before those of its children, and siblings
// follow the order of children().
QStringList cut_off_widgets(const QWidget *root)
{
    QStringList faults;
    walk(root, &faults);
    return faults;
}
