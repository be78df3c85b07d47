#ifndef KPICTUREROOM_H
#define KPICTUREROOM_H

#include <QLayout>
#include <QPointer>
#include <QVector>

#include <memory>

class QBoxLayout;
class QGridLayout;
class QScrollArea;

// Lays out a page's settings and its picture so that the picture gets the
// room the page has: beside the settings or below them, whichever draws it
// larger. On a small screen with the longer Russian texts the settings take
// most of the width, and a picture squeezed beside them can no longer be
// read while the room below them stays empty.
//
// The picture lies in a column (the picture, and whatever the page shows
// under it); the column keeps the picture's aspect through its height for a
// width. Its scale is the column's width over the picture's own width.
// Rooms that share their scale (the channel tabs of one page, which show the
// same kind of diagram) all draw at the smallest scale any of them would get
// in the same room, so the diagrams of one page never differ in size.
//
// Settings that scroll keep at least half of the height, or all they need
// when that is less, when the picture goes below them. A hidden column
// leaves all the room to the settings.
//
// The arrangement is chosen when the room is shown and when the size it is
// given from outside changes (the window's, or the scroll area's that holds
// the room), never because what the settings need changed: a value that
// shows or hides rows must not send the page from one column to two under
// the pointer. While it holds, the settings' grids keep columns as wide as
// their widest row, shown or not, and the picture stays where it was put;
// below settings that do not scroll, it sits at the bottom of the room, so
// that rows which appear have the room above it to grow into. What decides
// does not hang on the values: below settings that do not scroll the
// picture goes only where the room above it holds every row they have (or
// beside them it would be too small to read), and settings that scroll keep
// a band measured with all their rows. So the same page at the same size is
// arranged alike however it got there.
class KPictureRoom : public QLayout
{
    Q_OBJECT
    Q_PROPERTY(bool picture_below READ picture_below)
public:
    explicit KPictureRoom(QWidget *parent = nullptr);
    ~KPictureRoom() override;

    // The settings: a widget or a layout, owned from now on.
    void set_settings(QLayoutItem *item);
    // The column holding the picture; picture (inside the column) gives the
    // size the scale is measured against.
    void set_picture(QWidget *column, QWidget *picture);
    // What explains the picture (a legend): under the picture when it is
    // beside the settings, beside the settings when the picture is below
    // them, where it would otherwise take the picture's height.
    void set_legend(QWidget *legend);
    // Joins the scale group of other.
    void share_scale(KPictureRoom *other);

    // Takes the place of a row layout holding spacers, the settings (a widget
    // or a layout) and the picture column, on the widget that holds the row.
    static KPictureRoom *replace_row(QBoxLayout *row, QWidget *column, QWidget *picture);

    // As last laid out.
    bool picture_below() const { return below; }
    double scale() const { return shown_scale; }

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override;
    void setGeometry(const QRect &rect) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Placement
    {
        bool below = false;
        int settings_height = 0; // below only
        int room_width = 0;      // for the column
        int room_height = 0;
        bool legend_beside = false; // below only: the legend right of the settings
    };
    struct Group
    {
        QVector<KPictureRoom *> rooms;
    };
    // The least column widths of a grid in the settings: the page's own and
    // those this room set (-1: none).
    struct HeldGrid
    {
        QPointer<QGridLayout> grid;
        QVector<int> page_least;
        QVector<int> own_least;
    };

    // Puts an item for widget (none for nullptr) in place of item, the
    // widget made a child of the holder.
    void hold(QWidgetItem *&item, QWidget *widget);
    bool column_shown() const;
    int picture_width() const;
    int settings_width(int room) const;
    int column_height(int width) const;
    bool legend_shown() const;
    int legend_height(int width) const;
    // The widest column that fits w x h, with the legend under it or not.
    int fitting_width(int w, int h, bool legend_under) const;
    Placement best_placement(const QSize &size, double *scale) const;
    // The size the arrangement answers to: the room's, or, for a room that
    // a scroll area holds (and that grows with its content), the area's.
    QSize outer_size(const QSize &room) const;
    QScrollArea *holding_area() const;
    bool settings_scroll() const;
    void watch_holder();
    void measure_settings();
    void hold_columns();
    void release_columns();
    void choose(const QRect &r);
    bool still_fits() const;
    void place(const QRect &r);

    QLayoutItem *settings = nullptr;
    QWidgetItem *column_item = nullptr;
    QWidgetItem *legend_item = nullptr;
    QPointer<QWidget> picture;
    std::shared_ptr<Group> group;
    bool below = false;
    double shown_scale = 0;
    // The settings' sizes as last measured while shown.
    QSize settings_hint;
    QSize settings_min;
    int settings_needed_height = 0; // all their content, for a scroll area
    int settings_least_height = 0;  // a scroll area's own least
    int settings_tallest = 0;       // with every row shown
    bool measured = false;

    // The arrangement in force, from choose(); offsets from the room's
    // top left corner.
    bool chosen = false;
    QSize chosen_for;
    Placement placement;
    int column_width = 0;
    int settings_left = 0;
    int settings_w = 0;
    int column_left = 0;
    int column_top = 0;
    // Rows that did not fit had the arrangement chosen anew; how tall the
    // settings were when it was last chosen for the room's size.
    bool overflowed = false;
    int fitting_height = 0;
    QPointer<QWidget> watched_holder;
    QVector<HeldGrid> held_grids;
};

#endif // KPICTUREROOM_H
