/*
 * Checks how an analog I/O page builds its sensor list from the plug-ins in the test's plugins
 * folder and the ZVR-370 description that initTestCase puts into the global anio_descr, and how
 * lookups, copying and the spin box and combo helpers then read that list. Every case builds its
 * own TestPage and reads page.sensors right after construction, so the list is complete once the
 * constructor returns. Each entry carries a type index and a characteristic index, and
 * names_of_type walks entries by those two. anio_descr must point at test_descr between cases:
 * cleanupTestCase restores the saved pointer, and withoutModelDescription sets it back itself.
 */
#include <QtTest>
#include <QComboBox>
#include <QDoubleSpinBox>

#include "kaniodescr.h"
#include "kaniodevice.h"
#include "kparamdesc.h"
#include "ksensorinterface.h"
#include "ksensorrange.h"
#include "ksensorref.h"
#include "zvr370ranges.h"

ZVR_NO_PARAM_TABLE()

namespace {

// The ZVR-370 description as far as the sensor list reads it.
KAnIODescr make_descr()
{
    // Value-initialised, so every field not set below stays zero; of the codes table only the
    // first entry is copied.
    KAnIODescr d{};
    d.code_count = zvr370_code_count;
    d.codes[0] = zvr370_codes[0];
    d.range_count = zvr370_range_count;
    d.ranges = zvr370_sensor_ranges;
    d.adc_limits = zvr370_adc_limits;
    return d;
}
// A namespace-scope object, so the pointer that initTestCase stores in anio_descr stays valid for
// the whole run.
const KAnIODescr test_descr = make_descr();

// The least analog page: the wiring of each channel is set by the test.
class TestPage : public KAnIODevice
{
public:
    // rtd_only goes straight to the base class, which then refuses thermocouple and voltage
    // characteristics and renumbers the types (see rtdOnly and addSensorRules_data).
    TestPage(bool rtd_only = false)
        : KAnIODevice(99, 2, 2, rtd_only)
    {
    }
    QString model_name() override { return QStringLiteral("Test"); }
    QString display_name() override { return model_name(); }
    QString model_description() override { return QString(); }
    QString model_picture() override { return QString(); }

protected:
    bool reset_defaults(bool) override { return true; }
    bool read_cfg_from_device(KProto *) override { return false; }
    bool write_eeprom(KProto *) override { return false; }
    bool compare_file(QIODevice *) override { return false; }
    bool compare_to_device(KProto *) override { return false; }
    void end_compare(bool) override {}
    bool upgrade(KProto *, QByteArray &) override { return false; }

public:
    void show_compare_header(const QString &) override {}
    void add_sensor_type(const QString &) override {}
    bool channel_ranges(quint8, float *, float *, float *, float *, float *) override { return false; }
    // Channels 0 and 1 answer from codes; any other channel answers 3. The "Tools" rows of
    // rangeLimits_data use channel 255 and so always get 3, whatever their code column says.
    int connection_code(quint8 channel) override { return channel < 2 ? codes[channel] : 3; }

    // Both channels start at code 1; rangeLimits overwrites one of them before it calls
    // set_range_limits.
    int codes[2] = {1, 1};
};

// The loader is parented to qApp and never unloaded, so the plug-in's root object outlives the
// case that asked for it. instance() gives null if the file can't be loaded.
QObject *root_of(const char *path)
{
    // Kept loaded, as the program keeps its plug-ins.
    return (new QPluginLoader(QString::fromLatin1(path), qApp))->instance();
}

// Names of the list entries of one type, in characteristic index order.
QStringList names_of_type(const KAnIODevice &page, int type_index)
{
    // Asks for characteristic index 0, then 1, and so on, scanning the whole list each time, and
    // stops at the first index no entry of that type has. A gap in the numbering therefore cuts
    // the result short; if two entries share an index, the later one wins.
    QStringList names;
    for (int i = 0;; ++i) {
        KSensorRef *found = nullptr;
        for (KSensorRef *e : qAsConst(*page.sensors))
            if (e->type_index == type_index && e->char_index == i)
                found = e;
        if (!found)
            return names;
        names << found->chr->name;
    }
}

QStringList items_of(const QComboBox &combo)
{
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items << combo.itemText(i);
    return items;
}

// The Greek small alpha, as the stock characteristic names spell it, for example "Pt α=0.00385".
const QString a = QString(QChar(0x03B1));

} // namespace

