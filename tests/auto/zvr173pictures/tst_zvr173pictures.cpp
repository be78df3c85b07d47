// The ZVR-173 mode layers: every picture the variants can choose exists, has
// its canvas, draws its blocks at the shared places with their fills and
// carries its labels; layers stacked for one state read as one diagram.
#include <QtTest>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>

namespace {

// What read_picture keeps of one SVG. valid stays false when the file cannot be opened, when the
// XML has an error, or when a symbol or marker element appears, because those paths return before
// valid is set.
struct Content
{
    QStringList blocks; // "x,y,fill" of each 200 x 200 block
    QStringList labels; // text contents, sorted
    QString view_box;
    bool valid = false;
};

// Streams start elements only. The svg element gives viewBox. A rect counts as a block only when
// its width and height attributes are exactly the text "200", so "200.0" would not count. A text
// element contributes its text content.
Content read_picture(const QString &path)
{
    Content c;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return c;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto a = xml.attributes();
        if (xml.name() == QLatin1String("svg")) {
            c.view_box = a.value("viewBox").toString();
        } else if (xml.name() == QLatin1String("rect") && a.value("width") == QLatin1String("200")
                   && a.value("height") == QLatin1String("200")) {
            c.blocks << QStringLiteral("%1,%2,%3").arg(a.value("x"), a.value("y"), a.value("fill"));
        } else if (xml.name() == QLatin1String("text")) {
            c.labels << xml.readElementText();
        } else if (xml.name() == QLatin1String("symbol") || xml.name() == QLatin1String("marker")) {
            // This early return leaves valid false, so layers() fails for any picture containing
            // one of these elements.
            return c; // Qt 5 draws neither
        }
    }
    // Sorting makes the result independent of drawing order, so it can be compared with the sorted
    // expectations built in layers_data.
    c.blocks.sort();
    c.labels.sort();
    c.valid = !xml.hasError();
    return c;
}

// Takes the list by value and returns a sorted copy, so the data rows can list blocks and labels
// in any order.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// Inputs sit at x 50, signal-processing blocks at x 400 and outputs at x 750. The second row is
// 350 lower (y 450 against y 100), matching the second 350-high band of a 700-high canvas. Only
// the inputs are blue.
const QString input1 = QStringLiteral("50,100,#42A4FF");
const QString input2 = QStringLiteral("50,450,#42A4FF");
const QString dsp1 = QStringLiteral("400,100,#E6E6E6");
const QString dsp2 = QStringLiteral("400,450,#E6E6E6");
const QString out1 = QStringLiteral("750,100,#E6E6E6");
const QString out2 = QStringLiteral("750,450,#E6E6E6");

// Paints the SVG over whatever the passed copy already holds and returns it. Callers reassign the
// result, so successive layers accumulate.
QImage render(const QString &path, QImage image)
{
    QSvgRenderer renderer(path);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

} // namespace

class tst_zvr173pictures : public QObject
{
    Q_OBJECT
private slots:
    void layers_data();
    void layers();
    void exactly_the_layers();
    void stacked_state_reads();
    void selection_bands_data();
    void selection_bands();
    void tiles_data();
    void tiles();

private:
    // Filled only by layers_data. exactly_the_layers depends on layers having run earlier in the
    // same process; run alone, it finds names empty.
    QStringList names;
};

