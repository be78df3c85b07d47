#include "tconfigdialog.h"
#include "core.h"
#include "ui_tconfigdialog.h"

#include <QCheckBox>
#include <QVBoxLayout>

TConfigDialog::TConfigDialog(core *owner)
    : TDialog(owner)
    , form(new Ui::TConfigDialog)
    , window(owner)
{
    QWidget *content = new QWidget(this);
    form->setupUi(content);
    read_box = form->read_box;
    min_box = form->min_box;
    english_box = form->english_box;
    read_box->setChecked(owner->read_from_connected);
    min_box->setChecked(owner->min_size);
    english_box->setChecked(owner->english);

    QVBoxLayout *layout = new QVBoxLayout();
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    set_content(layout, tr("User settings"));
}

TConfigDialog::~TConfigDialog()
{
    delete form;
}

void TConfigDialog::okPressed()
{
    // Each key is stored only when the one before was; the first that can't
    // be written is reported and the rest are left as they were.
    const bool stored = window->set_read_from_connected(read_box->isChecked())
        && window->set_min_size(min_box->isChecked())
        && window->set_english(english_box->isChecked());
    if (!stored)
        window->report_settings_error();
    close();
}
