#include <QtTest>

#include "kpluginloader.h"

namespace {

class Collector : public KPluginLoader
{
public:
    void plugin_loaded(QObject *instance) override { instances << instance; }
    QList<QObject *> instances;
};

} // namespace

class tst_KPluginLoader : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void loadsOnlyThePlugin();
};

void tst_KPluginLoader::initTestCase()
{
    // The folder as the build lays it out: a plug-in, a text file, a folder.
    const QDir plugins(QCoreApplication::applicationDirPath() + QStringLiteral("/plugins"));
    QVERIFY(plugins.exists(QStringLiteral("loader_probe.so")));
    QVERIFY(plugins.exists(QStringLiteral("Readme.txt")));
    QVERIFY(QFileInfo(plugins.filePath(QStringLiteral("folder.so"))).isDir());
}

void tst_KPluginLoader::loadsOnlyThePlugin()
{
    Collector collector;
    collector.load(qApp);
    QCOMPARE(collector.instances.size(), 1);
    QObject *probe = collector.instances.first();
    QVERIFY(probe);
    QCOMPARE(probe->metaObject()->className(), "LoaderProbe");
    QCOMPARE(probe->objectName(), QStringLiteral("loader_probe"));

    // The library stays loaded: a second pass hands out the same root object.
    Collector again;
    again.load(nullptr);
    QCOMPARE(again.instances, collector.instances);
    QCOMPARE(probe->objectName(), QStringLiteral("loader_probe"));
}

QTEST_MAIN(tst_KPluginLoader)
#include "tst_kpluginloader.moc"
