/*
 * Runs the sensortablegen program as a child process on JSON inputs written into temporary
 * directories, then checks its exit code, its standard error and the C++ table it writes.
 * generate() starts it through LimitedProcess, which can cap the size of any file the child
 * writes. Each failing case first puts a placeholder at the output path and then checks that the
 * failed run left it byte for byte and added no other file.
 */
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>

namespace {

// A one-characteristic set "test" in the file's format.
QJsonObject characteristic()
{
    // Start -2, step 1 and count 5 give temperatures -2 to 2, so end must be 2; coefficients run
    // in ascending powers: at 1 the upper segment gives -0.0004 + 0.0012345 + 0.0025 = 0.0033345,
    // which 3 decimals make 0.003, and at 2 it gives 0.012069, hence the check 0.012.
    return QJsonObject{
        {"id", 7}, {"name", "T\u03b1"}, {"plugin", "test"}, {"kind", 2},
        {"start", -2}, {"step", 1}, {"count", 5}, {"end", 2}, {"decimals", 3},
        {"segments", QJsonArray{
             QJsonObject{{"t_min", -2}, {"t_max", 0}, {"coefficients", QJsonArray{0, 0.0012}}},
             QJsonObject{{"t_min", 0}, {"t_max", 2}, {"coefficients", QJsonArray{-0.0004, 1.2345e-3, 2.5e-3}}}}},
        {"pinned", QJsonArray{}},
        {"checks", QJsonObject{{"first", -0.002}, {"last", 0.012}}},
    };
}

// Wraps one characteristic into a whole input whose only set, "test", lists id 7; refusals_data
// alters this wrapping to make a missing set, a foreign plugin or a repeated id.
QJsonObject document(const QJsonObject &c)
{
    return QJsonObject{{"plugins", QJsonObject{{"test", QJsonArray{7}}}},
                       {"characteristics", QJsonArray{c}}};
}

// exit_code is -1 when the run timed out or did not end normally; errors then holds a note of the
// timeout or the child's standard error.
struct Run
{
    int exit_code;
    QString errors;
};

// A generator whose files can't grow past `limit` bytes (none: -1): a write
// beyond fails as on a full disk.
class LimitedProcess : public QProcess
{
public:
    explicit LimitedProcess(qint64 file_limit) : limit(file_limit) {}

protected:
    // Runs in the child after fork and before exec, so the lowered soft RLIMIT_FSIZE binds only
    // the generator; SIGXFSZ is ignored because its default action ends the process, and once
    // ignored, a write past the limit fails with EFBIG instead.
    void setupChildProcess() override
    {
        if (limit < 0)
            return;
        struct rlimit size;
        if (::getrlimit(RLIMIT_FSIZE, &size) == 0) {
            size.rlim_cur = rlim_t(limit);
            ::setrlimit(RLIMIT_FSIZE, &size);
        }
        ::signal(SIGXFSZ, SIG_IGN);
    }

private:
    qint64 limit;
};

// A crash or a run longer than 60 s yields exit code -1, so no test expecting 0, 1 or 2 passes on
// a killed process.
Run generate(const QString &input, const QString &set, const QString &output, qint64 file_limit = -1)
{
    LimitedProcess p(file_limit);
    p.start(QStringLiteral(SENSORTABLEGEN), {input, set, output});
    if (!p.waitForFinished(60000))
        return {-1, QStringLiteral("did not finish")};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromLocal8Bit(p.readAllStandardError())};
}

