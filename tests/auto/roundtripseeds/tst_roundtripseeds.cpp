// The seed files of the two round-trip fuzz targets, each checked as the
// targets check an input: the first byte picks the model, the rest is read
// onto a fresh page as the device's image or as a configuration file, written
// back, read onto another fresh page and written again; both writes must be
// the same bytes. A page that read the model's varied seed first must take
// the input as the fresh page did.
#include "roundtripinputs.h"

#include <QDir>
#include <QtTest>
#include <memory>

class tst_roundtripseeds : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void seeds_data();
    void seeds();

private:
    std::unique_ptr<RoundTripInputs> inputs;
};

void tst_roundtripseeds::initTestCase()
{
    inputs.reset(new RoundTripInputs);
    QVERIFY2(inputs->ready(), qPrintable(inputs->error));
}

void tst_roundtripseeds::seeds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("path");
    const QList<QPair<int, QString>> folders = {
        {RoundTripInputs::DeviceImage, QStringLiteral("deviceimage_seeds")},
        {RoundTripInputs::ConfigFile, QStringLiteral("configfile_seeds")},
    };
    for (const auto &folder : folders) {
        QDir dir(QStringLiteral(SEEDS_DIR "/") + folder.second);
        const QStringList files = dir.entryList(QDir::Files, QDir::Name);
        QVERIFY2(!files.isEmpty(), qPrintable(dir.path()));
        for (const QString &file : files)
            QTest::newRow(qPrintable(folder.second + QLatin1Char('/') + file))
                << folder.first << dir.filePath(file);
    }
}

void tst_roundtripseeds::seeds()
{
    QFETCH(int, kind);
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray input = file.readAll();
    QVERIFY(inputs->model_of(input) >= 0);
    const QString fault = inputs->check(RoundTripInputs::Kind(kind), input);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

QTEST_MAIN(tst_roundtripseeds)
#include "tst_roundtripseeds.moc"
