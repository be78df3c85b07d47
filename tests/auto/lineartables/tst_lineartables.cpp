// The linearisation tables a write puts into the device image, recorded once
// and compared byte for byte: every range row of the ZVR-370 and the ZVR-173
// with the real sensor tables, at the row's full width and at its narrowest
// span (at the bottom and at the top of the row), for every base resistance a
// thermoresistance row supports and, on the ZVR-173, for both output
// directions. A range that can't be made into a table is recorded as such.
// Beside the image bytes each record holds the table as worked out in doubles,
// to the last bit. Any change in how the tables are computed must leave all
// of it as it is: the bytes are what the devices in the field were configured
// with.
//
// linear_tables.txt holds one record per case. To record it anew, after a
// change that is meant to give other tables, run the test with
// LINEAR_TABLES_RECORD=1 in the environment; it then writes the file instead of
// comparing.
#include "kaniodescr.h"
#include "kapproxtable.h"
#include "kaniodevice.h"
#include "koutputrange.h"
#include "ksensorrange.h"
#include "ksensorref.h"
#include "kwholefile.h"
#include "zvr173ranges.h"
#include "zvr370params.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QPluginLoader>
#include <QtTest>

#include <cmath>
#include <cstdio>
#include <memory>

namespace {

const int channel = 0;
// Larger than both models' images, addressed absolutely as a write does.
const int image_size = 4096;

// A page of one channel whose range and output the test sets, as a model's
// channel page would give them.
class KTablePage : public KAnIODevice
{
public:
    KTablePage() : KAnIODevice(77, 1, 1, false) {}

    QString model_name() override { return QStringLiteral("Tables"); }
    QString display_name() override { return model_name(); }
    QString model_description() override { return QString(); }
    QString model_picture() override { return QString(); }

protected:
    bool reset_defaults(bool) override { return true; }
    bool read_cfg_from_device(KProto *) override { return false; }
    bool compare_to_device(KProto *) override { return false; }
    void end_compare(bool) override {}
    bool upgrade(KProto *, QByteArray &) override { return false; }

public:
    void add_sensor_type(const QString &) override {}
    int connection_code(quint8) override { return 3; }

    bool channel_ranges(quint8 ch, float *in_min, float *in_max, float *out_lo, float *out_hi,
                        float *out_span) override
    {
        if (ch != channel)
            return false;
        *in_min = range[0];
        *in_max = range[1];
        *out_lo = output[0];
        *out_hi = output[1];
        *out_span = span;
        return true;
    }

