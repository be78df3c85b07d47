// The ZVR-370 pictures as the page and the catalogue use them: the diagram
// templates' symbols and the text the page inserts after, the selection
// bands, and the tile pictures; a diagram assembled from a template is
// rendered to check that the placed symbols really draw.
#include <QtTest>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>

namespace {

// Reads a resource or file whole. A path that cannot be opened gives an empty array, which the
// tests reject with isEmpty or which fails later as a parse error.
QByteArray resource(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// One element inside a definition: its tag and its attributes. For text elements, symbols adds a
// content attribute that holds the text.
struct Element
{
    QString name;
    QXmlStreamAttributes attributes;
};

// The direct children of <defs> by id, with the first rect or text of each.
QMap<QString, QList<Element>> symbols(const QByteArray &svg)
{
    QMap<QString, QList<Element>> out;
    QXmlStreamReader xml(svg);
    QString current;
    // depth counts the start elements still open: the root is 1 and defs is 2. A depth of 3 is
    // then a direct child of defs, as long as defs sits directly under the root.
    int depth = 0;
    bool in_defs = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            ++depth;
            if (xml.name() == QLatin1String("defs"))
                in_defs = true;
            else if (in_defs && depth == 3)
                current = xml.attributes().value("id").toString();
            if (in_defs && depth >= 3) {
                Element e{xml.name().toString(), xml.attributes()};
                if (e.name == QLatin1String("text"))
                    e.attributes.append("content", xml.readElementText());
                out[current].append(e);
                // readElementText consumes the text and its end tag, so that end never reaches the
                // end-element branch. Depth is lowered here instead to stay balanced.
                if (e.name == QLatin1String("text"))
                    --depth;
            }
        } else if (xml.isEndElement()) {
            if (xml.name() == QLatin1String("defs"))
                in_defs = false;
            --depth;
        }
    }
    // A parse error discards the whole map, so a malformed template yields no ids and the
    // comparison in templates fails.
    return xml.hasError() ? QMap<QString, QList<Element>>() : out;
}

// The SVG is drawn scaled to the whole image over white. Pixels that no shape covers stay exactly
// white, which the pixel checks rely on.
QImage render(const QByteArray &svg, const QSize &size)
{
    QSvgRenderer renderer(svg);
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

} // namespace

class tst_zvr370pictures : public QObject
{
    Q_OBJECT
private slots:
    void templates_data();
    void templates();
    void symbol_boxes_data();
    void symbol_boxes();
    void placed_symbols_draw();
    void selection_bands_data();
    void selection_bands();
    void tile_pictures_data();
    void tile_pictures();
};

// The one-channel and two-channel templates. The two-channel one must define every id of the first
// plus seven more for the second channel, compensation and splitting. Its height is twice the
// first's, 540 against 270.
void tst_zvr370pictures::templates_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QStringList>("ids");
    const QStringList common = {"r2", "r2t", "r3", "r3t", "tc", "battery", "dsp", "arrowhead",
                                "arrowRight", "out1", "out2"};
    QTest::newRow("1xx") << ":/zvr370/modes/1xx" << "1080 270" << common;
    QTest::newRow("2xx") << ":/zvr370/modes/2xx" << "1080 540"
                         << common + QStringList{"tcComp", "arrowRightHalf", "arrowUp", "arrowDown",
                                                 "split1", "split2", "conn1to2"};
}

void tst_zvr370pictures::templates()
{
    QFETCH(QString, path);
    QFETCH(QString, size);
    QFETCH(QStringList, ids);
    const QByteArray svg = resource(path);
    QVERIFY(!svg.isEmpty());
    // Line feeds only: the endsWith check and placed_symbols_draw's search for "</defs>\n" both
    // need exact bytes.
    QVERIFY(!svg.contains('\r'));
    QVERIFY(svg.startsWith("<?xml"));
    // Symbols must be plain definitions, with no symbol or marker elements.
    QVERIFY(!svg.contains("<symbol") && !svg.contains("<marker"));
    // Nothing drawn: the definitions, the line feed the page inserts at, a
    // blank line and the end of the root.
    QVERIFY(svg.endsWith("</defs>\n\n</svg>\n"));

    QXmlStreamReader xml(svg);
    QVERIFY(xml.readNextStartElement());
    QCOMPARE(xml.name().toString(), QStringLiteral("svg"));
    // The viewBox starts at the origin and matches width and height, so one unit is one pixel at
    // the default size.
    QCOMPARE(xml.attributes().value("viewBox").toString(), QStringLiteral("0 0 ") + size);
    QCOMPARE(xml.attributes().value("width").toString() + " " + xml.attributes().value("height"), size);
    QCOMPARE(xml.namespaceDeclarations().size(), 2);

    const auto defs = symbols(svg);
    QStringList found = defs.keys();
    found.sort();
    QStringList expected = ids;
    expected.sort();
    // Map keys come out sorted, so the expected list is sorted too. The test ignores order in the
    // file but needs the exact set of ids.
    QCOMPARE(found, expected);
    QVERIFY(QSvgRenderer(svg).isValid());
}

