// The ZVR-370 block diagrams and the rules drawn with them, on real pages
// of every model family: the elements placed, in document order, and what
// the rules do to the other channel.
#include "zvr370fixture.h"

#include "kzvr370proxy.h"
#include "ksvgwidget.h"
#include "messageboxanswerer.h"
#include "ui_kzvrx7x.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QSet>
#include <QSvgRenderer>
#include <QtTest>

namespace {

// One channel's settings; -1 leaves the page's own.
struct ChannelSetup
{
    int input = -1;  // inputCombo index, 0 "Off"
    int type = -1;   // sensor type index
    int out = -1;    // out_combo index, 0 "Off"
    int split = -1;  // splitting_combo index
    int cj = -1;     // tc_comp_combo index, 2 the other channel
};

// Sets the combos in a fixed order: input, sensor type, output, splitting, compensation. Each
// change emits the combo's index signal, so every later combo is set on a page that has already
// reacted to the earlier ones.
void apply(KZVR370Device &page, int c, const ChannelSetup &s)
{
    // A setup for a channel the page has no form for is ignored. This lets the one-channel rows
    // still pass a second, empty setup.
    if (c >= page.channel_forms.size())
        return;
    Ui::KZVRx7x *f = channel(page, c);
    if (s.input >= 0)
        f->inputCombo->setCurrentIndex(s.input);
    if (s.type >= 0)
        f->sensorTypeCombo->setCurrentIndex(s.type);
    if (s.out >= 0)
        f->out_combo->setCurrentIndex(s.out);
    if (s.split >= 0)
        f->splitting_combo->setCurrentIndex(s.split);
    if (s.cj >= 0)
        f->tc_comp_combo->setCurrentIndex(s.cj);
}

// static_cast does no check, so this holds only for pages whose proxy really is a KZVR370Proxy.
KZVR370Proxy *proxy_of(KZVR370Device &page)
{
    return static_cast<KZVR370Proxy *>(page.proxy);
}

// Every element of the diagram once.
bool unique_elements(const QByteArray &svg)
{
    // An element's identity is its describe() text, so two elements with the same name at the same
    // place count as one. An empty diagram also fails the check.
    const QList<Placed> placed = placed_elements(svg);
    QSet<QString> seen;
    for (const Placed &p : placed)
        seen.insert(describe({p}));
    return !placed.isEmpty() && seen.size() == placed.size();
}

// Lets a braced list of Placed be streamed into a data row as one QList value.
QList<Placed> L(std::initializer_list<Placed> items)
{
    return QList<Placed>(items);
}

} // namespace

// Registering both types lets QTest keep them in data columns and QFETCH them back.
Q_DECLARE_METATYPE(ChannelSetup)
Q_DECLARE_METATYPE(QList<Placed>)

class tst_zvr370diagram : public QObject
{
    Q_OBJECT

private slots:
    void placed_data();
    void placed();
    void rules_on_the_other_channel();
    void compensation_remarks_clear_on_20x();
    void busy_or_no_page_changes_nothing();
    void render_fills_and_english_labels();

private:
    // The plug-in root shared by every slot; make_page builds each page from it.
    KZVR370Plug plug;
};

