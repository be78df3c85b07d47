#ifndef TCONFIGDIALOG_H
#define TCONFIGDIALOG_H

#include "tdialog.h"

class QCheckBox;
class core;

namespace Ui {
class TConfigDialog;
}

// "User settings": the three check boxes of the program's own settings.
class TConfigDialog : public TDialog
{
    Q_OBJECT
public:
    explicit TConfigDialog(core *owner);
    ~TConfigDialog() override;

    QCheckBox *read_box;
    QCheckBox *min_box;
    QCheckBox *english_box;

public slots:
    void okPressed() override;

private:
    Ui::TConfigDialog *form;
    core *window;
};

#endif // TCONFIGDIALOG_H
