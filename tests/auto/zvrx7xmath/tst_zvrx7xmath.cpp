// The arithmetic and the visibility rules of the converter channel pages,
// without widgets.
#include "kzvrx7xmath.h"
#include "kzvrx7xnodes.h"

#include <QtTest>
#include <cmath>

namespace {

// A characteristic over a short stretch of the platinum 100 Ohm table
// (alpha 0.00385, -50 .. -40 °C, whole degrees), with linear interpolation as
// the sensor tables use; enough for the wire conversions near T min.
struct PtStretch
{
    // Temperature of values[0]; values[i] stands for x0 + i degrees, so values[10] is -40 °C.
    static constexpr float x0 = -50.0f;
    // Eleven resistances in ohms, one per whole degree, rising strictly, which inverse relies on
    // when it scans for the pair that brackets a resistance.
    float values[11] = {80.31f, 80.70f, 81.10f, 81.50f, 81.89f, 82.29f,
                        82.69f, 83.08f, 83.48f, 83.87f, 84.27f};

    // Temperature to resistance by linear interpolation between whole degrees; e.g. x = -47.5
    // gives p = 2.5, i = 2, so 81.10 + 0.5 * 0.40 = 81.30. Clamping i to 0 .. 9 makes temperatures
    // outside the stretch extrapolate along the end segments: x = -38 gives p = 12, i = 9, so
    // 83.87 + 3 * 0.40 = 85.07.
    double forward(float x) const
    {
        const float p = x - x0;
        int i = int(std::floor(p));
        i = qBound(0, i, 9);
        return double(values[i]) + double(p - float(i)) * double(values[i + 1] - values[i]);
    }
    // Resistance to temperature: i climbs while y lies above values[i + 1], stopping at 9, so
    // out-of-table values also extrapolate on the end segments. E.g. y = 81.30 passes 80.70 and
    // 81.10 and stops at i = 2, giving -50 + 2 + 0.20 / 0.40 = -47.5, the value forward started
    // from.
    double inverse(float y) const
    {
        int i = 0;
        while (i < 9 && y > values[i + 1])
            ++i;
        return double(x0) + i + double(y - values[i]) / double(values[i + 1] - values[i]);
    }
};

// Linear search over channel_nodes matching either the editor name, checked only where a node has
// one, or the label; the first match wins. It returns nullptr when nothing matches, which
// resolved_nodes catches with QVERIFY before dereferencing.
const KChannelNode *node_named(const char *editor_or_label)
{
    for (int i = 0; i < channel_node_count; ++i) {
        const KChannelNode &n = channel_nodes[i];
        if ((n.editor && qstrcmp(n.editor, editor_or_label) == 0) || qstrcmp(n.label, editor_or_label) == 0)
            return &n;
    }
    return nullptr;
}

} // namespace

class tst_zvrx7xmath : public QObject
{
    Q_OBJECT

private slots:
    void ab_filter_data();
    void ab_filter();
    void threshold_limits_truncate_data();
    void threshold_limits_truncate();
    void crossed_thresholds();
    void sample_frequencies();
    void wire_conversions_data();
    void wire_conversions();
    void wire_round_trip();
    void node_table_shape();
    void resolved_nodes_data();
    void resolved_nodes();
};

// A power of zero or below gives the defaults 0.467 and 0.0146. Power 1 follows the sum below at
// lambda 1: r = (5 - 3) / 4 = 0.5, alpha 0.75, beta 2.5 - 2 = 0.5.
void tst_zvrx7xmath::ab_filter_data()
{
    QTest::addColumn<int>("power");
    QTest::addColumn<float>("alpha");
    QTest::addColumn<float>("beta");

    QTest::newRow("power 1") << 1 << 0.75f << 0.5f;
    QTest::newRow("power 0: defaults") << 0 << 0.467f << 0.0146f;
    QTest::newRow("negative: defaults") << -3 << 0.467f << 0.0146f;
    // lambda 0.1: r = (4.1 - sqrt(0.81)) / 4 = 0.8; alpha 0.36, beta 3.28 - 3.2.
    QTest::newRow("power 10") << 10 << 0.36f << 0.08f;
}

