/*
 * Loads the stock and extra sensor plug-ins once each and checks their metadata, root objects, id
 * lists and every table entry against expected numbers. Each test owns its characteristics through
 * unique_ptr, gets them from create_characteristic, and reads them either raw through data or
 * through forward and inverse. value_at reads a table only at exact grid points, so every
 * reference row must fall on a whole step. characteristic asks stock first and then extra, which
 * is why ids checks that the two id sets are disjoint.
 */
#include <QtTest>

#include "ksensorchar.h"
#include "ksensorinterface.h"

#include <cmath>
#include <cstring>
#include <memory>

namespace {

// Pointers into one loaded plug-in: the loader's root object, and set, which is that root cast to
// the sensor interface and is null if the cast fails.
struct Plugin
{
    QPluginLoader *loader = nullptr;
    QObject *root = nullptr;
    KSensorInterface *set = nullptr;
};

Plugin open_plugin(const QString &path)
{
    Plugin p;
    // Never unloaded: the objects made by a plug-in point into its tables.
    p.loader = new QPluginLoader(path, qApp);
    p.root = p.loader->instance();
    p.set = qobject_cast<KSensorInterface *>(p.root);
    return p;
}

// The function-local statics load each library once, on first use, and afterwards hand out copies
// of the same three pointers.
Plugin stock() { static const Plugin p = open_plugin(QStringLiteral(STOCK_SENSORS_PLUGIN)); return p; }
Plugin extra() { static const Plugin p = open_plugin(QStringLiteral(EXTRA_SENSORS_PLUGIN)); return p; }

KSensorInterface *set_of(const QString &name)
{
    // Any name other than stock selects the extra plug-in.
    return name == QLatin1String("stock") ? stock().set : extra().set;
}

// The characteristic of an id from whichever plug-in has it.
std::unique_ptr<KSensorChar> characteristic(int id)
{
    // Stock is asked first; because the id lists are disjoint, the order does not change which
    // entry is found. If both return null, the result is an empty pointer.
    KSensorChar *c = stock().set->create_characteristic(id);
    if (!c)
        c = extra().set->create_characteristic(id);
    return std::unique_ptr<KSensorChar>(c);
}

double value_at(const KSensorChar &c, double x)
{
    // Grid index of x. For example, Pt385 at 100 °C gives (100 - -200) / 1 = 300, so values[300]
    // is read.
    const double i = (x - c.data.x0) / c.data.step;
    // An off-grid or out-of-range x yields NaN instead of an interpolated value, so a row that
    // falls between table points cannot pass.
    if (i != std::floor(i) || i < 0 || i >= c.data.count)
        return std::nan("");
    return c.data.values[int(i)];
}

const char alpha[] = "\xce\xb1"; // U+03B1 in UTF-8

} // namespace

class tst_SensorPlugins : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void metadata_data();
    void metadata();
    void roots();
    void ids();
    void entries_data();
    void entries();
    void referenceValues_data();
    void referenceValues();
    void typeBDip();
    void typeNRepeats();
    void createCharacteristic();
    void unknownIds_data();
    void unknownIds();
    void forwardHalvesForFiftyOhm();
    void inverseOnTables();
};

void tst_SensorPlugins::initTestCase()
{
    // Built into the program's own plug-in folder, beside the device plug-ins.
    QCOMPARE(QFileInfo(QStringLiteral(STOCK_SENSORS_PLUGIN)).absolutePath(),
             QDir(QStringLiteral(PROGRAM_PLUGIN_DIR)).absolutePath());
    QCOMPARE(QFileInfo(QStringLiteral(EXTRA_SENSORS_PLUGIN)).absolutePath(),
             QDir(QStringLiteral(PROGRAM_PLUGIN_DIR)).absolutePath());
    // QVERIFY2 prints the loader's own error text when loading fails.
    QVERIFY2(stock().root, qPrintable(stock().loader->errorString()));
    QVERIFY2(extra().root, qPrintable(extra().loader->errorString()));
    QVERIFY(stock().set);
    QVERIFY(extra().set);
}

