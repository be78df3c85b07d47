// Which five picture layers a ZVR-173 page shows for its channel settings, for
// each of the four model variants, with the cross-channel rules of the
// two-channel barrier; every name is one of the compiled-in pictures and every
// picture is reachable. Then the firmware gating and the voltage switch.
#include "kversion.h"
#include "zvr173gating.h"
#include "zvr173layers.h"

#include <QDir>
#include <QSet>
#include <QtTest>

namespace {
// Sensor kinds as stored in KZVR173ChannelState::kind; every_picture_reachable walks the same
// range, 1 to 4.
enum { rtd = 1, tc = 2, volt = 3, res = 4 };

// kind, wires, output, action, cj, splitting
KZVR173ChannelState state(const QList<int> &v)
{
    // Missing entries take defaults through QList::value: kind rtd, wires 1, the rest 0, and no
    // splitting. As the rows show, wires is an index where 0, 1 and 2 give the r2, r3 and r4
    // pictures.
    KZVR173ChannelState s;
    s.kind = v.value(0, rtd);
    s.wires = v.value(1, 1);
    s.output = v.value(2, 0);
    s.action = v.value(3, 0);
    s.cj = v.value(4, 0);
    // Any nonzero sixth entry turns splitting on.
    s.splitting = v.value(5, 0) != 0;
    return s;
}
} // namespace

class tst_Zvr173Layers : public QObject
{
    Q_OBJECT

private slots:
    void layers_data();
    void layers();
    void every_picture_reachable();
    void channel_rules();
    void gating_data();
    void gating();
    void micro_volts_data();
    void micro_volts();
};