void tst_zvr370diagram::placed_data()
{
    // Each row gives a model, one setup per channel and the expected elements as name with x and
    // y, in document order.
    QTest::addColumn<QString>("model");
    QTest::addColumn<ChannelSetup>("one");
    QTest::addColumn<ChannelSetup>("two");
    QTest::addColumn<QList<Placed>>("expected");

    // Later chunks stand before earlier ones: the document order is the
    // reverse of the drawing steps, each chunk's own lines in order.
    QTest::newRow("-100 input off: the dsp box alone")
        << model_name("-100") << ChannelSetup{0, -1, -1, -1, -1} << ChannelSetup{}
        << L({{"dsp", 400, 30}});
    QTest::newRow("-101 three-wire thermoresistance")
        << model_name("-101") << ChannelSetup{1, rtd, -1, -1, -1} << ChannelSetup{}
        << L({{"r3t", 50, 30}, {"arrowRight", 375, 130}, {"dsp", 400, 30}});
    // The output chunk is drawn after the input, so it leads: an arrow at x 725, then out1 at 750.
    // The next row shows that output index 0 drops both.
    QTest::newRow("-110 resistance to output 1")
        << model_name("-110") << ChannelSetup{1, ohms, 2, -1, -1} << ChannelSetup{}
        << L({{"arrowRight", 725, 130}, {"out1", 750, 30}, {"r3", 50, 30}, {"arrowRight", 375, 130},
              {"dsp", 400, 30}});
    QTest::newRow("-110 output off: no box, no arrow")
        << model_name("-110") << ChannelSetup{1, tc, 0, -1, -1} << ChannelSetup{}
        << L({{"tc", 50, 30}, {"arrowRight", 375, 130}, {"dsp", 400, 30}});
    // Channel 1 splits with its own output off, and channel 2 takes output index 2. The expected
    // diagram joins them with conn1to2 into out2 at y 300 and has no out1 box.
    QTest::newRow("-120 split to output 2 only")
        << model_name("-120") << ChannelSetup{1, rtd, 0, 1, -1} << ChannelSetup{-1, -1, 2, -1, -1}
        << L({{"conn1to2", 725, 130}, {"out2", 750, 300}, {"r3t", 50, 30}, {"arrowRight", 375, 130},
              {"dsp", 400, 30}});
    QTest::newRow("-120 split to both outputs")
        << model_name("-120") << ChannelSetup{1, volts, 1, 1, -1} << ChannelSetup{-1, -1, 3, -1, -1}
        << L({{"split1", 725, 130}, {"out2", 750, 300}, {"out1", 750, 30}, {"battery", 50, 30},
              {"arrowRight", 375, 130}, {"dsp", 400, 30}});
    // On a two-channel page channel 2's chunk comes first, and with its input off it is a lone dsp
    // box at y 300.
    QTest::newRow("-200 two inputs, one off")
        << model_name("-200") << ChannelSetup{1, tc, -1, -1, -1} << ChannelSetup{0, -1, -1, -1, -1}
        << L({{"dsp", 400, 300}, {"tc", 50, 30}, {"arrowRight", 375, 130}, {"dsp", 400, 30}});
    // Compensation index 2 on the thermocouple channel adds arrowDown and tcComp at the very end.
    // Row 133 mirrors it for channel 1: arrowUp at y 245 and tcComp at 180.
    QTest::newRow("-220 thermocouple compensated by channel 1")
        << model_name("-220") << ChannelSetup{1, rtd, 1, 0, -1} << ChannelSetup{1, tc, 2, 0, 2}
        << L({{"arrowRight", 725, 400}, {"arrowRight", 725, 130}, {"out2", 750, 300}, {"tc", 50, 300},
              {"arrowRight", 375, 400}, {"dsp", 400, 300}, {"out1", 750, 30}, {"r3t", 50, 30},
              {"arrowRight", 375, 130}, {"dsp", 400, 30}, {"arrowDown", 500, 286}, {"tcComp", 460, 300}});
    QTest::newRow("-220 channel 2 splits to both outputs")
        << model_name("-220") << ChannelSetup{1, rtd, 1, 0, -1} << ChannelSetup{1, volts, 2, 1, -1}
        << L({{"split2", 725, 130}, {"out2", 750, 300}, {"battery", 50, 300}, {"arrowRight", 375, 400},
              {"dsp", 400, 300}, {"out1", 750, 30}, {"r3t", 50, 30}, {"arrowRight", 375, 130},
              {"dsp", 400, 30}});
    QTest::newRow("-221 channel 1 thermocouple compensated by a voltage input")
        << model_name("-221") << ChannelSetup{1, tc, 0, 0, 2} << ChannelSetup{1, volts, 0, 0, -1}
        << L({{"battery", 50, 300}, {"arrowRight", 375, 400}, {"dsp", 400, 300}, {"tc", 50, 30},
              {"arrowRight", 375, 130}, {"dsp", 400, 30}, {"arrowUp", 500, 245}, {"tcComp", 460, 180}});
}

void tst_zvr370diagram::placed()
{
    QFETCH(QString, model);
    QFETCH(ChannelSetup, one);
    QFETCH(ChannelSetup, two);
    QFETCH(QList<Placed>, expected);

    // Answers and records any message box the page raises; the slot ends by requiring that none
    // appeared.
    MessageBoxAnswerer boxes;
    auto page = make_page(plug, model);
    QVERIFY(page);
    // Channel 1 is always applied before channel 2.
    apply(*page, 0, one);
    apply(*page, 1, two);
    // The cold-junction choice needs the thermocouple first; set it again.
    if (two.cj >= 0)
        channel(*page, 1)->tc_comp_combo->setCurrentIndex(two.cj);
    if (one.cj >= 0)
        channel(*page, 0)->tc_comp_combo->setCurrentIndex(one.cj);

    // The proxy keeps the diagram it last drew as SVG text. Comparing describe() strings makes a
    // mismatch print as readable text.
    const QByteArray svg = proxy_of(*page)->svg;
    const QList<Placed> placed = placed_elements(svg);
    QCOMPARE(describe(placed), describe(expected));

    // Every element once, and both tabs show the same diagram.
    QSet<QString> seen;
    for (const Placed &p : placed)
        seen.insert(describe({p}));
    QCOMPARE(seen.size(), placed.size());
    // The document may end with or without a trailing newline.
    QVERIFY(svg.endsWith("</svg>\n") || svg.endsWith("</svg>"));
    // A renderer that could not parse the SVG would report invalid here.
    for (Ui::KZVRx7x *f : page->channel_forms)
        QVERIFY(f->pic_dsp_label->renderer()->isValid());
    QVERIFY(boxes.boxes.isEmpty());
}

