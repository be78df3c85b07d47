// The drawing steps of the five ZVR-370 model families.
#include "kzvr370_10x.h"
#include "kzvr370_11x.h"
#include "kzvr370_12x.h"
#include "kzvr370_20x.h"
#include "kzvr370_22x.h"

bool KZVR370_10x::uiEvent(int channel)
{
    return draw(channel, [this] { add_dsp(0); });
}

bool KZVR370_11x::uiEvent(int channel)
{
    return draw(channel, [this] {
        add_dsp(0);
        add_outputs(0);
        add_split();
    });
}

bool KZVR370_12x::uiEvent(int channel)
{
    return draw(channel, [this] {
        apply_splitting_rule();
        add_dsp(0);
        add_outputs(0);
        add_outputs(1);
        add_split();
    });
}

bool KZVR370_20x::uiEvent(int channel)
{
    return draw(channel, [this] {
        // Nothing else on these models clears what an earlier compensation
        // conflict wrote, once the user has resolved it.
        clear_remarks();
        add_cross_arrows(check_tc_compensation());
        add_dsp(0);
        add_dsp(1);
    });
}

bool KZVR370_22x::uiEvent(int channel)
{
    return draw(channel, [this] {
        apply_splitting_rule();
        add_cross_arrows(check_tc_compensation());
        for (int c = 0; c < 2; ++c) {
            add_dsp(c);
            add_outputs(c);
        }
        add_split();
    });
}
