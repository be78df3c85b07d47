/*
 * Tests KVersion's text form, its validity, its ordering and its field accessors for three
 * byte-sized fields. The text rows treat a field of 255 as absent: 0.0.0 and 255.255.255 are both
 * invalid and read NA. Values above 255 are cut to a byte, so 257 behaves as 1.
 */
#include <QtTest>
#include "kversion.h"

class tst_KVersion : public QObject
{
    Q_OBJECT
private slots:
    void text_data();
    void text();
    void compare_data();
    void compare();
    void invalidBytesReadAsZero();
};

// An absent major still leaves its dot, while an absent minor is dropped entirely: 255,0,5 gives
// .0.5 but 1,255,7 gives 1.7.
void tst_KVersion::text_data()
{
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<int>("build");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("none") << 0 << 0 << 0 << "NA" << false;
    QTest::newRow("erased") << 255 << 255 << 255 << "NA" << false;
    QTest::newRow("full") << 1 << 2 << 3 << "1.2.3" << true;
    QTest::newRow("major only") << 1 << 255 << 255 << "1" << true;
    QTest::newRow("no build") << 1 << 2 << 255 << "1.2" << true;
    QTest::newRow("no minor") << 1 << 255 << 7 << "1.7" << true;
    QTest::newRow("no major") << 255 << 0 << 5 << ".0.5" << true;
    QTest::newRow("almost erased") << 255 << 255 << 254 << ".254" << true;
    QTest::newRow("cut to byte") << 257 << 2 << 3 << "1.2.3" << true;
}

void tst_KVersion::text()
{
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(int, build);
    QFETCH(QString, text);
    QFETCH(bool, valid);
    KVersion v;
    v.set(major, minor, build);
    QCOMPARE(v.to_string(), text);
    QCOMPARE(v.is_valid(), valid);
}

// Fields compare numerically from major down, so minor 2 is below minor 10, and the first field
// that differs decides.
void tst_KVersion::compare_data()
{
    QTest::addColumn<KVersion>("left");
    QTest::addColumn<KVersion>("right");
    QTest::addColumn<int>("order"); // -1 less, 0 equal, 1 greater
    QTest::newRow("minor decides") << KVersion(1, 2, 3) << KVersion(1, 10, 0) << -1;
    QTest::newRow("major decides") << KVersion(2, 0, 0) << KVersion(1, 99, 99) << 1;
    QTest::newRow("build decides") << KVersion(1, 2, 4) << KVersion(1, 2, 3) << 1;
    QTest::newRow("equal") << KVersion(1, 2, 3) << KVersion(1, 2, 3) << 0;
}

void tst_KVersion::compare()
{
    QFETCH(KVersion, left);
    QFETCH(KVersion, right);
    QFETCH(int, order);
    QCOMPARE(left < right, order < 0);
    QCOMPARE(left > right, order > 0);
    QCOMPARE(left == right, order == 0);
}

// An erased version reads back as 0.0.0, yet in 1,255,255 the minor reads back as 255, so the
// result depends on the whole version and not on the field alone.
void tst_KVersion::invalidBytesReadAsZero()
{
    KVersion erased(255, 255, 255);
    QCOMPARE(erased.major(), 0);
    QCOMPARE(erased.minor(), 0);
    QCOMPARE(erased.build(), 0);
    KVersion partial(1, 255, 255);
    QCOMPARE(partial.minor(), 255);
}


QTEST_APPLESS_MAIN(tst_KVersion)
#include "tst_kversion.moc"
