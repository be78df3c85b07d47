#include "ktabbarfit.h"

#include <QResizeEvent>

KTabBarFit::KTabBarFit(QWidget *parent)
    : QTabBar(parent)
{
    // A cut tab text ("Communicat") tells the user nothing; a whole one
    // behind an arrow at least can be reached.
    setElideMode(Qt::ElideNone);
    setUsesScrollButtons(false);
}

int KTabBarFit::whole_width() const
{
    int width = 0;
    for (int tab = 0; tab < count(); ++tab)
        width += tabSizeHint(tab).width();
    return width;
}

QSize KTabBarFit::minimumSizeHint() const
{
    return QSize(whole_width(), QTabBar::minimumSizeHint().height());
}

bool KTabBarFit::tabs_whole() const
{
    return count() == 0 || width() >= whole_width();
}

void KTabBarFit::fit()
{
    // Arrows take room from the tabs, so they come only when they are needed.
    const bool needed = width() < whole_width();
    if (usesScrollButtons() != needed)
        setUsesScrollButtons(needed);
}

void KTabBarFit::resizeEvent(QResizeEvent *event)
{
    fit();
    QTabBar::resizeEvent(event);
}

void KTabBarFit::tabLayoutChange()
{
    QTabBar::tabLayoutChange();
    fit();
}
