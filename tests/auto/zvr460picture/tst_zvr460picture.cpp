// The drawn rack, read back as SVG (Qt writes circles for the screws,
// lowercase colours and sizes in mm, so attributes are compared, not text),
// and the plug-in's own pictures: the backgrounds, which must let the
// drawing under them show, and the catalogue pictures.
#include "kbitwidget.h"
#include "ksvgwidget.h"
#include "kzvr460.h"
#include "openedpage.h"
#include "ui_kzvr460.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <QtTest>

#include <cmath>

namespace {

// One drawn element with what it inherits from its groups.
struct Shape
{
    QString tag;
    QXmlStreamAttributes attributes;
    // Inherited, not composed: a group without its own transform passes on its parent's string,
    // and a nested group's transform replaces the outer one, so this is the nearest enclosing
    // transform text.
    QString transform;    // of the innermost group
    // The element's own fill if it has one, otherwise the nearest enclosing group's; empty when
    // neither sets it.
    QString fill;
    // Kept as text under the same inheritance as fill, so is_check_mark can compare it exactly
    // with "2".
    QString stroke_width;
    QString text;         // a text element's content

    // A missing or non-numeric attribute reads as 0.0, so a shape without the attribute never
    // matches a positive size.
    double number(const char *name) const { return attributes.value(QLatin1String(name)).toDouble(); }
    bool is_rect(int w, int h) const
    {
        // Exact double comparison with whole numbers; "10" and "10.0" both match 10, while 10.5
        // does not.
        return tag == QLatin1String("rect") && number("width") == w && number("height") == h;
    }
};

// The parsed SVG: the root svg element's attributes, every drawn element in document order as a
// flat list, and the reader's error text, empty on success.
struct Document
{
    QXmlStreamAttributes root;
    QList<Shape> shapes;
    QString error;

    // Counts the shapes the predicate accepts; an empty document gives 0.
    int count(const std::function<bool(const Shape &)> &match) const
    {
        int n = 0;
        for (const Shape &shape : shapes)
            n += match(shape) ? 1 : 0;
        return n;
    }
    // Exact string match on the inherited transform, so callers must spell it as the drawing does;
    // shapes outside any transformed group match the empty string.
    QList<Shape> in_group(const QString &transform) const
    {
        QList<Shape> found;
        for (const Shape &shape : shapes) {
            if (shape.transform == transform)
                found << shape;
        }
        return found;
    }
};

// Reads the stream once, keeping a stack of group states so each recorded shape carries the
// transform, fill and stroke width it inherits.
Document parse(const QByteArray &svg)
{
    Document doc;
    QXmlStreamReader xml(svg);
    struct Group { QString transform, fill, stroke_width; };
    // The stack starts with one empty state, so groups.last() is valid for shapes outside every g
    // and gives them empty inherited values.
    QList<Group> groups{Group()};
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QString tag = xml.name().toString();
            const QXmlStreamAttributes a = xml.attributes();
            if (tag == QLatin1String("svg")) {
                doc.root = a;
            } else if (tag == QLatin1String("g")) {
                // Starts from the parent's state so attributes this group leaves unset are
                // inherited.
                Group g = groups.last();
                if (a.hasAttribute(QLatin1String("transform")))
                    g.transform = a.value(QLatin1String("transform")).toString();
                if (a.hasAttribute(QLatin1String("fill")))
                    g.fill = a.value(QLatin1String("fill")).toString();
                if (a.hasAttribute(QLatin1String("stroke-width")))
                    g.stroke_width = a.value(QLatin1String("stroke-width")).toString();
                // Pushed here and popped at the matching end tag, so the stack depth follows the
                // nesting of g elements.
                groups << g;
            } else if (tag != QLatin1String("title") && tag != QLatin1String("desc")
                       && tag != QLatin1String("defs")) {
                // The shape starts from the innermost group's state, then its own fill and stroke
                // width override it.
                Shape shape{tag, a, groups.last().transform, groups.last().fill,
                            groups.last().stroke_width, QString()};
                if (a.hasAttribute(QLatin1String("fill")))
                    shape.fill = a.value(QLatin1String("fill")).toString();
                if (a.hasAttribute(QLatin1String("stroke-width")))
                    shape.stroke_width = a.value(QLatin1String("stroke-width")).toString();
                if (tag == QLatin1String("text"))
                    shape.text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                doc.shapes << shape;
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("g")) {
            groups.removeLast();
        }
    }
    // On malformed input the shapes read before the error are kept and the message is stored; each
    // caller checks error itself.
    if (xml.hasError())
        doc.error = xml.errorString();
    return doc;
}