void tst_zvrx7xmath::ab_filter()
{
    QFETCH(int, power);
    QFETCH(float, alpha);
    QFETCH(float, beta);
    // Started at -1 so an output the call leaves unwritten fails the checks below.
    float a = -1, b = -1;
    ab_filter_coefficients(power, &a, &b);
    // The 1e-5 tolerance absorbs float rounding in the square root; the string checks that follow
    // test the digits a user sees.
    QVERIFY2(std::fabs(a - alpha) < 1e-5f, qPrintable(QString::number(double(a), 'g', 9)));
    QVERIFY2(std::fabs(b - beta) < 1e-5f, qPrintable(QString::number(double(b), 'g', 9)));
    // As the spin boxes show them.
    QCOMPARE(QString::number(double(a), 'f', 3), QString::number(double(alpha), 'f', 3));
    QCOMPARE(QString::number(double(b), 'f', 4), QString::number(double(beta), 'f', 4));
}

// The expected limits are truncated toward zero, not floored: -50.5 gives -50 where floor would
// give -51, and -0.5 gives 0.
void tst_zvrx7xmath::threshold_limits_truncate_data()
{
    QTest::addColumn<float>("min");
    QTest::addColumn<float>("max");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");

    QTest::newRow("toward zero both sides") << -50.5f << 150.9f << -50 << 150;
    QTest::newRow("whole") << -140.0f << 140.0f << -140 << 140;
    QTest::newRow("both negative") << -270.9f << -0.5f << -270 << 0;
    QTest::newRow("both positive") << 5.9f << 260.2f << 5 << 260;
}

void tst_zvrx7xmath::threshold_limits_truncate()
{
    QFETCH(float, min);
    QFETCH(float, max);
    QFETCH(int, low);
    QFETCH(int, high);
    // 1234 is outside every expected row, so a limit left unwritten shows as a mismatch.
    int lo = 1234, hi = 1234;
    threshold_limits(min, max, &lo, &hi);
    QCOMPARE(lo, low);
    QCOMPARE(hi, high);
}

void tst_zvrx7xmath::crossed_thresholds()
{
    // True once the first argument reaches the second, so low -50 under high 50 is the only row
    // not marked.
    QVERIFY(!thresholds_crossed(-50, 50));
    QVERIFY(thresholds_crossed(50, 50)); // equal thresholds are marked too
    QVERIFY(thresholds_crossed(60, 50));
}

void tst_zvrx7xmath::sample_frequencies()
{
    const QStringList items = sample_frequency_items();
    QCOMPARE(items.size(), 13);
    // Thirteen entries; the two 16.7 Hz entries carry (a) and (b) so their texts stay distinct.
    QCOMPARE(items.first(), QStringLiteral("4.17 Hz"));
    QCOMPARE(items.at(5), QStringLiteral("16.7 Hz (a)"));
    QCOMPARE(items.at(6), QStringLiteral("16.7 Hz (b)"));
    QCOMPARE(items.at(9), QStringLiteral("39.0 Hz"));
    QCOMPARE(items.last(), QStringLiteral("123 Hz"));
}

void tst_zvrx7xmath::wire_conversions_data()
{
    QTest::addColumn<double>("temperature");
    QTest::addColumn<double>("resistance");

    // The resistances match the table's rise from values[0]: 80.70 - 80.31 = 0.39 and 82.29 -
    // 80.31 = 1.98.
    QTest::newRow("one degree") << 1.0 << 0.39;
    QTest::newRow("nothing") << 0.0 << 0.0;
    QTest::newRow("five degrees") << 5.0 << 1.98;
}

// Over the range starting at -50 °C: the wires' resistance and the
// temperature it stands for.
void tst_zvrx7xmath::wire_conversions()
{
    QFETCH(double, temperature);
    QFETCH(double, resistance);
    PtStretch pt;
    const double r = wire_temp_to_res(pt, -50.0f, temperature);
    // Compared at two decimals, the precision of the rows.
    QCOMPARE(QString::number(r, 'f', 2), QString::number(resistance, 'f', 2));
    // Zero degrees must give exactly zero, not just a value that rounds to it.
    if (temperature == 0.0)
        QCOMPARE(r, 0.0);
    // The inverse starts from the rounded row resistance, so it is compared at one decimal only.
    const double t = wire_res_to_temp(pt, -50.0f, resistance);
    QCOMPARE(QString::number(t, 'f', 1), QString::number(temperature, 'f', 1));
}

