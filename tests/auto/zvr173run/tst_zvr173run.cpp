// The ZVR-173 plug-in in the running program: a simulated block-protocol USB
// device of type 51 named "ЗВР-173-201" in Windows-1251, holding an image a
// ZVR-173 page wrote, is found through the transport, identified, read into
// the page, changed, written and compared; the simulator holds what reached
// the device. Met again with firmware 1.4.4, the page withdraws splitting and
// the other channel's cold junction.
#include "core.h"
#include "crc16.h"
#include "ui_core.h"
#include "kconndevinfotile.h"
#include "kdevice.h"
#include "kdevicetile.h"
#include "memoryproto.h"
#include "messageboxanswerer.h"
#include "simhidport.h"
#include "simpelmorydevice.h"
#include "usbwindowtest.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QStackedLayout>
#include <QTextCodec>
#include <QtTest>
#include <memory>

namespace {

const int image_base = 300;
const int image_length = 724;
const int flags_1 = 340; // channel 1's flag byte: glitch detection in bit 0
const int flags_2 = 341;

QString model()
{
    return QString::fromUtf8("\u0417\u0412\u0420-173-201");
}

void put_crc(QByteArray &memory)
{
    const quint16 crc = crc16(memory.mid(image_base, image_length - 2), 0xFFFF, 0xA001);
    memory[image_base + image_length - 2] = char(crc & 0xFF);
    memory[image_base + image_length - 1] = char(crc >> 8);
}

} // namespace

class tst_zvr173run : public UsbWindowTest
{
    Q_OBJECT
private slots:
    void whole_run();

private:
    // A channel tab's editor: the page stacks Tools, channel 1 and channel 2.
    template <class T>
    T *editor(KDevice *page, int channel, const char *name)
    {
        auto *stack = qobject_cast<QStackedLayout *>(page->page->layout());
        return stack ? stack->widget(1 + channel)->findChild<T *>(QLatin1String(name)) : nullptr;
    }
    void connect_device(const QByteArray &path);

    SimPelmoryDevice device;
};

void tst_zvr173run::connect_device(const QByteArray &path)
{
    hid->plug(path, &device);
    QTRY_COMPARE_WITH_TIMEOUT(window->info_tiles.size(), 1, 15000);
    KAbstractDeviceTile *tile = window->info_tiles.first()->model_tile;
    QVERIFY(tile);
    QCOMPARE(tile->model, model());
    QTest::mouseClick(window->info_tiles.first(), Qt::LeftButton);
    QVERIFY(window->current_proto);
}

void tst_zvr173run::whole_run()
{
    MessageBoxAnswerer boxes;

    // Start-up: the plug-in's four pages, and no table-check box.
    QTRY_VERIFY_WITH_TIMEOUT(window->devices.size() >= 4, 15000);
    KDevice *page = nullptr;
    for (KDevice *d : qAsConst(window->devices))
        if (d->model_name() == model())
            page = d;
    QVERIFY(page);
    QCOMPARE(page->type_id, 51);
    QCOMPARE(boxes.count(), 0);
    // The test sets the editors before any device is met, as a user does
    // once the page is opened.
    page->ensure_built();

    // The device holds what a page wrote: channel 1 a thermocouple whose
    // cold junction channel 2 measures, channel 2's output discrete, and a
    // wire resistance of 1.27 Ohm on channel 2.
    QComboBox *type1 = editor<QComboBox>(page, 0, "sensorTypeCombo");
    QComboBox *cj1 = editor<QComboBox>(page, 0, "tc_comp_combo");
    QComboBox *action2 = editor<QComboBox>(page, 1, "output_action_combo");
    QDoubleSpinBox *wire2 = editor<QDoubleSpinBox>(page, 1, "wire_res_spin");
    QVERIFY(type1 && cj1 && action2 && wire2);
    type1->setCurrentIndex(1);
    cj1->setCurrentIndex(2);
    action2->setCurrentIndex(1);
    wire2->setValue(1.27);
    MemoryProto written;
    QVERIFY(page->run_write_eeprom(&written));
    const QByteArray held = written.memory.mid(image_base, image_length);
    QCOMPARE(quint8(held.at(flags_2 - image_base)), quint8(0x20));
    QCOMPARE(held.mid(332 - image_base, 2).toHex(), QByteArray("7f00"));
    // A fresh page again, so the read has something to show.
    QVERIFY(page->run_reset_defaults(false));
    QCOMPARE(type1->currentIndex(), 0);
    QCOMPARE(action2->currentIndex(), 0);

    device.memory[104] = char(51);
    QTextCodec *codec = QTextCodec::codecForName("Windows-1251");
    QVERIFY(codec);
    const QByteArray name = codec->fromUnicode(model());
    device.set_text(175, name + QByteArray(32 - name.size(), '\0'));
    device.memory.replace(image_base, image_length, held);
    device.fw_version[0] = 1;
    device.fw_version[1] = 4;
    device.fw_version[2] = 6;
    connect_device("/dev/hidraw-sim173");
    QCOMPARE(window->current_device, page);

    // Read: the device's settings show on the page, the output action too.
    window->read_eeprom_click();
    QCOMPARE(type1->currentIndex(), 1);
    QCOMPARE(cj1->currentIndex(), 2);
    QCOMPARE(action2->currentIndex(), 1);
    QCOMPARE(wire2->value(), 1.27);

    // Changed and written: only channel 1's flag byte and the checksum differ.
    editor<QComboBox>(page, 0, "glitch_combo")->setCurrentIndex(1);
    window->write_eeprom_click();
    const QByteArray now = device.memory.mid(image_base, image_length);
    for (int i = 0; i < image_length; ++i)
        if (now.at(i) != held.at(i))
            QVERIFY2(image_base + i == flags_1 || i >= image_length - 2, qPrintable(QString::number(image_base + i)));
    QCOMPARE(quint8(now.at(flags_1 - image_base)), quint8(0x01));

    // Compared: the device's channel 2 output is now idle.
    device.memory[flags_2] = char(0x40);
    put_crc(device.memory);
    window->compare_device_click();
    QVERIFY(window->compare_active);
    QCOMPARE(editor<QLabel>(page, 1, "output_action_cmp")->text(), QString("Idle"));
    window->back_btn_click();
    QVERIFY(!window->compare_active);
    window->back_btn_click();
    hid->unplug("/dev/hidraw-sim173");
    QTRY_COMPARE_WITH_TIMEOUT(window->info_tiles.size(), 0, 15000);

    // Older firmware: no splitting, no cold junction from the other channel.
    device.fw_version[2] = 4;
    connect_device("/dev/hidraw-sim173b");
    QCOMPARE(window->current_device, page);
    for (int channel = 0; channel < 2; ++channel) {
        QVERIFY(editor<QComboBox>(page, channel, "splitting_combo")->isHidden());
        QCOMPARE(editor<QComboBox>(page, channel, "tc_comp_combo")->findText("Other channel"), -1);
    }

    QCOMPARE(boxes.count(), 0);
    hid->unplug("/dev/hidraw-sim173b");
}

QTEST_MAIN(tst_zvr173run)
#include "tst_zvr173run.moc"
