// The translation loader of a device plug-in and its per-library flag. The
// flag is never set back, so the case that loads the main file runs first.
#include "kparamdesc.h"
#include "kzvrdevplug.h"

#include <QtTest>
#include <QTranslator>

ZVR_NO_PARAM_TABLE()

class tst_KZVRDevPlug : public QObject
{
    Q_OBJECT
private slots:
    void main_present_second_missing();
    void main_missing_second_present();
};

static QString channel()
{
    return QCoreApplication::translate("QObject", "Channel");
}

void tst_KZVRDevPlug::main_present_second_missing()
{
    QCOMPARE(channel(), QStringLiteral("Channel"));
    {
        QTest::ignoreMessage(QtDebugMsg, "Failed to load translation from devplug_absent_ru");
        KZVRDevPlug plug("devplug_main_ru", "devplug_absent_ru");
        QCOMPARE(plug.translation_dir, QCoreApplication::applicationDirPath() + "/translations/ru/");
        QVERIFY(plug.main_translator);
        QVERIFY(!plug.second_translator);
        QVERIFY(!KZVRDevPlug::translation_failed());
        QCOMPARE(channel(), QString::fromUtf8("Канал"));
    }
    // Gone with its owner.
    QCOMPARE(channel(), QStringLiteral("Channel"));
}

void tst_KZVRDevPlug::main_missing_second_present()
{
    QTest::ignoreMessage(QtDebugMsg, "Failed to load translation from devplug_absent_ru");
    KZVRDevPlug plug("devplug_absent_ru", "devplug_main_ru");
    QVERIFY(plug.main_translator);       // kept, never installed
    QVERIFY(plug.second_translator);
    QVERIFY(KZVRDevPlug::translation_failed());
    QCOMPARE(channel(), QString::fromUtf8("Канал"));
}

QTEST_MAIN(tst_KZVRDevPlug)
#include "tst_kzvrdevplug.moc"
