// The ZVR-370 plug-in as a user builds it, with and without a firmware key
// (build_plugin.cmake builds it and lays it out beside this program), in the
// running program: a simulated block-protocol USB device of type 0x50 is
// found, its page opened, and a firmware file enciphered under the test key
// chosen for the upgrade. Built with the key, the plug-in sends the
// deciphered image; built without one, it refuses, saying why, and sends
// nothing.
#include "core.h"
#include "ui_core.h"
#include "kconndevinfotile.h"
#include "kdevice.h"
#include "messageboxanswerer.h"
#include "simhidport.h"
#include "simpelmorydevice.h"
#include "testcipher.h"
#include "usbwindowtest.h"

#include <QProgressBar>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

namespace {

QString model()
{
    return QString::fromUtf8("\u0417\u0412\u0420-370-220");
}

// A single-image firmware file for type 0x50, whole 8-byte blocks, enciphered
// under the test key; its image.
QByteArray firmware_file(QByteArray *image)
{
    image->resize(2998);
    for (int i = 0; i < image->size(); ++i)
        (*image)[i] = char((i * 31 + (i >> 7)) & 0xFF);
    const QByteArray plain = QByteArray("\x10\x50", 2) + *image;
    quint32 key[4];
    testcipher::key_from_hex(TEST_KEY_HEX, key);
    return testcipher::encipher_image(plain, key);
}

} // namespace

class tst_firmwarekey : public UsbWindowTest
{
    Q_OBJECT
private slots:
    void upgrade();

private:
    SimPelmoryDevice device;
};

void tst_firmwarekey::upgrade()
{
    MessageBoxAnswerer boxes;
    QTRY_VERIFY_WITH_TIMEOUT(window->devices.size() >= 10, 15000);
    KDevice *page = nullptr;
    for (KDevice *d : qAsConst(window->devices))
        if (d->model_name() == model())
            page = d;
    QVERIFY(page);

    device.memory[104] = char(0x50);
    QTextCodec *codec = QTextCodec::codecForName("Windows-1251");
    QVERIFY(codec);
    const QByteArray name = codec->fromUnicode(model());
    device.set_text(175, name + QByteArray(32 - name.size(), '\0'));
    hid->plug("/dev/hidraw-sim370", &device);
    QTRY_COMPARE_WITH_TIMEOUT(window->info_tiles.size(), 1, 15000);
    QTest::mouseClick(window->info_tiles.first(), Qt::LeftButton);
    QCOMPARE(window->current_device, page);
    QVERIFY(window->current_proto);

    QByteArray image;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("zvr370.fw"));
    {
        QFile fw(path);
        QVERIFY(fw.open(QIODevice::WriteOnly));
        QVERIFY(fw.write(firmware_file(&image)) == image.size() + 2);
    }
    window->file_chooser = [&](const KFileRequest &) {
        KFileAnswer answer;
        answer.accepted = true;
        answer.file = path;
        return answer;
    };
#if KEYED
    window->upgrade_btn_click();
    QCOMPARE(window->ui->pbar->format(), QString("Firmware upgraded successfully"));
    QCOMPARE(boxes.count(), 0);
    // The deciphered image reached the device whole, in its order.
    QVERIFY(!device.firmware.isEmpty());
    QCOMPARE(device.firmware.first().address, 0u);
    QByteArray received;
    for (const SimPelmoryDevice::FirmwareBlock &block : qAsConst(device.firmware))
        received += block.data;
    QCOMPARE(received, image);
#else
    QTest::ignoreMessage(QtDebugMsg, "[KDevice::upgrade_enciphered_firmware] no firmware key in this build");
    window->upgrade_btn_click();
    // The box names the reason, the build, and the device line it lacks.
    const QString reason = QString("Firmware upgrade failed: this build of the program holds no "
                                   "firmware key for %1 devices!")
                               .arg(page->display_name());
    QCOMPARE(window->ui->pbar->format(), reason);
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().icon, QMessageBox::Critical);
    QCOMPARE(boxes.last().title, QString("Error"));
    QCOMPARE(boxes.last().text, reason);
    QCOMPARE(device.firmware.size(), 0);
#endif

    hid->unplug("/dev/hidraw-sim370");
    QTRY_COMPARE_WITH_TIMEOUT(window->info_tiles.size(), 0, 15000);
}

QTEST_MAIN(tst_firmwarekey)
#include "tst_firmwarekey.moc"
