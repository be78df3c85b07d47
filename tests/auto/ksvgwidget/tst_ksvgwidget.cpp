#include "ksvgwidget.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QByteArray picture(const QByteArray &first, const QByteArray &second,
                   const QByteArray &width = "200", const QByteArray &height = "100")
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + width + "\" height=\""
        + height + "\">"
          "<rect x=\"0\" y=\"0\" width=\"200\" height=\"100\" fill=\"white\"/>"
          "<text x=\"10\" y=\"40\" font-family=\"DejaVu Sans\" font-size=\"24\">" + first + "</text>"
          "<text x=\"10\" y=\"80\" font-family=\"DejaVu Sans\" font-size=\"24\">" + second + "</text>"
          "</svg>";
}

QImage render(QSvgRenderer *renderer)
{
    QImage image(200, 100, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer->render(&painter);
    return image;
}

QImage render(const QByteArray &svg)
{
    QSvgRenderer renderer(svg);
    return render(&renderer);
}

} // namespace

class tst_ksvgwidget : public QObject
{
    Q_OBJECT

private slots:
    void translated_picture_shows_english_labels();
    void untranslated_picture_is_unchanged();
    void label_table_data();
    void label_table();
    void replacement_is_not_replaced_again();
    void aspect_follows_picture_data();
    void aspect_follows_picture();
    void file_loading();
    void same_picture_is_not_parsed_again();
    void hidden_picture_waits_until_needed_data();
    void hidden_picture_waits_until_needed();
    void made_picture_is_made_when_needed();
};

void tst_ksvgwidget::translated_picture_shows_english_labels()
{
    KSvgWidget widget;
    widget.load_svg(picture("Канал 1", "Канал 2"), true);
    const QImage shown = render(widget.renderer());
    QCOMPARE(shown, render(picture("Channel 1", "Channel 2")));
    QVERIFY(shown != render(picture("Канал 1", "Канал 2")));
}

void tst_ksvgwidget::untranslated_picture_is_unchanged()
{
    KSvgWidget widget;
    widget.load_svg(picture("Канал 1", "Канал 2"), false);
    const QImage shown = render(widget.renderer());
    QCOMPARE(shown, render(picture("Канал 1", "Канал 2")));
    QVERIFY(shown != render(picture("Channel 1", "Channel 2")));
}

void tst_ksvgwidget::label_table_data()
{
    QTest::addColumn<QByteArray>("russian");
    QTest::addColumn<QByteArray>("english");
    QTest::newRow("current") << QByteArray("4..20 мА") << QByteArray("4..20 mA");
    QTest::newRow("dsp") << QByteArray("ЦОС") << QByteArray("DSP");
    QTest::newRow("cold junction") << QByteArray("ТК") << QByteArray("CJ");
    QTest::newRow("port") << QByteArray("Порт 2") << QByteArray("Port 2");
    QTest::newRow("fibre line") << QByteArray("ВОЛС") << QByteArray("FOCL");
    // "ТК" goes before "Канал", so a run of both loses the channel word.
    QTest::newRow("order") << QByteArray("ТКанал") << QByteArray("CJанал");
    QTest::newRow("other text") << QByteArray("Выход") << QByteArray("Выход");
}

void tst_ksvgwidget::label_table()
{
    QFETCH(QByteArray, russian);
    QFETCH(QByteArray, english);
    KSvgWidget widget;
    widget.load_svg(picture(russian, "x"), true);
    QCOMPARE(render(widget.renderer()), render(picture(english, "x")));
}

void tst_ksvgwidget::replacement_is_not_replaced_again()
{
    QByteArray bytes("a-a");
    KSvgWidget::replace_all(bytes, "a", "aa");
    QCOMPARE(bytes, QByteArray("aa-aa"));

    bytes = "Канал Канал";
    KSvgWidget::replace_all(bytes, "Канал", "Channel");
    QCOMPARE(bytes, QByteArray("Channel Channel"));
}

void tst_ksvgwidget::aspect_follows_picture_data()
{
    QTest::addColumn<QByteArray>("width");
    QTest::addColumn<QByteArray>("height");
    QTest::addColumn<int>("asked_width");
    QTest::addColumn<int>("expected_height");
    QTest::addColumn<int>("asked_height");
    QTest::addColumn<int>("expected_width");
    QTest::newRow("wide") << QByteArray("200") << QByteArray("100") << 301 << 150 << 75 << 150;
    QTest::newRow("tall") << QByteArray("100") << QByteArray("300") << 7 << 21 << 301 << 100;
    // Sizes below one pixel give a size hint with a zero side.
    QTest::newRow("zero height") << QByteArray("200") << QByteArray("0.3") << 100 << -1 << 100 << -1;
    QTest::newRow("zero width") << QByteArray("0.3") << QByteArray("100") << 100 << -1 << 100 << -1;
}