    float range[2] = {0, 0};
    float output[2] = {0, 0};
    float span = 0;
};

// The ZVR-173's parameter table can't be linked beside the ZVR-370's (each
// plug-in has the one table), so its description is the ZVR-370's with what
// the linearisation reads of the ZVR-173: its range rows, its wirings, its
// image places, its 27 segments counted as a number, its two current ranges.
const KAnIODescr *zvr173_descr()
{
    static const KAnIODescr descr = [] {
        // The ZVR-173's plug-in fills its rows when it loads; here nothing
        // loads it.
        zvr173_load_ranges();
        KAnIODescr d = zvr370_descr;
        d.count_is_n = 1;
        d.points = 27;
        d.count_address = 368;
        d.table_base[0] = 370;
        d.table_base[1] = 586;
        d.table_base[2] = 802;
        d.code_count = zvr173_code_count;
        for (int i = 0; i < zvr173_code_count; ++i)
            d.codes[i] = zvr173_codes[i];
        d.adc_limits = zvr173_adc_limits;
        d.output_range_count = 2;
        d.output_range_ids[0] = 1; // 4..20 mA
        d.output_range_ids[1] = 8; // 20..4 mA
        d.range_count = zvr173_range_count;
        d.ranges = zvr173_sensor_ranges;
        return d;
    }();
    return &descr;
}

// The "-uV" switch of the ZVR-173 lets its voltage input span 1 mV.
const float zvr173_micro_volt_span = 1.0f;

const char *const model_names[2] = {"ZVR-370", "ZVR-173"};

// Read when the tests run, after every description is complete.
const KAnIODescr *model_descr(int model)
{
    return model == 0 ? &zvr370_descr : zvr173_descr();
}

QByteArray hex_float(const QByteArray &image, quint32 address)
{
    return image.mid(int(address), 4).toHex();
}

// The bytes of one case: what linearize answered, the count byte and, for
// every segment it counts, the segment's end, slope and intercept as the
// image holds them (4 bytes each, in image order).
QByteArray image_record(bool made, const QByteArray &image, const KAnIODescr &descr)
{
    QByteArray text = made ? "made" : "refused";
    const qint8 count = qint8(image[int(descr.count_address) + channel]);
    text += "\ncount " + QByteArray::number(count);
    const int n = made ? (descr.count_is_n == 1 ? count : count + 1) : 0;
    const char *names[3] = {"ends", "slopes", "intercepts"};
    for (int table = 0; table < 3; ++table) {
        text += '\n';
        text += names[table];
        for (int i = 0; i < n; ++i)
            text += ' ' + hex_float(image, descr.table_base[table] + quint32(8 * i + 4 * channel));
    }
    return text;
}

// Exact: every bit of the double, as C's hexadecimal floating form.
QByteArray hex_double(double v)
{
    char text[40];
    std::snprintf(text, sizeof text, "%a", v);
    return QByteArray(text);
}

// The table as worked out before it is narrowed to the image's floats, for
// the first tolerance that gives one, as linearize tries them: the try and
// every segment's end, slope and intercept as exact hexadecimal doubles. A
// reformulation that rounds differently mostly hides in the floats, but it
// can move a segment end when a fit lands on the tolerance; here it shows.
QByteArray worked_out_record(const KSensorChar &chr, float lo, float hi, float out_lo, float out_hi,
                             float out_span, const KAnIODescr &descr)
{
    const auto x_of = [&chr](double t) { return chr.forward(float(t)); };
    const QVector<double> tolerances = KApproxTable::tolerances(out_span);
    for (int i = 0; i < tolerances.size(); ++i) {
        KApproxTable table;
        if (!table.build(x_of, lo, hi, out_lo, out_hi, tolerances[i], int(descr.points)))
            continue;
        QByteArray text = "worked out at try " + QByteArray::number(i + 1);
        const QVector<double> *columns[3] = {&table.ends, &table.slopes, &table.intercepts};
        const char *names[3] = {"ends", "slopes", "intercepts"};
        for (int c = 0; c < 3; ++c) {
            text += '\n';
            text += names[c];
            for (double v : *columns[c])
                text += ' ' + hex_double(v);
        }
        return text;
    }
    return "worked out at no try";
}

// The image a record stands for: 0xFF everywhere but the count byte and the
// recorded segments. Null for a record that can't be read.
QByteArray image_of(const QByteArray &record, const KAnIODescr &descr)
{
    const QList<QByteArray> lines = record.split('\n');
    if (lines.size() != 5 || !lines[1].startsWith("count "))
        return QByteArray();
    QByteArray image(image_size, char(0xFF));
    bool ok = false;
    const int count = lines[1].mid(6).toInt(&ok);
    if (!ok)
        return QByteArray();
    image[int(descr.count_address) + channel] = char(qint8(count));
    for (int table = 0; table < 3; ++table) {
        const QList<QByteArray> words = lines[2 + table].split(' ');
        for (int i = 1; i < words.size(); ++i) {
            const QByteArray bytes = QByteArray::fromHex(words[i]);
            if (bytes.size() != 4)
                return QByteArray();
            image.replace(int(descr.table_base[table]) + 8 * (i - 1) + 4 * channel, 4, bytes);
        }
    }
    return image;
}

QString span_text(float lo, float hi)
{
    return QStringLiteral("%1..%2").arg(double(lo)).arg(double(hi));
}

} // namespace

