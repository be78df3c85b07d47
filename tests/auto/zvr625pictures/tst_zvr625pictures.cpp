// Content of the ZVR-625 pictures: every mode layer is a 1000 x 700 SVG Tiny
// drawing with its blocks at their places and its labels as text, loads
// without a warning, and the catalogue tiles are PNG images.
#include <QFile>
#include <QImage>
#include <QPainter>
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