void tst_SensorPlugins::metadata_data()
{
    QTest::addColumn<QString>("plugin");
    QTest::addColumn<QString>("iid");
    QTest::addColumn<QString>("className");
    QTest::newRow("stock") << STOCK_SENSORS_PLUGIN << "stock_sensors_plug" << "stock_sensors";
    QTest::newRow("extra") << EXTRA_SENSORS_PLUGIN << "extra_sensors_plug" << "extra_sensors";
}

void tst_SensorPlugins::metadata()
{
    QFETCH(QString, plugin);
    QFETCH(QString, iid);
    QFETCH(QString, className);
    const QJsonObject meta = QPluginLoader(plugin).metaData();
    QCOMPARE(meta.value(QStringLiteral("IID")).toString(), iid);
    QCOMPARE(meta.value(QStringLiteral("className")).toString(), className);
    const QJsonObject data = meta.value(QStringLiteral("MetaData")).toObject();
    // Keys must hold exactly the IID, as a one-element array.
    QCOMPARE(data.value(QStringLiteral("Keys")).toArray(), QJsonArray{iid});
}

void tst_SensorPlugins::roots()
{
    QObject *s = stock().root;
    QObject *e = extra().root;
    QCOMPARE(s->objectName(), QStringLiteral("Stock sensors"));
    QVERIFY(e->objectName().isEmpty());
    QCOMPARE(s->metaObject()->className(), "stock_sensors");
    QCOMPARE(e->metaObject()->className(), "extra_sensors");
    QVERIFY(!s->parent());
    for (QObject *root : {s, e}) {
        // Both interface names must cast to the same address, and an unrelated interface id must
        // give null.
        void *lib = root->qt_metacast("KSensorLib");
        QVERIFY(lib);
        QCOMPARE(root->qt_metacast(KSensorInterface_iid), lib);
        QVERIFY(root->qt_metacast(root->metaObject()->className()));
        QVERIFY(!root->qt_metacast("zvr.ylmcanvas.device_interface/1.3"));
    }
    // The instance entry makes one root and hands it out again.
    QCOMPARE(QPluginLoader(QStringLiteral(STOCK_SENSORS_PLUGIN)).instance(), s);
}

void tst_SensorPlugins::ids()
{
    const QList<quint32> stock_ids = stock().set->characteristic_ids();
    const QList<quint32> extra_ids = extra().set->characteristic_ids();
    // These are compared as ordered lists, so the order of the returned ids matters as well as
    // membership; stock's order is not sorted.
    QCOMPARE(stock_ids, (QList<quint32>{1, 2, 3, 11, 12, 13, 17, 9, 19, 20}));
    QCOMPARE(extra_ids, (QList<quint32>{4, 5, 6, 7, 8, 10, 14, 15, 16, 18}));
    // A second call must return the same list.
    QCOMPARE(stock().set->characteristic_ids(), stock_ids);
    QVERIFY(!QSet<quint32>(stock_ids.begin(), stock_ids.end())
                 .intersects(QSet<quint32>(extra_ids.begin(), extra_ids.end())));
}

