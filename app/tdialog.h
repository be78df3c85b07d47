#ifndef TDIALOG_H
#define TDIALOG_H

#include <QDialog>

class QLayout;

// A fixed-size dialog with a title bar, a close button and an "OK"/"Cancel"
// row under its content. "OK" runs okPressed, which decides whether the
// dialog closes.
class TDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TDialog(QWidget *owner);

    void set_content(QLayout *content, const QString &title);

public slots:
    virtual void okPressed();

protected:
    QWidget *owner;
};

#endif // TDIALOG_H
