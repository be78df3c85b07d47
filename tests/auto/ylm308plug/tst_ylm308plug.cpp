/*
 * Loads the YLM-308 plug-in through the DevicePluginTest fixture and checks it from several
 * angles. It checks its identity and casts, its model list and texts, and the page each model name
 * produces. The fixture supplies built, loader and plugin. Pages are created per row and owned by
 * a unique_ptr. Each page's tabs are read only after ensure_built, which must come first. The two
 * resource pictures are probed at fixed pixel positions, so their 201 by 47 size is checked before
 * any sampling.
 */
#include "deviceplugintest.h"
#include "kdevice.h"
#include "kdeviceinterface.h"

#include <QImage>
#include <QTabBar>
#include <QtTest>
#include <memory>

class tst_ylm308plug : public DevicePluginTest
{
    Q_OBJECT
public:
    tst_ylm308plug() : DevicePluginTest(QStringLiteral(YLM308_PLUGIN)) {}

private slots:
    void metadataAndCasts();
    void models_data();
    void models();
    void anyNameGetsAPage();
    void picture_data();
    void picture();
};

void tst_ylm308plug::metadataAndCasts()
{
    // Each line in the returned list describes one mismatch against the expected interface id,
    // class name and key list. Joining them with newlines makes the failure message show all of
    // them at once.
    const QStringList wrong = built.identity_mismatches(
        QStringLiteral("ylm_308_plug"), QStringLiteral("TYLM308Plug"), {QStringLiteral("ylm_308_plug")});
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    QObject *root = loader.instance();
    // The root object must answer the KDeviceInterface cast with exactly the pointer the fixture
    // holds as plugin, not merely a non-null one.
    QCOMPARE(root->qt_metacast("KDeviceInterface"), static_cast<void *>(plugin));
    QVERIFY(root->qt_metacast("KZVRDevPlug"));

    // QStringList comparison is positional, so this fixes both the four model names and the order
    // the plug-in lists them in.
    QCOMPARE(plugin->device_list(),
             QStringList({"YLM-308-100-000-100", "YLM-308-100-000-110", "YLM-308-110-000-110",
                          "YLM-308-110-000-100"}));
    QCOMPARE(plugin->family_name(), QStringLiteral("YLM-308"));
    QVERIFY(plugin->description().startsWith(
        QStringLiteral("The YLM-308 devices are communication blocks for input/output blocks YLM-5XX.")));
    QVERIFY(plugin->description().endsWith(QStringLiteral("by Modbus RTU protocol is provided.")));
    QCOMPARE(plugin->group_picture(), QStringLiteral(":/ylm_308/group"));
}

void tst_ylm308plug::models_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("description");
    // Every description starts with this sentence; rows 35 to 37 append the isolation sentence
    // that tells their variants apart.
    const QString first = QStringLiteral("The device are block for communication with PLC and YLM-5XX.");
    QTest::newRow("34") << "YLM-308-100-000-100" << 34 << first;
    QTest::newRow("35") << "YLM-308-100-000-110" << 35
                        << first + " RS-485 bus contains a galvanic isolation.";
    QTest::newRow("36") << "YLM-308-110-000-110" << 36
                        << first + " RS-485 bus and T-BUS contains a galvanic isolation.";
    QTest::newRow("37") << "YLM-308-110-000-100" << 37
                        << first + " T-BUS contains a galvanic isolation.";
}

