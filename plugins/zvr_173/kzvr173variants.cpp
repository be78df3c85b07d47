// The four picture variants of the ZVR-173 pages. The layer names come from
// zvr173_layers(); the variants add the rules that change editors first.
#include "kzvr173_101.h"
#include "kzvr173_111.h"
#include "kzvr173_201.h"
#include "kzvr173_211.h"
#include "kzvr173device.h"

#include <QDebug>

// Resistance inputs only, and no splitting remark on the one-channel models.
KZVR173_101::KZVR173_101() : KZVR173Proxy(0, 1) {}
KZVR173_111::KZVR173_111() : KZVR173Proxy(1, 1) {}
KZVR173_201::KZVR173_201() : KZVR173Proxy(0, 0) {}
KZVR173_211::KZVR173_211() : KZVR173Proxy(1, 0) {}

bool KZVR173_101::uiEvent(int channel)
{
    return redraw(channel, [this] { draw_layers(50); });
}

bool KZVR173_111::uiEvent(int channel)
{
    return redraw(channel, [this] { draw_layers(52); });
}

bool KZVR173_211::uiEvent(int channel)
{
    return redraw(channel, [this] {
        apply_splitting_rule();
        draw_layers(53);
    });
}

bool KZVR173_201::uiEvent(int channel)
{
    return redraw(channel, [this] {
        sync_output_action();
        apply_splitting_rule();
        const int comp = check_tc_compensation();
        if (auto *page = dynamic_cast<KZVR173Device *>(device)) {
            // The output action row belongs to the channel that measures the
            // other channel's cold junction.
            page->show_output_action_row(1, comp == 0);
            page->show_output_action_row(0, comp == 1);
        } else {
            qDebug() << "[KZVR173_201::uiEvent]" << "Cannot cast device to KZVR173Device!";
        }
        draw_layers(51);
    });
}