class tst_KAnIODeviceSensors : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void listFromPluginFolder();
    void indexesAreConsistent();
    void entriesAreBound();
    void secondLoadAddsNothing();
    void otherPluginsIgnored();
    void rtdOnly();
    void withoutModelDescription();
    void addSensorRules_data();
    void addSensorRules();
    void lookups();
    void copySensor();
    void rangeLimits_data();
    void rangeLimits();
    void rangeLimitsKeepInside();
    void baseResistances_data();
    void baseResistances();
    void baseResistancesOtherKinds();
    void comboPosition_data();
    void comboPosition();

private:
    // The anio_descr in force before initTestCase, put back by cleanupTestCase.
    const KAnIODescr *saved = nullptr;
};

void tst_KAnIODeviceSensors::initTestCase()
{
    saved = anio_descr;
    anio_descr = &test_descr;
    // The counts and names checked below depend on this folder holding exactly these three plug-in
    // files.
    const QDir plugins(QCoreApplication::applicationDirPath() + QStringLiteral("/plugins"));
    QCOMPARE(plugins.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase).size(), 3);
}

void tst_KAnIODeviceSensors::cleanupTestCase()
{
    anio_descr = saved;
}

void tst_KAnIODeviceSensors::listFromPluginFolder()
{
    TestPage page;
    // 20 = 5 thermoresistances + 13 thermocouples + 1 voltage + 1 resistance, as the four checks
    // below list them.
    QCOMPARE(page.sensors->size(), 20);
    // Stock characteristics first within each kind.
    QCOMPARE(names_of_type(page, 0),
             (QStringList{"Pt " + a + "=0.00385", "Pt " + a + "=0.00391", "Cu " + a + "=0.00428",
                          "Cu " + a + "=0.00426", "Ni " + a + "=0.00617"}));
    QCOMPARE(names_of_type(page, 1), (QStringList{"J", "K", "L", "S", "B", "A-1", "A-2", "A-3",
                                                  "E", "M", "N", "R", "T"}));
    QCOMPARE(names_of_type(page, 2), QStringList{"U lin"});
    QCOMPARE(names_of_type(page, 3), QStringList{"R lin"});
    // So the default sensor of a channel, the first entry of the first type, is id 1.
    KSensorRef *first = page.lookupSensor(0, 0);
    QVERIFY(first);
    QCOMPARE(first->chr->data.id, 1u);
}

void tst_KAnIODeviceSensors::indexesAreConsistent()
{
    TestPage page;
    QHash<int, int> per_type;
    for (const KSensorRef *e : qAsConst(*page.sensors)) {
        // Characteristic indexes count up from 0 within each type, in list order. The type index
        // follows from the kind: kind 1 gives 0 and kinds 2, 3 and 4 give 1, 2 and 3.
        QCOMPARE(int(e->char_index), per_type.value(e->type_index));
        per_type[e->type_index]++;
        QCOMPARE(int(e->type_index), e->chr->data.kind == 1 ? 0 : e->chr->data.kind - 1);
    }
}

void tst_KAnIODeviceSensors::entriesAreBound()
{
    TestPage page;
    for (const KSensorRef *e : qAsConst(*page.sensors)) {
        // Each entry is bound to the description row with its own id, and its r0 starts at that
        // row's nominal value.
        QVERIFY(e->chr->range);
        QCOMPARE(e->chr->range->id, e->chr->data.id);
        QCOMPARE(e->chr->r0, e->chr->range->nominal);
    }
}