void tst_SensorPlugins::entries_data()
{
    QTest::addColumn<QString>("plugin");
    QTest::addColumn<int>("id");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("kind");
    QTest::addColumn<float>("x0");
    QTest::addColumn<float>("step");
    QTest::addColumn<int>("count");
    QTest::addColumn<float>("first");
    QTest::addColumn<float>("last");
    const QByteArray a(alpha);
    auto row = [](const char *plugin, int id, const QByteArray &name, int kind, float x0, float step,
                  int count, float first, float last) {
        // Each row tag is the id followed by the UTF-8 name; tags stay unique because ids do.
        QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(id).arg(QString::fromUtf8(name))))
            << QString::fromLatin1(plugin) << id << name << kind << x0 << step << count << first << last;
    };
    // Each row gives plug-in, id, name, kind, first abscissa, step, value count, and first and
    // last value. The last abscissa is x0 + (count - 1) * step, here -200 + 1050 = 850.
    row("stock", 1, "Pt " + a + "=0.00385", 1, -200, 1, 1051, 18.52f, 390.48f);
    row("stock", 2, "Pt " + a + "=0.00391", 1, -200, 1, 1051, 17.24f, 395.16f);
    row("stock", 3, "Cu " + a + "=0.00428", 1, -180, 1, 381, 20.53f, 185.60f);
    row("stock", 11, "J", 2, -210, 1, 1411, -8.095f, 69.553f);
    row("stock", 12, "K", 2, -270, 1, 1643, -6.458f, 54.886f);
    row("stock", 13, "L", 2, -200, 1, 1001, -9.488f, 66.466f);
    row("stock", 17, "S", 2, -50, 1, 1819, -0.236f, 18.693f);
    row("stock", 9, "B", 2, 0, 1, 1821, 0.000f, 13.820f);
    // Linear rows hold their own abscissa, so the last value is -140 + 28 * 10 = 140.
    row("stock", 19, "U lin", 3, -140, 10, 29, -140, 140);
    row("stock", 20, "R lin", 4, 5, 10, 27, 5, 265);
    row("extra", 4, "Cu " + a + "=0.00426", 1, -50, 1, 251, 78.700f, 185.200f);
    row("extra", 5, "Ni " + a + "=0.00617", 1, -69, 1, 250, 65.29f, 223.21f);
    row("extra", 6, "A-1", 2, 0, 1, 2501, 0.000f, 33.640f);
    row("extra", 7, "A-2", 2, 0, 1, 1801, 0.000f, 27.232f);
    row("extra", 8, "A-3", 2, 0, 1, 1801, 0.000f, 26.773f);
    row("extra", 10, "E", 2, -270, 1, 1271, -9.835f, 76.373f);
    row("extra", 14, "M", 2, -200, 1, 301, -6.154f, 4.722f);
    row("extra", 15, "N", 2, -270, 1, 1571, -4.345f, 47.513f);
    row("extra", 16, "R", 2, -50, 1, 1819, -0.226f, 21.101f);
    row("extra", 18, "T", 2, -270, 1, 671, -6.258f, 20.872f);
}

void tst_SensorPlugins::entries()
{
    QFETCH(QString, plugin);
    QFETCH(int, id);
    QFETCH(QByteArray, name);
    QFETCH(int, kind);
    QFETCH(float, x0);
    QFETCH(float, step);
    QFETCH(int, count);
    QFETCH(float, first);
    QFETCH(float, last);

    const std::unique_ptr<KSensorChar> c(set_of(plugin)->create_characteristic(id));
    QVERIFY(c);
    QCOMPARE(c->data.id, quint32(id));
    // The raw name bytes and the decoded QString must both match, and the α must decode to the
    // single character U+03B1.
    QCOMPARE(QByteArray(c->data.name), name);
    QCOMPARE(c->name, QString::fromUtf8(name));
    QCOMPARE(c->name.contains(QChar(0x03B1)), name.contains(alpha));
    QCOMPARE(int(c->data.kind), kind);
    QCOMPARE(c->data.x0, x0);
    QCOMPARE(c->data.step, step);
    QCOMPARE(int(c->data.count), count);
    // first and last pin both ends of each table; count - 1 is the last index in use.
    QCOMPARE(c->data.values[0], first);
    QCOMPARE(c->data.values[count - 1], last);

    // Unused values are zero; no value anywhere is a negative zero.
    for (int i = 0; i < KSensorCharEntry::max_values; ++i) {
        const float v = c->data.values[i];
        if (i >= count)
            QCOMPARE(v, 0.0f);
        // -0.0f compares equal to 0.0f, so only signbit can tell the two zeros apart.
        if (v == 0.0f)
            QVERIFY2(!std::signbit(v), qPrintable(QStringLiteral("-0 at %1").arg(i)));
    }
    // The linear inputs give their abscissa.
    if (kind >= 3) {
        for (int i = 0; i < count; ++i)
            QCOMPARE(c->data.values[i], x0 + i * step);
    }
}

