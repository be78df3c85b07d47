/*
 * Checks that starting the main window with the two sensor plug-ins in its plug-in folder loads
 * both libraries but adds no group tile or device, logs nothing above info level and opens no
 * message box. The collecting message handler is installed only around construction, finalInit and
 * one event pass, and is then restored.
 */
#include "appglobals.h"
#include "core.h"

#include <QMessageBox>
#include <QtTest>

namespace {

QStringList messages;
// Set from qInstallMessageHandler before collect can run; collect forwards every message to it, so
// output still reaches the earlier handler.
QtMessageHandler previous = nullptr;

// Everything above a debug line counts as a message to the user or the log.
void collect(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        messages << text;
    previous(type, context, text);
}

} // namespace

class tst_SensorCatalogue : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void sensorPluginsAddNoTile();
};

void tst_SensorCatalogue::initTestCase()
{
    register_resources();
    const QDir plugins(QCoreApplication::applicationDirPath() + QStringLiteral("/plugins"));
    // This is an exact list, sorted by name ignoring case, so any extra file in the folder fails
    // the run before the window test starts.
    QCOMPARE(plugins.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase),
             (QStringList{"1_stock_sensors_plug.so", "2_extra_sensors_plug.so"}));
}

void tst_SensorCatalogue::sensorPluginsAddNoTile()
{
    previous = qInstallMessageHandler(collect);
    core window(QRect(0, 0, 1200, 900));
    window.show();
    window.finalInit();
    // Lets queued startup work run, so its warnings land in messages before the handler is
    // restored.
    QCoreApplication::processEvents();
    qInstallMessageHandler(previous);

    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/plugins/");
    // A fresh loader on the same file reports whether the window has already loaded that library.
    for (const char *file : {"1_stock_sensors_plug.so", "2_extra_sensors_plug.so"})
        QVERIFY(QPluginLoader(folder + QLatin1String(file)).isLoaded());
    QVERIFY(window.group_tiles.isEmpty());
    QVERIFY(window.devices.isEmpty());
    QCOMPARE(messages, QStringList());
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<QMessageBox *>(w));
}

QTEST_MAIN(tst_SensorCatalogue)
#include "tst_sensorcatalogue.moc"
