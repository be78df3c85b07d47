/*
 * Checks the model table that maps YLM type ids to names and back. Every listed pair must
 * round-trip through name_by_id and id_by_name. An unknown id returns false and leaves the output
 * string alone. Name matching is exact, so a different case or a trailing blank gives 0.
 * model_names fills its list with the YLM-308 names when passed true and with the other models
 * when passed false.
 */
#include <QtTest>

#include "ylmmodels.h"

class tst_YlmModels : public QObject
{
    Q_OBJECT
private slots:
    void table_data();
    void table();
    void unknown();
    void modelNames();
};

void tst_YlmModels::table_data()
{
    QTest::addColumn<int>("type_id");
    QTest::addColumn<QString>("name");
    QTest::newRow("9") << 9 << "YLM-512-100-420-222-211";
    QTest::newRow("10") << 10 << "YLM-512-110-420-222-211";
    QTest::newRow("11") << 11 << "YLM-512-100-420-111-111";
    QTest::newRow("12") << 12 << "YLM-512-110-420-111-111";
    QTest::newRow("17") << 17 << "YLM-523";
    QTest::newRow("34") << 34 << "YLM-308-100-000-100";
    QTest::newRow("35") << 35 << "YLM-308-100-000-110";
    QTest::newRow("36") << 36 << "YLM-308-110-000-110";
    QTest::newRow("37") << 37 << "YLM-308-110-000-100";
}

void tst_YlmModels::table()
{
    QFETCH(int, type_id);
    QFETCH(QString, name);
    // Seeded so that a lookup which succeeds without writing the name fails the compare.
    QString found = QStringLiteral("untouched");
    QVERIFY(name_by_id(type_id, found));
    QCOMPARE(found, name);
    QCOMPARE(id_by_name(name), type_id);
}

void tst_YlmModels::unknown()
{
    QString name = QStringLiteral("untouched");
    QVERIFY(!name_by_id(13, name));
    QVERIFY(!name_by_id(0, name));
    QVERIFY(!name_by_id(-1, name));
    QCOMPARE(name, QStringLiteral("untouched"));
    QCOMPARE(id_by_name(QStringLiteral("ylm-523")), 0);
    QCOMPARE(id_by_name(QStringLiteral("YLM-523 ")), 0);
    QCOMPARE(id_by_name(QString()), 0);
}

void tst_YlmModels::modelNames()
{
    // The stale entry shows that model_names replaces the list rather than appending to it.
    QStringList out{QStringLiteral("stale")};
    model_names(out, true);
    QCOMPARE(out, (QStringList{"YLM-308-100-000-100", "YLM-308-100-000-110",
                               "YLM-308-110-000-110", "YLM-308-110-000-100"}));
    model_names(out, false);
    QCOMPARE(out, (QStringList{"YLM-512-100-420-222-211", "YLM-512-110-420-222-211",
                               "YLM-512-100-420-111-111", "YLM-512-110-420-111-111", "YLM-523"}));
}

// The table needs no widgets, so no application object is made.
QTEST_APPLESS_MAIN(tst_YlmModels)
#include "tst_ylmmodels.moc"