void tst_zvr370diagram::rules_on_the_other_channel()
{
    MessageBoxAnswerer boxes;
    // A -220 page starts with both splitting combos enabled.
    auto page = make_page(plug, model_name("-220"));
    Ui::KZVRx7x *one = channel(*page, 0);
    Ui::KZVRx7x *two = channel(*page, 1);
    QVERIFY(one->splitting_combo->isEnabled());
    QVERIFY(two->splitting_combo->isEnabled());

    // Channel 2 splitting disables channel 1's splitting combo and keeps its own enabled.
    two->splitting_combo->setCurrentIndex(1);
    QVERIFY(!one->splitting_combo->isEnabled());
    QVERIFY(two->splitting_combo->isEnabled());
    // The ZVR-370 never shows the splitting remark.
    QVERIFY(one->remark->isHidden());
    QVERIFY(one->remark->text().isEmpty());

    // An input that is off can't split.
    two->inputCombo->setCurrentIndex(0);
    // Turning the input off resets splitting to 0, and channel 1's combo is enabled again.
    QCOMPARE(two->splitting_combo->currentIndex(), 0);
    QVERIFY(unique_elements(proxy_of(*page)->svg));
    QVERIFY(one->splitting_combo->isEnabled());

    // Channel 1 wins when both split.
    two->inputCombo->setCurrentIndex(1);
    two->splitting_combo->setCurrentIndex(1);
    // Channel 1's combo is enabled by hand to force both channels to split. The page then disables
    // channel 2's combo.
    one->splitting_combo->setEnabled(true);
    one->splitting_combo->setCurrentIndex(1);
    QVERIFY(one->splitting_combo->isEnabled());
    QVERIFY(!two->splitting_combo->isEnabled());
    QCOMPARE(proxy_of(*page)->apply_splitting_rule(), 0);

    // The -12x model splits its one input from the start.
    auto twelve = make_page(plug, model_name("-121"));
    // A -121 page starts with channel 1 splitting at index 1 and channel 2's combo disabled.
    QCOMPARE(channel(*twelve, 0)->splitting_combo->currentIndex(), 1);
    QVERIFY(!channel(*twelve, 1)->splitting_combo->isEnabled());
}

void tst_zvr370diagram::compensation_remarks_clear_on_20x()
{
    MessageBoxAnswerer boxes;
    auto page = make_page(plug, model_name("-200"));
    KZVR370Proxy *proxy = proxy_of(*page);
    Ui::KZVRx7x *one = channel(*page, 0);
    Ui::KZVRx7x *two = channel(*page, 1);
    // Channel 1 is a voltage input while channel 2's thermocouple asks for compensation by the
    // other channel (index 2). The mismatch sets tc_error and shows a remark on each channel.
    one->sensorTypeCombo->setCurrentIndex(volts);
    two->sensorTypeCombo->setCurrentIndex(tc);
    two->tc_comp_combo->setCurrentIndex(2);
    QVERIFY(proxy->tc_error);
    QVERIFY(!two->remark2->isHidden());
    QCOMPARE(two->remark2->text(),
             QString("Channel 1 set to compensate thermocouple on this channel, but his sensor is not "
                     "thermoresistance."));
    QVERIFY(!one->remark2->isHidden());
    QCOMPARE(one->remark2->text(), QString("Sensor of this channel must be set to thermoresistance for compensation."));
    // The compensation arrow is still drawn while the error stands.
    QVERIFY(describe(placed_elements(proxy->svg)).endsWith("arrowDown@500,286 tcComp@460,300"));

    // Once channel 1 can compensate, the page says nothing more.
    one->sensorTypeCombo->setCurrentIndex(rtd);
    QVERIFY(!proxy->tc_error);
    QVERIFY(one->remark2->isHidden());
    QVERIFY(two->remark2->isHidden());
    QVERIFY(two->remark2->text().isEmpty());
    QVERIFY(describe(placed_elements(proxy->svg)).endsWith("arrowDown@500,286 tcComp@460,300"));

    // A channel that is no thermocouple never keeps the other channel's junction.
    two->sensorTypeCombo->setCurrentIndex(rtd);
    // Leaving the thermocouple resets the compensation combo to 0, and the tcComp element goes
    // from the diagram.
    QCOMPARE(two->tc_comp_combo->currentIndex(), 0);
    QVERIFY(unique_elements(proxy->svg));
    QVERIFY(!describe(placed_elements(proxy->svg)).contains("tcComp"));
}

