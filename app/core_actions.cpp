// The action buttons that work on the selected device page without a file:
// leave, step back, defaults, advanced view, compare, read and write.
#include "core.h"
#include "ui_core.h"

#include "kcorestateinterface.h"
#include "kdevice.h"
#include "kproto.h"

#include <QMessageBox>

bool core::check_unsaved()
{
    if (!is_modified)
        return false;
    const QMessageBox::StandardButton answer = QMessageBox::warning(
        nullptr, tr("Your configuration is modified"),
        tr("Configiration changes is not saved. Are you sure you want to proceed?"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return true;
    is_modified = false;
    return false;
}

void core::back_btn_click()
{
    if (is_busy())
        return;
    if (current_device)
        current_device->run_end_compare(compare_active);
    // The first Back only leaves the comparison; the page stays.
    if (compare_active) {
        compare_active = false;
        return;
    }
    if (check_unsaved())
        return;
    set_state(state->leave());
}

void core::reset_defaults_btn_click()
{
    if (is_busy() || check_unsaved())
        return;
    if (current_device) {
        // An operation like a read: a page keeps the window alive while it
        // puts its defaults in, and a Write clicked then would send a page
        // half reset.
        start_progress();
        current_device->run_reset_defaults(false);
        end_progress();
    }
    is_modified = false;
}

void core::advanced_btn_click()
{
    if (current_device)
        current_device->run_toggle_advanced();
}

void core::compare_click()
{
    compare_mode = !compare_mode;
    state->updateVisualElements();
}

void core::compare_device_click()
{
    if (is_busy() || !current_device || !current_proto)
        return;
    start_progress();
    // A failed compare leaves the page as it was, so a compare shown before
    // it is still on and Back must still end it.
    if (current_device->run_compare_to_device(current_proto))
        compare_active = true;
    end_progress();
}

void core::read_eeprom_click()
{
    if (is_busy() || !current_device || !current_proto)
        return;
    start_progress();
    const bool read = current_device->run_read_cfg_from_device(current_proto);
    end_progress();
    // A failed read may have left the page half filled; its own changes are
    // still unsaved then.
    if (read)
        is_modified = false;
}

void core::write_eeprom_click()
{
    if (is_busy() || !current_device || !current_proto)
        return;
    start_progress();
    if (current_device->run_write_eeprom(current_proto))
        is_modified = false;
    end_progress();
}

void core::exit_btn_click()
{
    close();
}