void tst_Zvr173Layers::layers_data()
{
    // Codes 50 and 52 are the one-channel variants (101 and 111 in the row names), and 51 and 53
    // are the two-channel 201 and 211, as every_picture_reachable also assumes.
    QTest::addColumn<int>("code");
    QTest::addColumn<QList<int>>("ch1"); // kind, wires, output, action, cj, splitting
    QTest::addColumn<QList<int>>("ch2");
    QTest::addColumn<QStringList>("names"); // input 1, input 2, mode, output 1, output 2

    // An empty list still yields a full default state, and one-channel variants leave input 2 and
    // output 2 empty.
    const QList<int> none;
    // One channel, all sensor kinds.
    QTest::newRow("101 J") << 50 << QList<int>{tc, 1, 0} << none
        << QStringList{"101-tc", "", "101-direct", "101-out", ""};
    // Output 1 selects the reversed 20..4 picture, outr instead of out.
    QTest::newRow("101 J 20..4") << 50 << QList<int>{tc, 1, 1} << none
        << QStringList{"101-tc", "", "101-direct", "101-outr", ""};
    QTest::newRow("101 Pt 4 wires") << 50 << QList<int>{rtd, 2, 0} << none
        << QStringList{"101-r4t", "", "101-direct", "101-out", ""};
    QTest::newRow("101 R lin 2 wires") << 50 << QList<int>{res, 0, 0} << none
        << QStringList{"101-r2", "", "101-direct", "101-out", ""};
    QTest::newRow("101 U lin") << 50 << QList<int>{volt, 2, 1} << none
        << QStringList{"101-b", "", "101-direct", "101-outr", ""};
    // The one-channel model ignores what it has no rows for.
    QTest::newRow("101 action and cj ignored") << 50 << QList<int>{tc, 1, 0, 2, 2, 1} << none
        << QStringList{"101-tc", "", "101-direct", "101-out", ""};

    // One channel, resistance inputs only.
    QTest::newRow("111 R lin 3 wires") << 52 << QList<int>{res, 1, 0} << none
        << QStringList{"101-r3", "", "101-direct", "101-out", ""};
    QTest::newRow("111 Cu 4 wires 20..4") << 52 << QList<int>{rtd, 2, 1} << none
        << QStringList{"101-r4t", "", "101-direct", "101-outr", ""};

    // Two channels, resistance inputs only: no output action ever.
    QTest::newRow("211 direct") << 53 << QList<int>{rtd, 0, 0, 1} << QList<int>{res, 2, 1, 2}
        << QStringList{"201-r2t1", "201-r42", "201-direct", "201-outs1d", "201-outs2r"};
    // A splitting channel picks split1 or split2 by its own number.
    QTest::newRow("211 channel 2 splits") << 53 << QList<int>{res, 1, 1} << QList<int>{rtd, 1, 0, 0, 0, 1}
        << QStringList{"201-r31", "201-r3t2", "201-split2", "201-outs1r", "201-outs2d"};
    // When both channels ask to split, channel 1 wins.
    QTest::newRow("211 channel 1 first") << 53 << QList<int>{rtd, 2, 0, 0, 0, 1} << QList<int>{rtd, 0, 0, 0, 0, 1}
        << QStringList{"201-r4t1", "201-r2t2", "201-split1", "201-outs1d", "201-outs2d"};

    // Two channels, all sensor kinds.
    QTest::newRow("201 plain") << 51 << QList<int>{volt, 1, 0} << QList<int>{tc, 1, 1}
        << QStringList{"201-b1", "201-tc2", "201-direct", "201-outs1d", "201-outs2r"};
    // A thermocouple with cj 2 is compensated by the other channel, giving a comp1 mode. The other
    // channel's action 1 then adds binary2 and a q output picture, and action 2 adds idle2 and an
    // i picture.
    QTest::newRow("201 K compensated by Pt, discrete") << 51 << QList<int>{tc, 1, 0, 0, 2} << QList<int>{rtd, 1, 0, 1}
        << QStringList{"201-tc1", "201-r3t2", "201-comp1-binary2", "201-outs1d", "201-outs2qd"};
    QTest::newRow("201 K compensated by K") << 51 << QList<int>{tc, 1, 0, 0, 2} << QList<int>{tc, 1, 0, 1}
        << QStringList{"201-tc1", "201-tc2", "201-comp1-binary2", "201-outs1d", "201-outs2qd"};
    QTest::newRow("201 comp 1, idle reverse") << 51 << QList<int>{tc, 1, 0, 0, 2} << QList<int>{rtd, 0, 1, 2}
        << QStringList{"201-tc1", "201-r2t2", "201-comp1-idle2", "201-outs1d", "201-outs2i"};
    // With channel 2 compensated, channel 1's action 0 gives direct1, and action 1 gives binary1
    // with outs1qr.
    QTest::newRow("201 comp 2, analog") << 51 << QList<int>{rtd, 2, 1, 0} << QList<int>{tc, 1, 0, 0, 2}
        << QStringList{"201-r4t1", "201-tc2", "201-comp2-direct1", "201-outs1r", "201-outs2d"};
    QTest::newRow("201 comp 2, discrete reverse") << 51 << QList<int>{res, 0, 1, 1} << QList<int>{tc, 1, 0, 0, 2}
        << QStringList{"201-r21", "201-tc2", "201-comp2-binary1", "201-outs1qr", "201-outs2d"};
    // Only a thermocouple takes its cold junction from the other channel, and
    // without it no output action counts.
    QTest::newRow("201 Pt asks for cj") << 51 << QList<int>{rtd, 1, 0, 0, 2} << QList<int>{rtd, 1, 0, 1}
        << QStringList{"201-r3t1", "201-r3t2", "201-direct", "201-outs1d", "201-outs2d"};
    // Splitting without compensation drops the other channel's action, giving outs2d despite
    // action 1.
    QTest::newRow("201 channel 1 splits") << 51 << QList<int>{rtd, 1, 0, 0, 0, 1} << QList<int>{rtd, 1, 0, 1}
        << QStringList{"201-r3t1", "201-r3t2", "201-split1", "201-outs1d", "201-outs2d"};
    QTest::newRow("201 channel 2 splits") << 51 << QList<int>{volt, 1, 1} << QList<int>{res, 2, 0, 0, 0, 1}
        << QStringList{"201-b1", "201-r42", "201-split2", "201-outs1r", "201-outs2d"};
    // When the compensated channel itself splits, the other channel's action is dropped. When the
    // other channel splits instead, its action stays and the mode name ends in e.
    QTest::newRow("201 comp 1 split 1") << 51 << QList<int>{tc, 1, 0, 0, 2, 1} << QList<int>{rtd, 1, 0, 1}
        << QStringList{"201-tc1", "201-r3t2", "201-comp1-split1", "201-outs1d", "201-outs2d"};
    QTest::newRow("201 comp 1 split 2") << 51 << QList<int>{tc, 1, 0, 0, 2} << QList<int>{rtd, 1, 1, 1, 0, 1}
        << QStringList{"201-tc1", "201-r3t2", "201-comp1-split2e", "201-outs1d", "201-outs2qr"};
    QTest::newRow("201 comp 2 split 2") << 51 << QList<int>{rtd, 1, 0, 2} << QList<int>{tc, 1, 0, 0, 2, 1}
        << QStringList{"201-r3t1", "201-tc2", "201-comp2-split2", "201-outs1d", "201-outs2d"};
    QTest::newRow("201 comp 2 split 1") << 51 << QList<int>{rtd, 1, 0, 2, 0, 1} << QList<int>{tc, 1, 0, 0, 2}
        << QStringList{"201-r3t1", "201-tc2", "201-comp2-split1e", "201-outs1i", "201-outs2d"};
}