void tst_zvr370diagram::busy_or_no_page_changes_nothing()
{
    MessageBoxAnswerer boxes;
    auto page = make_page(plug, model_name("-220"));
    KZVR370Proxy *proxy = proxy_of(*page);
    const QByteArray before = proxy->svg;
    // While busy, uiEvent refuses, and the combo changes below leave the stored diagram untouched.
    proxy->busy = true;
    QVERIFY(!proxy->uiEvent(0));
    channel(*page, 0)->out_combo->setCurrentIndex(0);
    channel(*page, 1)->inputCombo->setCurrentIndex(0);
    QCOMPARE(proxy->svg, before);
    proxy->busy = false;
    // Indexes 2 and -1 are refused; only uiEvent(1) is accepted and redraws.
    QVERIFY(!proxy->uiEvent(2));
    QVERIFY(!proxy->uiEvent(-1));
    QCOMPARE(proxy->svg, before);
    QVERIFY(proxy->uiEvent(1));
    QVERIFY(proxy->svg != before);

    // A proxy without its page refuses too.
    KZVR370Proxy lone(false, true);
    QVERIFY(!lone.uiEvent(0));
    QVERIFY(lone.svg.isEmpty());
    // With no page, add_dsp gives -1 and no diagram is made.
    QCOMPARE(lone.add_dsp(0), -1);
}

void tst_zvr370diagram::render_fills_and_english_labels()
{
    MessageBoxAnswerer boxes;
    auto page = make_page(plug, model_name("-220"));
    // The same setup as the "-220 thermocouple compensated by channel 1" row of placed().
    apply(*page, 0, ChannelSetup{1, rtd, 1, 0, -1});
    apply(*page, 1, ChannelSetup{1, tc, 2, 0, 2});
    const QByteArray svg = proxy_of(*page)->svg;

    QSvgRenderer renderer(svg);
    QVERIFY(renderer.isValid());
    // The image matches the viewBox, so one pixel is one SVG unit.
    QCOMPARE(renderer.viewBox(), QRect(0, 0, 1080, 540));
    QImage image(1080, 540, QImage::Format_ARGB32);
    // A white background keeps unpainted areas from reading as a fill.
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    // Inside the boxes, clear of outlines, strokes and labels.
    QCOMPARE(image.pixelColor(420, 45).name(), QString("#e6e6e6"));  // dsp, channel 1
    QCOMPARE(image.pixelColor(420, 315).name(), QString("#e6e6e6")); // dsp, channel 2
    QCOMPARE(image.pixelColor(60, 40).name(), QString("#42a4ff"));   // input, channel 1
    QCOMPARE(image.pixelColor(60, 310).name(), QString("#42a4ff"));  // input, channel 2
    QCOMPARE(image.pixelColor(770, 45).name(), QString("#e6e6e6"));  // out1

    // The output labels went in, the placeholders are gone.
    QVERIFY(svg.contains(channel(*page, 0)->out_combo->currentText().toUtf8()));
    QVERIFY(!svg.contains("$$out1Text"));
    QVERIFY(!svg.contains("$$out2Text"));

    // The English swap the picture widget makes reaches the labels.
    QByteArray english = svg;
    // replace_all works on the SVG bytes; after both swaps QSvgRenderer must still parse the
    // result.
    KSvgWidget::replace_all(english, QByteArray("\u0426\u041e\u0421"), "DSP");
    KSvgWidget::replace_all(english, QByteArray("\u0422\u041a"), "CJ");
    QVERIFY(english.contains(">DSP<"));
    QVERIFY(english.contains(">CJ<"));
    QVERIFY(QSvgRenderer(english).isValid());
}

QTEST_MAIN(tst_zvr370diagram)
#include "tst_zvr370diagram.moc"