// The rows are read from the two-channel template. Text that includes $$ is kept as written,
// because the page substitutes it later.
void tst_zvr370pictures::symbol_boxes_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("box");  // width x height and fill of the first rect
    QTest::addColumn<QString>("text"); // "x y content" of its label, if any
    QTest::newRow("r2") << "r2" << "200 200 #42A4FF" << "";
    QTest::newRow("r3t") << "r3t" << "200 200 #42A4FF" << "136 110 t°";
    QTest::newRow("tc") << "tc" << "200 200 #42A4FF" << "";
    QTest::newRow("battery") << "battery" << "200 200 #42A4FF" << "";
    QTest::newRow("dsp") << "dsp" << "200 200 #E6E6E6" << "100 115 ЦОС";
    QTest::newRow("tcComp") << "tcComp" << "80 50 none" << "40 40 ТК";
    QTest::newRow("out1") << "out1" << "280 200 #E6E6E6" << "140 115 $$out1Text";
    QTest::newRow("out2") << "out2" << "280 200 #E6E6E6" << "140 115 $$out2Text";
}

// The first element of a symbol must be its g group. The rect field takes the first rect only,
// while the label keeps the last text seen, so a symbol with several texts is checked by its last.
void tst_zvr370pictures::symbol_boxes()
{
    QFETCH(QString, id);
    QFETCH(QString, box);
    QFETCH(QString, text);
    const auto defs = symbols(resource(":/zvr370/modes/2xx"));
    const QList<Element> parts = defs.value(id);
    QVERIFY(!parts.isEmpty());
    QCOMPARE(parts.first().name, QStringLiteral("g"));
    QString rect, label;
    for (const Element &e : parts) {
        const auto &a = e.attributes;
        if (e.name == QLatin1String("rect") && rect.isEmpty())
            rect = a.value("width") + " " + a.value("height") + " " + a.value("fill");
        if (e.name == QLatin1String("text"))
            label = a.value("x") + " " + a.value("y") + " " + a.value("content");
    }
    QCOMPARE(rect, box);
    QCOMPARE(label, text);
}

void tst_zvr370pictures::placed_symbols_draw()
{
    // Elements placed as the page places them for a -220 model, inserted
    // where the page inserts them.
    QByteArray svg = resource(":/zvr370/modes/2xx");
    const QByteArray uses =
        " <use xlink:href=\"#r3t\" x=\"50\" y=\"30\"/>\n"
        " <use xlink:href=\"#arrowRight\" x=\"375\" y=\"130\"/>\n"
        " <use xlink:href=\"#dsp\" x=\"400\" y=\"30\"/>\n"
        " <use xlink:href=\"#tc\" x=\"50\" y=\"300\"/>\n"
        " <use xlink:href=\"#dsp\" x=\"400\" y=\"300\"/>\n"
        " <use xlink:href=\"#split1\" x=\"725\" y=\"130\"/>\n"
        " <use xlink:href=\"#out1\" x=\"750\" y=\"30\"/>\n"
        " <use xlink:href=\"#out2\" x=\"750\" y=\"300\"/>\n"
        " <use xlink:href=\"#arrowDown\" x=\"500\" y=\"286\"/>\n"
        " <use xlink:href=\"#tcComp\" x=\"460\" y=\"300\"/>\n";
    // The search finds the end of the definitions. Adding 8 skips the eight bytes of "</defs>\n",
    // so `at` points at the blank line's line feed, which the uses replace; their own final line
    // feed then precedes `</svg>`.
    const int at = svg.indexOf("</defs>\n") + 8;
    svg.replace(at, 1, uses);
    // The size matches the viewBox, so positions are in units. For example, the r3t placed at
    // 50,30 with its 200 by 200 box covers 60,40, and the tc at 50,300 reaches y 500, which covers
    // 60,480.
    const QImage image = render(svg, QSize(1080, 540));
    QCOMPARE(image.pixelColor(60, 40), QColor("#42A4FF"));   // channel 1 sensor
    QCOMPARE(image.pixelColor(60, 480), QColor("#42A4FF"));  // channel 2 sensor
    QCOMPARE(image.pixelColor(410, 40), QColor("#E6E6E6"));  // both dsp boxes
    QCOMPARE(image.pixelColor(410, 480), QColor("#E6E6E6"));
    QCOMPARE(image.pixelColor(1010, 40), QColor("#E6E6E6")); // outputs
    QCOMPARE(image.pixelColor(1010, 480), QColor("#E6E6E6"));
    QCOMPARE(image.pixelColor(330, 130), QColor(Qt::black)); // input arrow line
    QCOMPARE(image.pixelColor(675, 200), QColor(Qt::black)); // split's vertical line
    QCOMPARE(image.pixelColor(500, 270), QColor(Qt::black)); // compensation arrow
    // This point lies past the dsp box's right edge at 600, on the row of the input arrow.
    QCOMPARE(image.pixelColor(612, 130), QColor(Qt::white)); // nothing between dsp and split
    // Setting the variable saves the rendered diagram to that path so it can be looked at.
    if (qEnvironmentVariableIsSet("ZVR_PICTURE_OUT"))
        image.save(qEnvironmentVariable("ZVR_PICTURE_OUT"));
}

