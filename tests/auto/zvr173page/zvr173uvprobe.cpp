// Makes a ZVR-173 page under this program's own command line and prints what
// the voltage switch gave it: the decimals of the voltage limits, and whether
// a voltage range of 1 mV passes the span check.
#include "kzvr173device.h"
#include "kzvr173plug.h"
#include "ui_kzvrx7x.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <cstdio>
#include <memory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    KZVR173Plug plug;
    std::unique_ptr<KDevice> device(plug.create_device(plug.device_list().value(2)));
    auto *page = dynamic_cast<KZVR173Device *>(device.get());
    if (!page)
        return 2;
    // Opened, as the window has it before anyone sets a limit.
    page->ensure_built();
    Ui::KZVRx7x *form = page->channel_forms.at(0);
    form->v_min_spin->setValue(0);
    form->v_max_spin->setValue(1);
    std::printf("decimals=%d span=%d\n", form->v_max_spin->decimals(),
                page->range_span_ok(form, 19) ? 1 : 0);
    return 0;
}
