#include "ksvgwidget.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSvgRenderer>

KSvgWidget::KSvgWidget(QWidget *parent)
    : QSvgWidget(parent)
{
}

int KSvgWidget::heightForWidth(int width) const
{
    if (aspect <= 0)
        return -1;
    return int(aspect * width);
}

int KSvgWidget::widthForHeight(int height) const
{
    if (aspect <= 0)
        return -1;
    return int(height / aspect);
}

void KSvgWidget::update_aspect()
{
    const QSize hint = sizeHint();
    if (hint.width() != 0 && hint.height() != 0)
        aspect = double(hint.height()) / double(hint.width());
    else
        aspect = -1;
}

void KSvgWidget::load_svg(const QByteArray &svg, bool translate)
{
    last_path.clear();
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
        load_if_changed(copy);
    } else {
        load_if_changed(svg);
    }
    update_aspect();
}

void KSvgWidget::load_if_changed(const QByteArray &svg)
{
    const QByteArray digest = QCryptographicHash::hash(svg, QCryptographicHash::Sha256);
    if (digest == shown_digest && renderer()->isValid())
        return;
    load(svg);
    shown_digest = renderer()->isValid() ? digest : QByteArray();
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
