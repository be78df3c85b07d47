// The test kit's state of a page's widgets with their looks: a form changed
// only in how one widget looks (a colour, a font, a tip, an item's colour, a
// mark on a picture) reads differently from the same form unchanged, on the
// line of that widget; and widget_path names a widget by the path its line
// starts with.
#include "ksvgwidget.h"
#include "widgetstate.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtTest>
#include <functional>

namespace {

// A picture as wide as the 16-place rack, with a mark on it as faint as
// asked (none at opacity 0).
QByteArray wide_picture(const QByteArray &mark_opacity)
{
    // Only the tick's stroke-opacity varies between pictures. The tick spans x 187 to 193, 6 units
    // of the 1000, so at 64 pixels wide it covers 6 × 64 / 1000 ≈ 0.38 pixel.
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1000\" height=\"700\" viewBox=\"0 0 1000 700\">"
           "<rect x=\"175\" y=\"170\" width=\"45\" height=\"435\" fill=\"white\" stroke=\"black\"/>"
           "<path d=\"M 187 270 L 189 273 L 193 267\" fill=\"none\" stroke=\"black\" stroke-width=\"1\" "
           "stroke-opacity=\"" + mark_opacity + "\"/>"
           "</svg>";
}

// One flat colour on 8 × 8 pixels, so the pixmap and icon rows change nothing but colour: red to
// dark red, green to dark green.
QPixmap square(const QColor &colour)
{
    QPixmap pixmap(8, 8);
    pixmap.fill(colour);
    return pixmap;
}

// Every kind of widget whose looks the state tells, some of them unnamed.
struct Form
{
    // The pointers are created without a parent; the layout in the constructor reparents each to
    // root, whose destructor then deletes them.
    QWidget root;
    QLabel *label = new QLabel(QStringLiteral("Threshold"));
    QLabel *mark = new QLabel;
    QComboBox *combo = new QComboBox;
    QTableWidget *table = new QTableWidget(2, 2);
    QTabBar *tabs = new QTabBar;
    QProgressBar *bar = new QProgressBar;
    QPushButton *button = new QPushButton(QStringLiteral("Read"));
    KSvgWidget *picture = new KSvgWidget;

    // Every Form is built identically, so two of them give equal states until a row's change is
    // applied to one.
    Form()
    {
        // addWidget reparents each widget to root, so root's findChildren and widget_state reach
        // them all.
        auto layout = new QVBoxLayout(&root);
        label->setObjectName(QStringLiteral("threshold_label"));
        mark->setObjectName(QStringLiteral("threshold_h"));
        mark->setPixmap(square(Qt::red));
        combo->setObjectName(QStringLiteral("threshold_combo"));
        combo->addItems({QStringLiteral("Off"), QStringLiteral("On")});
        table->setObjectName(QStringLiteral("table"));
        for (int row = 0; row < 2; ++row) {
            for (int column = 0; column < 2; ++column)
                table->setItem(row, column, new QTableWidgetItem(QString::number(row * 2 + column)));
        }
        // Cell (1,1) gets its widget before (0,0), yet the path test expects the (0,0) label at
        // QLabel#0, so the index in a path does not follow the order of adding.
        table->setCellWidget(1, 1, new QLabel(QStringLiteral("cell")));
        table->setCellWidget(0, 0, new QLabel(QStringLiteral("first")));
        // The tab bar and the button get no object name; their rows expect paths by class and
        // index, QTabBar#0 and QPushButton#0.
        tabs->addTab(QStringLiteral("Slots"));
        tabs->addTab(QStringLiteral("Communication"));
        bar->setObjectName(QStringLiteral("bar"));
        button->setIcon(QIcon(square(Qt::green)));
        picture->setObjectName(QStringLiteral("picture"));
        // The mark starts at opacity 0; the faint-mark row only raises it to 0.03.
        picture->load_svg(wide_picture("0"), false);
        for (QWidget *w : std::initializer_list<QWidget *>{label, mark, combo, table, tabs, bar, button, picture})
            layout->addWidget(w);
        // An unnamed label with no pointer kept; it still needs a line of its own, since the path
        // test counts every child widget.
        layout->addWidget(new QLabel(QStringLiteral("unnamed")));
        root.resize(400, 900);
    }
};

} // namespace

using Change = std::function<void(Form &)>;
// Lets QTest data columns carry a std::function.
Q_DECLARE_METATYPE(Change)

class tst_widgetstate : public QObject
{
    Q_OBJECT
private slots:
    void a_change_of_looks_shows_on_its_line_data();
    void a_change_of_looks_shows_on_its_line();
    void path_is_the_start_of_the_line();
};