void tst_ksvgwidget::aspect_follows_picture()
{
    QFETCH(QByteArray, width);
    QFETCH(QByteArray, height);
    QFETCH(int, asked_width);
    QFETCH(int, expected_height);
    QFETCH(int, asked_height);
    QFETCH(int, expected_width);

    KSvgWidget widget;
    QCOMPARE(widget.heightForWidth(asked_width), -1);
    QCOMPARE(widget.widthForHeight(asked_width), -1);

    widget.load_svg(picture("a", "b", width, height), false);
    QCOMPARE(widget.heightForWidth(asked_width), expected_height);
    QCOMPARE(widget.widthForHeight(asked_height), expected_width);
}

void tst_ksvgwidget::file_loading()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("modes.svg");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(picture("Канал 1", "ЦОС"));
    file.close();

    KSvgWidget widget;
    widget.load_svg_file(path, true);
    const QImage shown = render(widget.renderer());
    QCOMPARE(shown, render(picture("Channel 1", "DSP")));
    QCOMPARE(widget.heightForWidth(301), 150);
    QCOMPARE(widget.loaded_path(), path);

    // A path that does not open leaves the picture and its aspect as they were.
    widget.load_svg_file(dir.filePath("missing.svg"), true);
    QCOMPARE(render(widget.renderer()), shown);
    QCOMPARE(widget.aspect(), 0.5);
    widget.load_svg_file(":/no/such/resource", false);
    QCOMPARE(render(widget.renderer()), shown);
    QCOMPARE(widget.aspect(), 0.5);
    QCOMPARE(widget.loaded_path(), path);

    widget.load_svg(picture("Канал 2", "ЦОС"), false);
    QVERIFY(widget.loaded_path().isEmpty());
}

// Pages redraw the same picture several times while they are built; the
// widget parses a picture only when its bytes (after the label swap) change.
// Shown, it parses each new picture at once.
void tst_ksvgwidget::same_picture_is_not_parsed_again()
{
    KSvgWidget widget;
    widget.show();
    QSignalSpy parsed(widget.renderer(), &QSvgRenderer::repaintNeeded);
    const QByteArray first = picture("Канал", "ЦОС");
    const QByteArray second = picture("Порт", "ЦОС");
    widget.load_svg(first, false);
    QCOMPARE(parsed.count(), 1);
    widget.load_svg(first, false);
    QCOMPARE(parsed.count(), 1);
    widget.load_svg(first, true); // other labels: other bytes
    QCOMPARE(parsed.count(), 2);
    QCOMPARE(render(widget.renderer()), render(new QSvgRenderer(picture("Channel", "DSP"), &widget)));
    widget.load_svg(second, false);
    QCOMPARE(parsed.count(), 3);
    widget.load_svg(first, false);
    QCOMPARE(parsed.count(), 4);
    QCOMPARE(render(widget.renderer()), render(new QSvgRenderer(first, &widget)));

    // A broken picture is shown as broken; the good one after it is parsed again.
    widget.load_svg("<svg", false);
    QVERIFY(!widget.renderer()->isValid());
    widget.load_svg(first, false);
    QVERIFY(widget.renderer()->isValid());
    QCOMPARE(render(widget.renderer()), render(new QSvgRenderer(first, &widget)));
}

// A widget nobody sees (a tab behind another, a page not shown yet) keeps
// the bytes and parses the last picture once, when it is first needed: shown,
// painted, asked for its size, its renderer or the bytes it shows. A picture given again while
// it is the one parsed is not parsed at all.
void tst_ksvgwidget::hidden_picture_waits_until_needed_data()
{
    QTest::addColumn<QString>("need");
    QTest::newRow("shown") << QStringLiteral("shown");
    QTest::newRow("painted") << QStringLiteral("painted");
    QTest::newRow("size hint") << QStringLiteral("size hint");
    QTest::newRow("height for width") << QStringLiteral("height for width");
    QTest::newRow("aspect") << QStringLiteral("aspect");
    QTest::newRow("renderer") << QStringLiteral("renderer");
    QTest::newRow("bytes") << QStringLiteral("bytes");
}

