// The start-up check of a plug-in's parameter table and its message box.
#include "kdeviceinterface.h"
#include "kparamchecker.h"
#include "kparamdesc.h"
#include "messageboxanswerer.h"

#include <QtTest>

// This program stands for one plug-in library; each case fills the table.
KParamDesc checked_params[] = {
    KParamDesc(PT_UINT8, 0, 0, QString(), QString()),
    KParamDesc(PT_UINT8, 0, 0, QString(), QString()),
    KParamDesc(PT_UINT8, 0, 0, QString(), QString()),
    KParamDesc(PT_UINT8, 0, 0, QString(), QString()),
};
// The cases below use at most three rows, within the four rows of checked_params.
ZVR_PARAM_TABLE(checked_params)

namespace {

// Expected second line of the box when a row that cannot take a mask has one: the cases give it
// for INT16, INT8, UINT16 and FLOAT rows, while UINT8 and BOOL rows may carry masks.
const QString wrong_type = QString::fromUtf8("Битовая маска не соответствует типу параметра");
// Expected second line when a masked row shares its address with a row that has no mask. Whichever
// row of the pair is masked is reported, wherever it stands.
const QString unmasked_neighbour = QString::fromUtf8(
    "Задана битовая маска, но у другого параметра с таким же адресом маска не задана");

// Every test row sits in section "Common" under key "k", so only type, address and mask tell the
// rows apart.
KParamDesc row(quint32 type, quint16 address, quint8 mask)
{
    return KParamDesc(type, address, 0, QStringLiteral("Common"), QStringLiteral("k"), mask);
}

// Sets the count first and then overwrites rows from index 0. Rows past the new count keep
// whatever an earlier case left there.
void set_table(const QList<KParamDesc> &rows)
{
    param_count = rows.size();
    for (int i = 0; i < rows.size(); ++i)
        param_table[i] = rows.at(i);
}

// Constructing one of these starts the delayed check, and the box's title is taken from
// family_name().
class TestInterface : public KDeviceInterface
{
public:
    QStringList device_list() override { return {QStringLiteral("T-1")}; }
    QString family_name() override { return QStringLiteral("Checked family"); }
    QString description() override { return QString(); }
    QString group_picture() override { return QString(); }
    KDevice *create_device(const QString &) override { return nullptr; }
};

} // namespace

// Needed so the QTest data columns below can hold a list of rows.
Q_DECLARE_METATYPE(QList<KParamDesc>)

class tst_ParamChecker : public QObject
{
    Q_OBJECT
private slots:
    void check_table_data();
    void check_table();
    void box_once_a_second_after_the_interface();
    void interface_gone_before_the_check();
};

// fault_row is the zero-based index of the row the box must name, or -1 for a valid table. In
// "masked rows beside an unmasked one", row 2 is named, not row 0, because row 2 is the masked
// one. In "first fault wins", only row 1 is reported, although row 2 (a mask on FLOAT) is also
// wrong.
void tst_ParamChecker::check_table_data()
{
    QTest::addColumn<QList<KParamDesc>>("rows");
    QTest::addColumn<int>("fault_row");
    QTest::addColumn<QString>("reason");

    QTest::newRow("plain rows") << QList<KParamDesc>{row(PT_UINT8, 1, 0), row(PT_INT16, 2, 0)}
                                << -1 << QString();
    QTest::newRow("masked rows share a byte")
        << QList<KParamDesc>{row(PT_UINT8, 1, 0), row(PT_BOOL, 5, 0x01), row(PT_UINT8, 5, 0x06)}
        << -1 << QString();
    QTest::newRow("mask on a 16-bit row")
        << QList<KParamDesc>{row(PT_UINT8, 1, 0), row(PT_INT16, 2, 0x01)} << 1 << wrong_type;
    QTest::newRow("mask on an INT8 row")
        << QList<KParamDesc>{row(PT_INT8, 3, 0x10)} << 0 << wrong_type;
    QTest::newRow("masked row beside an unmasked one")
        << QList<KParamDesc>{row(PT_UINT8, 5, 0), row(PT_UINT8, 6, 0), row(PT_BOOL, 5, 0x04)}
        << 2 << unmasked_neighbour;
    QTest::newRow("unmasked row after the masked one")
        << QList<KParamDesc>{row(PT_BOOL, 7, 0x04), row(PT_UINT8, 7, 0)} << 0 << unmasked_neighbour;
    QTest::newRow("first fault wins")
        << QList<KParamDesc>{row(PT_UINT8, 1, 0), row(PT_BOOL, 1, 0x02), row(PT_FLOAT, 9, 0x01)}
        << 1 << unmasked_neighbour;
}

void tst_ParamChecker::check_table()
{
    QFETCH(QList<KParamDesc>, rows);
    QFETCH(int, fault_row);
    QFETCH(QString, reason);
    set_table(rows);

    MessageBoxAnswerer boxes;
    // The check returns true when it found a fault, which is the opposite of a pass flag.
    QCOMPARE(KParamChecker::check_param_table(QStringLiteral("Title")), fault_row >= 0);
    if (fault_row < 0) {
        QCOMPARE(boxes.count(), 0);
        return;
    }
    // One fault gives exactly one box, even in cases where a later row is also wrong.
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().icon, QMessageBox::Critical);
    QCOMPARE(boxes.last().title, QStringLiteral("Title"));
    QCOMPARE(boxes.last().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(boxes.last().text,
             QString::fromUtf8("Ошибка в описании параметра %1.\n%2.").arg(fault_row).arg(reason));
}

void tst_ParamChecker::box_once_a_second_after_the_interface()
{
    // Row 1 is wrong: it is UINT16 with a mask.
    set_table({row(PT_UINT8, 4, 0), row(PT_UINT16, 6, 0x0F)});
    MessageBoxAnswerer boxes;
    QElapsedTimer clock;
    clock.start();
    TestInterface iface;

    // Nothing at once: the check waits for the plug-in's object to be whole.
    QCoreApplication::processEvents();
    QCOMPARE(boxes.count(), 0);

    QVERIFY(boxes.wait_for(1, 10000));
    // The box must come about a second after the interface was made; 900 ms is the lower bound
    // checked.
    QVERIFY2(clock.elapsed() >= 900, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(boxes.last().title, QStringLiteral("Checked family"));
    QCOMPARE(boxes.last().text,
             QString::fromUtf8("Ошибка в описании параметра 1.\n%1.").arg(wrong_type));

    // Once per interface, not on every tick.
    QTest::qWait(1500);
    // A second and a half later there is still only the one box, so the check does not repeat.
    QCOMPARE(boxes.count(), 1);
}

void tst_ParamChecker::interface_gone_before_the_check()
{
    // The table is faulty, so any box here would mean the check ran for an interface that no
    // longer exists.
    set_table({row(PT_UINT16, 6, 0x0F)});
    MessageBoxAnswerer boxes;
    {
        TestInterface iface;
    }
    QTest::qWait(1500);
    QCOMPARE(boxes.count(), 0);
}

QTEST_MAIN(tst_ParamChecker)
#include "tst_paramchecker.moc"
