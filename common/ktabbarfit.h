#ifndef KTABBARFIT_H
#define KTABBARFIT_H

#include "kcommon_global.h"
#include <QTabBar>

// A page's tab bar in the window's header. Its tabs are few and their texts
// are the page's headings, so they are never cut: the bar asks the header
// for the width of all its tabs before the model's name gets any, and shows
// scroll arrows only when the window is too narrow for them even so.
class KCOMMON_EXPORT KTabBarFit : public QTabBar
{
    Q_OBJECT
public:
    explicit KTabBarFit(QWidget *parent = nullptr);

    // The header may not give less than the width of every tab whole.
    QSize minimumSizeHint() const override;
    // Whether every tab is shown whole.
    bool tabs_whole() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void tabLayoutChange() override;

private:
    int whole_width() const;
    void fit();
};

#endif // KTABBARFIT_H
