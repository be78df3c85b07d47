// The room of a page's settings and picture: the picture goes where it is
// drawn larger, settings that scroll keep half of the height, the rooms of
// one group draw at one scale, a hidden picture leaves all to the settings,
// and nothing overlaps or leaves the room. The arrangement is chosen when the
// room is shown or given a new size: rows that appear or go leave the editor
// above them and the picture where they were.
#include "kpictureroom.h"
#include "ksvgwidget.h"

#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// A picture twice as wide as it is high.
QByteArray picture_svg()
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\">"
           "<rect x=\"0\" y=\"0\" width=\"200\" height=\"100\" fill=\"white\"/></svg>";
}

// A page: settings of a fixed size, or scrolling ones, and a picture column
// with a legend under the picture, as the converter pages have.
struct Page
{
    Page(const QSize &settings_size, bool scrolling, bool legend = false)
    {
        if (scrolling) {
            auto *area = new QScrollArea;
            auto *content = new QWidget;
            content->setFixedSize(settings_size);
            area->setWidget(content);
            area->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
            area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            settings = area;
        } else {
            settings = new QWidget;
            settings->setFixedSize(settings_size);
        }
        column = new QWidget;
        auto *column_lay = new QVBoxLayout(column);
        column_lay->setContentsMargins(0, 0, 0, 0);
        column_lay->setSpacing(0);
        picture = new KSvgWidget;
        QSizePolicy policy = picture->sizePolicy();
        policy.setHeightForWidth(true);
        picture->setSizePolicy(policy);
        picture->load_svg(picture_svg(), false);
        column_lay->addWidget(picture);
        if (legend) {
            auto *text = new QLabel(QStringLiteral("CJ - cold junction compensation"));
            text->setFixedHeight(40);
            column_lay->addWidget(text);
        }
        column_lay->addStretch(1);
        room = new KPictureRoom(&host);
        room->setSpacing(10);
        // The window takes the sizes the rows give, even below the least.
        room->setSizeConstraint(QLayout::SetNoConstraint);
        room->addWidget(settings);
        room->set_picture(column, picture);
    }

    // The page shown in a window of that size, its layout done.
    void lay_out(const QSize &size)
    {
        host.hide();
        host.resize(size);
        host.show();
        room->invalidate();
        room->activate();
        QCOMPARE(room->geometry(), QRect(QPoint(0, 0), size));
    }

    QWidget host;
    QWidget *settings = nullptr;
    QWidget *column = nullptr;
    KSvgWidget *picture = nullptr;
    KPictureRoom *room = nullptr;
};

// A page whose settings are rows of a grid, a caption and an editor each, as
// the device pages have; rows from `shown` on are hidden. The last row's
// caption is the longest.
struct RowsPage
{
    RowsPage(int rows, int shown, int editor_width)
    {
        grid = new QGridLayout;
        grid->setContentsMargins(0, 0, 0, 0);
        for (int row = 0; row < rows; ++row) {
            auto *caption = new QLabel(QStringLiteral("Row %1").arg(row));
            caption->setFixedSize(row == rows - 1 ? 200 : 80, 30);
            auto *editor = new QWidget;
            editor->setFixedSize(editor_width, 30);
            grid->addWidget(caption, row, 0);
            grid->addWidget(editor, row, 1);
            captions << caption;
            editors << editor;
        }
        grid->setRowStretch(rows, 1);
        column = new QWidget;
        auto *column_lay = new QVBoxLayout(column);
        column_lay->setContentsMargins(0, 0, 0, 0);
        picture = new KSvgWidget;
        QSizePolicy policy = picture->sizePolicy();
        policy.setHeightForWidth(true);
        picture->setSizePolicy(policy);
        picture->load_svg(picture_svg(), false);
        column_lay->addWidget(picture);
        column_lay->addStretch(1);
        room = new KPictureRoom(&host);
        room->setSizeConstraint(QLayout::SetNoConstraint);
        room->addItem(grid);
        room->set_picture(column, picture);
        show_rows(shown);
    }

    void show_rows(int shown)
    {
        for (int row = 0; row < editors.size(); ++row) {
            captions.at(row)->setVisible(row < shown);
            editors.at(row)->setVisible(row < shown);
        }
    }