// A pure translation in matrix form, e.g. moved(222, 170) gives "matrix(1,0,0,1,222,170)", matched
// as text against the groups.
QString moved(int x, int y)
{
    return QStringLiteral("matrix(1,0,0,1,%1,%2)").arg(x).arg(y);
}

// A check mark is drawn as two polylines, so one checked box counts as 2 here: one box gives 2
// marks and two boxes give 4.
bool is_check_mark(const Shape &s)
{
    return s.tag == QLatin1String("polyline") && s.stroke_width == QLatin1String("2");
}

// Scales the picture to fill the whole image, so pixel (x, y) corresponds to viewBox point (x, y)
// when the size equals the viewBox.
QImage render(const QByteArray &svg, const QSize &size)
{
    QSvgRenderer renderer(svg);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // The image starts with undefined contents; clearing it makes every pixel the picture does not
    // touch read alpha 0.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

QByteArray resource(const QString &path)
{
    QFile file(path);
    // Returns an empty array when the file cannot be opened, which pictures() checks for.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class tst_zvr460picture : public QObject
{
    Q_OBJECT
private slots:
    void canvas_and_defaults_data();
    void canvas_and_defaults();
    void places_data();
    void places();
    void check_marks_follow_the_boxes();
    void check_marks_lie_inside_their_boxes_data();
    void check_marks_lie_inside_their_boxes();
    void pictures_data();
    void pictures();
    void background_lets_the_rack_show_data();
    void background_lets_the_rack_show();
};

void tst_zvr460picture::canvas_and_defaults_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("view_box");
    QTest::addColumn<int>("places");
    QTest::addColumn<QString>("background");
    // The viewBox widths 600 and 1000 are the sizes the background tests render at.
    QTest::newRow("8 places") << 70 << "0 0 600 700" << 8 << ":/zvr460/modes/background8";
    QTest::newRow("16 places") << 71 << "0 0 1000 700" << 16 << ":/zvr460/modes/background16";
}

void tst_zvr460picture::canvas_and_defaults()
{
    QFETCH(int, type);
    QFETCH(QString, view_box);
    QFETCH(int, places);
    QFETCH(QString, background);
    OpenedPage<KZVR460> page(type, QStringLiteral("rack"));
    const Document doc = parse(page.rack_svg());
    QVERIFY2(doc.error.isEmpty(), qPrintable(doc.error));
    QCOMPARE(doc.root.value(QLatin1String("viewBox")).toString(), view_box);
    // Only the unit is checked, since the value in mm depends on the writer.
    QVERIFY(doc.root.value(QLatin1String("width")).endsWith(QLatin1String("mm")));

    // Every place holds "2 channels monitored" with both channels counted.
    QCOMPARE(doc.count([](const Shape &s) { return s.is_rect(45, 435); }), places);
    // Each "2 channels monitored" place has two 10 x 10 boxes, 4 check-mark lines (two per box), 4
    // screw circles and one "2" label.
    QCOMPARE(doc.count([](const Shape &s) { return s.is_rect(10, 10); }), 2 * places);
    QCOMPARE(doc.count(is_check_mark), 4 * places);
    QCOMPARE(doc.count([](const Shape &s) { return s.tag == QLatin1String("circle"); }), 4 * places);
    QCOMPARE(doc.count([](const Shape &s) { return s.text == QLatin1String("2"); }), places);
    // Filled paths are latches, which this module kind lacks, so none may appear anywhere.
    QCOMPARE(doc.count([](const Shape &s) { return s.tag == QLatin1String("path") && s.fill != QLatin1String("none"); }), 0);
    // The bodies are white, and the groups stand 35 further apart.
    for (int p = 0; p < places; ++p) {
        // p = 0 gives 175 and p = 7 gives 504; p = 8 gives 586, which is 35 more than the 551 an
        // even step would give.
        const int x = p <= 7 ? 175 + 47 * p : 210 + 47 * p;
        bool body = false;
        for (const Shape &s : doc.in_group(moved(x, 170)))
            body = body || (s.is_rect(45, 435) && s.fill == QLatin1String("#ffffff"));
        QVERIFY2(body, qPrintable(QStringLiteral("no body at %1").arg(x)));
    }

    // The page shows the drawing under its background.
    QCOMPARE(page.form->background_label->loaded_path(), background);
    QVERIFY(page.form->slots_label->aspect() > 0);
}

void tst_zvr460picture::places_data()
{
    QTest::addColumn<int>("module");   // combo index of M2
    QTest::addColumn<int>("bodies");
    QTest::addColumn<int>("boxes");    // 10 x 10 channel boxes of M2
    QTest::addColumn<int>("marks");    // check-mark lines of M2
    QTest::addColumn<QString>("latch"); // fill of M2's latch, empty: none
    QTest::addColumn<QString>("name");

    // "None" leaves M2 without a body, so 7 of the 8 places draw one; an empty latch or name means
    // no such shape was found.
    QTest::newRow("None") << 0 << 7 << 0 << 0 << "" << "";
    QTest::newRow("Unmonitored") << 1 << 8 << 0 << 0 << "" << "";
    QTest::newRow("1 channel monitored") << 2 << 8 << 1 << 2 << "" << "";
    QTest::newRow("2 channels monitored") << 3 << 8 << 2 << 4 << "" << "";
    QTest::newRow("ZVR-370-10X") << 4 << 8 << 1 << 2 << "#000000" << "ZVR - 370 - 10X";
    QTest::newRow("ZVR-370-22X") << 8 << 8 << 2 << 4 << "#000000" << "ZVR - 370 - 22X";
    QTest::newRow("ZVR-2XX") << 9 << 8 << 0 << 0 << "#be54b3" << "ZVR - 2XX";
    QTest::newRow("ZVR-809") << 10 << 8 << 0 << 0 << "#1e50e6" << "ZVR - 809";
}

void tst_zvr460picture::places()
{
    QFETCH(int, module);
    QFETCH(int, bodies);
    QFETCH(int, boxes);
    QFETCH(int, marks);
    QFETCH(QString, latch);
    QFETCH(QString, name);
    // Eight places; only M2, slot_widgets[1], is changed, and it stands at 175 + 47 = 222.
    OpenedPage<KZVR460> page(70, QStringLiteral("ZVR-460-102"));
    // The configuration type is set before M2's module is chosen.
    page.form->conf_type_combo->setCurrentIndex(1);
    page.slot_widgets[1].barrier_combo->setCurrentIndex(module);
    const Document doc = parse(page.rack_svg());
    QVERIFY2(doc.error.isEmpty(), qPrintable(doc.error));
    QCOMPARE(doc.count([](const Shape &s) { return s.is_rect(45, 435); }), bodies);

    // M2 starts at 222, 170; its boxes at 232, 265 and 232, 285.
    QList<Shape> box_shapes = doc.in_group(moved(232, 265)) + doc.in_group(moved(232, 285));
    int box_count = 0, mark_count = 0;
    for (const Shape &s : box_shapes) {
        box_count += s.is_rect(10, 10) ? 1 : 0;
        mark_count += is_check_mark(s) ? 1 : 0;
    }
    QCOMPARE(box_count, boxes);
    QCOMPARE(mark_count, marks);

    // Latch and name hang from the module's lower edge, 222, 605.
    QString latch_fill;
    // The last filled path in the latch group wins; the result stays empty if there is none.
    for (const Shape &s : doc.in_group(moved(222, 605))) {
        if (s.tag == QLatin1String("path") && s.fill != QLatin1String("none"))
            latch_fill = s.fill;
    }
    QCOMPARE(latch_fill, latch);
    QString text;
    // matrix(0,-1,1,0,222,605) maps (x, y) to (222 + y, 605 - x), so the name runs upward; its x =
    // 75, y = 29 lands at (251, 530).
    for (const Shape &s : doc.in_group(QStringLiteral("matrix(0,-1,1,0,222,605)"))) {
        if (s.tag == QLatin1String("text")) {
            text = s.text;
            QCOMPARE(s.number("x"), 75.0);
            QCOMPARE(s.number("y"), 29.0);
            QCOMPARE(s.attributes.value(QLatin1String("font-size")).toString(), QStringLiteral("18"));
        }
    }
    QCOMPARE(text, name);

    if (module == 0) {
        // An empty place: the bare connector, unfilled, in its own group.
        const QList<Shape> connector = doc.in_group(moved(237, 255));
        // Seven shapes in the connector group, the first a 20 x 60 outline; the empty place's body
        // group at 222, 170 must hold nothing.
        QCOMPARE(connector.size(), 7);
        QVERIFY(connector.first().is_rect(20, 60));
        QCOMPARE(connector.first().fill, QStringLiteral("none"));
        QCOMPARE(doc.in_group(moved(222, 170)).size(), 0);
    }
}

void tst_zvr460picture::check_marks_follow_the_boxes()
{
    // Sixteen places start with 4 * 16 = 64 mark lines.
    OpenedPage<KZVR460> page(71, QStringLiteral("ZVR-460-202"));
    page.form->conf_type2_combo->setCurrentIndex(1);
    // A click on M10's channel 2 box takes its mark away, in the picture the
    // page shows; the compare column never draws.
    auto *box = static_cast<QCheckBox *>(page.slot_widgets[9].channel_bits->layout_item(2)->widget());
    // Clicking unchecks one box, so its two lines go: 64 - 2 = 62.
    box->click();
    // Clearing a compare bit must leave the count at 62.
    page.slot_widgets[9].compare_bits->setBit(0, false);
    const Document doc = parse(page.rack_svg());
    QCOMPARE(doc.count(is_check_mark), 62);
    // M10 stands at 210 + 47 * 9 = 633; channel 2's box at 643, 285.
    int marks = 0;
    for (const Shape &s : doc.in_group(moved(643, 285)))
        marks += is_check_mark(s) ? 1 : 0;
    QCOMPARE(marks, 0);

    // An empty M1 draws only its connector, in a group at 190, 255.
    page.form->conf_type_combo->setCurrentIndex(1);
    // Emptying M1 removes its four remaining lines: 62 - 4 = 58; its connector group is at 175 +
    // 15 = 190, as M2's is at 222 + 15 = 237.
    page.slot_widgets[0].barrier_combo->setCurrentIndex(0);
    const Document empty = parse(page.rack_svg());
    const QList<Shape> connector = empty.in_group(moved(190, 255));
    QVERIFY(!connector.isEmpty());
    QVERIFY(connector.first().is_rect(20, 60));
    QCOMPARE(empty.count(is_check_mark), 58);
}

void tst_zvr460picture::check_marks_lie_inside_their_boxes_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("8 places") << 70;
    QTest::newRow("16 places") << 71;
}