// s1 covers the top half of the 540-unit-high view and s2 the bottom half.
void tst_zvr370pictures::selection_bands_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("y");
    QTest::newRow("s1") << ":/zvr-x7x/sel/s1" << "0";
    QTest::newRow("s2") << ":/zvr-x7x/sel/s2" << "270";
}

void tst_zvr370pictures::selection_bands()
{
    QFETCH(QString, path);
    QFETCH(QString, y);
    const QByteArray svg = resource(path);
    QXmlStreamReader xml(svg);
    QVERIFY(xml.readNextStartElement());
    QCOMPARE(xml.attributes().value("viewBox").toString(), QStringLiteral("0 0 1080 540"));
    int rects = 0;
    // Walks the root's children; skipCurrentElement leaves each rect so that the next sibling is
    // read.
    while (xml.readNextStartElement()) {
        QCOMPARE(xml.name().toString(), QStringLiteral("rect"));
        ++rects;
        const auto a = xml.attributes();
        QCOMPARE(a.value("y").toString(), y);
        QCOMPARE(a.value("height").toString(), QStringLiteral("270"));
        // The band lies over the diagram, which must stay readable.
        QVERIFY(a.value("fill-opacity").toDouble() <= 0.5);
        xml.skipCurrentElement();
    }
    QCOMPARE(rects, 1);
}

// The group tile is 306 wide and each model tile 358, all 47 high, and every tile must contain the
// label.
void tst_zvr370pictures::tile_pictures_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("label");
    QTest::newRow("group") << ":/zvr370/group" << QSize(306, 47) << "ZVR-370";
    for (const char *name : {"zvr-370-2o", "zvr-370-2", "zvr-370-1o", "zvr-370-12o", "zvr-370-1"})
        QTest::newRow(name) << QStringLiteral(":/zvr370/") + name << QSize(358, 47) << "ZVR-370";
}

void tst_zvr370pictures::tile_pictures()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QFETCH(QString, label);
    const QByteArray svg = resource(path);
    QSvgRenderer renderer(svg);
    QVERIFY(renderer.isValid());
    QCOMPARE(renderer.defaultSize(), size);
    // The label is searched for as raw UTF-8 bytes anywhere in the file, whether in text or in an
    // attribute.
    QVERIFY(svg.contains(label.toUtf8()));
    // Drawn, not blank: the housing's blue face shows.
    const QImage image = render(svg, size);
    bool blue = false;
    // Scans row 20 across the width until one pixel is exactly that blue, so blended edge colours
    // alone do not pass.
    for (int x = 0; x < size.width() && !blue; ++x)
        blue = image.pixelColor(x, 20) == QColor("#42A4FF");
    QVERIFY(blue);
}

QTEST_MAIN(tst_zvr370pictures)
#include "tst_zvr370pictures.moc"
