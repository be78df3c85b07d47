// The ZVR-625 plug-in in the running program: a simulated byte-protocol USB
// device of type 60 named "ZVR-625-123" is found through the transport,
// identified, read into the page, changed, written, compared and upgraded;
// the simulator holds what reached the device.
#include "core.h"
#include "ui_core.h"
#include "kbitwidget.h"
#include "kconndevinfotile.h"
#include "kdevice.h"
#include "kdevicetile.h"
#include "messageboxanswerer.h"
#include "simhidport.h"
#include "simtarvodevice.h"
#include "testcipher.h"
#include "usbwindowtest.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>
#include <memory>

namespace {

// The device's configuration window, addresses 10 to 38.
const QByteArray device_window = QByteArray::fromHex(
    // 10 11 12 13 14 15 16 17 18 19 20 21 22 ... 28           29 30 31 32 33 34 35 36 37 38
    "02 01 ff ff 02 03 00 00 01 ff 0f f0 ff ff ff ff ff ff ff 01 ff ff ff 01 05 02 07 02 01");

} // namespace

class tst_zvr625usb : public UsbWindowTest
{
    Q_OBJECT
private slots:
    void whole_run();

private:
    template <class T>
    T *editor(const char *name)
    {
        return window->current_device->page->findChild<T *>(QLatin1String(name));
    }

    SimTarvoDevice device;
};