void tst_zvr173pictures::layers_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("blocks");
    QTest::addColumn<QStringList>("labels");
    auto row = [this](const QString &name, const QStringList &blocks, const QStringList &labels) {
        names << name;
        QTest::newRow(qPrintable(name)) << name << sorted(blocks) << sorted(labels);
    };
    // Three values of w, each adding six rows, make 18 rows.
    for (const QString w : {"2", "3", "4"}) {
        // The "101" prefix selects the 1000 x 350 viewBox and canvas in layers(); every other name
        // expects 1000 x 700.
        row("101-r" + w + "t", {input1}, {"t°"});
        row("101-r" + w, {input1}, {});
        row("201-r" + w + "t1", {input1}, {"t°", "Канал 1"});
        row("201-r" + w + "t2", {input2}, {"t°", "Канал 2"});
        row("201-r" + w + "1", {input1}, {"Канал 1"});
        row("201-r" + w + "2", {input2}, {"Канал 2"});
    }
    row("101-tc", {input1}, {});
    row("201-tc1", {input1}, {"Канал 1"});
    row("201-tc2", {input2}, {"Канал 2"});
    row("101-b", {input1}, {});
    row("201-b1", {input1}, {"Канал 1"});
    row("201-b2", {input2}, {"Канал 2"});
    row("101-direct", {dsp1}, {"ЦОС", "Канал 1"});
    row("201-direct", {dsp1, dsp2}, {"ЦОС", "ЦОС"});
    row("201-split1", {dsp1}, {"ЦОС"});
    row("201-split2", {dsp2}, {"ЦОС"});
    // Three kinds, each adding two rows, make 6 rows.
    for (const QString kind : {"direct", "binary", "idle"}) {
        row("201-comp1-" + kind + "2", {dsp1, dsp2}, {"ЦОС", "ЦОС", "ТК"});
        row("201-comp2-" + kind + "1", {dsp1, dsp2}, {"ЦОС", "ЦОС", "ТК"});
    }
    for (const QString name : {"201-comp1-split1", "201-comp1-split2e", "201-comp2-split2",
                               "201-comp2-split1e"})
        row(name, {dsp1, dsp2}, {"ЦОС", "ЦОС", "ТК"});
    row("101-out", {out1}, {"4..20 мА"});
    row("101-outr", {out1}, {"20..4 мА"});
    // Five outputs on two channels make 10 rows. The total is 18 + 3 + 3 + 4 + 6 + 4 + 2 + 10 =
    // 50, the count checked in exactly_the_layers.
    const QList<QPair<QString, QString>> outputs = {
        {"d", "4..20 мА"}, {"r", "20..4 мА"}, {"qd", "4/20 мА"}, {"qr", "20/4 мА"}, {"i", "1.3 мА"}};
    for (const auto &o : outputs) {
        row("201-outs1" + o.first, {out1}, {o.second});
        row("201-outs2" + o.first, {out2}, {o.second});
    }
}

void tst_zvr173pictures::layers()
{
    QFETCH(QString, name);
    QFETCH(QStringList, blocks);
    QFETCH(QStringList, labels);
    const QString path = ":/zvr173/modes/" + name;
    const Content c = read_picture(path);
    QVERIFY2(c.valid, qPrintable(path));
    QCOMPARE(c.view_box, name.startsWith("101") ? QStringLiteral("0 0 1000 350")
                                                : QStringLiteral("0 0 1000 700"));
    QCOMPARE(c.blocks, blocks);
    QCOMPARE(c.labels, labels);

    // Transparent outside the blocks: a layer never hides the one below.
    QImage image(name.startsWith("101") ? QSize(1000, 350) : QSize(1000, 700),
                 QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    image = render(path, image);
    // Both sampled corners lie outside every block position. Blocks span x 50 to 950, so x 5 and x
    // 995 are clear.
    QCOMPARE(image.pixelColor(5, 5).alpha(), 0);
    QCOMPARE(image.pixelColor(995, image.height() - 5).alpha(), 0);
}

void tst_zvr173pictures::exactly_the_layers()
{
    // The library carries the 50 layers the variants choose, and no others.
    QStringList present;
    // Lists only the top level of the resource directory. Entries are compared by file name alone.
    QDirIterator it(":/zvr173/modes");
    while (it.hasNext())
        present << QFileInfo(it.next()).fileName();
    present.sort();
    // Checks that layers_data really produced all 50 rows before comparing the sets.
    QCOMPARE(names.size(), 50);
    QCOMPARE(present, sorted(names));
}

void tst_zvr173pictures::stacked_state_reads()
{
    // Channel 1 "K" compensated by channel 2's thermometer, channel 2's
    // output discrete: the five layers together.
    QImage image(1000, 700, QImage::Format_ARGB32);
    image.fill(Qt::white);
    // Each layer is painted onto the white canvas in this order, and later layers draw over
    // earlier ones.
    for (const char *layer : {"201-tc1", "201-r3t2", "201-comp1-binary2", "201-outs1d", "201-outs2qd"})
        image = render(QStringLiteral(":/zvr173/modes/") + layer, image);
    // Each sample point lies inside a block. (60,110) is 10 px inside input1 at (50,100).
    // (410,290) falls within dsp1's 400–600 by 100–300. (940,640) falls within out2's 750–950 by
    // 450–650.
    QCOMPARE(image.pixelColor(60, 110), QColor("#42A4FF"));  // both inputs
    QCOMPARE(image.pixelColor(60, 460), QColor("#42A4FF"));
    QCOMPARE(image.pixelColor(410, 290), QColor("#E6E6E6")); // both blocks
    QCOMPARE(image.pixelColor(410, 640), QColor("#E6E6E6"));
    QCOMPARE(image.pixelColor(940, 110), QColor("#E6E6E6")); // both outputs
    QCOMPARE(image.pixelColor(940, 640), QColor("#E6E6E6"));
    QCOMPARE(image.pixelColor(320, 200), QColor(Qt::black)); // input arrow
    QCOMPARE(image.pixelColor(680, 550), QColor(Qt::black)); // channel 2's output arrow
    QCOMPARE(image.pixelColor(500, 370), QColor(Qt::black)); // cold-junction arrow
    // Setting this variable saves the composed diagram to the named file for inspection.
    if (qEnvironmentVariableIsSet("ZVR_PICTURE_OUT"))
        image.save(qEnvironmentVariable("ZVR_PICTURE_OUT"));
}

void tst_zvr173pictures::selection_bands_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("y");
    // Band s1 covers y 0–350 and s2 covers y 350–700, the two rows of a 700-high canvas.
    QTest::newRow("s1") << ":/zvr173/sel/s1" << "0";
    QTest::newRow("s2") << ":/zvr173/sel/s2" << "350";
}