void tst_SensorPlugins::referenceValues_data()
{
    // Printed values of the standard tables, typed in by hand.
    QTest::addColumn<int>("id");
    QTest::addColumn<double>("t");
    QTest::addColumn<double>("value");
    // Platinum 100 Ohm, alpha 0.00385.
    QTest::newRow("Pt385 0") << 1 << 0.0 << 100.00;
    QTest::newRow("Pt385 100") << 1 << 100.0 << 138.51;
    QTest::newRow("Pt385 -100") << 1 << -100.0 << 60.26;
    QTest::newRow("Pt385 200") << 1 << 200.0 << 175.86;
    QTest::newRow("Pt385 400") << 1 << 400.0 << 247.09;
    QTest::newRow("Pt385 600") << 1 << 600.0 << 313.71;
    QTest::newRow("Pt391 -100") << 2 << -100.0 << 59.64;
    QTest::newRow("Pt391 200") << 2 << 200.0 << 177.04;
    QTest::newRow("Cu428 -50") << 3 << -50.0 << 78.46;
    QTest::newRow("Cu428 100") << 3 << 100.0 << 142.80;
    QTest::newRow("Cu426 100") << 4 << 100.0 << 142.60;
    QTest::newRow("Ni617 -60") << 5 << -60.0 << 69.45;
    QTest::newRow("Ni617 60") << 5 << 60.0 << 135.41;
    QTest::newRow("Ni617 120") << 5 << 120.0 << 175.95;
    // Thermocouples, mV, reference junction at 0 °C.
    QTest::newRow("K 100") << 12 << 100.0 << 4.096;
    QTest::newRow("K 500") << 12 << 500.0 << 20.644;
    QTest::newRow("K 1000") << 12 << 1000.0 << 41.276;
    QTest::newRow("K 0") << 12 << 0.0 << 0.000;
    QTest::newRow("J 100") << 11 << 100.0 << 5.269;
    QTest::newRow("J 760 (segment boundary)") << 11 << 760.0 << 42.919;
    QTest::newRow("T 100") << 18 << 100.0 << 4.279;
    QTest::newRow("E 100") << 10 << 100.0 << 6.319;
    QTest::newRow("N 100") << 15 << 100.0 << 2.774;
    QTest::newRow("S 1000") << 17 << 1000.0 << 9.587;
    QTest::newRow("R 1000") << 16 << 1000.0 << 10.506;
    QTest::newRow("B 1000") << 9 << 1000.0 << 4.834;
    QTest::newRow("L -190") << 13 << -190.0 << -9.203;
    QTest::newRow("L 200") << 13 << 200.0 << 14.560;
    QTest::newRow("L 600") << 13 << 600.0 << 49.108;
    QTest::newRow("M -100") << 14 << -100.0 << -3.715;
    QTest::newRow("M 50") << 14 << 50.0 << 2.252;
    QTest::newRow("A-1 1") << 6 << 1.0 << 0.013;
    QTest::newRow("A-1 1000") << 6 << 1000.0 << 16.128;
    QTest::newRow("A-2 600") << 7 << 600.0 << 9.707;
    QTest::newRow("A-3 1200") << 8 << 1200.0 << 18.981;
}

void tst_SensorPlugins::referenceValues()
{
    QFETCH(int, id);
    QFETCH(double, t);
    QFETCH(double, value);
    const std::unique_ptr<KSensorChar> c = characteristic(id);
    QVERIFY(c);
    // The tables store float, so the printed value is rounded to float and then widened before
    // comparing.
    QCOMPARE(value_at(*c, t), double(float(value)));
}