void tst_zvr625usb::whole_run()
{
    MessageBoxAnswerer boxes;
    device.memory[104] = char(60);
    device.set_text(175, QByteArray("ZVR-625-123") + QByteArray(21, '\0'));
    device.memory.replace(10, device_window.size(), device_window);
    hid->plug("/dev/hidraw-sim625", &device);

    // Identified: the connected tile names the model of the plug-in.
    QTRY_COMPARE_WITH_TIMEOUT(window->info_tiles.size(), 1, 15000);
    KAbstractDeviceTile *tile = window->info_tiles.first()->model_tile;
    QVERIFY(tile);
    QCOMPARE(tile->model, QStringLiteral("ZVR-625-123"));
    QTest::mouseClick(window->info_tiles.first(), Qt::LeftButton);
    QVERIFY(window->current_device);
    QCOMPARE(window->current_device->model_name(), QStringLiteral("ZVR-625-123"));
    QVERIFY(window->current_proto);

    // Read: the device's bytes show on the page.
    window->read_eeprom_click();
    QCOMPARE(editor<QComboBox>("optical_tx_comm_combo")->currentText(), QString("Port 2"));
    QCOMPARE(editor<QComboBox>("optical_rx_comm_combo")->currentText(), QString("Port 1"));
    QCOMPARE(editor<QComboBox>("optical_tx_coding_combo")->currentText(), QString("7 bit with delimiter"));
    QCOMPARE(editor<QComboBox>("optical_rx_coding_combo")->currentText(),
             QString("8 bit with delimiter with recovery"));
    QCOMPARE(editor<QComboBox>("safe_used_combo")->currentText(), QString("Yes"));
    QVERIFY(editor<KBitWidget>("safe1_bits")->testBit(3));
    QVERIFY(!editor<KBitWidget>("safe1_bits")->testBit(4));
    QCOMPARE(editor<QComboBox>("spi_bit_count_combo")->currentText(), QString("16 bit"));
    QCOMPARE(editor<QComboBox>("uart_proto_combo")->currentText(), QString("RS-485"));
    QCOMPARE(editor<QComboBox>("baud_rate_combo")->currentText(), QString("38400"));
    QCOMPARE(editor<QComboBox>("uart_bit_count_combo")->currentText(), QString("8 bit"));
    QCOMPARE(editor<QComboBox>("stop_bits_combo")->currentText(), QString("1 bit"));
    QCOMPARE(editor<QComboBox>("parity_combo")->currentText(), QString("Odd"));
    QCOMPARE(editor<QComboBox>("uart_role_combo")->currentText(), QString("Master"));

    // Changed and written: only the edited bytes and the directions the
    // commutations give (port 1 outputs, port 2 inputs) change.
    editor<QComboBox>("baud_rate_combo")->setCurrentText("9600");
    editor<QComboBox>("optical_rx_coding_combo")->setCurrentText("No delimiter");
    window->write_eeprom_click();
    QByteArray expected = device_window;
    expected[34 - 10] = char(3);
    expected[15 - 10] = char(1);
    expected[16 - 10] = char(1);
    expected[17 - 10] = char(2);
    QCOMPARE(device.memory.mid(10, 29).toHex(' '), expected.toHex(' '));

    // Compared: the device now holds another transmit coding and two stop
    // bits. The UART rows stay hidden without a UART commutation, but their
    // cells are filled through the page's hooks all the same.
    device.memory[14] = char(3);
    device.memory[36] = char(8);
    window->compare_device_click();
    QVERIFY(window->compare_active);
    auto coding_cmp = editor<QLabel>("optical_tx_coding_cmp");
    QCOMPARE(coding_cmp->text(), QString("8 bit with delimiter with recovery"));
    QVERIFY(coding_cmp->isVisible());
    QVERIFY(editor<QLabel>("optical_tx_coding_h")->isVisible());
    QCOMPARE(editor<QLabel>("optical_tx_comm_cmp")->text(), QString("Port 2"));
    QVERIFY(!editor<QLabel>("optical_tx_comm_h")->isVisible());
    QCOMPARE(editor<QLabel>("stop_bits_cmp")->text(), QString("2 bit"));
    QCOMPARE(editor<QLabel>("baud_rate_cmp")->text(), QString("9600"));
    QVERIFY(!editor<QLabel>("stop_bits_cmp")->isVisible());
    window->back_btn_click();
    QVERIFY(!coding_cmp->isVisible());
    QVERIFY(!window->compare_active);

    // Upgraded with a file enciphered under the plug-in's key.
    QByteArray image(150, '\0');
    for (int i = 0; i < image.size(); ++i)
        image[i] = (i >= 60 && i < 120) ? char(0xFF) : char(i * 7 + 3);
    QByteArray plain = QByteArray("\x10") + char(60) + image;
    while (plain.size() % 8)
        plain.append(char(0x5A));
    quint32 key[4];
    testcipher::key_from_hex(TEST_KEY_HEX, key);
    QTemporaryDir dir;
    const QString path = dir.filePath("zvr625.fw");
    {
        QFile fw(path);
        QVERIFY(fw.open(QIODevice::WriteOnly));
        fw.write(testcipher::encipher_image(plain, key));
    }
    window->file_chooser = [&](const KFileRequest &) {
        KFileAnswer answer;
        answer.accepted = true;
        answer.file = path;
        return answer;
    };
    window->upgrade_btn_click();
    QCOMPARE(window->ui->pbar->format(), QString("Firmware upgraded successfully"));
    // The blank middle chunk is skipped; each packet carries its position and
    // its length byte.
    const QByteArray sent = image.left(plain.size() - 2);
    QCOMPARE(device.packets.size(), 2);
    QCOMPARE(qFromLittleEndian<quint32>(device.packets[0].constData()), 0u);
    QCOMPARE(quint8(device.packets[0].at(4)), quint8(60));
    QCOMPARE(device.packets[0].mid(5), sent.left(60));
    QCOMPARE(qFromLittleEndian<quint32>(device.packets[1].constData()), 120u);
    QCOMPARE(quint8(device.packets[1].at(4)), quint8(sent.size() - 120));
    QCOMPARE(device.packets[1].mid(5), sent.mid(120));

    QCOMPARE(boxes.count(), 0);
    hid->unplug("/dev/hidraw-sim625");
}

QTEST_MAIN(tst_zvr625usb)
#include "tst_zvr625usb.moc"