void tst_zvr173pictures::selection_bands()
{
    QFETCH(QString, path);
    QFETCH(QString, y);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QVERIFY(xml.readNextStartElement());
    QCOMPARE(xml.attributes().value("viewBox").toString(), QStringLiteral("0 0 1000 700"));
    int rects = 0;
    // Walks the root's direct children. Any child that is not a rect fails the test at once.
    while (xml.readNextStartElement()) {
        QCOMPARE(xml.name().toString(), QStringLiteral("rect"));
        ++rects;
        const auto a = xml.attributes();
        QCOMPARE(a.value("id").toString(), QStringLiteral("selection"));
        // The value is upper-cased, so lowercase hex passes too.
        QCOMPARE(a.value("fill").toString().toUpper(), QStringLiteral("#FFF9DB"));
        QCOMPARE(a.value("y").toString(), y);
        QCOMPARE(a.value("height").toString(), QStringLiteral("350"));
        QVERIFY(a.value("fill-opacity").toDouble() <= 0.5);
        // Moves past the rect's end so the next readNextStartElement returns its sibling.
        xml.skipCurrentElement();
    }
    QCOMPARE(rects, 1);
}

void tst_zvr173pictures::tiles_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    // The group tile is 306 px wide and each model tile 358 px wide; all are 47 px high.
    QTest::newRow("group") << ":/zvr173/group" << QSize(306, 47);
    for (const char *model : {"101", "111", "201", "211"})
        QTest::newRow(model) << QStringLiteral(":/zvr173/zvr-173-") + model << QSize(358, 47);
}

void tst_zvr173pictures::tiles()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QImage image(path);
    QCOMPARE(image.format() == QImage::Format_Invalid, false);
    QCOMPARE(image.size(), size);
    bool blue = false;
    // Scans row 20 from the left and stops at the first pixel exactly #42A4FF. A single matching
    // pixel is enough to pass.
    for (int x = 0; x < size.width() && !blue; ++x)
        blue = image.pixelColor(x, 20) == QColor("#42A4FF");
    QVERIFY(blue);
}

QTEST_MAIN(tst_zvr173pictures)
#include "tst_zvr173pictures.moc"
