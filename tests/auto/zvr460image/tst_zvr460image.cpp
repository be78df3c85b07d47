// The rack's tables: parameter rows and image window, the packing of the
// channel boxes into the mask bytes, and the hooks that turn a module combo
// index into the module code stored in the image and back.
#include "kzvr460.h"
#include "kzvr460moduledescr.h"
#include "zvr460masks.h"
#include "zvr460params.h"

#include <QtTest>

Q_DECLARE_METATYPE(QVector<quint8>)

class tst_zvr460image : public QObject
{
    Q_OBJECT
private slots:
    void table_and_window();
    void module_table();
    void pack_masks_data();
    void pack_masks();
    void unpack_masks_data();
    void unpack_masks();
    void hook_from_widget_data();
    void hook_from_widget();
    void hook_to_widget_data();
    void hook_to_widget();
    void code_taken_goes_back_data();
    void code_taken_goes_back();
};

void tst_zvr460image::table_and_window()
{
    QCOMPARE(param_count, 54);
    for (int s = 0; s < 16; ++s) {
        const QString section = QStringLiteral("Slot M%1").arg(s + 1);
        const KParamDesc &barrier = zvr460_params[zvr460_barrier_row(s)];
        QCOMPARE(barrier.section, section);
        QCOMPARE(barrier.name, QStringLiteral("Barrier"));
        QCOMPARE(int(barrier.address), 9 + s);
        QCOMPARE(barrier.default_value, 3.0f);
        const KParamDesc &ch1 = zvr460_params[zvr460_mask_row(s)];
        QCOMPARE(ch1.name, QStringLiteral("Ch1 mask"));
        QVERIFY(!ch1.has_address());
        QCOMPARE(zvr460_params[zvr460_mask_row(s) + 1].name, QStringLiteral("Ch2 mask"));
    }
    for (int row = 0; row < param_count; ++row) {
        QCOMPARE(zvr460_params[row].type, quint32(PT_UINT8));
        QCOMPARE(int(zvr460_params[row].mask), 0);
        QCOMPARE(zvr460_params[row].scale, 1.0f);
    }
    QCOMPARE(int(zvr460_params[ROW_FAULT_STATUS].address), 25);

    // The page reads and writes the whole window as one 26-byte block at 0.
    KZVR460 page(70, QStringLiteral("ZVR-460-102"));
    QCOMPARE(int(page.image_base), 0);
    QCOMPARE(int(page.image_span), 26);
}

void tst_zvr460image::module_table()
{
    QCOMPARE(zvr460_module_count, 10);
    for (int row = 0; row < zvr460_module_count; ++row)
        QCOMPARE(zvr460_module_table[row].code, row + 1);
    QCOMPARE(zvr460_module_table[2].title(), QStringLiteral("2 channels monitored"));
    QCOMPARE(int(zvr460_module_table[9].family), int(KZVR460ModuleDescr::Relay809));
}

// counted: per place, bit 0 channel 1 counted, bit 1 channel 2 counted.
void tst_zvr460image::pack_masks_data()
{
    QTest::addColumn<int>("channels");
    QTest::addColumn<QVector<quint8>>("counted");
    QTest::addColumn<QByteArray>("masks"); // image bytes 5 to 8

    const QVector<quint8> all8(8, 3);
    const QVector<quint8> all16(16, 3);
    QTest::newRow("8 places, all counted") << 16 << all8 << QByteArray::fromHex("0000FFFF");
    QTest::newRow("8 places, none counted")
        << 16 << QVector<quint8>(8, 0) << QByteArray::fromHex("FFFFFFFF");
    QVector<quint8> m8_clear = all8;
    m8_clear[7] = 0;
    QTest::newRow("8 places, M8 clear") << 16 << m8_clear << QByteArray::fromHex("C000FFFF");
    QVector<quint8> m1_ch2 = all8;
    m1_ch2[0] = 1;
    QTest::newRow("8 places, M1 channel 2 clear") << 16 << m1_ch2 << QByteArray::fromHex("0002FFFF");
    QTest::newRow("16 places, all counted") << 32 << all16 << QByteArray::fromHex("00000000");
    QVector<quint8> m9_ch1 = all16;
    m9_ch1[8] = 2;
    QTest::newRow("16 places, M9 channel 1 clear")
        << 32 << m9_ch1 << QByteArray::fromHex("00010000");
    QVector<quint8> a5 = all16;
    a5[0] = 2;
    a5[1] = 2;
    a5[2] = 1;
    a5[3] = 1;
    QTest::newRow("16 places, M1-M4 as A5") << 32 << a5 << QByteArray::fromHex("000000A5");
    QVector<quint8> m16 = all16;
    m16[15] = 0;
    QTest::newRow("16 places, M16 clear") << 32 << m16 << QByteArray::fromHex("C0000000");
}

void tst_zvr460image::pack_masks()
{
    QFETCH(int, channels);
    QFETCH(QVector<quint8>, counted);
    QFETCH(QByteArray, masks);

    QByteArray image(26, char(0xFF));
    zvr460_pack_masks(counted, channels, image);
    QCOMPARE(image.mid(5, 4).toHex(), masks.toHex());
    // Nothing but the mask bytes changes.
    QCOMPARE(image.left(5), QByteArray(5, char(0xFF)));
    QCOMPARE(image.mid(9), QByteArray(17, char(0xFF)));
    // And the bytes read back as the same boxes.
    QCOMPARE(zvr460_unpack_masks(image, channels), counted);
}