void tst_widgetstate::a_change_of_looks_shows_on_its_line_data()
{
    // Each row gives a change for one of two identical forms and the path its first differing line
    // must start with.
    QTest::addColumn<Change>("change");
    QTest::addColumn<QString>("widget"); // the path the differing line starts with

    QTest::newRow("palette") << Change([](Form &f) {
        QPalette palette = f.label->palette();
        palette.setColor(QPalette::WindowText, QColor(0xc0, 0, 0));
        f.label->setPalette(palette);
    }) << QStringLiteral("threshold_label");
    // Only the Disabled group's colour changes while the label stays enabled, so the row expects
    // the state to tell colours of every group, not just what is drawn.
    QTest::newRow("disabled colour only") << Change([](Form &f) {
        QPalette palette = f.label->palette();
        palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0xc0, 0, 0));
        f.label->setPalette(palette);
    }) << QStringLiteral("threshold_label");
    QTest::newRow("foreground role") << Change([](Form &f) { f.label->setForegroundRole(QPalette::Highlight); })
                                     << QStringLiteral("threshold_label");
    QTest::newRow("filled background") << Change([](Form &f) { f.label->setAutoFillBackground(true); })
                                       << QStringLiteral("threshold_label");
    QTest::newRow("style sheet colour") << Change([](Form &f) { f.label->setStyleSheet(QStringLiteral("color: red")); })
                                        << QStringLiteral("threshold_label");
    QTest::newRow("font") << Change([](Form &f) {
        QFont font = f.label->font();
        font.setBold(true);
        f.label->setFont(font);
    }) << QStringLiteral("threshold_label");
    QTest::newRow("tool tip") << Change([](Form &f) { f.combo->setToolTip(QStringLiteral("Threshold")); })
                              << QStringLiteral("threshold_combo");
    QTest::newRow("combo item tip") << Change([](Form &f) {
        f.combo->setItemData(1, QStringLiteral("Threshold on"), Qt::ToolTipRole);
    }) << QStringLiteral("threshold_combo");
    QTest::newRow("combo item colour") << Change([](Form &f) {
        f.combo->setItemData(0, QColor(Qt::red), Qt::ForegroundRole);
    }) << QStringLiteral("threshold_combo");
    QTest::newRow("table item colour") << Change([](Form &f) { f.table->item(1, 0)->setForeground(Qt::red); })
                                       << QStringLiteral("table");
    QTest::newRow("table item background") << Change([](Form &f) { f.table->item(0, 1)->setBackground(Qt::yellow); })
                                           << QStringLiteral("table");
    QTest::newRow("table item tip") << Change([](Form &f) { f.table->item(0, 1)->setToolTip(QStringLiteral("x")); })
                                    << QStringLiteral("table");
    QTest::newRow("tab tip") << Change([](Form &f) { f.tabs->setTabToolTip(1, QStringLiteral("Serial")); })
                             << QStringLiteral("QTabBar#0");
    QTest::newRow("tab colour") << Change([](Form &f) { f.tabs->setTabTextColor(0, Qt::blue); })
                                << QStringLiteral("QTabBar#0");
    QTest::newRow("label pixmap") << Change([](Form &f) { f.mark->setPixmap(square(Qt::darkRed)); })
                                  << QStringLiteral("threshold_h");
    QTest::newRow("button icon") << Change([](Form &f) { f.button->setIcon(QIcon(square(Qt::darkGreen))); })
                                 << QStringLiteral("QPushButton#0");
    // Toggling flips whatever the default is, so the row holds whichever way the bar starts.
    QTest::newRow("progress text shown") << Change([](Form &f) { f.bar->setTextVisible(!f.bar->isTextVisible()); })
                                         << QStringLiteral("bar");
    // A 64 x 64 rendering of a picture 1000 units wide loses this mark.
    QTest::newRow("faint mark on a wide picture")
        << Change([](Form &f) { f.picture->load_svg(wide_picture("0.03"), false); }) << QStringLiteral("picture");
}

void tst_widgetstate::a_change_of_looks_shows_on_its_line()
{
    QFETCH(Change, change);
    QFETCH(QString, widget);
    // Both forms are built the same way and only `changed` gets the change.
    Form unchanged;
    Form changed;
    change(changed);
    // Lets queued updates from the change land before either state is read.
    QCoreApplication::processEvents();

    const QStringList before = widget_state(&unchanged.root, StateDetail::Looks);
    const QStringList after = widget_state(&changed.root, StateDetail::Looks);
    // A change of looks must alter a line, not add or drop one, so lines at equal indices describe
    // the same widget.
    QCOMPARE(after.size(), before.size());
    int differing = -1;
    // Stops at the first differing line; a later one is not checked.
    for (int i = 0; i < before.size() && differing < 0; ++i) {
        if (before.at(i) != after.at(i))
            differing = i;
    }
    QVERIFY2(differing >= 0, "the change does not show");
    // The path plus a space must open the line, so "table" cannot pass on a line of
    // "table/qt_scrollarea_viewport/QLabel#0".
    QVERIFY2(after.at(differing).startsWith(widget + QLatin1Char(' ')), qPrintable(after.at(differing)));
}

// The edits of a page are named by widget_path; the name must find the
// widget's line, unnamed widgets and a table's cell widgets included.
void tst_widgetstate::path_is_the_start_of_the_line()
{
    Form form;
    QCoreApplication::processEvents();
    // Default detail here, without looks; the paths must match all the same.
    const QStringList lines = widget_state(&form.root);
    QStringList paths;
    // A line's path is its text up to the first space.
    for (const QString &line : lines)
        paths << line.section(QLatin1Char(' '), 0, 0);
    const QList<QWidget *> widgets = form.root.findChildren<QWidget *>();
    // findChildren leaves root out, so there is one line per descendant widget and none for root.
    QCOMPARE(widgets.size(), lines.size());
    for (QWidget *w : widgets) {
        const QString path = widget_path(&form.root, w);
        // Exactly once: no two widgets share a path, and every widget, named or not, finds its
        // line.
        QVERIFY2(paths.count(path) == 1, qPrintable(path));
    }
    QVERIFY(paths.contains(QStringLiteral("table/qt_scrollarea_viewport/QLabel#0")));
    QCOMPARE(qobject_cast<QLabel *>(form.table->cellWidget(0, 0))->text(), QStringLiteral("first"));
    QCOMPARE(widget_path(&form.root, form.table->cellWidget(0, 0)),
             QStringLiteral("table/qt_scrollarea_viewport/QLabel#0"));
    // Root itself and a widget outside root both get an empty path.
    QCOMPARE(widget_path(&form.root, &form.root), QString());
    QWidget elsewhere;
    QCOMPARE(widget_path(&form.root, &elsewhere), QString());
}

QTEST_MAIN(tst_widgetstate)
#include "tst_widgetstate.moc"
