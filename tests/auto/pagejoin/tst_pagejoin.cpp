// A page built for its first opening joins the window's workspace, whose
// style sheet gives every widget its font. The window hands the page that
// font before the style sheet reaches it: every model's page, opened as the
// window opens it, ends with the widgets, fonts, colours and geometry of the
// same page joined to the workspace as it was built, and its combo boxes
// have their popup lists made before the style sheet reaches them.
//
// Pages come from the built plug-ins through their create_device, as the
// program makes them.
#include "core.h"
#include "ui_core.h"
#include "appglobals.h"
#include "devicelines.h"
#include "kdevice.h"
#include "widgetstate.h"

#include <QComboBox>
#include <QPalette>
#include <QProgressBar>
#include <QStackedWidget>
#include <QStyle>
#include <QtTest>

#include <memory>

namespace {

// Each widget under root with what the style sheet and the layouts gave it:
// class, geometry, whether it shows, its font (with the attributes it holds
// rather than inherits) and its colours.
QStringList look(QWidget *root)
{
    QStringList lines;
    for_each_widget(root, [&](QWidget *w, const QString &path) {
        const QRect g = w->geometry();
        const QPalette p = w->palette();
        QStringList colours;
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Window, QPalette::Base, QPalette::Text,
                                         QPalette::Button, QPalette::ButtonText})
            colours << p.color(role).name();
        lines << QStringLiteral("%1 %2 %3,%4 %5x%6%7 font \"%8\" holds %9%10 colours %11")
                     .arg(path, QLatin1String(w->metaObject()->className()))
                     .arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height())
                     .arg(w->isVisibleTo(root) ? QStringLiteral(" shown") : QString())
                     .arg(w->font().toString())
                     .arg(w->font().resolve())
                     .arg(w->testAttribute(Qt::WA_SetFont) ? QStringLiteral(" set") : QString())
                     .arg(colours.join(QLatin1Char(' ')));
    });
    return lines;
}

QString first_difference(const QStringList &expected, const QStringList &got)
{
    for (int i = 0; i < qMax(expected.size(), got.size()); ++i) {
        if (expected.value(i) != got.value(i)) {
            return QStringLiteral("line %1:\n  joined as built: %2\n  opened:          %3")
                .arg(i + 1)
                .arg(expected.value(i, QStringLiteral("(none)")), got.value(i, QStringLiteral("(none)")));
        }
    }
    return QString();
}

// Notes every combo box that makes its popup list (the container of its
// list view) while it has the window's style sheet.
class ListWatch : public QObject
{
public:
    QStringList made_under_style_sheet;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The list's container is the combo box's popup child; the event
        // comes while the child is still being made, too early to ask its
        // class, but its window type is set.
        if (event->type() == QEvent::ChildAdded) {
            auto combo = qobject_cast<QComboBox *>(watched);
            QObject *child = static_cast<QChildEvent *>(event)->child();
            if (combo && child->isWidgetType()
                && static_cast<QWidget *>(child)->windowType() == Qt::Popup
                && combo->style()->inherits("QStyleSheetStyle"))
                made_under_style_sheet << combo->objectName();
        }
        return false;
    }
};

bool has_popup_list(const QComboBox *combo)
{
    for (const QObject *child : combo->children()) {
        if (child->inherits("QComboBoxPrivateContainer"))
            return true;
    }
    return false;
}

} // namespace

class tst_pagejoin : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void opened_like_joined_as_built_data();
    void opened_like_joined_as_built();
    void popup_lists_made_before_the_style_sheet_data();
    void popup_lists_made_before_the_style_sheet();

private:
    void models_data();
    std::unique_ptr<KDevice> make(int model);

    DeviceLines lines;
    std::unique_ptr<core> window;
};

void tst_pagejoin::initTestCase()
{
    register_resources();
    QString error;
    QVERIFY2(lines.load(QCoreApplication::applicationDirPath() + QStringLiteral("/plugins"), &error),
             qPrintable(error));
    QVERIFY(lines.models.size() > 6);
    window.reset(new core(QRect(0, 0, 1400, 1000)));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void tst_pagejoin::cleanupTestCase()
{
    window.reset();
}

void tst_pagejoin::models_data()
{
    QTest::addColumn<int>("model");
    for (int i = 0; i < lines.models.size(); ++i)
        QTest::newRow(qPrintable(lines.models.at(i).name)) << i;
}

std::unique_ptr<KDevice> tst_pagejoin::make(int model)
{
    std::unique_ptr<KDevice> page = lines.create(model);
    if (page) {
        page->set_progress_bar(window->ui->pbar);
        page->set_animation(&window->pbar_animation);
    }
    return page;
}

void tst_pagejoin::opened_like_joined_as_built_data()
{
    models_data();
}

void tst_pagejoin::opened_like_joined_as_built()
{
    QFETCH(int, model);

    std::unique_ptr<KDevice> opened = make(model);
    QVERIFY(opened);
    window->open_page(opened.get());
    QVERIFY(opened->page);
    QCoreApplication::processEvents();
    const QStringList got = look(opened->page);
    QVERIFY(!got.isEmpty());
    // The page itself holds no font of its own: it takes the workspace's.
    QVERIFY(!opened->page->testAttribute(Qt::WA_SetFont));
    QCOMPARE(opened->page->font().toString(), window->ui->workspace->font().toString());

    // The same model's page built, then given to the workspace as it is.
    std::unique_ptr<KDevice> joined = make(model);
    QVERIFY(joined);
    joined->ensure_built();
    window->ui->workspace->addWidget(joined->page);
    window->ui->workspace->setCurrentWidget(joined->page);
    QCoreApplication::processEvents();
    const QStringList expected = look(joined->page);

    const QString difference = first_difference(expected, got);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    window->ui->workspace->setCurrentIndex(0);
}

void tst_pagejoin::popup_lists_made_before_the_style_sheet_data()
{
    models_data();
}

void tst_pagejoin::popup_lists_made_before_the_style_sheet()
{
    QFETCH(int, model);
    // A combo box makes its popup list when its font or style first
    // changes; made under the window's style sheet, the list costs about
    // twice as much, and a converter page has over forty of them.
    std::unique_ptr<KDevice> page = make(model);
    QVERIFY(page);
    ListWatch watch;
    qApp->installEventFilter(&watch);
    window->open_page(page.get());
    QCoreApplication::processEvents();
    qApp->removeEventFilter(&watch);
    QVERIFY2(watch.made_under_style_sheet.isEmpty(),
             qPrintable(watch.made_under_style_sheet.join(QStringLiteral(", "))));
    // The lists are made all the same: none is left for the style sheet.
    for (const QComboBox *combo : page->page->findChildren<QComboBox *>())
        QVERIFY2(has_popup_list(combo), qPrintable(combo->objectName()));
    window->ui->workspace->setCurrentIndex(0);
}

QTEST_MAIN(tst_pagejoin)
#include "tst_pagejoin.moc"