void tst_KAnIODeviceSensors::secondLoadAddsNothing()
{
    TestPage page;
    // A copy of the pointers, so the check below also catches entries that are replaced or
    // reordered, not only added.
    QList<KSensorRef *> before = *page.sensors;
    // Loading both plug-ins again and calling load() offers the same ids once more; the
    // duplicate-id rule in add_sensor turns every one of them away.
    page.plugin_loaded(root_of(STOCK_SENSORS_PLUGIN));
    page.plugin_loaded(root_of(EXTRA_SENSORS_PLUGIN));
    page.load(&page);
    QCOMPARE(*page.sensors, before);
}

void tst_KAnIODeviceSensors::otherPluginsIgnored()
{
    TestPage page;
    const int n = page.sensors->size();
    QObject plain;
    // Neither an object that isn't a sensor plug-in nor a null pointer adds anything.
    page.plugin_loaded(&plain);
    page.plugin_loaded(nullptr);
    QCOMPARE(page.sensors->size(), n);
}

void tst_KAnIODeviceSensors::rtdOnly()
{
    TestPage page(true);
    // Thermocouples and the voltage input are refused; resistance is type 1.
    QCOMPARE(page.sensors->size(), 6);
    QCOMPARE(names_of_type(page, 0).size(), 5);
    QCOMPARE(names_of_type(page, 1), QStringList{"R lin"});
    QCOMPARE(names_of_type(page, 2), QStringList());
    for (const KSensorRef *e : qAsConst(*page.sensors))
        QVERIFY(e->chr->data.kind == 1 || e->chr->data.kind == 4);
    // Id 20 is "R lin", which moves from type 3 to type 1 once the voltage and thermocouple types
    // are gone.
    KSensorRef *r = page.lookupSensor(20);
    QVERIFY(r);
    QCOMPARE(int(r->type_index), 1);
    QCOMPARE(int(r->char_index), 0);
}

void tst_KAnIODeviceSensors::withoutModelDescription()
{
    // A model description with rows for two ids only keeps those two.
    static const KSensorRange rows[2] = {{12, -270, 1370, 500, 1, 0, {}},
                                         {4, -50, 200, 100, 100, 3, {50, 53, 100}}};
    // A copy of the ZVR-370 description with its range table swapped for the two rows above. Ids
    // 12 and 4 are K and Cu α=0.00426 in the full list.
    KAnIODescr d = test_descr;
    d.range_count = 2;
    d.ranges = rows;
    // Only construction sees the changed pointer; it is set back before any check can return
    // early, so later cases still get test_descr.
    anio_descr = &d;
    TestPage few;
    anio_descr = nullptr;
    // With no description at all, no characteristic is taken, although the plug-ins still offer
    // theirs.
    TestPage none;
    anio_descr = &test_descr;
    QCOMPARE(few.sensors->size(), 2);
    // Each type keeps its one surviving entry at characteristic index 0.
    QCOMPARE(few.lookupSensor(1, 0)->chr->data.id, 12u);
    QCOMPARE(few.lookupSensor(0, 0)->chr->data.id, 4u);
    QCOMPARE(none.sensors->size(), 0);
}

void tst_KAnIODeviceSensors::addSensorRules_data()
{
    QTest::addColumn<bool>("rtdOnly");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("typeIndex");
    QTest::newRow("thermoresistance") << false << 1 << true << 0;
    QTest::newRow("thermocouple") << false << 2 << true << 1;
    QTest::newRow("voltage") << false << 3 << true << 2;
    QTest::newRow("resistance") << false << 4 << true << 3;
    // 255 in the typeIndex column means untouched: a refused entry keeps the 255 it was created
    // with.
    QTest::newRow("kind 0") << false << 0 << false << 255;
    QTest::newRow("kind 5") << false << 5 << false << 255;
    QTest::newRow("rtd: thermoresistance") << true << 1 << true << 0;
    QTest::newRow("rtd: thermocouple") << true << 2 << false << 255;
    QTest::newRow("rtd: voltage") << true << 3 << false << 255;
    QTest::newRow("rtd: resistance") << true << 4 << true << 1;
}

