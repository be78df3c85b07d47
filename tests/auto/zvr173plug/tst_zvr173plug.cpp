// The ZVR-173 plug-in as the program meets it: metadata, interface, models,
// the family's Russian translation, and a page per model.
#include "kdevice.h"
#include "kdeviceinterface.h"
#include "loadedplugin.h"

#include <QApplication>
#include <QJsonArray>
#include <QtTest>
#include <memory>

class tst_zvr173plug : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void metadata_and_casts();
    void russian_texts();
    void pages_of_every_model();

private:
    LoadedPlugin built{QStringLiteral(ZVR173_PLUGIN)};
    QPluginLoader &loader = built.loader;
    KDeviceInterface *plugin = nullptr;
};

void tst_zvr173plug::initTestCase()
{
    plugin = built.load();
    QVERIFY2(plugin, qPrintable(loader.errorString()));
}

void tst_zvr173plug::metadata_and_casts()
{
    const QJsonObject meta = loader.metaData();
    QCOMPARE(meta.value(QStringLiteral("IID")).toString(), QStringLiteral("zvr_173_plug"));
    QCOMPARE(meta.value(QStringLiteral("className")).toString(), QStringLiteral("KZVR173Plug"));
    // The key names the barrier line's old name; the host does not read it.
    QCOMPARE(meta.value(QStringLiteral("MetaData")).toObject().value(QStringLiteral("Keys")).toArray(),
             QJsonArray({QStringLiteral("zvr_170_plug")}));
    QObject *root = loader.instance();
    QCOMPARE(root->objectName(), QStringLiteral("ZVR-173"));
    QCOMPARE(root->qt_metacast("KZVR173Plug"), static_cast<void *>(root));
    QCOMPARE(root->qt_metacast(KDeviceInterface_iid), static_cast<void *>(plugin));
    QCOMPARE(plugin->group_picture(), QStringLiteral(":/zvr173/group"));
    QCOMPARE(QImage(plugin->group_picture()).size(), QSize(306, 47));
}

void tst_zvr173plug::russian_texts()
{
    const QStringList failures = built.failed_translations();
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    QCOMPARE(plugin->device_list(),
             QStringList({"ЗВР-173-101", "ЗВР-173-111", "ЗВР-173-201", "ЗВР-173-211"}));
    QCOMPARE(plugin->family_name(), QStringLiteral("ЗВР-173"));
    QVERIFY(plugin->description().startsWith(QStringLiteral("Универсальные барьеры ЗВР-173-XX1")));
}

void tst_zvr173plug::pages_of_every_model()
{
    const int types[] = {50, 52, 51, 53};
    const QStringList names = plugin->device_list();
    for (int i = 0; i < names.size(); ++i) {
        std::unique_ptr<KDevice> page(plugin->create_device(names[i]));
        QVERIFY2(page, qPrintable(names[i]));
        QCOMPARE(page->type_id, types[i]);
        QCOMPARE(page->model_name(), names[i]);
        QCOMPARE(QImage(page->model_picture()).size(), QSize(358, 47));
        QVERIFY(!page->page->isVisible());
    }
    QVERIFY(!plugin->create_device(QStringLiteral("ZVR-173-101")));
}

QTEST_MAIN(tst_zvr173plug)
#include "tst_zvr173plug.moc"