void tst_Zvr173Layers::layers()
{
    QFETCH(int, code);
    QFETCH(QList<int>, ch1);
    QFETCH(QList<int>, ch2);
    QFETCH(QStringList, names);
    const KZVR173ChannelState channels[2] = {state(ch1), state(ch2)};
    const KZVR173Layers l = zvr173_layers(code, channels);
    QCOMPARE((QStringList{l.input1, l.input2, l.mode, l.output1, l.output2}), names);
    for (const QString &name : names) {
        if (name.isEmpty())
            continue;
        QVERIFY2(QFile::exists(zvr173_mode_path(name)), qPrintable(name));
    }
}

void tst_Zvr173Layers::every_picture_reachable()
{
    // Every setting of every variant names only existing pictures, and the
    // fifty pictures are all used.
    QSet<QString> used;
    // 4 kinds, 3 wirings, 2 outputs, 3 actions, 3 cj values and 2 splitting flags give 432 states.
    QList<KZVR173ChannelState> states;
    for (int kind = 1; kind <= 4; ++kind)
        for (int wires = 0; wires < 3; ++wires)
            for (int output = 0; output < 2; ++output)
                for (int action = 0; action < 3; ++action)
                    for (int cj = 0; cj < 3; ++cj)
                        for (int split = 0; split < 2; ++split)
                            states << state({kind, wires, output, action, cj, split});
    for (int code : {50, 51, 52, 53}) {
        const bool two = code == 51 || code == 53;
        for (const KZVR173ChannelState &a : states) {
            // One-channel variants pair each state only with the first state, giving 432 pairs,
            // since their input 2 stays empty. Two-channel variants try all 432 × 432 pairs.
            for (const KZVR173ChannelState &b : two ? states : states.mid(0, 1)) {
                const KZVR173ChannelState channels[2] = {a, b};
                const KZVR173Layers l = zvr173_layers(code, channels);
                for (const QString &name : {l.input1, l.input2, l.mode, l.output1, l.output2})
                    if (!name.isEmpty())
                        used.insert(name);
                // Input 2 is empty exactly for the one-channel codes.
                QCOMPARE(l.input2.isEmpty(), !two);
                if (code == 53) {
                    // No output action in a resistance-only picture.
                    QVERIFY(!l.output1.contains(QLatin1Char('q')) && !l.output1.endsWith(QLatin1Char('i')));
                    QVERIFY(!l.output2.contains(QLatin1Char('q')) && !l.output2.endsWith(QLatin1Char('i')));
                }
            }
        }
    }
    // Layer names are compared as plain strings with the file names in the resource directory.
    const QStringList files = QDir(QStringLiteral(":/zvr173/modes")).entryList(QDir::Files);
    QCOMPARE(files.size(), 50);
    // Equal sets mean no named picture is missing and none of the 50 files goes unused.
    QCOMPARE(used, QSet<QString>(files.begin(), files.end()));
}