void tst_KAnIODeviceSensors::addSensorRules()
{
    QFETCH(bool, rtdOnly);
    QFETCH(int, kind);
    QFETCH(bool, accepted);
    QFETCH(int, typeIndex);
    TestPage page(rtdOnly);
    const int n = page.sensors->size();
    // An accepted entry is appended after the entries of its type, so it gets this count as its
    // characteristic index.
    const int same_type = names_of_type(page, typeIndex).size();

    KSensorChar *chr = new KSensorChar;
    chr->data.id = 500;
    chr->data.kind = quint8(kind);
    // Both indexes start at 255, so the checks can tell whether add_sensor set them. Id 500 is not
    // in the list.
    KSensorRef entry{chr, 255, 255};
    QCOMPARE(page.add_sensor(&entry), accepted);
    if (accepted) {
        QCOMPARE(page.sensors->size(), n + 1);
        QCOMPARE(page.sensors->last(), &entry);
        QCOMPARE(int(entry.type_index), typeIndex);
        QCOMPARE(int(entry.char_index), same_type);
        // Taken out again so the list holds no pointer to this stack entry once the case ends.
        page.sensors->removeLast();
    } else {
        QCOMPARE(page.sensors->size(), n);
        QCOMPARE(int(entry.type_index), 255);
        QCOMPARE(int(entry.char_index), 255);
    }
    // A second entry with an id already in the list is refused.
    KSensorChar twin;
    // Id 1 is already in the list as "Pt α=0.00385", so this entry is refused although its kind is
    // accepted.
    twin.data.id = 1;
    twin.data.kind = 1;
    KSensorRef dup{&twin, 255, 255};
    QVERIFY(!page.add_sensor(&dup));
    QCOMPARE(page.sensors->size(), n);
    // The test owns chr: it leaves the list through removeLast above, or was never added.
    delete chr;
}

void tst_KAnIODeviceSensors::lookups()
{
    TestPage page;
    QCOMPARE(page.lookupSensor(1, 1)->chr->name, QStringLiteral("K"));
    QCOMPARE(page.lookupSensor(15)->chr->name, QStringLiteral("N"));
    // Only the low 16 bits of an id count, as in the image.
    QCOMPARE(page.lookupSensor(0x10000 + 15)->chr->name, QStringLiteral("N"));

    QTest::ignoreMessage(QtDebugMsg,
        "[KAnIODevice::lookupSensor] Sensor typeIdx 1 charIdx 13 lookup failed, map absent");
    // Type 1 has 13 thermocouples, indexes 0 to 12, so 13 is one past the end. Type 4 doesn't
    // exist, and no entry has id 99. Each failed lookup logs one debug line and returns null.
    QVERIFY(!page.lookupSensor(1, 13));
    QTest::ignoreMessage(QtDebugMsg,
        "[KAnIODevice::lookupSensor] Sensor typeIdx 4 charIdx 0 lookup failed, map absent");
    QVERIFY(!page.lookupSensor(4, 0));
    QTest::ignoreMessage(QtDebugMsg,
        "[KAnIODevice::lookupSensor] Sensor id 99 lookup failed, map absent");
    QVERIFY(!page.lookupSensor(99));
}

void tst_KAnIODeviceSensors::copySensor()
{
    TestPage page;
    KSensorChar target;
    // Index 3 of type 0 is the fourth thermoresistance; the copy takes its name, count, bound
    // range row (row 10 of the ZVR-370 table) and r0.
    QVERIFY(page.copy_sensor(target, 0, 3));
    QCOMPARE(target.name, "Cu " + a + "=0.00426");
    QCOMPARE(target.data.count, quint16(251));
    QCOMPARE(target.range, &zvr370_sensor_ranges[10]);
    QCOMPARE(target.r0, 100.0f);

    target.r0 = 53;
    QTest::ignoreMessage(QtDebugMsg,
        "[KAnIODevice::lookupSensor] Sensor typeIdx 0 charIdx 9 lookup failed, map absent");
    // Type 0 has only five entries. The failed copy leaves target as it was: r0 keeps the 53 set
    // above, and the id keeps the 4 from the first copy.
    QVERIFY(!page.copy_sensor(target, 0, 9));
    QCOMPARE(target.r0, 53.0f);
    QCOMPARE(target.data.id, 4u);
}

