// The action buttons of the main window. Their behaviour comes with the
// device pages and the file front ends; until then each does nothing.
#include "core.h"

bool core::check_unsaved()
{
    return false;
}

void core::read_eeprom_click() {}
void core::write_eeprom_click() {}
void core::read_config_click() {}
void core::write_config_click() {}
void core::compare_click() {}
void core::compare_file_click() {}
void core::compare_device_click() {}
void core::exit_btn_click()
{
    close();
}
void core::back_btn_click() {}
void core::advanced_btn_click() {}
void core::reset_defaults_btn_click() {}
void core::upgrade_btn_click() {}
void core::set_number_btn_click() {}
void core::read_bin_file_btn_click() {}
void core::write_bin_file_btn_click() {}