    // The window shown at that size, its layout done.
    void lay_out(const QSize &size)
    {
        host.hide();
        host.resize(size);
        host.show();
        settle();
    }

    // What a value change leaves to the layout: the posted requests.
    void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::sendPostedEvents();
        room->activate();
    }

    QWidget host;
    QGridLayout *grid = nullptr;
    QList<QLabel *> captions;
    QList<QWidget *> editors;
    QWidget *column = nullptr;
    KSvgWidget *picture = nullptr;
    KPictureRoom *room = nullptr;
};

} // namespace

class tst_kpictureroom : public QObject
{
    Q_OBJECT

private slots:
    void takes_the_larger_room_data();
    void takes_the_larger_room();
    void legend_goes_where_it_leaves_room_data();
    void legend_goes_where_it_leaves_room();
    void pages_share_one_scale();
    void hidden_picture_leaves_the_room();
    void rows_leave_the_arrangement_data();
    void rows_leave_the_arrangement();
    void one_arrangement_however_reached_data();
    void one_arrangement_however_reached();
    void size_and_show_arrange_anew();
};

void tst_kpictureroom::takes_the_larger_room_data()
{
    QTest::addColumn<QSize>("settings");
    QTest::addColumn<bool>("scrolling");
    QTest::addColumn<bool>("legend");
    QTest::addColumn<QSize>("room");
    QTest::addColumn<bool>("below");
    QTest::addColumn<int>("width");

    // Beside: 1000 - 300 - 10 = 690 wide, 345 high fits in 400.
    QTest::newRow("narrow settings, beside") << QSize(300, 200) << false << false << QSize(1000, 400)
                                             << false << 690;
    // Beside the height limits it: 300 high is 601 wide (heights are
    // truncated), no more than 690.
    QTest::newRow("beside, height limits") << QSize(300, 200) << false << false << QSize(1000, 300)
                                           << false << 601;
    // Beside only 190 wide; below 1000 x 490 takes 981.
    QTest::newRow("wide short settings, below") << QSize(800, 100) << false << false
                                                << QSize(1000, 600) << true << 981;
    // Tall settings that do not scroll leave nothing below.
    QTest::newRow("wide tall settings, beside") << QSize(700, 600) << false << false
                                                << QSize(1000, 600) << false << 290;
    // Scrolling settings keep half of 600: below is 1000 x 290, 581 wide.
    QTest::newRow("scrolling settings give up half") << QSize(700, 2000) << true << false
                                                     << QSize(1000, 600) << true << 581;
    // The legend's 40 px count in the column's height: 300 - 40 = 260 for
    // the picture, 521 wide (its height truncated).
    QTest::newRow("legend under the picture") << QSize(300, 200) << false << true
                                              << QSize(1000, 300) << false << 521;
    // No room beside at all.
    QTest::newRow("settings fill the width") << QSize(1000, 100) << false << false
                                             << QSize(1000, 400) << true << 581;
}

void tst_kpictureroom::takes_the_larger_room()
{
    QFETCH(QSize, settings);
    QFETCH(bool, scrolling);
    QFETCH(bool, legend);
    QFETCH(QSize, room);
    QFETCH(bool, below);
    QFETCH(int, width);

    Page page(settings, scrolling, legend);
    page.lay_out(room);
    QCOMPARE(page.room->picture_below(), below);
    QCOMPARE(page.column->width(), width);
    QCOMPARE(page.room->scale(), width / 200.0);

    // Nothing overlaps, everything lies in the room, and the column is high
    // enough for the picture and its legend.
    const QRect whole(QPoint(0, 0), room);
    QVERIFY2(whole.contains(page.settings->geometry()), qPrintable(QStringLiteral("settings %1,%2 %3x%4")
        .arg(page.settings->x()).arg(page.settings->y()).arg(page.settings->width()).arg(page.settings->height())));
    QVERIFY(whole.contains(page.column->geometry()));
    QVERIFY(!page.settings->geometry().intersects(page.column->geometry()));
    QVERIFY(page.column->height() >= width / 2 + (legend ? 40 : 0));
    if (below) {
        QVERIFY(page.column->y() > page.settings->geometry().bottom());
        if (scrolling)
            QCOMPARE(page.settings->height(), room.height() / 2);
        else
            QCOMPARE(page.settings->height(), settings.height());
    } else {
        QVERIFY(page.column->x() > page.settings->geometry().right());
        QCOMPARE(page.settings->width(), settings.width());
    }
}