// Every place holds "2 channels monitored" with both channels counted. A mark
// and its box share a group; the mark's square caps reach half the pen width
// past its ends in both directions, so every point of it stays that far times
// the square root of 2 inside the box.
void tst_zvr460picture::check_marks_lie_inside_their_boxes()
{
    QFETCH(int, type);
    OpenedPage<KZVR460> page(type, QStringLiteral("rack"));
    const Document doc = parse(page.rack_svg());
    int marks = 0;
    for (const Shape &box : doc.shapes) {
        if (!box.is_rect(10, 10))
            continue;
        // Box and mark coordinates are both local to the shared group, so no transform needs
        // applying.
        const QRectF inside = QRectF(box.number("x"), box.number("y"), 10, 10);
        // If two boxes shared a transform their marks would be counted twice, which the final
        // count would catch.
        for (const Shape &s : doc.in_group(box.transform)) {
            if (!is_check_mark(s))
                continue;
            ++marks;
            // A pen width of 2 gives a reach of about 1.414, leaving a room about 7.17 units
            // square.
            const double reach = s.stroke_width.toDouble() / std::sqrt(2.0);
            const QRectF room = inside.adjusted(reach, reach, -reach, -reach);
            const QStringList points =
                s.attributes.value(QLatin1String("points")).toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
            // Each mark line must be a single segment, written as two "x,y" pairs separated by
            // spaces.
            QCOMPARE(points.size(), 2);
            for (const QString &point : points) {
                const QPointF p(point.section(QLatin1Char(','), 0, 0).toDouble(),
                                point.section(QLatin1Char(','), 1, 1).toDouble());
                // QRectF::contains counts points on the edge as inside.
                QVERIFY2(room.contains(p), qPrintable(box.transform + QStringLiteral(": ") + point));
            }
        }
    }
    QCOMPARE(marks, 4 * page.places());
}

