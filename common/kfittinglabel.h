#ifndef KFITTINGLABEL_H
#define KFITTINGLABEL_H

#include "kcommon_global.h"
#include <QLabel>

// A one-line heading that keeps its large font while it has the room and
// draws its text smaller, down to a least size, when it has not. The model's
// name in the header shares the width with the page's tabs: a long name
// gives up size instead of taking the tabs' room.
class KCOMMON_EXPORT KFittingLabel : public QLabel
{
    Q_OBJECT
public:
    explicit KFittingLabel(QWidget *parent = nullptr);

    // Point sizes of the text with all the room it wants and at its least.
    void set_point_sizes(int largest, int smallest);
    int largest_point_size() const { return largest; }
    int smallest_point_size() const { return smallest; }
    // The point size the text is drawn at in the label's present width.
    int shown_point_size() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont font_at(int point_size) const;
    QSize text_size(int point_size) const;

    int largest = 26;
    int smallest = 13;
};

#endif // KFITTINGLABEL_H
