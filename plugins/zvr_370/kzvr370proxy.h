#ifndef KZVR370PROXY_H
#define KZVR370PROXY_H

#include "kzvrx7xproxy.h"

#include <QByteArray>
#include <QString>

// The ZVR-370 rule object: the family rules plus the block diagram of the
// channel tabs, assembled as SVG text from a template whose definitions hold
// the symbols. Elements go in right after "</defs>" and its line feed; every
// chunk starts with a space that the next chunk takes the place of, so later
// chunks stand before earlier ones. The model classes pick the steps.
class KZVR370Proxy : public KZVRx7xProxy
{
public:
    KZVR370Proxy(bool rtd_only, bool quiet);
    ~KZVR370Proxy() override;

    // The base's checks, then svg := the template of the page count.
    bool uiEvent(int channel) override;

    int defs_end() const;
    int add_dsp(int channel);
    QString add_input(int channel);
    int add_outputs(int channel);
    QString add_output(int channel, QString *label);
    void set_output_texts(int channel, const QString &text);
    QString add_arrow(int channel);
    int add_split();
    int add_cross_arrows(int channel);
    void show_scheme();

    QByteArray svg; // the diagram being assembled

protected:
    // A model's drawing steps, run after a successful uiEvent with busy
    // raised: a rule that moves a combo then redraws nothing of its own, so
    // the one text gets every element once. The diagram is shown at the end.
    template <class Steps> bool draw(int channel, Steps steps)
    {
        if (!KZVR370Proxy::uiEvent(channel))
            return false;
        busy = true;
        steps();
        busy = false;
        show_scheme();
        return true;
    }

private:
    // The chunk in place of the character at the insertion point; -1 and no
    // change without one.
    int insert(const QString &chunk);
    bool is_12x() const;
};

#endif // KZVR370PROXY_H
