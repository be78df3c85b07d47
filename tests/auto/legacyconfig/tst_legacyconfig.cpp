/*
 * Tests a legacy configuration check and two of its helpers: read_ini_value and sensor_range_keys.
 * The check sums the byte values of chosen keys' values and compares the sum with the CheckCode in
 * [Reqs]. Each case writes its text to a new file in a temporary directory through write_file and
 * passes that path to the function under test. The data-driven rows trace worked sums, where each
 * digit counts by its character code, so "12" gives 49 + 50 = 99. They also fix the type id
 * reported through the out parameter: 12 from the [Device] id, or 255 when the file has none.
 */
#include "legacyconfig.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class tst_legacyconfig : public QObject
{
    Q_OBJECT

private slots:
    void check_data();
    void check();
    void long_value_counts_first_99_bytes();
    void read_ini_value_missing_and_empty();
    void range_keys_data();
    void range_keys();

private:
    QString write_file(const QByteArray &content);

    // Holds every file a test writes; files numbers them so each path is new within the run.
    QTemporaryDir dir;
    int files = 0;
};

// Returns an empty path if the file cannot be opened or is written short, and every caller checks
// for that before going on.
QString tst_legacyconfig::write_file(const QByteArray &content)
{
    // A new name per file: QSettings keeps parsed files by name.
    const QString path = dir.filePath(QStringLiteral("cfg%1.cfg").arg(++files));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return QString();
    return path;
}

// The summed values: "12" (49 + 50), "1" (49), "3" (51), "10" (49 + 48),
// "0" (48) add up to 344.
static const QByteArray base_file =
    "[Device]\nid=12\n"
    "[Channel 1]\nInput mode=1\nSensor type=3\nVoltage max=10\nVoltage min=0\n"
    "Temperature max=150\nName=not summed\n";

// type_id is what check_legacy_config writes through its pointer, so failing rows still fix the id
// it reports.
void tst_legacyconfig::check_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("passes");
    QTest::addColumn<int>("type_id");

    QTest::newRow("code 344 matches") << base_file + "[Reqs]\nCheckCode=344\n" << true << 12;
    QTest::newRow("code 345 fails") << base_file + "[Reqs]\nCheckCode=345\n" << false << 12;
    QTest::newRow("code 0 fails") << base_file + "[Reqs]\nCheckCode=0\n" << false << 12;
    // Only the leading digits of the code count, so "344abc" is read as 344 and matches the sum.
    QTest::newRow("leading number of code") << base_file + "[Reqs]\nCheckCode=344abc\n" << true << 12;
    QTest::newRow("no code passes") << base_file << true << 12;
    QTest::newRow("empty code counts as none") << base_file + "[Reqs]\nCheckCode=\n" << true << 12;
    // Type 5 has no range pair: "12", "1", "5" = 99 + 49 + 53.
    QTest::newRow("type 5 adds no range")
        << QByteArray("[Device]\nid=12\n[Channel 1]\nInput mode=1\nSensor type=5\n"
                      "Voltage max=10\nTemperature max=1\nResistance max=7\n[Reqs]\nCheckCode=201\n")
        << true << 12;
    // Type 2 takes the temperature pair: 99 + 49 + 50 + "150" (150) + "-50" (146).
    QTest::newRow("type 2 adds temperature")
        << QByteArray("[Device]\nid=12\n[Channel 1]\nInput mode=1\nSensor type=2\n"
                      "Temperature max=150\nTemperature min=-50\nVoltage max=10\n"
                      "[Reqs]\nCheckCode=494\n")
        << true << 12;
    // Type 4 in channel 2 takes the resistance pair of channel 2 only:
    // 99 + "4" (52) + "235" (154) + "5" (53) + "Output mode" "2" (50).
    QTest::newRow("channel 2 resistance")
        << QByteArray("[Device]\nid=12\n[Channel 1]\nResistance max=99\n"
                      "[Channel 2]\nSensor type=4\nResistance max=235\nResistance min=5\n"
                      "Output mode=2\n[Reqs]\nCheckCode=408\n")
        << true << 12;
    // Every key of the list is summed: "1" in each of the twelve keys of
    // channel 1 with type 1 (49 * 12 = 588), plus 99 for the id.
    QTest::newRow("all keys of a channel")
        << QByteArray("[Device]\nid=12\n[Channel 1]\nInput mode=1\nSensor id=1\nSensor type=1\n"
                      "Sensor R=1\nInput connection=1\nCold junction comp=1\n"
                      "Cold junction temp=1\nTemperature max=1\nTemperature min=1\n"
                      "Splitting=1\nOutput direction=1\nOutput mode=1\n[Reqs]\nCheckCode=687\n")
        << true << 12;
    // Without an id the file counts as coded: its sum (0) must equal 1.
    QTest::newRow("neither id nor code fails") << QByteArray("[Channel 1]\nName=x\n") << false << 255;
    QTest::newRow("neither, sum 1 is impossible")
        << QByteArray("[Channel 1]\nInput mode=1\n") << false << 255;
    QTest::newRow("no id, matching code")
        << QByteArray("[Channel 1]\nInput mode=1\n[Reqs]\nCheckCode=49\n") << true << 255;
    // An empty file gives 255 as its id and a sum of 0, so it fails by the same rule as a file
    // with neither id nor code.
    QTest::newRow("empty file fails") << QByteArray() << false << 255;
    // The sum here is 99, from the id alone, so a code of -1 can never match it.
    QTest::newRow("negative code fails")
        << QByteArray("[Device]\nid=12\n[Reqs]\nCheckCode=-1\n") << false << 12;
}

