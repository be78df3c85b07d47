// Content of the ZVR-625 pictures: every mode layer is a 1000 x 700 SVG Tiny
// drawing with its blocks at their places and its labels as text, loads
// without a warning, the dashed groups stay clear inside the case, and the
// catalogue tiles are PNG images.
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

struct Content
{
    QString view_box;
    QString width;
    QString height;
    QStringList rects;    // "x,y,w,h" of every rectangle
    QStringList texts;    // text contents
    QStringList elements; // every element name met
};

bool read_svg(const QString &path, Content *content)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QString name = xml.name().toString();
        content->elements << name;
        const QXmlStreamAttributes a = xml.attributes();
        if (name == QLatin1String("svg")) {
            content->view_box = a.value("viewBox").toString();
            content->width = a.value("width").toString();
            content->height = a.value("height").toString();
        } else if (name == QLatin1String("rect")) {
            content->rects << QStringLiteral("%1,%2,%3,%4")
                                  .arg(a.value("x"), a.value("y"), a.value("width"), a.value("height"));
        } else if (name == QLatin1String("text")) {
            content->texts << xml.readElementText();
        }
    }
    return !xml.hasError();
}

// The region inside the stroke of the case outline (the rectangle with the id
// "case", rounded corners included), less a margin of gap units; empty when
// the picture has no case.
QPainterPath inside_of_case(const QString &path, double gap)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QPainterPath();
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("rect"))
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (a.value("id") != QLatin1String("case"))
            continue;
        const double in = a.value("stroke-width").toDouble() / 2 + gap;
        const double radius = qMax(0.0, a.value("rx").toDouble() - in);
        const QRectF box(a.value("x").toDouble(), a.value("y").toDouble(),
                         a.value("width").toDouble(), a.value("height").toDouble());
        QPainterPath inside;
        inside.addRoundedRect(box.adjusted(in, in, -in, -in), radius, radius);
        return inside;
    }
    return QPainterPath();
}

QStringList svg_warnings;

void collect(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtDebugMsg && QByteArray(context.category ? context.category : "").startsWith("qt.svg"))
        svg_warnings << message;
    else if (type == QtWarningMsg)
        svg_warnings << message;
}

} // namespace

class tst_zvr625pictures : public QObject
{
    Q_OBJECT
private slots:
    void layer_data();
    void layer();
    void groups_stay_inside_the_case_data();
    void groups_stay_inside_the_case();
    void tile_data();
    void tile();
};

void tst_zvr625pictures::layer_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("rects");  // blocks that must be there
    QTest::addColumn<QStringList>("texts");  // labels that must be there
    QTest::addColumn<int>("min_elements");    // something is drawn

    const QStringList none;
    QTest::newRow("background") << "background"
        << QStringList({"50,50,260,200", "50,430,260,200", "20,20,960,660"})
        << QStringList({"Порт 2", "Порт 1", "1", "8"}) << 20;
    QTest::newRow("iso1") << "iso1" << QStringList({"350,450,80,80"}) << none << 3;
    QTest::newRow("iso2") << "iso2" << QStringList({"350,170,80,80"}) << none << 3;
    QTest::newRow("optical_inp") << "optical_inp" << QStringList({"550,430,150,150"})
                                 << QStringList({"ВОЛС"}) << 4;
    QTest::newRow("optical_out") << "optical_out" << QStringList({"800,430,150,150"})
                                 << QStringList({"ВОЛС"}) << 4;
    QTest::newRow("uart") << "uart" << QStringList({"550,120,150,150"}) << QStringList({"UART"}) << 2;
    QTest::newRow("spi") << "spi" << QStringList({"800,120,150,150"}) << QStringList({"SPI"}) << 2;
    const char *drawn_only[] = {
        "bg_optical_rx", "bg_optical_tx", "bg_optical_both", "bg_uart", "bg_spi", "bg_no_uart_spi",
        "comm_out1", "comm_out2", "comm_out_out", "comm_uart_o", "comm_spi_o",
        "comm_in1", "comm_in2", "comm_in_in", "comm_uart_i", "comm_spi_i",
        "comm_uart_io", "comm_spi_io",
    };
    for (const char *name : drawn_only)
        QTest::newRow(name) << QString(name) << none << none << 1;
    // Eight arrows: a line and a head each.
    for (const char *name : {"port1_in", "port2_in", "port1_out", "port2_out"})
        QTest::newRow(name) << QString(name) << none << none << 16;
}

void tst_zvr625pictures::layer()
{
    QFETCH(QString, name);
    QFETCH(QStringList, rects);
    QFETCH(QStringList, texts);
    QFETCH(int, min_elements);

    const QString path = ":/zvr625/modes/" + name;
    Content content;
    QVERIFY(read_svg(path, &content));
    QCOMPARE(content.view_box, QString("0 0 1000 700"));
    QCOMPARE(content.width, QString("1000"));
    QCOMPARE(content.height, QString("700"));
    for (const QString &r : rects)
        QVERIFY2(content.rects.contains(r), qPrintable(r));
    for (const QString &t : texts)
        QVERIFY2(content.texts.contains(t), qPrintable(t));
    QVERIFY(content.elements.size() - 1 >= min_elements);
    // Labels stay text and nothing is drawn by reference.
    for (const char *banned : {"symbol", "marker", "use", "image", "path"})
        QVERIFY2(!content.elements.contains(QLatin1String(banned)), banned);

    svg_warnings.clear();
    QtMessageHandler old = qInstallMessageHandler(collect);
    QSvgRenderer renderer;
    const bool loaded = renderer.load(path);
    QImage image(200, 140, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    qInstallMessageHandler(old);
    QVERIFY(loaded);
    QCOMPARE(svg_warnings, QStringList());
    // Transparent outside what it draws: the corner pixel stays clear.
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
}

void tst_zvr625pictures::groups_stay_inside_the_case_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"bg_optical_rx", "bg_optical_tx", "bg_optical_both", "bg_uart", "bg_spi",
                             "bg_no_uart_spi"})
        QTest::newRow(name) << QString(name);
}

// Drawn at the canvas size, every pixel of a dashed group lies inside the
// case's stroke with a clear gap of 8 units (some 4 pixels at the size the
// page shows the picture): the groups must neither run over the case nor
// seem to touch it.
void tst_zvr625pictures::groups_stay_inside_the_case()
{
    QFETCH(QString, name);
    const QPainterPath clear = inside_of_case(QStringLiteral(":/zvr625/modes/background"), 8);
    QCOMPARE(clear.boundingRect(), QRectF(30, 30, 940, 640));

    QSvgRenderer renderer(QStringLiteral(":/zvr625/modes/") + name);
    QVERIFY(renderer.isValid());
    QImage image(1000, 700, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    painter.end();
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) == 0)
                continue;
            ++drawn;
            if (!clear.contains(QPointF(x + 0.5, y + 0.5)))
                QFAIL(qPrintable(QStringLiteral("%1 reaches the case at %2, %3").arg(name).arg(x).arg(y)));
        }
    }
    QVERIFY(drawn > 100);
}

void tst_zvr625pictures::tile_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::newRow("group") << ":/zvr625/group" << QSize(160, 95);
    for (const char *code : {"003", "023", "103", "111", "123", "222"})
        QTest::newRow(code) << QString(":/zvr625/zvr-625-") + code << QSize(70, 95);
}

void tst_zvr625pictures::tile()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QImage image(path);
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), size);
    QCOMPARE(QFile(path).open(QIODevice::ReadOnly), true);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.read(4), QByteArray("\x89PNG"));
}

QTEST_MAIN(tst_zvr625pictures)
#include "tst_zvr625pictures.moc"
