// The drawn rack beside the settings: for every place either its empty
// connector or the plugged module with its channel boxes, a check mark for
// each channel that counts, and for the named modules a coloured latch and
// the name. The drawing has no background of its own: background_label,
// which lies above it in the same cell, is transparent where it goes.
#include "kzvr460.h"

#include "kbitwidget.h"
#include "kzvr460moduledescr.h"
#include "ui_kzvr460.h"

#include <QBuffer>
#include <QComboBox>
#include <QPainter>
#include <QPainterPath>
#include <QSvgGenerator>

namespace {

// Built once when the library loads.
const QPen pen_thin(QBrush(QColor(QStringLiteral("black"))), 1, Qt::SolidLine, Qt::SquareCap,
                    Qt::BevelJoin);
const QPen pen_thick(QBrush(QColor(QStringLiteral("black"))), 2, Qt::SolidLine, Qt::SquareCap,
                     Qt::BevelJoin);

// The latch at the module's lower end; origin = the module's lower left corner.
void draw_module_latch(const QColor &colour, QPainter *painter)
{
    QPainterPath path;
    path.moveTo(0, 0);
    path.lineTo(0, -35);
    path.arcTo(QRectF(-48.32, -134.97, 100, 100), -92, 60);
    path.lineTo(45, 0);
    path.lineTo(41, 0);
    path.lineTo(41, -2);
    path.lineTo(4, -2);
    path.lineTo(4, 0);
    path.closeSubpath();

    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(QBrush(colour, Qt::SolidPattern));
    painter->drawPath(path);
    painter->restore();
}

// The name reads upwards along the module, above its latch.
void draw_module_name(const QString &name, QPainter *painter)
{
    painter->save();
    painter->rotate(-90);
    painter->setPen(pen_thin);
    painter->setFont(QFont(QStringLiteral("Arial"), 18));
    painter->drawText(QPoint(75, 29), name);
    painter->restore();
}

void draw_rect(QPainter *painter, int left, int top, int width, int height)
{
    const QRect rect(left, top, width, height);
    painter->drawRects(&rect, 1);
}

void draw_screw(QPainter *painter, const QRect &head, const QRectF &arc, int start, int span,
                const QLine &slot1, const QLine &slot2)
{
    painter->drawEllipse(head);
    painter->drawArc(arc, start, span);
    painter->drawLine(slot1);
    painter->drawLine(slot2);
}

} // namespace

QByteArray KZVR460::rack_svg()
{
    if (!form)
        return QByteArray();
    QBuffer buffer;
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    const int width = channels == 32 ? 1000 : 600;
    generator.setSize(QSize(width, 700));
    generator.setViewBox(QRect(0, 0, width, 700));

    QPainter painter;
    painter.begin(&generator);
    painter.translate(175, 170);
    for (int place = 0; place < places(); ++place) {
        painter.save();
        draw_slot(quint8(place), &painter);
        painter.restore();
        // The two groups stand a little apart.
        painter.translate(place == 7 ? 82 : 47, 0);
    }
    painter.end();
    return buffer.data();
}

void KZVR460::update_picture()
{
    // Every module and channel change redraws the rack, and the page redraws
    // it while it is built; painting it into SVG is as costly as parsing it,
    // so it is painted only when the widget needs it, from the editors as
    // they are then. Nothing asks the widget for it while the page is taken
    // down, so the widget never calls back into a page that is going.
    form->slots_label->load_svg_when_needed([this] { return rack_svg(); }, false);
}

void KZVR460::draw_slot(quint8 place, QPainter *painter)
{
    const int row = slot_widgets[place].barrier_combo->currentIndex() - 1;
    painter->setPen(pen_thin);
    painter->setFont(QFont(QStringLiteral("Arial"), 14));

    if (row < 0 || row >= zvr460_module_count) {
        // An empty place: only its connector, unfilled.
        painter->translate(15, 85);
        draw_rect(painter, 0, 0, 20, 60);
        painter->drawLine(QLine(10, 0, 10, 60));
        for (int y = 10; y <= 50; y += 10)
            painter->drawLine(QLine(0, y, 20, y));
        return;
    }

    painter->setBrush(QBrush(QColor(QStringLiteral("white")), Qt::SolidPattern));
    draw_rect(painter, 0, 0, 45, 435);
    draw_rect(painter, 4, -18, 37, 20);
    draw_screw(painter, QRect(7, -11, 12, 12), QRectF(7, -7, 12, 12), 480, 1920,
               QLine(15, -6, 9, 0), QLine(16, -5, 10, 0));
    draw_screw(painter, QRect(26, -11, 12, 12), QRectF(26, -7, 12, 12), 480, 1920,
               QLine(34, -6, 28, 0), QLine(35, -5, 29, 0));
    draw_rect(painter, 4, 434, 37, 20);
    draw_screw(painter, QRect(7, 434, 12, 12), QRectF(7, 430, 12, 12), -480, -1920,
               QLine(10, 441, 16, 435), QLine(9, 440, 15, 434));
    draw_screw(painter, QRect(26, 434, 12, 12), QRectF(26, 430, 12, 12), -480, -1920,
               QLine(29, 441, 35, 435), QLine(28, 440, 34, 434));

    painter->save();
    painter->translate(10, 95);
    draw_channel_box(place, row, 0, painter);
    painter->translate(0, 20);
    draw_channel_box(place, row, 1, painter);
    painter->restore();

    painter->translate(0, 435);
    const KZVR460ModuleDescr &module = zvr460_module_table[row];
    QColor latch;
    switch (module.family) {
    case KZVR460ModuleDescr::Converter370:
        latch = QColor(QStringLiteral("black"));
        break;
    case KZVR460ModuleDescr::Relay809:
        latch = QColor(QStringLiteral("#1E50E6"));
        break;
    case KZVR460ModuleDescr::Barrier2XX:
        latch = QColor(QStringLiteral("#BE54B3"));
        break;
    default:
        return; // the generic rows have neither latch nor name
    }
    draw_module_latch(latch, painter);
    QString name = module.title();
    name.replace(QLatin1Char('-'), QStringLiteral(" - "));
    draw_module_name(name, painter);
}

void KZVR460::draw_channel_box(quint8 place, int module_row, int channel, QPainter *painter)
{
    painter->setPen(pen_thin);
    // A module with one monitored channel shows box 1 only, with none no box.
    if (channel >= zvr460_module_table[module_row].channels)
        return;
    draw_rect(painter, 0, 0, 10, 10);
    painter->drawText(QPoint(18, 10), QStringLiteral("%1").arg(channel + 1));
    painter->setPen(pen_thick);
    if (slot_widgets[place].channel_bits->testBit(channel)) {
        // Inside the box, square caps included: a mark reaching past the box
        // touched the row below.
        painter->drawLine(QLine(2, 5, 4, 8));
        painter->drawLine(QLine(4, 8, 8, 2));
    }
}