void tst_SensorPlugins::typeBDip()
{
    // B dips below 0 mV between 3 and 39 °C and is served as the standard has it.
    const std::unique_ptr<KSensorChar> b = characteristic(9);
    // Expected millivolts at whole degrees. B starts at x0 = 0 with step 1, so t is also the index
    // that value_at reads.
    const struct { int t; double mv; } dip[] = {
        {0, 0.000}, {2, 0.000}, {3, -0.001}, {7, -0.001}, {8, -0.002}, {17, -0.002},
        {18, -0.003}, {20, -0.003}, {24, -0.003}, {25, -0.002}, {34, -0.002},
        {35, -0.001}, {39, -0.001}, {40, 0.000}, {44, 0.000},
    };
    for (const auto &p : dip)
        QCOMPARE(value_at(*b, p.t), double(float(p.mv)));
    // The zeros at 1 and 40 °C on either side of the dip must be +0, not -0.
    QVERIFY(!std::signbit(b->data.values[1]));
    QVERIFY(!std::signbit(b->data.values[40]));
}

void tst_SensorPlugins::typeNRepeats()
{
    const std::unique_ptr<KSensorChar> n = characteristic(15);
    // The first two entries are equal, which inverseOnTables relies on below.
    QCOMPARE(value_at(*n, -270), double(-4.345f));
    QCOMPARE(value_at(*n, -269), double(-4.345f));
    QCOMPARE(value_at(*n, -268), double(-4.344f));
    QCOMPARE(value_at(*n, -267), double(-4.344f));
}

void tst_SensorPlugins::createCharacteristic()
{
    KSensorInterface *set = extra().set;
    // Two calls for the same id must give separate objects with identical contents.
    const std::unique_ptr<KSensorChar> a(set->create_characteristic(4));
    const std::unique_ptr<KSensorChar> b(set->create_characteristic(4));
    QVERIFY(a && b);
    QVERIFY(a.get() != b.get());
    QCOMPARE(a->name, QString::fromUtf8("Cu \xce\xb1=0.00426"));
    QCOMPARE(a->data.count, quint16(251));
    QCOMPARE(a->data.values[0], 78.700f);
    QCOMPARE(a->data.values[250], 185.200f);
    // Index 251 is the first one past count, so its value must be zero.
    QCOMPARE(a->data.values[251], 0.0f);
    // Unbound: there is no model description inside a sensor plug-in.
    QVERIFY(!a->range);
    // r0 starts at 100, the basis that the fifty-ohm tests change.
    QCOMPARE(a->r0, 100.0f);
    QCOMPARE(b->name, a->name);
    QCOMPARE(b->r0, a->r0);
    QCOMPARE(b->range, a->range);
    // Compares the entry byte for byte, including the name pointer and the unused values.
    QCOMPARE(std::memcmp(&a->data, &b->data, sizeof a->data), 0);
    // The entry's name pointer is copied along and stays valid.
    QCOMPARE(QByteArray(a->data.name), a->name.toUtf8());
}

void tst_SensorPlugins::unknownIds_data()
{
    QTest::addColumn<QString>("plugin");
    QTest::addColumn<int>("id");
    QTest::newRow("stock 99") << "stock" << 99;
    QTest::newRow("stock 4 (extra's)") << "stock" << 4;
    QTest::newRow("extra 1 (stock's)") << "extra" << 1;
    QTest::newRow("stock 0") << "stock" << 0;
    QTest::newRow("stock -1") << "stock" << -1;
    // 4 + 65536 has the same low 16 bits as id 4, so this row fails if the id is narrowed before
    // lookup.
    QTest::newRow("extra id + 65536") << "extra" << 4 + 65536;
}

