#ifndef KZVRX7XPROXY_H
#define KZVRX7XPROXY_H

#include <QtGlobal>

class KZVRx7xDevice;

// The rule object of one model variant of a converter page. The page owns it
// and calls uiEvent() after every change on a channel tab; a model line's
// subclass applies its cross-channel rules and redraws its pictures there.
// This base holds what every variant needs: its flags, the page, and what a
// channel tab currently shows.
class KZVRx7xProxy
{
public:
    KZVRx7xProxy(bool rtd_only, bool quiet);
    virtual ~KZVRx7xProxy();

    KZVRx7xProxy(const KZVRx7xProxy &) = delete;
    KZVRx7xProxy &operator=(const KZVRx7xProxy &) = delete;

    // True when a subclass may act on the channel: a page is set, the channel
    // is one of its pages and the page is not loading its defaults.
    virtual bool uiEvent(int channel);

    // What a channel tab shows; a channel beyond the pages gives 0 or false.
    quint8 input_kind(quint8 channel) const; // the sensor's kind, 1 to 4
    int cj_mode(quint8 channel) const;       // 0 internal, 1 manual, 2 the other channel
    int output_index(quint8 channel) const;
    bool splitting_active(quint8 channel) const;
    int output_action(quint8 channel) const;

    // The rules that tie the two channels together; channels are 0-based.
    // With a text, shows it in the channel's second or first remark line;
    // with null, empties that line and hides it.
    void set_remark(int channel, bool second, const QString *text);
    void clear_remark_style(int channel);
    // Both remarks of both channels emptied and hidden, both tabs' style cleared.
    void clear_remarks();
    void enable_splitting(int channel, bool on);
    void warn_splitting(int splitting, int other);
    // Only one channel may split its signal to both outputs (channel 1 wins);
    // gives the splitting channel or -1.
    int apply_splitting_rule();
    // A thermocouple channel compensated by the other channel needs a
    // thermoresistance there; gives that thermocouple channel or -1, and sets
    // tc_error when the other channel's sensor can't compensate.
    int check_tc_compensation();

    bool rtd_only;        // thermoresistance and resistance inputs only
    bool quiet;           // never show the splitting remark
    bool tc_error;        // the last compensation check failed; writing is refused
    bool busy;            // the page is loading its defaults: no redraws
    KZVRx7xDevice *device; // the page, set at the end of its construction
    bool translate_svg;   // the plug-in's translation failed: pictures show English labels
};

#endif // KZVRX7XPROXY_H