void tst_Zvr173Layers::channel_rules()
{
    // The rules of the two-channel page, as the page applies them to its
    // editors before it picks the pictures.
    KZVR173ChannelState ch[2] = {state({rtd, 1, 0, 2, 2}), state({tc, 1, 0, 1, 2, 1})};
    bool enabled[2] = {true, true};
    zvr173_apply_channel_rules(ch, enabled);
    QCOMPARE(ch[0].cj, 0);      // not a thermocouple
    QCOMPARE(ch[1].cj, 2);
    QCOMPARE(enabled[0], false); // channel 2 splits
    QCOMPARE(ch[0].action, 0);
    QCOMPARE(enabled[1], false); // channel 1's cold junction is its own
    QCOMPARE(ch[1].action, 0);
    // The helpers return channel indexes counted from 0, so 1 means channel 2.
    QCOMPARE(zvr173_splitting_channel(ch), 1);
    QCOMPARE(zvr173_compensated_channel(ch), 1);

    // The enabled flags are not reset between calls, so the second call itself turns channel 1's
    // flag back on.
    ch[1].splitting = false;
    ch[0].action = 1;
    zvr173_apply_channel_rules(ch, enabled);
    QCOMPARE(enabled[0], true);
    QCOMPARE(ch[0].action, 1);
    // -1 means no channel splits.
    QCOMPARE(zvr173_splitting_channel(ch), -1);
}

void tst_Zvr173Layers::gating_data()
{
    QTest::addColumn<KVersion>("version");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("outputs");
    QTest::addColumn<bool>("gated");
    QTest::addColumn<bool>("splitting");
    QTest::addColumn<bool>("action");
    // On two channels the splitting rows are gated at every version listed. Splitting is shown
    // from 1.4.5, and output actions are allowed from 1.4.6.
    QTest::newRow("1.4.4") << KVersion(1, 4, 4) << 2 << 2 << true << false << false;
    QTest::newRow("1.4.5") << KVersion(1, 4, 5) << 2 << 2 << true << true << false;
    QTest::newRow("1.4.6") << KVersion(1, 4, 6) << 2 << 2 << true << true << true;
    QTest::newRow("1.5.0") << KVersion(1, 5, 0) << 2 << 2 << true << true << true;
    QTest::newRow("2.0.0") << KVersion(2, 0, 0) << 2 << 2 << true << true << true;
    QTest::newRow("1.3.255") << KVersion(1, 3, 255) << 2 << 2 << true << false << false;
    // 0.0.0 falls below both thresholds, and 255.255.255 lies above them.
    QTest::newRow("0.0.0, none") << KVersion(0, 0, 0) << 2 << 2 << true << false << false;
    QTest::newRow("255.255.255, none") << KVersion(255, 255, 255) << 2 << 2 << true << true << true;
    // A one-channel barrier has no splitting rows to gate.
    QTest::newRow("one channel 1.4.4") << KVersion(1, 4, 4) << 1 << 1 << false << false << false;
    QTest::newRow("one channel 1.4.6") << KVersion(1, 4, 6) << 1 << 1 << false << false << true;
}

void tst_Zvr173Layers::gating()
{
    QFETCH(KVersion, version);
    QFETCH(int, pages);
    QFETCH(int, outputs);
    QFETCH(bool, gated);
    QFETCH(bool, splitting);
    QFETCH(bool, action);
    const KZVR173Gating g = zvr173_gating(version, pages, outputs);
    QCOMPARE(g.splitting_gated, gated);
    QCOMPARE(g.splitting_shown, splitting);
    QCOMPARE(g.output_action_allowed, action);
}

void tst_Zvr173Layers::micro_volts_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("on");
    // Only -uV as the first argument after the program path switches the mode on, matched exactly
    // and case-sensitively.
    QTest::newRow("first") << QStringList{"configurator", "-uV"} << true;
    QTest::newRow("first of two") << QStringList{"configurator", "-uV", "-l"} << true;
    QTest::newRow("second") << QStringList{"configurator", "-l", "-uV"} << false;
    QTest::newRow("none") << QStringList{"configurator"} << false;
    // Here -uV stands in the program path's place, index 0, and does not count.
    QTest::newRow("no program path") << QStringList{"-uV"} << false;
    QTest::newRow("other case") << QStringList{"configurator", "-uv"} << false;
    QTest::newRow("longer") << QStringList{"configurator", "-uV1"} << false;
}

void tst_Zvr173Layers::micro_volts()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, on);
    QCOMPARE(zvr173_micro_volts(arguments), on);
}

QTEST_MAIN(tst_Zvr173Layers)
#include "tst_zvr173layers.moc"