class tst_LinearTables : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void tables_data();
    void tables();
    void every_record_has_its_case();

private:
    bool recording = false;
    // The recorded file, by case name, in file order.
    QMap<QString, QByteArray> recorded;
    QStringList recorded_order;
    // What this run made, by case name; case_names keeps the order.
    QMap<QString, QByteArray> made;
    QStringList case_names;
    // One page per model: its sensor list is bound to that model's range rows.
    std::unique_ptr<KTablePage> pages[2];
};

void tst_LinearTables::initTestCase()
{
    recording = qEnvironmentVariableIsSet("LINEAR_TABLES_RECORD");
    const QFileInfoList files = QDir(QStringLiteral(ZVR_PLUGIN_DIR))
                                    .entryInfoList({QStringLiteral("*sensors_plug*")}, QDir::Files,
                                                   QDir::Name | QDir::IgnoreCase);
    for (int m = 0; m < 2; ++m) {
        anio_descr = model_descr(m);
        pages[m].reset(new KTablePage);
        for (const QFileInfo &file : files)
            pages[m]->plugin_loaded(QPluginLoader(file.absoluteFilePath()).instance());
        QVERIFY2(!pages[m]->sensors->isEmpty(), "no sensor plug-ins in " ZVR_PLUGIN_DIR);
    }
    if (recording)
        return;

    QFile file(QStringLiteral(LINEAR_TABLES_FILE));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.errorString()));
    // Records are separated by the case lines, "[name]".
    QString name;
    QByteArray body;
    auto keep = [&] {
        if (!name.isEmpty()) {
            recorded.insert(name, body);
            recorded_order << name;
        }
    };
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.startsWith('[') && line.endsWith(']')) {
            keep();
            name = QString::fromUtf8(line.mid(1, line.size() - 2));
            body.clear();
        } else if (!line.isEmpty()) {
            if (!body.isEmpty())
                body += '\n';
            body += line;
        }
    }
    keep();
    QVERIFY(!recorded.isEmpty());
}

void tst_LinearTables::cleanupTestCase()
{
    anio_descr = &zvr370_descr;
    if (!recording)
        return;
    QByteArray text;
    for (const QString &name : qAsConst(case_names)) {
        text += '[' + name.toUtf8() + "]\n";
        text += made.value(name) + '\n';
    }
    QString reason;
    QVERIFY2(KWholeFile::write(QStringLiteral(LINEAR_TABLES_FILE), text, &reason), qPrintable(reason));
}

