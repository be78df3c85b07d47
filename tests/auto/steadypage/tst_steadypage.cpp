// A page stays where the user works in it: on every tab of every model's page
// whose picture stands beside or below the settings, and on the Tools tab (a
// centred form without a picture), in the window at 1024 x 768 and at
// 1280 x 1024, every choice of every combo box (the editors that show and hide
// rows among them) leaves that combo box where it was on the screen and the
// picture where it was; rows that appear or go may move only what lies below
// them. Resizing the window may arrange a page anew. And
// the catalogue: unfolding its last group brings the group's first model into
// view.
#include "core.h"
#include "kabstractdevicetile.h"
#include "kdevice.h"
#include "programwindow.h"
#include "ui_core.h"

#include <QComboBox>
#include <QLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QtTest>

namespace {

// Where a widget is on the screen.
QRect on_screen(const QWidget *widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

bool moved(const QRect &before, const QRect &after)
{
    const int slack = 2;
    return std::abs(before.left() - after.left()) > slack || std::abs(before.top() - after.top()) > slack
           || std::abs(before.width() - after.width()) > slack
           || std::abs(before.height() - after.height()) > slack;
}

QString text_of(const QRect &rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// The picture columns of the page's rooms that are shown, as a list of
// widgets: the room holds the settings first, then the picture column. The
// rooms are found by class name, each plug-in carrying its own copy of the
// class.
QList<QWidget *> shown_pictures(const QWidget *page)
{
    QList<QWidget *> pictures;
    for (QLayout *layout : page->findChildren<QLayout *>()) {
        if (qstrcmp(layout->metaObject()->className(), "KPictureRoom") != 0 || layout->count() < 2)
            continue;
        QWidget *column = layout->itemAt(1)->widget();
        if (column && column->isVisible())
            pictures << column;
    }
    return pictures;
}

} // namespace

class tst_steadypage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void editors_stay_data();
    void editors_stay();
    void unfolded_group_shows_its_models();

private:
    // The window as the program opens it on a screen of that size, or the
    // whole screen.
    void resize_window(const QSize &size);
    void settle() { program.settle(); }
    // Back to the catalogue, the choices made left unsaved (Back would ask
    // first).
    bool back();
    // Every choice of every combo box shown on the page's tab, when the tab
    // holds a picture or is the Tools tab.
    QStringList faults_on_tab(KDevice *device, int tab);

    ProgramWindow program;
    core *window = nullptr;
};

void tst_steadypage::initTestCase()
{
    QString error;
    QVERIFY2(program.start(QStringLiteral(PLUGIN_FOLDER), QStringLiteral(TRANSLATIONS_FOLDER), ENGLISH,
                           QSize(1024, 768), &error),
             qPrintable(error));
    window = program.window;
}

void tst_steadypage::resize_window(const QSize &size)
{
    if (window->size() == size)
        return;
    window->setGeometry(QRect(QPoint(0, 0), size));
    settle();
    QCOMPARE(window->size(), size);
}

bool tst_steadypage::back()
{
    window->is_modified = false;
    return program.back();
}

QStringList tst_steadypage::faults_on_tab(KDevice *device, int tab)
{
    device->tab_bar->setCurrentIndex(tab);
    settle();
    // A tab whose picture stands beside or below its settings is arranged
    // by what it holds, and so is the Tools tab, whose form is centred in
    // the page whatever width its rows shown give it.
    if (shown_pictures(device->page).isEmpty() && tab != device->ask_tools_tab_index())
        return QStringList();
    const QString where = device->tab_bar->tabText(tab);
    QList<QPointer<QComboBox>> combos;
    for (QComboBox *combo : device->page->findChildren<QComboBox *>()) {
        if (combo->isVisible() && combo->isEnabled())
            combos << combo;
    }
    QStringList faults;
    for (const QPointer<QComboBox> &combo : qAsConst(combos)) {
        // An earlier choice may have hidden it.
        if (!combo || !combo->isVisible() || !combo->isEnabled())
            continue;
        const int first = combo->currentIndex();
        for (int choice = 0; choice < combo->count(); ++choice) {
            if (choice == combo->currentIndex())
                continue;
            const QRect editor_before = on_screen(combo);
            const QList<QWidget *> pictures = shown_pictures(device->page);
            QList<QRect> pictures_before;
            for (QWidget *picture : pictures)
                pictures_before << on_screen(picture);
            combo->setCurrentIndex(choice);
            settle();
            const QString what = QStringLiteral("%1: %2 \"%3\"")
                                     .arg(where, combo->objectName(), combo->itemText(choice));
            if (combo->isVisible() && moved(editor_before, on_screen(combo)))
                faults << QStringLiteral("%1 moved the editor from %2 to %3")
                              .arg(what, text_of(editor_before), text_of(on_screen(combo)));
            for (int i = 0; i < pictures.size(); ++i) {
                if (pictures.at(i)->isVisible() && moved(pictures_before.at(i), on_screen(pictures.at(i))))
                    faults << QStringLiteral("%1 moved the picture from %2 to %3")
                                  .arg(what, text_of(pictures_before.at(i)),
                                       text_of(on_screen(pictures.at(i))));
            }
        }
        if (combo && combo->currentIndex() != first && first < combo->count()) {
            combo->setCurrentIndex(first);
            settle();
        }
    }
    return faults;
}

void tst_steadypage::editors_stay_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("model");
    for (const QSize &size : {QSize(1024, 768), QSize(1280, 1024)}) {
        for (KAbstractDeviceTile *group : qAsConst(window->group_tiles)) {
            for (KAbstractDeviceTile *tile : group->children()) {
                const QString name = QStringLiteral("%1x%2 %3").arg(size.width()).arg(size.height())
                                         .arg(tile->model);
                QTest::newRow(qPrintable(name)) << size << tile->model;
            }
        }
    }
}

void tst_steadypage::editors_stay()
{
    QFETCH(QSize, size);
    QFETCH(QString, model);
    resize_window(size);
    KDevice *device = program.open(model);
    QVERIFY(device);
    QStringList faults;
    for (int tab = 0; tab < device->tab_bar->count(); ++tab)
        faults << faults_on_tab(device, tab);
    device->tab_bar->setCurrentIndex(0);
    QVERIFY(back());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void tst_steadypage::unfolded_group_shows_its_models()
{
    resize_window(QSize(1024, 768));
    QCOMPARE(window->ui->workspace->currentWidget(), window->ui->showcase);
    // Every group folded, as the program starts.
    for (KAbstractDeviceTile *group : qAsConst(window->group_tiles)) {
        if (group->expanded())
            group->toggle_children();
    }
    settle();
    QScrollArea *area = window->ui->scrollArea;
    KAbstractDeviceTile *last = window->group_tiles.last();
    QVERIFY(!last->children().isEmpty());
    // The user scrolls down to the last group and asks for its models.
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    settle();
    auto *more = last->findChild<QPushButton *>(QStringLiteral("more_btn"));
    QVERIFY(more);
    QTest::mouseClick(more, Qt::LeftButton);
    settle();
    QVERIFY(last->expanded());
    KAbstractDeviceTile *first = last->children().first();
    const QRect shown(first->mapTo(area->viewport(), QPoint(0, 0)), first->size());
    QVERIFY2(area->viewport()->rect().contains(shown),
             qPrintable(QStringLiteral("the first model lies at %1 in a view of %2")
                            .arg(text_of(shown), text_of(area->viewport()->rect()))));
    last->toggle_children();
    settle();
}

QTEST_MAIN(tst_steadypage)
#include "tst_steadypage.moc"
