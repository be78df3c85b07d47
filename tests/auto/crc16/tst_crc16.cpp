#include <QtTest>
#include "crc16.h"

class tst_Crc16 : public QObject
{
    Q_OBJECT
private slots:
    void modbus_data();
    void modbus();
};

void tst_Crc16::modbus_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<quint16>("crc");
    QTest::newRow("check value") << QByteArray("123456789") << quint16(0x4B37);
    QTest::newRow("empty") << QByteArray() << quint16(0xFFFF);
    // A block read request on the serial bus, sent with its CRC low byte first: 97 28.
    QTest::newRow("bus request") << QByteArray::fromHex("09c8012c004040") << quint16(0x2897);
}

void tst_Crc16::modbus()
{
    QFETCH(QByteArray, data);
    QFETCH(quint16, crc);
    QCOMPARE(crc16(data, 0xFFFF, 0xA001), crc);
}

QTEST_APPLESS_MAIN(tst_Crc16)
#include "tst_crc16.moc"
