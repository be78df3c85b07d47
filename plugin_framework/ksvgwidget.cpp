#include "ksvgwidget.h"

#include <QFile>
#include <QSvgRenderer>

KSvgWidget::KSvgWidget(QWidget *parent)
    : QSvgWidget(parent)
{
}

QSize KSvgWidget::sizeHint() const
{
    parse_wanted();
    return QSvgWidget::sizeHint();
}

int KSvgWidget::heightForWidth(int width) const
{
    const double ratio = aspect();
    if (ratio <= 0)
        return -1;
    return int(ratio * width);
}

int KSvgWidget::widthForHeight(int height) const
{
    const double ratio = aspect();
    if (ratio <= 0)
        return -1;
    return int(height / ratio);
}

double KSvgWidget::aspect() const
{
    parse_wanted();
    return cached_aspect;
}

QSvgRenderer *KSvgWidget::renderer() const
{
    parse_wanted();
    return QSvgWidget::renderer();
}

QByteArray KSvgWidget::svg_bytes() const
{
    parse_wanted();
    return parsed;
}

void KSvgWidget::showEvent(QShowEvent *event)
{
    parse_wanted();
    QSvgWidget::showEvent(event);
}

void KSvgWidget::paintEvent(QPaintEvent *event)
{
    // A hidden widget may still be painted (grab, render).
    parse_wanted();
    QSvgWidget::paintEvent(event);
}

void KSvgWidget::load_svg(const QByteArray &svg, bool translate)
{
    last_path.clear();
    maker = nullptr;
    want(svg, translate);
    if (stale && isVisible())
        parse_now();
}

void KSvgWidget::load_svg_when_needed(std::function<QByteArray()> make, bool translate)
{
    last_path.clear();
    maker = std::move(make);
    maker_translate = translate;
    stale = true;
    if (isVisible())
        parse_now();
}

void KSvgWidget::want(const QByteArray &svg, bool translate)
{
    if (translate) {
        // The pictures are drawn with Russian labels; an English interface
        // gets them swapped, on a copy, each pair in turn on the result of
        // the one before.
        static const struct {
            const char *ru;
            const char *en;
        } labels[] = {
            {"мА", "mA"}, {"ЦОС", "DSP"}, {"ТК", "CJ"},
            {"Канал", "Channel"}, {"Порт", "Port"}, {"ВОЛС", "FOCL"},
        };
        QByteArray copy = svg;
        for (const auto &label : labels)
            replace_all(copy, QByteArray(label.ru), label.en);
        wanted = copy;
    } else {
        wanted = svg;
    }
    // The bytes kept are shared with the caller's until either changes.
    stale = !(parsed_once && wanted == parsed);
}

void KSvgWidget::parse_wanted() const
{
    // Parsing is what the widget shows, not a change of its value: the const
    // readers above must see the picture last given.
    const_cast<KSvgWidget *>(this)->parse_now();
}

void KSvgWidget::parse_now()
{
    if (maker) {
        const std::function<QByteArray()> make = std::move(maker);
        maker = nullptr;
        want(make(), maker_translate);
    }
    if (!stale)
        return;
    stale = false;
    load(wanted);
    parsed = wanted;
    parsed_once = true;
    const QSize hint = QSvgWidget::sizeHint();
    if (hint.width() != 0 && hint.height() != 0)
        cached_aspect = double(hint.height()) / double(hint.width());
    else
        cached_aspect = -1;
}

void KSvgWidget::load_svg_file(const QString &path, bool translate)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    load_svg(file.readAll(), translate);
    last_path = path;
}

void KSvgWidget::replace_all(QByteArray &bytes, const QByteArray &what, const char *by)
{
    if (what.isEmpty())
        return;
    const QByteArray replacement(by);
    int position = 0;
    while ((position = bytes.indexOf(what, position)) >= 0) {
        bytes.replace(position, what.size(), replacement);
        // Searching on after the inserted text keeps a replacement that holds
        // the searched text from being replaced again.
        position += replacement.size();
    }
}