void tst_zvr460picture::pictures_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("background8") << ":/zvr460/modes/background8" << QSize(600, 700)
                                 << QStringList{"M1", "M8", "ZVR-460", "RS-485"};
    QTest::newRow("background16") << ":/zvr460/modes/background16" << QSize(1000, 700)
                                  << QStringList{"M1", "M9", "M16", "ZVR-460"};
    QTest::newRow("group") << ":/zvr460/group" << QSize(160, 80) << QStringList{"ZVR-460"};
    QTest::newRow("8 places") << ":/zvr460/zvr-460-102" << QSize(80, 80) << QStringList{"8 M"};
    QTest::newRow("16 places") << ":/zvr460/zvr-460-202" << QSize(130, 80) << QStringList{"16 M"};
}

void tst_zvr460picture::pictures()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QFETCH(QStringList, labels);
    const QByteArray svg = resource(path);
    QVERIFY(!svg.isEmpty());
    // A plain byte search rejects any use of these elements, whatever the parser does with them.
    QVERIFY(!svg.contains("<symbol"));
    QVERIFY(!svg.contains("<marker"));
    const Document doc = parse(svg);
    QVERIFY2(doc.error.isEmpty(), qPrintable(doc.error));
    QCOMPARE(doc.root.value(QLatin1String("viewBox")).toString(),
             QStringLiteral("0 0 %1 %2").arg(size.width()).arg(size.height()));
    QSvgRenderer renderer(svg);
    QVERIFY(renderer.isValid());
    // The renderer's default size must equal the viewBox size, e.g. 600 x 700 for background8.
    QCOMPARE(renderer.defaultSize(), size);
    QStringList texts;
    for (const Shape &s : doc.shapes) {
        if (s.tag == QLatin1String("text"))
            texts << s.text;
    }
    // Each label must equal the whole text of some text element, not just a part of it.
    for (const QString &label : labels)
        QVERIFY2(texts.contains(label), qPrintable(label));
}