void tst_ylm308plug::models()
{
    QFETCH(QString, model);
    QFETCH(int, type);
    QFETCH(QString, description);
    // The unique_ptr deletes the page at the end of each row, so rows do not share a page.
    std::unique_ptr<KDevice> page(plugin->create_device(model));
    QVERIFY(page);
    QCOMPARE(page->type_id, type);
    QCOMPARE(page->model_name(), model);
    QCOMPARE(page->display_name(), model);
    QCOMPARE(page->model_description(), description);
    QCOMPARE(page->model_picture(), QStringLiteral(":/ylm_308/ylm_308"));
    QVERIFY(page->qt_metacast("TYLM308"));
    QVERIFY(page->qt_metacast("TYLMDevice"));
    QVERIFY(page->qt_metacast("KSerialDataFace"));
    QVERIFY(page->ask_can_upgrade() && page->ask_can_set_serial() && !page->ask_has_advanced());
    // Opened, as the window shows it: the tabs are there.
    page->ensure_built();
    // tab_bar is read only after ensure_built has run; three tabs in this exact order are
    // expected.
    QCOMPARE(page->tab_bar->count(), 3);
    QCOMPARE(page->tab_bar->tabText(0), QStringLiteral("Master settings"));
    QCOMPARE(page->tab_bar->tabText(1), QStringLiteral("Communication with YLM"));
    QCOMPARE(page->tab_bar->tabText(2), QStringLiteral("Communication with PLC"));
}

void tst_ylm308plug::anyNameGetsAPage()
{
    // A family name and an empty string are not in device_list, yet each still yields a page, with
    // type_id 0 instead of one of 34 to 37.
    for (const QString &name : {QStringLiteral("YLM-308"), QString()}) {
        std::unique_ptr<KDevice> page(plugin->create_device(name));
        QVERIFY(page);
        QCOMPARE(page->type_id, 0);
    }
}

void tst_ylm308plug::picture_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("group") << ":/ylm_308/group";
    QTest::newRow("model") << ":/ylm_308/ylm_308";
}

// Four tiles side by side: PLC green, the line and its protocol dark grey,
// the modules blue; each carries a light label.
void tst_ylm308plug::picture()
{
    QFETCH(QString, path);
    const QImage image(path);
    QVERIFY(!image.isNull());
    // The tile centres and sample rows below are absolute pixel positions, so a resized picture
    // would sample the wrong places; the size check comes first for that reason.
    QCOMPARE(image.size(), QSize(201, 47));

    // Centres are about 50 pixels apart. The transparent gaps checked at the end, x 50 and x 151,
    // are the midpoints of the first pair (25, 75) and the last pair (126, 176).
    const int tile_centres[] = {25, 75, 126, 176};
    for (int i = 0; i < 4; ++i) {
        const int x = tile_centres[i];
        // Row 6 lies above the label band that starts at row 14, so it samples the tile's own
        // colour rather than text.
        const QColor edge = image.pixelColor(x, 6); // above the label
        if (i == 0)
            QVERIFY2(edge.green() > 120 && edge.red() < 90 && edge.blue() < 90, "PLC is green");
        else if (i == 3)
            QVERIFY2(edge.blue() > 150 && edge.red() < 90, "YLM is blue");
        else
            QVERIFY2(edge.red() < 100 && qAbs(edge.red() - edge.blue()) < 10
                         && qAbs(edge.red() - edge.green()) < 10,
                     "the line tiles are dark grey");
        // The label: light pixels inside the tile's middle band.
        int light = 0;
        // The band spans 37 columns by 21 rows, which is 777 pixels. More than 20 pixels with
        // lightness over 200 are enough to count as a label, so small text passes.
        for (int dx = -18; dx <= 18; ++dx) {
            for (int y = 14; y <= 34; ++y) {
                if (image.pixelColor(x + dx, y).lightness() > 200)
                    ++light;
            }
        }
        QVERIFY2(light > 20, qPrintable(QStringLiteral("tile %1 has a label").arg(i)));
    }
    // The gaps between the tiles are clear.
    QCOMPARE(image.pixelColor(50, 20).alpha(), 0);
    // Alpha 0 here means the space between the third and fourth tiles is fully transparent, not
    // just pale.
    QCOMPARE(image.pixelColor(151, 20).alpha(), 0);
}

QTEST_MAIN(tst_ylm308plug)
#include "tst_ylm308plug.moc"
