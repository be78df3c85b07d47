// A device read and written back unchanged keeps its settings: for every
// model, the image a user's varied settings leave and the same image with
// values outside the editors' ranges, a fresh page reads the device and
// writes back, straight or through a file saved and loaded onto a fresh
// page. The device must then hold the bytes it held, but for the bytes the
// kit's table lists, and those must still change, with the mark of the
// value they held on the editor that changed them.
#include "devicelines.h"
#include "kdevice.h"
#include "messageboxanswerer.h"
#include "roundtrip.h"
#include "writebacktable.h"

#include <QTemporaryDir>
#include <QtTest>
#include <memory>

class tst_roundtripwriteback : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void write_back_keeps_the_bytes_read_data();
    void write_back_keeps_the_bytes_read();
    void table_entries_name_a_model_data();
    void table_entries_name_a_model();

private:
    DeviceLines lines;
    QTemporaryDir folder;
    std::unique_ptr<RoundTrip> trip;
};

void tst_roundtripwriteback::initTestCase()
{
    QString error;
    QVERIFY2(lines.load(QCoreApplication::applicationDirPath() + QStringLiteral("/plugins"), &error),
             qPrintable(error));
    QVERIFY(folder.isValid());
    trip.reset(new RoundTrip(lines, folder.path()));
}

void tst_roundtripwriteback::write_back_keeps_the_bytes_read_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("image");
    QTest::addColumn<int>("route");
    for (int model = 0; model < lines.models.size(); ++model) {
        const QString name = write_back_model(lines, model);
        for (const char *image : {"varied", "out of range"}) {
            for (RoundTrip::Route route : {RoundTrip::ByDevice, RoundTrip::ByFile}) {
                const char *by = route == RoundTrip::ByDevice ? "device" : "file";
                QTest::addRow("%s %s by %s", qPrintable(name), image, by)
                    << model << QString::fromLatin1(image) << int(route);
            }
        }
    }
}

void tst_roundtripwriteback::write_back_keeps_the_bytes_read()
{
    QFETCH(int, model);
    QFETCH(QString, image);
    QFETCH(int, route);
    MessageBoxAnswerer boxes;
    const QByteArray memory = write_back_image(lines, *trip, model, image);
    QVERIFY2(!memory.isEmpty(), "the model has a varied seed");
    QList<int> changed;
    QStringList marked;
    const QString step = trip->write_back(model, memory, RoundTrip::Route(route), &changed, &marked);
    QVERIFY2(step.isEmpty(), qPrintable(step));
    const QString fault = check_write_back(write_back_model(lines, model), image, RoundTrip::Route(route),
                                           changed, marked);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QCOMPARE(boxes.count(), 0);
}

// An entry that names no model, no image the test reads or no route would
// never be checked.
void tst_roundtripwriteback::table_entries_name_a_model_data()
{
    QTest::addColumn<int>("entry");
    for (int i = 0; i < write_back_table().size(); ++i) {
        const WriteBackEntry &entry = write_back_table().at(i);
        QTest::addRow("%s %s at %d", entry.model, entry.image, entry.address) << i;
    }
}

void tst_roundtripwriteback::table_entries_name_a_model()
{
    QFETCH(int, entry);
    const WriteBackEntry &e = write_back_table().at(entry);
    bool named = false;
    for (int model = 0; model < lines.models.size(); ++model)
        named = named || write_back_model(lines, model).startsWith(QLatin1String(e.model));
    QVERIFY(named);
    QVERIFY(QByteArray(e.image) == "varied" || QByteArray(e.image) == "out of range");
    QVERIFY(e.routes != 0 && (e.routes & ~both_routes) == 0);
    QVERIFY(e.count > 0);
    QVERIFY(*e.row && *e.reason && *e.rule);
}

QTEST_MAIN(tst_roundtripwriteback)
#include "tst_roundtripwriteback.moc"