void tst_zvr460image::unpack_masks_data()
{
    QTest::addColumn<int>("channels");
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<QVector<quint8>>("counted");

    QByteArray a5(26, 0);
    a5[8] = char(0xA5);
    QTest::newRow("16 places, byte 8 A5")
        << 32 << a5 << QVector<quint8>{2, 2, 1, 1, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3};
    // The 8-place rack has no bytes 7 and 8: whatever they hold is ignored.
    QByteArray ignored(26, 0);
    ignored[7] = char(0xFF);
    ignored[8] = char(0xFF);
    ignored[5] = char(0x0C);
    QTest::newRow("8 places, bytes 7 and 8 ignored")
        << 16 << ignored << QVector<quint8>{3, 3, 3, 3, 3, 0, 3, 3};
    QTest::newRow("short image reads as counted")
        << 16 << QByteArray(5, char(0xFF)) << QVector<quint8>(8, 3);
}

void tst_zvr460image::unpack_masks()
{
    QFETCH(int, channels);
    QFETCH(QByteArray, image);
    QFETCH(QVector<quint8>, counted);
    QCOMPARE(zvr460_unpack_masks(image, channels), counted);
}

void tst_zvr460image::hook_from_widget_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<float>("value");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<float>("stored");

    QTest::newRow("None stores 0") << 6 << 0.0f << true << 0.0f;
    QTest::newRow("first module") << 6 << 1.0f << true << 1.0f;
    QTest::newRow("2 channels monitored") << 9 << 3.0f << true << 3.0f;
    QTest::newRow("last module, M16") << 51 << 10.0f << true << 10.0f;
    QTest::newRow("no selection skips the row") << 6 << -1.0f << false << -1.0f;
    QTest::newRow("beyond the table skips the row") << 6 << 11.0f << false << 11.0f;
    QTest::newRow("serial row unchanged") << 1 << 4.0f << true << 4.0f;
    QTest::newRow("fault status unchanged") << 5 << 1.0f << true << 1.0f;
    QTest::newRow("channel row unchanged") << 7 << 2.0f << true << 2.0f;
    QTest::newRow("beyond the rows unchanged") << 54 << 7.0f << true << 7.0f;
}

void tst_zvr460image::hook_from_widget()
{
    QFETCH(int, row);
    QFETCH(float, value);
    QFETCH(bool, taken);
    QFETCH(float, stored);
    KZVR460 page(71, QStringLiteral("ZVR-460-202"));
    QCOMPARE(page.run_value_from_widget(nullptr, row, &value), taken);
    QCOMPARE(value, stored);
}

void tst_zvr460image::hook_to_widget_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<float>("value");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<float>("shown");

    QTest::newRow("0 reads as None") << 6 << 0.0f << true << 0.0f;
    QTest::newRow("code 3") << 6 << 3.0f << true << 3.0f;
    QTest::newRow("code 10") << 30 << 10.0f << true << 10.0f;
    // A code of no module gives no choice (-1), not the choice shown before.
    QTest::newRow("code 11 names no module") << 6 << 11.0f << true << -1.0f;
    QTest::newRow("erased byte") << 6 << 255.0f << true << -1.0f;
    QTest::newRow("Modbus address unchanged") << 0 << 127.0f << true << 127.0f;
    QTest::newRow("channel row unchanged") << 10 << 3.0f << true << 3.0f;
}

void tst_zvr460image::hook_to_widget()
{
    QFETCH(int, row);
    QFETCH(float, value);
    QFETCH(bool, taken);
    QFETCH(float, shown);
    KZVR460 page(71, QStringLiteral("ZVR-460-202"));
    for (bool compare : {false, true}) {
        float v = value;
        QCOMPARE(page.run_value_to_widget(nullptr, row, &v, compare), taken);
        QCOMPARE(v, shown);
    }
}

// A code no module row has, taken by a read or a load (not a compare),
// goes back as it came when the place is still without a choice; a value
// no byte holds is no code, and a later code of a module row replaces it.
void tst_zvr460image::code_taken_goes_back_data()
{
    QTest::addColumn<QList<float>>("taken"); // values taken for M1 (row 6) in turn
    QTest::addColumn<bool>("compare");       // taken by a compare
    QTest::addColumn<bool>("written");       // the row is written with no choice
    QTest::addColumn<float>("stored");

    QTest::newRow("newer module") << QList<float>{16} << false << true << 16.0f;
    QTest::newRow("blank place") << QList<float>{255} << false << true << 255.0f;
    QTest::newRow("compared only") << QList<float>{16} << true << false << -1.0f;
    QTest::newRow("no byte holds 300") << QList<float>{300} << false << false << -1.0f;
    QTest::newRow("no byte holds 2.5") << QList<float>{2.5f} << false << false << -1.0f;
    QTest::newRow("then a module row's code") << QList<float>{16, 3} << false << false << -1.0f;
    QTest::newRow("then another unknown code") << QList<float>{16, 127} << false << true << 127.0f;
}

void tst_zvr460image::code_taken_goes_back()
{
    QFETCH(QList<float>, taken);
    QFETCH(bool, compare);
    QFETCH(bool, written);
    QFETCH(float, stored);
    KZVR460 page(71, QStringLiteral("ZVR-460-202"));
    for (float code : taken) {
        float v = code;
        QVERIFY(page.run_value_to_widget(nullptr, 6, &v, compare));
    }
    float value = -1;
    QCOMPARE(page.run_value_from_widget(nullptr, 6, &value), written);
    QCOMPARE(value, stored);
    // Another place keeps nothing of it.
    float other = -1;
    QVERIFY(!page.run_value_from_widget(nullptr, 9, &other));
}

QTEST_MAIN(tst_zvr460image)
#include "tst_zvr460image.moc"