void tst_SensorPlugins::unknownIds()
{
    QFETCH(QString, plugin);
    QFETCH(int, id);
    QVERIFY(!set_of(plugin)->create_characteristic(id));
}

void tst_SensorPlugins::forwardHalvesForFiftyOhm()
{
    const std::unique_ptr<KSensorChar> pt = characteristic(1);
    // Lowering r0 from 100 to 50 must halve every forward result, including those at grid points.
    pt->r0 = 50;
    const int n = pt->data.count;
    for (int i = 0; i < n; ++i) {
        const float x = pt->data.x0 + i * pt->data.step;
        QCOMPARE(pt->forward(x), double(pt->data.values[i]) / 2);
    }
    // -200 + 1050 * 1 = 850, the last abscissa of Pt385.
    const double x_end = pt->data.x0 + (n - 1) * pt->data.step;
    QCOMPARE(x_end, 850.0);
    QCOMPARE(pt->forward(850.0f), double(390.48f) / 2);
    // Clamped ends, halved as well.
    QCOMPARE(pt->forward(-250.0f), double(18.52f) / 2);
    QCOMPARE(pt->forward(-200.5f), double(18.52f) / 2);
    QCOMPARE(pt->forward(900.0f), double(390.48f) / 2);
    QCOMPARE(pt->forward(1e9f), double(390.48f) / 2);
    // Between abscissas: halfway between the two halved values.
    QVERIFY(qAbs(pt->forward(0.5f) - (100.00 + 100.39) / 4) < 1e-5);
}

void tst_SensorPlugins::inverseOnTables()
{
    const std::unique_ptr<KSensorChar> pt = characteristic(1);
    // Inverse is exact at a grid value: 100.00 is the value at 0 °C.
    QCOMPARE(pt->inverse(100.0f), 0.0);
    QVERIFY(qAbs(pt->inverse(138.51f) - 100.0) < 1e-4);
    // Below the first value: extrapolated below x0.
    const double below = pt->inverse(10.0f);
    // Unlike forward, inverse does not clamp below the table.
    QVERIFY(below < -200.0);
    QVERIFY(std::isfinite(below));
    // With 50 Ohm the signal is halved before the table is searched.
    pt->r0 = 50;
    // 69.255 * 2 = 138.51, the table value at 100 °C, so a 50 Ohm reading must map onto the 100
    // Ohm table.
    QVERIFY(qAbs(pt->inverse(69.255f) - 100.0) < 1e-3);

    // N starts with two equal values: -4.500 mV lies below both.
    const std::unique_ptr<KSensorChar> n = characteristic(15);
    // Inputs at or below the repeated first value give exactly x0, -270.
    QCOMPARE(n->inverse(-4.5f), -270.0);
    QCOMPARE(n->inverse(-4.345f), -270.0);
    // B's dip: 0 mV is found at its start.
    const std::unique_ptr<KSensorChar> b = characteristic(9);
    // B begins with several zero entries, and 0 mV must resolve to the first of them, 0 °C.
    QCOMPARE(b->inverse(0.0f), 0.0);
    // No input, however far outside a table, may give NaN or infinity.
    for (const KSensorChar *c : {pt.get(), n.get(), b.get()})
        for (float y : {-1e6f, -10.0f, 0.0f, 1e6f})
            QVERIFY(std::isfinite(c->inverse(y)));

    // Round trip at every whole degree of K above the flat start.
    const std::unique_ptr<KSensorChar> k = characteristic(12);
    // t runs -200, -193, … 1368, the last step inside K's end at -270 + 1642 = 1372. forward's
    // output is rounded to float before inversion, which the 1e-3 tolerance allows for.
    for (int t = -200; t <= 1372; t += 7)
        QVERIFY2(qAbs(k->inverse(float(k->forward(float(t)))) - t) < 1e-3, qPrintable(QString::number(t)));
}

QTEST_MAIN(tst_SensorPlugins)
#include "tst_sensorplugins.moc"
