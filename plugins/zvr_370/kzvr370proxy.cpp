/*
 * Assembles the block diagram of a ZVR-370 page as SVG text. uiEvent reloads the template for the
 * page count, and the add_ steps, in the order a model's draw runs them, insert elements after the
 * definitions. show_scheme then hands the finished text to the channel tabs. Each step asks the
 * device's editors and the family's rule queries whether its element applies; an element that does
 * not apply comes out as the empty id, so its chunk adds nothing.
 */
#include "kzvr370proxy.h"

#include "ksensorcharentry.h"
#include "ksvgwidget.h"
#include "kzvrx7xdevice.h"
#include "ui_kzvrx7x.h"
#include "zvr370connids.h"

#include <QComboBox>
#include <QFile>

namespace {

using namespace sensor_kind;

// Vertical offset of a channel's row of symbols: channel 0 at the top and any other 270 units
// lower, so channel 1's dsp sits at y 300.
int band(int channel)
{
    return channel == 0 ? 0 : 270;
}

QString use(const QString &id, int x, int y)
{
    return QStringLiteral("<use xlink:href=\"#%1\" x=\"%2\" y=\"%3\"/>\n").arg(id).arg(x).arg(y);
}

// Codes 0 and 1 pick the first or second of a kind's two symbols; other codes, and kinds without a
// symbol, give the empty id.
const QString &symbol_for(quint8 kind, int code)
{
    switch (kind) {
    case thermoresistance:
        return code == 0 || code == 1 ? zvr370_connection_ids[conn_id_rtd + code] : zvr370_connection_ids[conn_id_none];
    case thermocouple:
        return zvr370_connection_ids[conn_id_tc];
    case voltage:
        return zvr370_connection_ids[conn_id_battery];
    case resistance:
        return code == 0 || code == 1 ? zvr370_connection_ids[conn_id_resistance + code]
                                      : zvr370_connection_ids[conn_id_none];
    default:
        return zvr370_connection_ids[conn_id_none];
    }
}

} // namespace

KZVR370Proxy::KZVR370Proxy(bool rtd_only_, bool quiet_)
    : KZVRx7xProxy(rtd_only_, quiet_)
{
}

KZVR370Proxy::~KZVR370Proxy() = default;

bool KZVR370Proxy::uiEvent(int channel)
{
    if (!KZVRx7xProxy::uiEvent(channel))
        return false;
    // A fresh copy of the template on every event, so elements of the last drawing never pile up;
    // fewer than two pages take the 1xx template.
    QFile file(device->channel_forms.size() < 2 ? QStringLiteral(":/zvr370/modes/1xx")
                                                 : QStringLiteral(":/zvr370/modes/2xx"));
    // On failure svg keeps its last text, and draw stops before running any step.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    svg = file.readAll();
    return true;
}

int KZVR370Proxy::defs_end() const
{
    static const QByteArray mark("</defs>\n");
    const int at = svg.indexOf(mark);
    // The offset just past the line feed, where chunks go; a mark that is missing or at offset 0
    // gives -1. For example, a mark found at 120 gives 128.
    return at <= 0 ? -1 : at + mark.size();
}

int KZVR370Proxy::insert(const QString &chunk)
{
    const int at = defs_end();
    if (at < 0)
        return -1;
    // Nothing before the insertion point changes, so every call lands on the same offset; callers
    // only test the result against -1.
    svg.replace(at, 1, chunk.toUtf8());
    return at;
}

bool KZVR370Proxy::is_12x() const
{
    // The model codes the plug-in gives the -12x rule object; false without a device.
    return device && (device->type_id == 0x54 || device->type_id == 0x55);
}

int KZVR370Proxy::add_dsp(int channel)
{
    // The input symbols and the dsp symbol go in as one chunk, so the dsp is drawn even when the
    // input is not.
    return insert(QLatin1Char(' ') + add_input(channel) + use(QStringLiteral("dsp"), 400, band(channel) + 30));
}

QString KZVR370Proxy::add_input(int channel)
{
    const QString &none = zvr370_connection_ids[conn_id_none];
    // Nothing for a channel outside the first two, one without a page, or one whose input combo
    // stands at index 0.
    if (!device || channel < 0 || channel >= 2 || channel >= device->channel_forms.size()
        || device->channel_forms[channel]->inputCombo->currentIndex() == 0)
        return none;
    const QString &id = symbol_for(input_kind(quint8(channel)), device->connection_code(quint8(channel)));
    // The empty id means the kind has no symbol, and then the arrow is left out too.
    if (id == none)
        return none;
    return use(id, 50, band(channel) + 30) + use(QStringLiteral("arrowRight"), 375, band(channel) + 130);
}