void tst_KAnIODeviceSensors::rangeLimits_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("id");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    // Each row gives the channel, the code TestPage reports for it, the characteristic id and the
    // expected lower and upper limit. Id 99 has no row, so both limits come out 0.
    QTest::newRow("R lin, three-wire") << 0 << 1 << 20 << 5.0 << 260.0;
    QTest::newRow("R lin, Tools") << 255 << 1 << 20 << 5.0 << 260.0;
    QTest::newRow("Pt 385") << 1 << 1 << 1 << -200.0 << 450.0;
    QTest::newRow("K, Tools") << 255 << 3 << 12 << -270.0 << 1370.0;
    QTest::newRow("U lin") << 0 << 3 << 19 << -140.0 << 140.0;
    QTest::newRow("no row") << 0 << 1 << 99 << 0.0 << 0.0;
}

void tst_KAnIODeviceSensors::rangeLimits()
{
    QFETCH(int, channel);
    QFETCH(int, code);
    QFETCH(int, id);
    QFETCH(double, min);
    QFETCH(double, max);
    TestPage page;
    if (channel < 2)
        page.codes[channel] = code;
    // Both spin boxes start wider than any row's limits, and their values start outside every row,
    // so the checks show that set_range_limits narrowed them.
    QDoubleSpinBox min_spin, max_spin;
    min_spin.setRange(-1000, 3000);
    max_spin.setRange(-1000, 3000);
    min_spin.setValue(-999);
    max_spin.setValue(2999);
    // With the last argument true, the values are reset: the lower box takes the lower limit and
    // the upper box the upper one, and both boxes get the same range.
    page.set_range_limits(quint8(channel), id, &min_spin, &max_spin, true);
    QCOMPARE(max_spin.maximum(), max);
    QCOMPARE(max_spin.minimum(), min);
    QCOMPARE(min_spin.maximum(), max);
    QCOMPARE(min_spin.minimum(), min);
    QCOMPARE(max_spin.value(), max);
    QCOMPARE(min_spin.value(), min);
}

void tst_KAnIODeviceSensors::rangeLimitsKeepInside()
{
    TestPage page;
    QDoubleSpinBox min_spin, max_spin;
    min_spin.setRange(-1000, 3000);
    max_spin.setRange(-1000, 3000);

    // Values inside the new range stay without reset.
    min_spin.setValue(0);
    max_spin.setValue(100);
    page.set_range_limits(0, 1, &min_spin, &max_spin, false);
    QCOMPARE(min_spin.value(), 0.0);
    QCOMPARE(max_spin.value(), 100.0);

    // Values outside come to the limits.
    min_spin.setRange(-1000, 3000);
    max_spin.setRange(-1000, 3000);
    min_spin.setValue(-500);
    max_spin.setValue(2000);
    page.set_range_limits(0, 1, &min_spin, &max_spin, false);
    QCOMPARE(min_spin.value(), -200.0);
    QCOMPARE(max_spin.value(), 450.0);

    // With reset they take the limits even from inside.
    min_spin.setValue(0);
    max_spin.setValue(100);
    page.set_range_limits(0, 1, &min_spin, &max_spin, true);
    QCOMPARE(min_spin.value(), -200.0);
    QCOMPARE(max_spin.value(), 450.0);
}

void tst_KAnIODeviceSensors::baseResistances_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("selected");
    // The combo lists the bases of the characteristic's row, and the selected item is the base
    // equal to the row's nominal, for example 100 Ohm at index 2 for Cu α=0.00426.
    QTest::newRow("Cu 426") << 4 << QStringList{"50 Ohm", "53 Ohm", "100 Ohm"} << 2;
    QTest::newRow("Pt 385") << 1 << QStringList{"50 Ohm", "100 Ohm"} << 1;
    QTest::newRow("Ni 617") << 5 << QStringList{"50 Ohm", "100 Ohm"} << 1;
}