// A missing or unreadable file reads as empty, so comparisons fail instead of aborting.
QByteArray read_file(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// True only if every byte was written; empty data counts as written, which the "empty file" row
// needs.
bool write_file(const QString &path, const QByteArray &data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

} // namespace

class tst_SensorTableGen : public QObject
{
    Q_OBJECT
private slots:
    void writesRoundedLiterals();
    void sameAsTheBuild();
    void refusals_data();
    void refusals();
    void unwritableOutput();
    void fullDiskKeepsLastTable_data();
    void fullDiskKeepsLastTable();
    void usage();
};

void tst_SensorTableGen::writesRoundedLiterals()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString in = dir.filePath("c.json");
    const QString out = dir.filePath("t.cpp");
    QVERIFY(write_file(in, QJsonDocument(document(characteristic())).toJson()));
    const Run run = generate(in, "test", out);
    QCOMPARE(run.exit_code, 0);
    QVERIFY2(run.errors.isEmpty(), qPrintable(run.errors));
    const QByteArray text = read_file(out);
    // The upper segment holds 0 and its own t_max; its -0.0004 at 0 rounds
    // to zero, written as +0.
    QVERIFY2(text.contains("-0.002f, -0.001f, 0.0f, 0.003f, 0.012f,"), text.constData());
    QVERIFY(!text.contains("-0.0f"));
    // The name's non-ASCII character comes out as its UTF-8 bytes in hex escapes, each in its own
    // adjacent literal, followed by 2, start, step and count.
    QVERIFY(text.contains("7, \"T\\xce\" \"\\xb1\", 2, -2.0f, 1.0f, 5,"));
    QVERIFY(text.contains("const KSensorCharEntry *const sensor_table[] = {\n    &entry_7,\n};"));
    QVERIFY(text.contains("const int sensor_table_count = 1;"));
}

void tst_SensorTableGen::sameAsTheBuild()
{
    // The generator is deterministic: the copy in the repository gives the
    // table the build compiled.
    QTemporaryDir dir;
    const QString out = dir.filePath("stock.cpp");
    const Run run = generate(QStringLiteral(COEFFICIENTS_FILE), "stock", out);
    QCOMPARE(run.exit_code, 0);
    // Byte-for-byte: any difference between this run's output and the table the build produced
    // fails.
    QCOMPARE(read_file(out), read_file(QStringLiteral(BUILT_STOCK_TABLE)));
}

void tst_SensorTableGen::refusals_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("set");
    QTest::addColumn<QString>("message");

    // Changes one key of the good input, so each row carries exactly one defect.
    auto with = [](const char *key, const QJsonValue &v) {
        QJsonObject c = characteristic();
        c.insert(QLatin1String(key), v);
        return QJsonDocument(document(c)).toJson();
    };
    const QByteArray good = QJsonDocument(document(characteristic())).toJson();

    QTest::newRow("not JSON") << QByteArray("{ \"plugins\": [") << "test" << "not JSON";
    QTest::newRow("empty file") << QByteArray() << "test" << "not JSON";
    QTest::newRow("no such set") << good << "stock" << "lists no set \"stock\"";
    QTest::newRow("too many values") << with("count", 3001) << "test"
                                     << "\"count\" must be a whole number from 1 to 3000";
    QTest::newRow("no name") << with("name", QJsonValue()) << "test" << "\"name\" is missing";
    QTest::newRow("zero step") << with("step", 0) << "test" << "\"step\" must be above 0";
    QTest::newRow("end disagrees") << with("end", 3) << "test" << "\"end\" is not start";
    // One segment from 0 to 2 leaves the first temperature, -2, in none.
    QTest::newRow("gap") << with("segments", QJsonArray{QJsonObject{
                                {"t_min", 0}, {"t_max", 2}, {"coefficients", QJsonArray{0, 1}}}})
                         << "test" << "no segment holds -2";
    // 0.013 against the 0.012 the table gives at 2, as traced in characteristic().
    QTest::newRow("check fails") << with("checks", QJsonObject{{"last", 0.013}}) << "test"
                                 << "the table gives 0.012 at 2, the check value is 0.013";
    QTest::newRow("bad coefficient") << with("segments", QJsonArray{QJsonObject{
                                            {"t_min", -2}, {"t_max", 2},
                                            {"coefficients", QJsonArray{"x"}}}})
                                     << "test" << "a coefficient is not a number";
    QJsonObject other = characteristic();
    other.insert("plugin", "extra");
    QTest::newRow("wrong set") << QJsonDocument(document(other)).toJson() << "test"
                               << "characteristic 7 belongs to another set";
    QJsonObject twice = document(characteristic());
    twice.insert("characteristics", QJsonArray{characteristic(), characteristic()});
    QTest::newRow("id twice") << QJsonDocument(twice).toJson() << "test"
                              << "characteristic 7 appears twice";
}

