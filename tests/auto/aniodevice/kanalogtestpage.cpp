/*
 * Builds the smallest analog page for tests on the analog device base. The constructor puts
 * spin-box editors for the poll-frequency and address rows into the base's widget tree.
 * read_cfg_from_device pushes an image read from the device through that tree. Channel ranges and
 * connection codes come from the public arrays the tests set, not from any editor.
 */
#include "kanalogtestpage.h"

#include "kparamfunctors.h"
#include "kwidgettreeitem.h"

#include <QLabel>
#include <QSpinBox>
#include <cmath>

namespace {

// Table rows the page's editors stand for.
const int poll_row = 22;
const int address_row = 60;

} // namespace

KAnalogTestPage::KAnalogTestPage(quint8 in, quint8 out)
    : KAnIODevice(77, in, out, false)
{
    // Each editor is a 0..255 spin box filed under the tree key "11", with two labels of its own.
    // compare_file later finds the file's value in the item's compare label.
    auto add = [this](int row, int value) {
        auto spin = new QSpinBox(page);
        spin->setRange(0, 255);
        spin->setValue(value);
        auto compare = new QLabel(page);
        auto mark = new QLabel(page);
        tree_root->addChild("11", new KWidgetTreeItem(row, 0, nullptr, spin, mark, compare,
                                                      false, true));
        return spin;
    };
    // Channel ch's poll row is 22 + ch. The defaults 3 and 1 are the values a saved configuration
    // file shows as "Poll frequency = 3" and "Modbus address = 1".
    for (quint8 ch = 0; ch < pages; ++ch)
        poll[ch] = add(poll_row + ch, 3);
    address = add(address_row, 1);
}

// Returns false when read_image gives no image. Otherwise the shared etw template is copied, so
// its data and device stay untouched, and the image is deleted here once the tree has read it.
bool KAnalogTestPage::read_cfg_from_device(KProto *proto)
{
    QByteArray *image = read_image(proto);
    if (!image)
        return false;
    etw_t walk = etw;
    walk.data = image;
    walk.device = this;
    tree_root->apply(walk);
    delete image;
    return true;
}

// Example: a range of -50..300 gives in and out limits of -50 and 300 and a span of 350. Channels
// above 1, or without a range, answer false and leave every output unset.
bool KAnalogTestPage::channel_ranges(quint8 channel, float *in_min, float *in_max, float *out_lo,
                                     float *out_hi, float *out_span)
{
    if (channel > 1 || !has_range[channel])
        return false;
    // As the ZVR-370 does: the output is the input quantity itself.
    *in_min = *out_lo = range_min[channel];
    *in_max = *out_hi = range_max[channel];
    *out_span = std::fabs(range_max[channel] - range_min[channel]);
    return true;
}

// A channel the page lacks answers 3. On a one-input page, channel 1 gives 3 whatever wiring[1]
// holds.
int KAnalogTestPage::connection_code(quint8 channel)
{
    return channel < inputs && channel < 2 ? wiring[channel] : 3;
}