void tst_KAnIODeviceSensors::baseResistances()
{
    QFETCH(int, id);
    QFETCH(QStringList, items);
    QFETCH(int, selected);
    TestPage page;
    QComboBox combo;
    // Stale items, to show that the combo is cleared before it is filled.
    combo.addItems({"old", "items"});
    page.fill_base_resistances(*page.lookupSensor(id)->chr, &combo);
    QCOMPARE(items_of(combo), items);
    QCOMPARE(combo.currentIndex(), selected);
}

void tst_KAnIODeviceSensors::baseResistancesOtherKinds()
{
    TestPage page;
    QComboBox combo;
    combo.addItems({"kept"});
    // Not a thermoresistance: the combo is left alone.
    page.fill_base_resistances(*page.lookupSensor(12)->chr, &combo);
    QCOMPARE(items_of(combo), QStringList{"kept"});

    // An unbound thermoresistance: cleared, nothing more.
    KSensorChar unbound;
    unbound.data.kind = 1;
    page.fill_base_resistances(unbound, &combo);
    QCOMPARE(combo.count(), 0);

    // A row without base resistances: nothing listed.
    const KSensorRange bare{1, -200, 450, 100, 100, 0, {}};
    unbound.range = &bare;
    // The combo is filled again so the clearing in the next call shows.
    combo.addItems({"x"});
    page.fill_base_resistances(unbound, &combo);
    QCOMPARE(combo.count(), 0);

    // A row whose nominal is not among the bases selects the first.
    const KSensorRange odd{1, -200, 450, 100, 100, 4, {50, 53, 0.1f, 1000}};
    unbound.range = &odd;
    page.fill_base_resistances(unbound, &combo);
    QCOMPARE(items_of(combo), (QStringList{"50 Ohm", "53 Ohm", "0.1 Ohm", "1000 Ohm"}));
    QCOMPARE(combo.currentIndex(), 0);
}

void tst_KAnIODeviceSensors::comboPosition_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("position");
    QTest::addColumn<float>("r0");
    QTest::addColumn<bool>("logged");
    // Position indexes the bases of the characteristic's row; Pt α=0.00385 has two, 50 and 100.
    // Index 2 and above log a debug line and set r0 to 100; a negative index and a characteristic
    // that isn't a thermoresistance leave r0 unchanged.
    QTest::newRow("Pt, 50") << 1 << 0 << 50.0f << false;
    QTest::newRow("Pt, 100") << 1 << 1 << 100.0f << false;
    QTest::newRow("Pt, beyond the bases") << 1 << 5 << 100.0f << true;
    QTest::newRow("Pt, just beyond") << 1 << 2 << 100.0f << true;
    QTest::newRow("Pt, negative") << 1 << -1 << 7.0f << false;
    QTest::newRow("Cu 426, 53") << 4 << 1 << 53.0f << false;
    QTest::newRow("K: not a thermoresistance") << 12 << 0 << 7.0f << false;
}

void tst_KAnIODeviceSensors::comboPosition()
{
    QFETCH(int, id);
    QFETCH(int, position);
    QFETCH(float, r0);
    QFETCH(bool, logged);
    TestPage page;
    KSensorChar chr;
    // A copy, so the page's own entry keeps its r0 for the other rows.
    chr.assign(*page.lookupSensor(id)->chr);
    // A value that no base has, so an unchanged r0 can be told from a set one.
    chr.r0 = 7;
    if (logged)
        QTest::ignoreMessage(QtDebugMsg,
                             "[KAnIODevice::comboPosTo_TR_base] Unsupported sensor_base value");
    page.comboPosTo_TR_base(position, chr);
    QCOMPARE(chr.r0, r0);
}

QTEST_MAIN(tst_KAnIODeviceSensors)
#include "tst_kaniodevicesensors.moc"