void tst_ksvgwidget::hidden_picture_waits_until_needed()
{
    QFETCH(QString, need);
    QWidget window;
    window.resize(400, 300);
    auto *widget = new KSvgWidget(&window);
    widget->setGeometry(0, 0, 200, 100);
    QSignalSpy parsed(widget->renderer(), &QSvgRenderer::repaintNeeded);
    const QByteArray first = picture("Канал", "ЦОС", "200", "100");
    const QByteArray second = picture("Порт", "ЦОС", "100", "300");

    widget->load_svg(first, false);
    widget->load_svg(second, false);
    widget->load_svg(first, true);
    QCOMPARE(parsed.count(), 0);

    if (need == QLatin1String("shown")) {
        window.show();
        QVERIFY(widget->isVisible());
    } else if (need == QLatin1String("painted")) {
        QCOMPARE(widget->grab().size(), QSize(200, 100));
    } else if (need == QLatin1String("size hint")) {
        QCOMPARE(widget->sizeHint(), QSize(200, 100));
    } else if (need == QLatin1String("height for width")) {
        QCOMPARE(widget->heightForWidth(301), 150);
    } else if (need == QLatin1String("aspect")) {
        QCOMPARE(widget->aspect(), 0.5);
    } else if (need == QLatin1String("bytes")) {
        QCOMPARE(widget->svg_bytes(), picture("Channel", "DSP", "200", "100"));
    } else {
        QVERIFY(widget->renderer()->isValid());
    }
    QCOMPARE(parsed.count(), 1);
    QCOMPARE(render(widget->renderer()), render(picture("Channel", "DSP")));
    QCOMPARE(widget->heightForWidth(301), 150);
    QCOMPARE(parsed.count(), 1);

    // Hidden again: a change and back leaves the parsed picture as it is.
    window.hide();
    widget->load_svg(second, false);
    QCOMPARE(widget->widthForHeight(300), 100);
    QCOMPARE(parsed.count(), 2);
    widget->load_svg(first, false);
    widget->load_svg(second, false);
    window.show();
    QCOMPARE(parsed.count(), 2);
    QCOMPARE(render(widget->renderer()), render(second));

    // Shown, a new picture is parsed at once.
    widget->load_svg(first, false);
    QCOMPARE(parsed.count(), 3);
}

// A picture that follows a page's editors is made only when the widget needs
// it, from the last maker given, and parsed only when the bytes it makes
// differ from the ones shown.
void tst_ksvgwidget::made_picture_is_made_when_needed()
{
    QWidget window;
    auto *widget = new KSvgWidget(&window);
    QSignalSpy parsed(widget->renderer(), &QSvgRenderer::repaintNeeded);
    int made = 0;
    QByteArray labels("Канал");
    auto make = [&made, &labels] {
        ++made;
        return picture(labels, "ЦОС");
    };

    for (int i = 0; i < 3; ++i)
        widget->load_svg_when_needed(make, true);
    QCOMPARE(made, 0);
    QCOMPARE(widget->heightForWidth(301), 150);
    QCOMPARE(made, 1);
    QCOMPARE(parsed.count(), 1);
    QCOMPARE(render(widget->renderer()), render(picture("Channel", "DSP")));
    QCOMPARE(made, 1);

    // The same bytes again: made, not parsed.
    widget->load_svg_when_needed(make, true);
    QCOMPARE(widget->sizeHint(), QSize(200, 100));
    QCOMPARE(made, 2);
    QCOMPARE(parsed.count(), 1);

    // Bytes given after a maker win over it; the maker never runs.
    widget->load_svg_when_needed(make, true);
    widget->load_svg(picture("Порт", "x"), false);
    window.show();
    QCOMPARE(made, 2);
    QCOMPARE(parsed.count(), 2);
    QCOMPARE(render(widget->renderer()), render(picture("Порт", "x")));
    QCOMPARE(widget->svg_bytes(), picture("Порт", "x"));

    // Shown, the picture is made and parsed at once.
    labels = "Порт";
    widget->load_svg_when_needed(make, false);
    QCOMPARE(made, 3);
    QCOMPARE(parsed.count(), 3);
    QCOMPARE(render(widget->renderer()), render(picture("Порт", "ЦОС")));

    // Hidden, the bytes asked for are made and parsed then, once.
    window.hide();
    labels = "Канал";
    widget->load_svg_when_needed(make, true);
    QCOMPARE(made, 3);
    QCOMPARE(widget->svg_bytes(), picture("Channel", "DSP"));
    QCOMPARE(made, 4);
    QCOMPARE(parsed.count(), 4);
    QCOMPARE(widget->svg_bytes(), picture("Channel", "DSP"));
    QCOMPARE(made, 4);
}

QTEST_MAIN(tst_ksvgwidget)
#include "tst_ksvgwidget.moc"