void tst_kpictureroom::legend_goes_where_it_leaves_room_data()
{
    QTest::addColumn<QSize>("settings");
    QTest::addColumn<QSize>("room");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("legend_beside_settings");

    // Beside the settings the diagram gets 490; below them, with the legend
    // in the 490 px right of the settings, 1000 x 390 and so 781.
    QTest::newRow("legend right of the settings") << QSize(500, 200) << QSize(1000, 600) << 781 << true;
    // Only 90 px right of the settings: the legend goes under the diagram,
    // which gets 1000 x (490 - 60 - 10) and so 841.
    QTest::newRow("legend under the diagram") << QSize(900, 100) << QSize(1000, 600) << 841 << false;
}

void tst_kpictureroom::legend_goes_where_it_leaves_room()
{
    QFETCH(QSize, settings);
    QFETCH(QSize, room);
    QFETCH(int, width);
    QFETCH(bool, legend_beside_settings);

    Page page(settings, false);
    auto *legend = new QLabel(QStringLiteral("DSP - digital signal processing"));
    legend->setFixedSize(200, 60);
    page.room->set_legend(legend);
    page.lay_out(room);
    QVERIFY(page.room->picture_below());
    QCOMPARE(page.column->width(), width);
    const QRect settings_at = page.settings->geometry();
    const QRect column_at = page.column->geometry();
    const QRect legend_at = legend->geometry();
    QVERIFY(QRect(QPoint(0, 0), room).contains(legend_at));
    QVERIFY(!legend_at.intersects(settings_at));
    QVERIFY(!legend_at.intersects(column_at));
    QVERIFY(column_at.top() > settings_at.bottom());
    if (legend_beside_settings) {
        QVERIFY(legend_at.left() > settings_at.right());
        QCOMPARE(legend_at.top(), 0);
    } else {
        QVERIFY(legend_at.top() > column_at.bottom());
    }
}

void tst_kpictureroom::pages_share_one_scale()
{
    // Two channel tabs: the second one's settings are narrower, so alone its
    // diagram would be drawn larger.
    Page first(QSize(500, 500), false);
    Page second(QSize(300, 500), false);
    first.lay_out(QSize(1000, 500));
    second.lay_out(QSize(1000, 500));
    QCOMPARE(first.column->width(), 490);
    QCOMPARE(second.column->width(), 690);

    second.room->share_scale(first.room);
    for (Page *page : {&first, &second})
        page->lay_out(QSize(1000, 500));
    QCOMPARE(first.column->width(), 490);
    QCOMPARE(second.column->width(), 490);
    QCOMPARE(second.room->scale(), first.room->scale());

    // A hidden diagram (a comparison hides it) does not hold the others back.
    first.column->hide();
    second.lay_out(QSize(1000, 500));
    QCOMPARE(second.column->width(), 690);

    // A room that goes leaves the group.
    first.column->show();
    delete first.room;
    first.room = nullptr;
    second.lay_out(QSize(1000, 500));
    QCOMPARE(second.column->width(), 690);
}

void tst_kpictureroom::hidden_picture_leaves_the_room()
{
    Page page(QSize(300, 2000), true);
    page.column->hide();
    page.lay_out(QSize(1000, 600));
    QCOMPARE(page.settings->geometry(), QRect(0, 0, 1000, 600));
}

void tst_kpictureroom::rows_leave_the_arrangement_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::addColumn<int>("editor_width");
    QTest::addColumn<QSize>("room");
    QTest::addColumn<bool>("below");

    // Eight rows of 30 px; wide editors send the picture below them, narrow
    // ones leave it room beside them.
    QTest::newRow("rows appear above the picture") << 2 << 8 << 700 << QSize(1000, 700) << true;
    QTest::newRow("rows go above the picture") << 8 << 2 << 700 << QSize(1000, 700) << true;
    QTest::newRow("rows appear beside the picture") << 2 << 8 << 300 << QSize(1000, 500) << false;
    QTest::newRow("rows and the longest caption go") << 8 << 2 << 300 << QSize(1000, 500) << false;
}