void tst_zvr460picture::background_lets_the_rack_show_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("background");
    QTest::newRow("8 places") << 70 << ":/zvr460/modes/background8";
    QTest::newRow("16 places") << 71 << ":/zvr460/modes/background16";
}

// The background lies above the drawing: wherever the rack draws, with every
// kind of module, the background must be clear.
void tst_zvr460picture::background_lets_the_rack_show()
{
    QFETCH(int, type);
    QFETCH(QString, background);
    OpenedPage<KZVR460> page(type, QStringLiteral("rack"));
    page.form->conf_type_combo->setCurrentIndex(1);
    page.form->conf_type2_combo->setCurrentIndex(1);
    // The render sizes match the viewBox widths checked in canvas_and_defaults.
    const QSize size = type == 71 ? QSize(1000, 700) : QSize(600, 700);
    const QImage cover = render(resource(background), size);
    // Checks that the cover draws anything at all, so its clear areas are not clear merely because
    // nothing rendered.
    QCOMPARE(qAlpha(cover.pixel(25, 350)), 255); // the frame itself is opaque

    // Indices 0 to 10 cover 11 module kinds.
    for (int module = 0; module <= 10; ++module) {
        for (int p = 0; p < page.places(); ++p)
            page.slot_widgets[p].barrier_combo->setCurrentIndex((module + p) % 11);
        const QImage rack = render(page.rack_svg(), size);
        int drawn = 0;
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                // Only pixels the rack actually paints are checked; elsewhere the cover may be
                // opaque.
                if (qAlpha(rack.pixel(x, y)) == 0)
                    continue;
                ++drawn;
                if (qAlpha(cover.pixel(x, y)) != 0)
                    QFAIL(qPrintable(QStringLiteral("background covers the rack at %1, %2").arg(x).arg(y)));
            }
        }
        // Guards against a rack that renders nothing and so passes trivially.
        QVERIFY(drawn > 1000);
    }
}

QTEST_MAIN(tst_zvr460picture)
#include "tst_zvr460picture.moc"