void tst_legacyconfig::check()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, passes);
    QFETCH(int, type_id);

    const QString path = write_file(content);
    QVERIFY(!path.isEmpty());
    // The id starts at -1, so a row that expects 12 or 255 shows the function wrote it even when
    // the check fails.
    int id = -1;
    QCOMPARE(check_legacy_config(path, &id), passes);
    QCOMPARE(id, type_id);
}

// The expected code is 99 for the id plus 99 * 49 = 4851 for the truncated value, 4950 in all;
// summing all 120 bytes would give 99 + 5880 instead.
void tst_legacyconfig::long_value_counts_first_99_bytes()
{
    // 120 characters '1': only 99 of them are summed.
    const QByteArray content = "[Device]\nid=12\n[Channel 1]\nSensor R=" + QByteArray(120, '1')
                               + "\n[Reqs]\nCheckCode=" + QByteArray::number(99 + 99 * 49) + "\n";
    const QString path = write_file(content);
    int id = 0;
    QVERIFY(check_legacy_config(path, &id));

    // QByteArray(out) reads up to the first zero byte, so the comparison below also shows the 99
    // bytes are followed by a terminator within this 100-byte buffer.
    char out[100];
    QCOMPARE(read_ini_value(QStringLiteral("Channel 1"), QStringLiteral("Sensor R"), out, path), 99);
    QCOMPARE(QByteArray(out), QByteArray(99, '1'));
}

void tst_legacyconfig::read_ini_value_missing_and_empty()
{
    const QString path = write_file("[Device]\nid=\nname=ZVR-370\n");
    char out[100];
    // The buffer is marked first, so the next check proves that an empty value clears out[0]
    // rather than leaving the buffer untouched.
    out[0] = 'x';
    QCOMPARE(read_ini_value(QStringLiteral("Device"), QStringLiteral("id"), out, path), 0);
    QCOMPARE(out[0], '\0');
    // A missing key also returns 0, so the count alone does not tell a missing key from an empty
    // one.
    QCOMPARE(read_ini_value(QStringLiteral("Device"), QStringLiteral("missing"), out, path), 0);
    QCOMPARE(read_ini_value(QStringLiteral("Device"), QStringLiteral("name"), out, path), 7);
    QCOMPARE(QByteArray(out), QByteArray("ZVR-370"));
    QCOMPARE(read_ini_value(QStringLiteral("Device"), QStringLiteral("name"), out,
                            dir.filePath(QStringLiteral("no such file"))), 0);
}

void tst_legacyconfig::range_keys_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("max_key");
    QTest::addColumn<QString>("min_key");

    // Types outside 1 to 4, including negative ones, return false and leave both key strings
    // empty.
    QTest::newRow("0") << 0 << false << QString() << QString();
    QTest::newRow("1") << 1 << true << "Temperature max" << "Temperature min";
    QTest::newRow("2") << 2 << true << "Temperature max" << "Temperature min";
    QTest::newRow("3") << 3 << true << "Voltage max" << "Voltage min";
    QTest::newRow("4") << 4 << true << "Resistance max" << "Resistance min";
    QTest::newRow("5") << 5 << false << QString() << QString();
    QTest::newRow("-1") << -1 << false << QString() << QString();
}

void tst_legacyconfig::range_keys()
{
    QFETCH(int, type);
    QFETCH(bool, found);
    QFETCH(QString, max_key);
    QFETCH(QString, min_key);

    QString max;
    QString min;
    // Both strings start empty, so rows without a pair expect them to stay that way.
    QCOMPARE(sensor_range_keys(type, &max, &min), found);
    QCOMPARE(max, max_key);
    QCOMPARE(min, min_key);
}

// No widgets are created, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(tst_legacyconfig)
#include "tst_legacyconfig.moc"