void tst_LinearTables::tables_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("id");
    QTest::addColumn<float>("r0");
    QTest::addColumn<float>("lo");
    QTest::addColumn<float>("hi");
    QTest::addColumn<float>("out_lo");
    QTest::addColumn<float>("out_hi");
    QTest::addColumn<float>("out_span");

    case_names.clear();
    for (int m = 0; m < 2; ++m) {
        const KAnIODescr &descr = *model_descr(m);
        for (quint32 r = 0; r < descr.range_count; ++r) {
            const KSensorRange &row = descr.ranges[r];
            const int id = int(row.id);
            const KSensorRef *entry = pages[m]->lookupSensor(id);
            QVERIFY2(entry, qPrintable(QStringLiteral("no characteristic for id %1").arg(id)));
            // Thermoresistances at every base resistance the row supports.
            QList<float> bases;
            for (quint32 b = 0; b < row.base_count; ++b)
                bases << row.base_resistances[b];
            if (bases.isEmpty())
                bases << row.nominal;
            // The page's limits for the model's own wiring.
            const float t_min = float(descr.sensor_limit(id, false, descr.codes[0]));
            const float t_max = float(descr.sensor_limit(id, true, descr.codes[0]));
            QList<QPair<float, float>> spans = {{t_min, t_max},
                                                {t_min, t_min + row.min_span},
                                                {t_max - row.min_span, t_max}};
            if (m == 1 && id == KSensorRange::linear_voltage_id)
                spans << qMakePair(t_min, t_min + zvr173_micro_volt_span)
                      << qMakePair(t_max - zvr173_micro_volt_span, t_max);
            for (float r0 : qAsConst(bases)) {
                for (const auto &span : qAsConst(spans)) {
                    // The ZVR-370 outputs the input quantity itself; the ZVR-173
                    // one of its current ranges, rising or falling.
                    QList<const KOutputRange *> outputs;
                    if (m == 0) {
                        outputs << nullptr;
                    } else {
                        for (quint32 o = 0; o < descr.output_range_count; ++o)
                            outputs << &output_ranges[descr.output_range_ids[o]];
                    }
                    for (const KOutputRange *out : qAsConst(outputs)) {
                        const float out_lo = out ? float(out->min) : span.first;
                        const float out_hi = out ? float(out->max) : span.second;
                        const float out_span = out ? float(out->span())
                                                   : std::fabs(span.second - span.first);
                        QString name = QStringLiteral("%1 %2 (%3)")
                                           .arg(QLatin1String(model_names[m]), entry->chr->name)
                                           .arg(id);
                        if (row.base_count > 0)
                            name += QStringLiteral(" %1 Ohm").arg(double(r0));
                        name += QLatin1Char(' ') + span_text(span.first, span.second)
                                + QStringLiteral(" -> ") + span_text(out_lo, out_hi);
                        case_names << name;
                        QTest::newRow(name.toUtf8().constData())
                            << m << id << r0 << span.first << span.second << out_lo << out_hi
                            << out_span;
                    }
                }
            }
        }
    }
}

void tst_LinearTables::tables()
{
    QFETCH(int, model);
    QFETCH(int, id);
    QFETCH(float, r0);
    QFETCH(float, lo);
    QFETCH(float, hi);
    QFETCH(float, out_lo);
    QFETCH(float, out_hi);
    QFETCH(float, out_span);
    const KAnIODescr &descr = *model_descr(model);
    anio_descr = &descr;
    KTablePage &page = *pages[model];
    const KSensorRef *entry = page.lookupSensor(id);
    QVERIFY(entry);
    page.channel_chars[channel].assign(*entry->chr);
    page.channel_chars[channel].r0 = r0;
    page.range[0] = lo;
    page.range[1] = hi;
    page.output[0] = out_lo;
    page.output[1] = out_hi;
    page.span = out_span;

    QByteArray image(image_size, char(0xFF));
    const bool ok = page.linearize(channel, image);
    const QString name = QString::fromUtf8(QTest::currentDataTag());
    const QByteArray bytes = image_record(ok, image, descr);
    const QByteArray worked_out = worked_out_record(page.channel_chars[channel], lo, hi, out_lo,
                                                    out_hi, out_span, descr);
    made.insert(name, bytes + '\n' + worked_out);
    if (recording)
        return;

    QVERIFY2(recorded.contains(name), "the case has no record");
    const QByteArray &expected = recorded[name];
    const int cut = expected.indexOf("\nworked out");
    QVERIFY2(cut > 0, "the record is incomplete");
    // The image bytes first: they are what a device receives.
    QCOMPARE(bytes, expected.left(cut));
    QCOMPARE(worked_out, expected.mid(cut + 1));
    // Nothing but the recorded bytes was written.
    const QByteArray expected_image = image_of(expected.left(cut), descr);
    QVERIFY(!expected_image.isNull());
    QVERIFY(image == expected_image);
}

void tst_LinearTables::every_record_has_its_case()
{
    if (recording)
        QSKIP("recording");
    // A record without a case would be a table nobody checks any more.
    QCOMPARE(recorded_order, case_names);
}

QTEST_MAIN(tst_LinearTables)
#include "tst_lineartables.moc"
