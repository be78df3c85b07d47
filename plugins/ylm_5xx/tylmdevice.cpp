#include "tylmdevice.h"

#include "kconfignode.h"
#include "kparamdesc.h"
#include "kparamfunctors.h"
#include "kproto.h"
#include "kwidgettreeitem.h"
#include "ylmmodels.h"

#include <QCoreApplication>
#include <QThread>

#include <cctype>
#include <cmath>
#include <limits>

namespace {

// The tick of the device's interval counter, in Hz.
constexpr float tick_rate = 625000.0f;

// A pattern no 24-bit image row takes.
constexpr quint32 refused_pattern = 0xFFFFFFFFu;

int baud_of(const QString &baud_text)
{
    bool ok = false;
    const int baud = baud_text.trimmed().toInt(&ok, 10);
    return ok ? baud : 0;
}

// Leading blanks and a sign, then decimal digits up to the first other
// character. Above 32 bits gives the largest number; a negative one gives 0,
// which is no serial number either way.
quint32 serial_from_digits(const char *digits)
{
    if (!digits)
        return 0;
    const char *p = digits;
    while (std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    const quint64 limit = std::numeric_limits<quint32>::max();
    quint64 number = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        if (number <= limit)
            number = number * 10 + quint64(*p - '0');
    }
    if (negative)
        return 0;
    return number > limit ? quint32(limit) : quint32(number);
}

} // namespace

TYLMDevice::TYLMDevice(const QString &model_name)
    : KCfgDevice(id_by_name(model_name), ConfigOffers | Upgrade | SetSerial)
    , KSerialDataFace(0)
    , model(model_name)
{
}

TYLMDevice::TYLMDevice(const QString &model_name, const QString &serial_title)
    : KCfgDevice(id_by_name(model_name), ConfigOffers | Upgrade | SetSerial)
    , KSerialDataFace(serial_title, 0)
    , model(model_name)
{
}

TYLMDevice::~TYLMDevice() = default;

QString TYLMDevice::model_name()
{
    return model;
}

QString TYLMDevice::display_name()
{
    return model_name();
}

bool TYLMDevice::reset_defaults(bool flag)
{
    if (flag)
        return false;
    drop_value_marks(tree_root);
    load_defaults();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return true;
}

// The fresh page's values are kept in a file's form, which has neither the
// image's byte order nor its interval words.
void TYLMDevice::fresh_page_built()
{
    config_text_mode = true;
    KCfgDevice::fresh_page_built();
    config_text_mode = false;
}

bool TYLMDevice::read_cfg_from_device(KProto *proto)
{
    QByteArray image;
    // A failed read leaves every editor as it was: the filler bytes would
    // otherwise show up as settings and go back to the device on the next write.
    if (!read_cfg_image(proto, image))
        return report_read_failure();
    if (upgrade_reading)
        upgrade_block = image.mid(image_base, image_span);
    show_device_values(image);
    return true;
}

void TYLMDevice::show_device_values(QByteArray &image)
{
    walk(etw, &image);
    tree_root->set_visible(true);
}

bool TYLMDevice::write_eeprom(KProto *proto)
{
    // Indexed by device address and as long as the whole window, so a row
    // that refuses its value keeps its 0xFF bytes and the block its length.
    QByteArray image(int(image_base) + image_span, char(0xFF));
    walk(wte, &image);
    if (!proto || !proto->write_cfg_block(image_base, image.mid(image_base, image_span))) {
        report_write_failure();
        return false;
    }
    return true;
}

bool TYLMDevice::load_config(const QByteArray &text)
{
    config_text_mode = true;
    const bool ok = KCfgDevice::load_config(text);
    config_text_mode = false;
    return ok;
}

bool TYLMDevice::save_config(QByteArray &out)
{
    config_text_mode = true;
    const bool ok = KCfgDevice::save_config(out);
    config_text_mode = false;
    return ok;
}

bool TYLMDevice::compare_file(QIODevice *file)
{
    KConfigNode *root = open_compare_file(file);
    if (!root)
        return false;
    config_text_mode = true;
    walk(ccw, root);
    set_tree_compare(true);
    delete root;
    config_text_mode = false;
    return true;
}

bool TYLMDevice::compare_to_device(KProto *proto)
{
    QByteArray image;
    if (!read_cfg_image(proto, image))
        return report_read_failure();
    show_device_compare(image);
    return true;
}

void TYLMDevice::show_device_compare(QByteArray &image)
{
    end_shown_compare();
    show_compare_header(device_title);
    walk(ecw, &image);
    set_tree_compare(true);
}

bool TYLMDevice::set_serial_number(KProto *proto, const char *digits)
{
    if (!proto)
        return false;
    return proto->write_mfg_number(serial_from_digits(digits));
}

void TYLMDevice::param_changed(int)
{
    Q_ASSERT(is_built());
    // The configuration read before an upgrade fills the editors with what
    // the device already holds: nothing for the user to save.
    if (upgrade_reading) {
        tree_root->set_visible(true);
        return;
    }
    KCfgDevice::param_changed(-1);
}

void TYLMDevice::set_tree_compare(bool on)
{
    Q_ASSERT(is_built());
    tree_root->set_compare_mode(on);
    tree_root->set_visible(true);
}

void TYLMDevice::commonParamChanged(int)
{
    if (!is_built())
        return;
    param_changed(-1);
}

void TYLMDevice::doubleParamChanged(double)
{
    if (!is_built())
        return;
    param_changed(-1);
}

void TYLMDevice::serialParamChanged(int)
{
    if (!is_built())
        return;
    param_hook();
    param_changed(-1);
}

int TYLMDevice::round_to_int(float x)
{
    if (std::isnan(x))
        return 0;
    const double magnitude = std::fabs(double(x));
    if (magnitude >= double(std::numeric_limits<int>::max()))
        return x < 0 ? -std::numeric_limits<int>::max() : std::numeric_limits<int>::max();
    int n = int(std::floor(magnitude));
    if (magnitude - n > 0.5)
        ++n;
    return x < 0 ? -n : n;
}

void TYLMDevice::encode_interframe(float *value, const QString &baud_text)
{
    if (!value)
        return;
    const int baud = baud_of(baud_text);
    const float shown = *value;
    // Without a rate there is no count to work out; nor for a value that
    // is no interval at all.
    if (baud <= 0 || !std::isfinite(shown) || std::fabs(shown) > 1e6f) {
        *value = raw24_value(refused_pattern);
        return;
    }
    const int x = int(shown); // toward zero
    const float quotient = float(x) * tick_rate / float(baud);
    const int t = round_to_int(quotient);
    const qint64 ticks_baud = qint64(t) * baud; // exact
    const float remainder = (float(x) - float(ticks_baud) / tick_rate) * 100.0f;
    const int c = round_to_int(remainder);
    const quint32 word = (quint32(t) & 0xFFFFu) | ((quint32(c) & 0xFFu) << 16);
    *value = raw24_value(word);
}

void TYLMDevice::decode_interframe(float *value, const QString &baud_text)
{
    if (!value)
        return;
    const int baud = baud_of(baud_text);
    const quint32 word = raw24_word(*value);
    const int t = int(word & 0xFFFFu);
    const int c = int(qint8(quint8((word >> 16) & 0xFFu)));
    const float sum = float(qint64(baud) * t) / tick_rate + float(c) / 100.0f;
    *value = float(round_to_int(sum));
}

void TYLMDevice::wait(int ms)
{
    if (waiter)
        waiter(ms);
    else
        QThread::msleep(ulong(ms));
}

#include "moc_tylmdevice.cpp"
