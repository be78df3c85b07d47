#ifndef TILE_ADJUSTER_H
#define TILE_ADJUSTER_H

#include <QObject>

// Watches the tile list's vertical scroll bar and tells when it appears or
// goes, so the list can make room beside it. Every event still reaches the
// scroll bar.
class tile_adjuster : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void shown();
    void hidden();
};

#endif // TILE_ADJUSTER_H