void tst_zvrx7xmath::wire_round_trip()
{
    PtStretch pt;
    // Nineteen steps of 0.5, exact in binary, so d reaches 9.0 exactly and every point stays
    // inside the stretch's -50 .. -41 °C.
    for (double d = 0.0; d <= 9.0; d += 0.5) {
        const double r = wire_temp_to_res(pt, -50.0f, d);
        // 1e-3 leaves room for the float arithmetic of forward and inverse.
        QVERIFY2(std::fabs(wire_res_to_temp(pt, -50.0f, r) - d) < 1e-3, qPrintable(QString::number(d)));
    }
}

// Parents come before their children, and a child's mask has one flag per
// value of its parent's editor (where that count is fixed by the form).
void tst_zvrx7xmath::node_table_shape()
{
    // Nodes past channel_form_node_last are tool nodes, so the form's last node is the glitch
    // duration spin.
    QCOMPARE(channel_node_count, 34);
    QCOMPARE(QByteArray(channel_nodes[channel_form_node_last].editor), QByteArray("glitch_duration_spin"));
    for (int i = 0; i < channel_node_count; ++i) {
        const KChannelNode &n = channel_nodes[i];
        // A parent's index is always lower; roots carry a negative parent.
        QVERIFY(n.parent < i);
        QCOMPARE(n.tools, i > channel_form_node_last);
        if (n.parent < 0) {
            QCOMPARE(qstrlen(n.mask), 2u); // basic view, additional view
            continue;
        }
        const KChannelNode &p = channel_nodes[n.parent];
        // Children of the sensor type combo carry four flags, one per sensor type, plus a two-flag
        // rtd_mask; every other node must have no rtd_mask.
        if (qstrcmp(p.editor, "sensorTypeCombo") == 0) {
            QCOMPARE(qstrlen(n.mask), 4u);
            QVERIFY(n.rtd_mask);
            QCOMPARE(qstrlen(n.rtd_mask), 2u);
        } else {
            QVERIFY(!n.rtd_mask);
        }
    }
}

