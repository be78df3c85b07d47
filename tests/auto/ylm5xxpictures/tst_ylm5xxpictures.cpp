// The group and model pictures of the YLM-5XX plug-in: they are found under
// their resource paths, draw, keep their proportions, carry their labels as
// text and use nothing the picture widget can't draw.
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <QtTest>

class tst_ylm5xxpictures : public QObject
{
    Q_OBJECT

private slots:
    void picture_data();
    void picture();
};

void tst_ylm5xxpictures::picture_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<int>("modules");
    QTest::newRow("group") << ":/ylm_5xx/group" << QStringList{"YLM-5XX", "PWR", "USB"} << 3;
    QTest::newRow("model") << ":/ylm_5xx/ylm_5xx"
                           << QStringList{"YLM-5XX", "PWR", "RUN", "I1", "I4", "Q1", "Q2",
                                          "A", "B", "USB", "RS-485 / 24 V"}
                           << 1;
}

void tst_ylm5xxpictures::picture()
{
    QFETCH(QString, path);
    QFETCH(QStringList, labels);
    QFETCH(int, modules);

    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    const QByteArray svg = file.readAll();

    QStringList texts;
    int names = 0;
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QString element = xml.name().toString();
        QVERIFY2(element != "symbol" && element != "marker" && element != "use",
                 qPrintable(element));
        if (element == "text") {
            const QString text = xml.readElementText();
            texts << text;
            if (text == "YLM-5XX")
                ++names;
        }
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    for (const QString &label : labels)
        QVERIFY2(texts.contains(label), qPrintable(label));
    QCOMPARE(names, modules);

    QSvgRenderer renderer(svg);
    QVERIFY(renderer.isValid());
    const QSize size = renderer.defaultSize();
    QVERIFY(size.width() > 0 && size.height() > 0);
    // Drawn at twice the size a tile shows it.
    QCOMPARE(renderer.viewBox().size(), size * 2);
    QVERIFY(size.width() <= 300 && size.height() <= 200);

    // Drawn, and not just a blank sheet: the housing's grey and the
    // indicators' green both show.
    QImage image(size * 2, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    bool housing = false;
    bool led = false;
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2) {
            const QColor c = image.pixelColor(x, y);
            housing |= c == QColor("#e4e7ea");
            led |= c == QColor("#3cb043");
        }
    }
    QVERIFY(housing);
    QVERIFY(led);
}

QTEST_MAIN(tst_ylm5xxpictures)
#include "tst_ylm5xxpictures.moc"