void tst_kpictureroom::rows_leave_the_arrangement()
{
    QFETCH(int, before);
    QFETCH(int, after);
    QFETCH(int, editor_width);
    QFETCH(QSize, room);
    QFETCH(bool, below);

    RowsPage page(8, before, editor_width);
    page.lay_out(room);
    QCOMPARE(page.room->picture_below(), below);
    const QRect editor = page.editors.first()->geometry();
    const QRect column = page.column->geometry();
    const double scale = page.room->scale();

    // A value shows or hides rows; the window keeps its size.
    page.show_rows(after);
    page.settle();
    QCOMPARE(page.room->picture_below(), below);
    QCOMPARE(page.editors.first()->geometry(), editor);
    QCOMPARE(page.column->geometry(), column);
    QCOMPARE(page.room->scale(), scale);
    // Nothing shown overlaps the picture or leaves the room.
    for (QWidget *widget : page.editors + QList<QWidget *>({page.captions.begin(), page.captions.end()})) {
        if (!widget->isVisible())
            continue;
        QVERIFY(QRect(QPoint(0, 0), room).contains(widget->geometry()));
        QVERIFY2(!widget->geometry().intersects(column),
                 qPrintable(QStringLiteral("%1,%2 %3x%4").arg(widget->x()).arg(widget->y())
                                .arg(widget->width()).arg(widget->height())));
    }
}

void tst_kpictureroom::one_arrangement_however_reached_data()
{
    QTest::addColumn<int>("editor_width");
    QTest::addColumn<QSize>("room");
    QTest::addColumn<bool>("below");

    // Twenty rows of 30 px, two shown: the room below the settings can't hold
    // them all. Narrow editors: the picture stands beside them from the
    // start, although below them it would be drawn larger.
    QTest::newRow("beside, where rows may appear") << 300 << QSize(850, 900) << false;
    // Wide editors: beside them the picture would be too small to read; it
    // stays below, and once the rows that did not fit have gone it is where
    // it was before they came.
    QTest::newRow("below, given back") << 800 << QSize(1000, 700) << true;
}

void tst_kpictureroom::one_arrangement_however_reached()
{
    QFETCH(int, editor_width);
    QFETCH(QSize, room);
    QFETCH(bool, below);

    RowsPage page(20, 2, editor_width);
    page.lay_out(room);
    QCOMPARE(page.room->picture_below(), below);
    const QRect editor = page.editors.first()->geometry();
    const QRect column = page.column->geometry();

    page.show_rows(20);
    page.settle();
    if (!below) {
        QCOMPARE(page.column->geometry(), column);
        QCOMPARE(page.editors.first()->geometry(), editor);
    }
    page.show_rows(2);
    page.settle();
    QCOMPARE(page.room->picture_below(), below);
    QCOMPARE(page.column->geometry(), column);
    QCOMPARE(page.editors.first()->geometry(), editor);
}

void tst_kpictureroom::size_and_show_arrange_anew()
{
    // Editors of 600 px send the picture below them in a room 1000 px wide;
    // editors of 300 px leave it more room beside them.
    RowsPage narrow_editors(8, 4, 300);
    narrow_editors.lay_out(QSize(1000, 500));
    RowsPage wide_room(8, 4, 300);
    wide_room.lay_out(QSize(1400, 600));
    QVERIFY(!narrow_editors.room->picture_below());

    RowsPage page(8, 4, 600);
    page.lay_out(QSize(1000, 500));
    QVERIFY(page.room->picture_below());
    const QRect column = page.column->geometry();
    // The editors narrow (new texts): the arrangement stays while the room
    // keeps its size...
    for (QWidget *editor : qAsConst(page.editors))
        editor->setFixedWidth(300);
    page.settle();
    QVERIFY(page.room->picture_below());
    QCOMPARE(page.column->geometry(), column);
    // ...and is chosen anew when the page is shown again,
    page.lay_out(QSize(1000, 500));
    QCOMPARE(page.room->picture_below(), false);
    QCOMPARE(page.column->geometry(), narrow_editors.column->geometry());
    // or when the window takes a new size.
    page.host.resize(1400, 600);
    page.settle();
    QCOMPARE(page.room->picture_below(), wide_room.room->picture_below());
    QCOMPARE(page.column->geometry(), wide_room.column->geometry());
    QVERIFY(page.column->geometry() != narrow_editors.column->geometry());
}

QTEST_MAIN(tst_kpictureroom)
#include "tst_kpictureroom.moc"
