/*
 * State for an open page with no device connected. A connect runs the base's work and then moves
 * the tab-bar signal to the state it returns. The view hides the device header.
 */
#include "kcorestateconfn.h"
#include "core.h"
#include "ui_core.h"

KCoreStateConfN::KCoreStateConfN(class core *window)
    : KCoreStateInterface(window)
{
}

KCoreStateInterface *KCoreStateConfN::connect_device(int address)
{
    KCoreStateInterface *next = KCoreStateInterface::connect_device(address);
    move_tab_connection(next);
    return next;
}

void KCoreStateConfN::updateVisualElements()
{
    hide_all_elements();
    core->ui->exit_btn->hide();
    core->ui->back_btn->show();
    OnTabChanged();
}