QString KZVR370Proxy::add_output(int channel, QString *label)
{
    // An output index of 0 or below draws nothing and leaves label as it was.
    if (!device || channel < 0 || channel >= 2 || channel >= device->channel_forms.size()
        || output_index(quint8(channel)) <= 0)
        return zvr370_connection_ids[conn_id_none];
    if (label)
        *label = device->channel_forms[channel]->out_combo->currentText();
    return use(channel == 0 ? QStringLiteral("out1") : QStringLiteral("out2"), 750, band(channel) + 30);
}

int KZVR370Proxy::add_outputs(int channel)
{
    QString label;
    const QString element = add_output(channel, &label);
    const int at = insert(QLatin1Char(' ') + element);
    // The label goes in only when an output was drawn; a space-only chunk just replaces the
    // previous leading space with another.
    if (at >= 0 && !element.isEmpty())
        set_output_texts(channel, label);
    return at;
}

void KZVR370Proxy::set_output_texts(int channel, const QString &text)
{
    const QByteArray placeholder = channel == 0 ? QByteArrayLiteral("$$out1Text") : QByteArrayLiteral("$$out2Text");
    // Only the first occurrence is replaced, so a second call for the same channel finds nothing;
    // a placeholder that is missing or at offset 0 leaves svg as it was.
    const int at = svg.indexOf(placeholder);
    if (at <= 0)
        return;
    // A label is element text: markup characters in a translation stay text.
    svg.replace(at, placeholder.size(), text.toHtmlEscaped().toUtf8());
}

QString KZVR370Proxy::add_arrow(int channel)
{
    const QString &none = zvr370_connection_ids[conn_id_none];
    // No arrow points at an output that add_output would not draw.
    if (channel < 0 || channel >= 2 || add_output(channel, nullptr).isEmpty())
        return none;
    // The second output of a -12x is fed only through the split.
    if (channel == 1 && is_12x())
        return none;
    return use(QStringLiteral("arrowRight"), 725, band(channel) + 130);
}

int KZVR370Proxy::add_split()
{
    if (!device)
        return -1;
    const int pages = device->channel_forms.size();
    // With two pages, both outputs on and a splitting channel, the split symbol takes the place of
    // the arrows: split1 when channel 0 splits. If only channel 1 splits, the result is split2 and
    // no arrows.
    if (pages == 2 && output_index(0) > 0 && output_index(1) > 0 && (splitting_active(0) || splitting_active(1)))
        return insert(QLatin1Char(' ')
                      + use(splitting_active(0) ? QStringLiteral("split1") : QStringLiteral("split2"), 725, 130));
    // A -12x with channel 0 splitting, its first output off and its second on, shows conn1to2
    // instead.
    if (is_12x() && splitting_active(0) && output_index(0) == 0 && output_index(1) > 0)
        return insert(QLatin1Char(' ') + use(QStringLiteral("conn1to2"), 725, 130));
    // Otherwise one arrow per page; the result is the last insertion, or -1 when no arrow applied.
    int at = -1;
    for (int channel = 0; channel < pages; ++channel) {
        const QString arrow = add_arrow(channel);
        if (!arrow.isEmpty())
            at = insert(QLatin1Char(' ') + arrow);
    }
    return at;
}

int KZVR370Proxy::add_cross_arrows(int channel)
{
    // A negative channel draws nothing, and so does a model with one page.
    if (channel < 0 || !device || device->channel_forms.size() < 2)
        return -1;
    // Channel 1 gets the downward pair; any other channel gets the upward pair.
    const QString marks = channel == 1
                              ? use(QStringLiteral("arrowDown"), 500, 286) + use(QStringLiteral("tcComp"), 460, 300)
                              : use(QStringLiteral("arrowUp"), 500, 245) + use(QStringLiteral("tcComp"), 460, 180);
    return insert(QLatin1Char(' ') + marks);
}

void KZVR370Proxy::show_scheme()
{
    if (!device)
        return;
    // Both tabs load the same text.
    for (int channel = 0; channel < device->channel_forms.size() && channel < 2; ++channel)
        device->channel_forms[channel]->pic_dsp_label->load_svg(svg, translate_svg);
}