void tst_SensorTableGen::refusals()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, set);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString in = dir.filePath("c.json");
    const QString out = dir.filePath("t.cpp");
    QVERIFY(write_file(in, input));
    // The last good table stays as it was.
    QVERIFY(write_file(out, "// the last good table\n"));
    const Run run = generate(in, set, out);
    QCOMPARE(run.exit_code, 1);
    QVERIFY2(run.errors.startsWith(QStringLiteral("sensortablegen: ") + in + ": "),
             qPrintable(run.errors));
    QVERIFY2(run.errors.contains(message), qPrintable(run.errors));
    QCOMPARE(read_file(out), QByteArray("// the last good table\n"));
    // Only the input and the placeholder remain: no partial or temporary file is left.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

void tst_SensorTableGen::unwritableOutput()
{
    QTemporaryDir dir;
    const QString in = dir.filePath("c.json");
    QVERIFY(write_file(in, QJsonDocument(document(characteristic())).toJson()));
    // The output's directory does not exist, so the file cannot be created although the input is
    // good.
    const Run run = generate(in, "test", dir.filePath("missing/t.cpp"));
    QCOMPARE(run.exit_code, 1);
    QVERIFY2(run.errors.contains("cannot write " + dir.filePath("missing/t.cpp")),
             qPrintable(run.errors));
}

void tst_SensorTableGen::fullDiskKeepsLastTable_data()
{
    QTest::addColumn<int>("missing"); // bytes of the new table the disk refuses

    // With 1 the limit is one byte short of the full table, so only its last byte is refused; with
    // -1 the limit is 0 and no byte fits.
    QTest::newRow("last byte") << 1;
    QTest::newRow("all") << -1;
}

// A disk that refuses the new table, at its last byte or at its first: the
// run fails and says why, and the last good table stays whole.
void tst_SensorTableGen::fullDiskKeepsLastTable()
{
    QFETCH(int, missing);
    QTemporaryDir dir;
    const QString in = dir.filePath("c.json");
    const QString out = dir.filePath("t.cpp");
    QVERIFY(write_file(in, QJsonDocument(document(characteristic())).toJson()));
    QCOMPARE(generate(in, "test", out).exit_code, 0);
    const qint64 size = read_file(out).size();
    QVERIFY(size > 0);

    QVERIFY(write_file(out, "// the last good table\n"));
    const Run run = generate(in, "test", out, missing < 0 ? 0 : size - missing);
    QCOMPARE(run.exit_code, 1);
    // The ignored SIGXFSZ turns the oversized write into EFBIG, whose system text the message must
    // carry.
    QVERIFY2(run.errors.contains("cannot write " + out + ": " + QString::fromLocal8Bit(std::strerror(EFBIG))),
             qPrintable(run.errors));
    QCOMPARE(read_file(out), QByteArray("// the last good table\n"));
    // Exactly these two files: a partly written new table is neither put in place of t.cpp nor
    // left beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), (QStringList{"c.json", "t.cpp"}));
}

void tst_SensorTableGen::usage()
{
    QProcess p;
    p.start(QStringLiteral(SENSORTABLEGEN), {"only-one"});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 2);
    QVERIFY(p.readAllStandardError().startsWith("usage: sensortablegen"));
}

QTEST_MAIN(tst_SensorTableGen)
#include "tst_sensortablegen.moc"