void tst_zvrx7xmath::resolved_nodes_data()
{
    QTest::addColumn<QByteArray>("node");
    // The expected mask has one '0' or '1' per flag; param -1 means the node maps to no parameter.
    QTest::addColumn<QByteArray>("model"); // flags: i input row, t thresholds, c connection, r rtd
    QTest::addColumn<int>("inputs");
    QTest::addColumn<int>("outputs");
    QTest::addColumn<int>("channel");
    QTest::addColumn<QByteArray>("mask");
    QTest::addColumn<int>("param");
    QTest::addColumn<bool>("children_always");

    // Channel 0 and channel 1 give params 50 and 51: the parameter index follows the channel.
    QTest::newRow("input, 370 channel 1") << QByteArray("inputCombo") << QByteArray("it") << 2 << 2 << 0
                                          << QByteArray("11") << 50 << true;
    QTest::newRow("input, 370 channel 2") << QByteArray("inputCombo") << QByteArray("it") << 2 << 2 << 1
                                          << QByteArray("11") << 51 << true;
    // With a single input, the second page hides the input row and drops its parameter.
    QTest::newRow("input, second page without input")
        << QByteArray("inputCombo") << QByteArray("it") << 1 << 2 << 1 << QByteArray("00") << -1 << false;
    QTest::newRow("input, no input row") << QByteArray("inputCombo") << QByteArray("c") << 2 << 2 << 0
                                         << QByteArray("00") << -1 << true;
    QTest::newRow("threshold mode") << QByteArray("threshold_combo") << QByteArray("it") << 1 << 1 << 0
                                    << QByteArray("01") << 52 << false;
    QTest::newRow("threshold mode, none") << QByteArray("threshold_combo") << QByteArray("c") << 1 << 1 << 0
                                          << QByteArray("00") << -1 << false;
    QTest::newRow("high threshold ch2") << QByteArray("high_threshold_spin") << QByteArray("it") << 2 << 0 << 1
                                        << QByteArray("0101") << 59 << false;
    QTest::newRow("low threshold, none") << QByteArray("low_threshold_spin") << QByteArray("") << 2 << 0 << 1
                                         << QByteArray("0000") << -1 << false;
    QTest::newRow("threshold delay, none") << QByteArray("threshold_delay_spin") << QByteArray("") << 1 << 1 << 0
                                           << QByteArray("00") << -1 << false;
    QTest::newRow("characteristic") << QByteArray("sensorCharCombo") << QByteArray("it") << 1 << 1 << 0
                                    << QByteArray("1100") << -1 << false;
    // With the rtd flag the mask comes from the two-flag rtd_mask rather than the four-flag mask
    // of the row above.
    QTest::newRow("characteristic, rtd") << QByteArray("sensorCharCombo") << QByteArray("itr") << 1 << 1 << 0
                                         << QByteArray("10") << -1 << false;
    // The connection combo keeps its parameter, 8 plus the channel, even while hidden.
    QTest::newRow("connection hidden") << QByteArray("conn_combo") << QByteArray("it") << 1 << 1 << 0
                                       << QByteArray("0000") << 8 << false;
    QTest::newRow("connection shown") << QByteArray("conn_combo") << QByteArray("c") << 2 << 2 << 1
                                      << QByteArray("1001") << 9 << false;
    QTest::newRow("connection shown, rtd") << QByteArray("conn_combo") << QByteArray("cr") << 1 << 1 << 0
                                           << QByteArray("11") << 8 << false;
    QTest::newRow("connection hidden, rtd") << QByteArray("conn_combo") << QByteArray("r") << 1 << 1 << 0
                                            << QByteArray("00") << 8 << false;
    QTest::newRow("splitting, one output") << QByteArray("splitting_combo") << QByteArray("it") << 1 << 1 << 0
                                           << QByteArray("00") << 44 << false;
    QTest::newRow("splitting, two outputs") << QByteArray("splitting_combo") << QByteArray("it") << 2 << 2 << 1
                                            << QByteArray("01") << 45 << false;
    QTest::newRow("output, none") << QByteArray("out_combo") << QByteArray("it") << 1 << 0 << 0
                                  << QByteArray("00") << 48 << false;
    QTest::newRow("output") << QByteArray("out_combo") << QByteArray("it") << 1 << 2 << 1 << QByteArray("11")
                            << 49 << false;
    QTest::newRow("output action never") << QByteArray("output_action_combo") << QByteArray("it") << 2 << 2
                                         << 0 << QByteArray("00") << 46 << false;
    // A three-flag mask with no parameter: the power spin is shown in the additional view only.
    QTest::newRow("power, no parameter") << QByteArray("ab_power_spin") << QByteArray("it") << 1 << 1 << 0
                                         << QByteArray("001") << -1 << false;
    QTest::newRow("equivalent temperature") << QByteArray("wire_temp_spin") << QByteArray("c") << 1 << 1 << 0
                                            << QByteArray("01") << -1 << false;
    QTest::newRow("banner") << QByteArray("advanced_label") << QByteArray("it") << 1 << 1 << 0
                            << QByteArray("01") << -1 << false;
    QTest::newRow("ref points ch2") << QByteArray("ref_point_spin") << QByteArray("it") << 2 << 2 << 1
                                    << QByteArray("11") << 19 << false;
    QTest::newRow("ref offset") << QByteArray("ref_offset_spin") << QByteArray("it") << 1 << 1 << 0
                                << QByteArray("11") << 20 << false;
}

// Builds KChannelPageFlags from the model letters and resolves one node for one channel.
void tst_zvrx7xmath::resolved_nodes()
{
    QFETCH(QByteArray, node);
    QFETCH(QByteArray, model);
    QFETCH(int, inputs);
    QFETCH(int, outputs);
    QFETCH(int, channel);
    QFETCH(QByteArray, mask);
    QFETCH(int, param);
    QFETCH(bool, children_always);

    KChannelPageFlags flags;
    flags.input_mode_row = model.contains('i');
    flags.threshold_rows = model.contains('t');
    // Inverted: the connection is shown only when the model holds 'c', so the empty model hides
    // it.
    flags.hide_connection = !model.contains('c');
    flags.rtd_only = model.contains('r');
    flags.inputs = inputs;
    flags.outputs = outputs;
    const KChannelNode *n = node_named(node.constData());
    QVERIFY(n);
    const KResolvedNode r = resolve_channel_node(*n, flags, channel);
    QCOMPARE(r.mask, mask);
    QCOMPARE(r.param, param);
    QCOMPARE(r.children_always, children_always);
}

// No application object is created, as these tests touch no widgets; the moc include follows
// because the Q_OBJECT class is declared in this .cpp.
QTEST_APPLESS_MAIN(tst_zvrx7xmath)
#include "tst_zvrx7xmath.moc"
