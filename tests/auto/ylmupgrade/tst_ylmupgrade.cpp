/*
 * Drives a YLM test page through a complete firmware upgrade against a simulated uploader that
 * sits behind a memory-protocol endpoint. The helpers build binary images of length-prefixed
 * records, turn them into the uppercase hex text the page takes, and split images back into
 * records so they can be compared with what the simulator received. Each test builds a Rig and
 * calls run_upgrade once. The Rig fills the device memory, wires the endpoint to the simulator,
 * attaches a progress bar and records waits instead of sleeping. Assertions then look at the
 * frames, waits, progress, message boxes, and the protocol calls made before and after the upload.
 */
#include "kparamdesc.h"
#include "memoryproto.h"
#include "messageboxanswerer.h"
#include "simylmuploader.h"
#include "ylmtestpage.h"

#include <QComboBox>
#include <QProgressBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>

namespace {

// A firmware image of records with these data lengths; data bytes run
// 1, 2, 3, ... (never 0), and image bytes 66 and 67 carry the kind tag.
QByteArray image_of(const QList<int> &lengths, quint8 tag_high = 0xE8, quint8 tag_low = 0xF2)
{
    // Each record is a two-byte big-endian length followed by that many data bytes, so lengths
    // {100} give a 102-byte image: 00 64, then data bytes 01 to 64 hex.
    QByteArray image;
    int next = 0;
    for (int length : lengths) {
        image.append(char(length >> 8));
        image.append(char(length & 0xFF));
        for (int i = 0; i < length; ++i) {
            // The counter runs on across records and wraps after 255 values: the 255th data byte
            // is 255 and the 256th is 1 again, so no data byte is ever zero.
            image.append(char(next % 255 + 1));
            ++next;
        }
    }
    // Padding only makes indices 66 and 67 exist. Every length list used here already gives at
    // least 68 bytes (the smallest, {61, 10}, gives 75), so these images carry no padding.
    if (image.size() < 68)
        image.append(QByteArray(68 - image.size(), char(0x5A))); // the caller keeps it whole
    // The tag overwrites whatever byte sits there. For {100} those are the first record's 65th and
    // 66th data bytes, and for every list used here no length field lies at 66 or 67.
    image[66] = char(tag_high);
    image[67] = char(tag_low);
    return image;
}

// The file text of an image: two capital hexadecimal digits a byte.
QByteArray file_of(const QByteArray &image)
{
    // After toUpper, byte n fills characters 2n and 2n+1, so the tag bytes 66 and 67 land at
    // characters 132 to 135.
    return image.toHex().toUpper();
}

// The records of an image, each with its length field.
QList<QByteArray> records_of(const QByteArray &image)
{
    QList<QByteArray> out;
    // The loop stops once fewer than two bytes remain. A record that announces more than is left
    // comes back short, because mid stops at the end.
    for (int pos = 0; pos + 2 <= image.size();) {
        // Big-endian: bytes 01 00 give 256, and 00 FF give 255.
        const int length = (quint8(image.at(pos)) << 8) | quint8(image.at(pos + 1));
        out << image.mid(pos, length + 2);
        pos += length + 2;
    }
    return out;
}

QByteArray end_frame()
{
    // The expected closing frame has the tag 0x04 in front and zeros after it, unlike the 0x03 tag
    // of record frames.
    QByteArray frame(64, '\0');
    frame[0] = 0x04;
    return frame;
}

// A device of type 10 with a configuration of its own: address 7 at 9600
// baud, interval 10.
void fill_device(MemoryProto &proto)
{
    // The eleven bytes from offset 1 are the configuration the page is expected to read first and
    // write back unchanged afterwards.
    proto.memory.replace(1, 11, QByteArray::fromHex("07000101022800008B0200"));
    // Byte 104 starts as 0x55 rather than the type id 10, so a test can tell whether the page
    // wrote the type id back.
    proto.memory[104] = char(0x55);
}

// The page, its endpoint with the simulated device behind it, the waits taken
// instead of slept, and message boxes answered.
struct Rig
{
    explicit Rig(const QString &model = QStringLiteral("YLM-512-110-420-222-211"))
        : page(model)
    {
        fill_device(proto);
        proto.set_backend(&device);
        page.set_progress_bar(&bar);
        // Recording the durations lets tests compare the exact sequence of waits without the run
        // taking real time.
        page.waiter = [this](int ms) { waits << ms; };
    }

    bool upgrade(QByteArray file)
    {
        return page.run_upgrade(&proto, file);
    }

    // Nothing read, sent or written.
    bool untouched() const
    {
        // True only if the page stopped before its first 3 s wait: no protocol call, no uploader
        // write or read, and no recorded wait.
        return proto.calls.isEmpty() && device.write_sizes.isEmpty() && device.reads == 0
               && waits.isEmpty();
    }

    // Declared first, so it is constructed before the page and destroyed after it.
    MessageBoxAnswerer boxes;
    YlmTestPage page;
    MemoryProto proto;
    SimYlmUploader device;
    QProgressBar bar;
    QList<int> waits;
};

} // namespace

class tst_YlmUpgrade : public QObject
{
    Q_OBJECT

private slots:
    void fileChecks_data();
    void fileChecks();
    void framing_data();
    void framing();
    void retries_data();
    void retries();
    void writeBackAfterUpgrade();
    void refusedBeforeAnyTraffic_data();
    void refusedBeforeAnyTraffic();
    void failedPreReadStillUploads();
    void emptyImageUploadsNothing();
};

void tst_YlmUpgrade::fileChecks_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("accepted");

    // Lengths {100} give 204 characters of text, and the check below confirms that the tag
    // occupies characters 132 to 135.
    const QByteArray good = file_of(image_of({100}));
    QVERIFY(good.mid(132, 4) == "E8F2");
    const QString io10 = QStringLiteral("YLM-512-110-420-222-211");

    QTest::newRow("E8F2 on type 10") << io10 << good << true;
    QByteArray lower = good;
    // The tag is compared as text, so the same bytes written in small letters are refused.
    lower.replace(132, 4, "e8f2");
    QTest::newRow("e8f2") << io10 << lower << false;
    QTest::newRow("29EE") << io10 << file_of(image_of({100}, 0x29, 0xEE)) << false;
    QTest::newRow("3A8B") << io10 << file_of(image_of({100}, 0x3A, 0x8B)) << false;
    // Cut at 135 characters, the text ends inside the tag's last digit pair.
    QTest::newRow("135 characters") << io10 << good.left(135) << false;
    QByteArray bad_pair = good;
    // Characters 20 and 21 form byte 10, and G is no hexadecimal digit. The -1 and blank rows
    // spoil byte 20 the same way, and all three are reported as the wrong device type.
    bad_pair.replace(20, 2, "0G");
    QTest::newRow("pair 0G") << io10 << bad_pair << false;
    QByteArray minus_one = good;
    minus_one.replace(40, 2, "-1");
    QTest::newRow("pair -1") << io10 << minus_one << false;
    QByteArray no_digit = good;
    no_digit.replace(40, 2, "  ");
    QTest::newRow("pair of blanks") << io10 << no_digit << false;

    // The model name decides which tag passes: type 9 takes E8F2 like type 10, type 17 takes 3A8B,
    // type 34 takes 29EE, and a type with no tag accepts neither.
    QTest::newRow("type 9") << QStringLiteral("YLM-512-100-420-222-211") << good << true;
    QTest::newRow("3A8B on type 17") << QStringLiteral("YLM-523")
                                     << file_of(image_of({100}, 0x3A, 0x8B)) << true;
    QTest::newRow("E8F2 on type 17") << QStringLiteral("YLM-523") << good << false;
    QTest::newRow("29EE on type 34") << QStringLiteral("YLM-308-100-000-100")
                                     << file_of(image_of({100}, 0x29, 0xEE)) << true;
    QTest::newRow("E8F2 on type 34") << QStringLiteral("YLM-308-100-000-100") << good << false;
    QTest::newRow("type without a tag, E8F2") << QStringLiteral("YLM-999") << good << false;
    QTest::newRow("type without a tag, 29EE") << QStringLiteral("YLM-999")
                                              << file_of(image_of({100}, 0x29, 0xEE)) << false;
}

void tst_YlmUpgrade::fileChecks()
{
    QFETCH(QString, model);
    QFETCH(QByteArray, file);
    QFETCH(bool, accepted);

    Rig rig(model);
    const bool ok = rig.upgrade(file);
    if (accepted) {
        QVERIFY(ok);
        QCOMPARE(rig.boxes.count(), 0);
        QCOMPARE(rig.bar.format(), QStringLiteral("Firmware upgraded successfully"));
        QCOMPARE(rig.device.end_frames, 1);
        // After a good upload, byte 104 holds the page's type id instead of 0x55.
        QCOMPARE(rig.proto.memory.at(104), char(rig.page.type_id));
        return;
    }
    QVERIFY(!ok);
    QCOMPARE(rig.boxes.count(), 1);
    QCOMPARE(rig.boxes.last().title, QStringLiteral("Error"));
    QCOMPARE(rig.boxes.last().text, QStringLiteral("File corresponds to another type of device!"));
    QCOMPARE(rig.bar.format(), QStringLiteral("File corresponds to another type of device!"));
    // A refused file leaves the device alone, because the text and its tag are checked before
    // anything is read or sent.
    QVERIFY(rig.untouched());
}

void tst_YlmUpgrade::framing_data()
{
    QTest::addColumn<QList<int>>("lengths");
    QTest::addColumn<QList<int>>("frames_per_record");
    QTest::addColumn<int>("last_frame_bytes"); // record bytes in the first record's last frame

    // A record frame is one 0x03 byte plus 63 record bytes, length field included. L 61 makes a
    // 63-byte record that fills one frame exactly, while L 62 makes 64 bytes, so a second frame
    // carries 1 byte.
    QTest::newRow("L 61: one frame") << QList<int>{61, 10} << QList<int>{1, 1} << 63;
    QTest::newRow("L 62: two frames") << QList<int>{62, 10} << QList<int>{2, 1} << 1;
    // 0x80 is 128 data bytes, 130 in all: 63 + 63 + 4. 0xFF gives 257 bytes (four full frames and
    // 5 left), and 0x100 gives 258 (6 left).
    QTest::newRow("L 0x0080: three frames") << QList<int>{0x80} << QList<int>{3} << 4;
    QTest::newRow("L 0x00FF") << QList<int>{0xFF, 3} << QList<int>{5, 1} << 5;
    QTest::newRow("L 0x0100, high byte set") << QList<int>{0x100} << QList<int>{5} << 6;
    // A zero-length record is just its two length bytes and still takes a frame of its own; the 70
    // makes 72 bytes, which is 63 + 9.
    QTest::newRow("empty records") << QList<int>{70, 0, 0} << QList<int>{2, 1, 1} << 9;
}

void tst_YlmUpgrade::framing()
{
    QFETCH(QList<int>, lengths);
    QFETCH(QList<int>, frames_per_record);
    QFETCH(int, last_frame_bytes);

    const QByteArray image = image_of(lengths);
    const QList<QByteArray> records = records_of(image);
    // These lists give no padding, so splitting the image again yields exactly one record per
    // length.
    QCOMPARE(records.size(), lengths.size());

    Rig rig;
    QVERIFY(rig.upgrade(file_of(image)));

    // Every write hands over 65 bytes; the device receives 64 of them.
    for (quint16 size : qAsConst(rig.device.write_sizes))
        QCOMPARE(size, quint16(65));
    QCOMPARE(rig.device.records, records);
    // An empty partial buffer means no record was left half sent.
    QVERIFY(rig.device.partial.isEmpty());

    int frame = 0;
    for (int r = 0; r < records.size(); ++r) {
        for (int f = 0; f < frames_per_record.at(r); ++f, ++frame) {
            const QByteArray sent = rig.device.frames.at(frame);
            QCOMPARE(sent.size(), 64);
            QCOMPARE(sent.at(0), char(0x03));
            // Frame f carries record bytes 63f to 63f+62, and the last frame of a record is
            // zero-padded to 63 bytes.
            QByteArray payload = records.at(r).mid(63 * f, 63);
            if (r == 0 && f == frames_per_record.at(0) - 1)
                QCOMPARE(payload.size(), last_frame_bytes);
            payload.append(QByteArray(63 - payload.size(), '\0'));
            QCOMPARE(sent.mid(1), payload);
        }
    }
    // Exactly one frame follows the record frames, and it is the end frame.
    QCOMPARE(rig.device.frames.size(), frame + 1);
    QCOMPARE(rig.device.frames.last(), end_frame());

    // Waits: 3 s before, 30 ms after each record, 500 ms before the end
    // answer, 5 s before the write-back.
    QList<int> waits{3000};
    // One 30 ms wait per record, however many frames the record took.
    for (int r = 0; r < records.size(); ++r)
        waits << 30;
    waits << 500 << 5000;
    QCOMPARE(rig.waits, waits);
    // The bar counts image bytes, not characters of the hex text, and it ends full.
    QCOMPARE(rig.bar.maximum(), image.size());
    QCOMPARE(rig.bar.value(), image.size());
}

void tst_YlmUpgrade::retries_data()
{
    QTest::addColumn<QList<int>>("answers");    // to the record transmissions, in order
    QTest::addColumn<int>("end_answer");
    QTest::addColumn<int>("transmissions");
    QTest::addColumn<int>("end_frames");
    QTest::addColumn<bool>("success");

    // Going by the rows, 0x11 accepts a record, 0x22 refuses it, and 0x33 is the good end answer.
    const int S = SimYlmUploader::Silent;
    // Two records: the first of 100 bytes, the second of 10.
    QTest::newRow("22 22 22 11: sent four times, goes on")
        << QList<int>{0x22, 0x22, 0x22, 0x11} << 0x33 << 5 << 1 << true;
    // A fourth refusal in a row ends the upload with no end frame.
    QTest::newRow("four times 22: stops")
        << QList<int>{0x22, 0x22, 0x22, 0x22} << 0x33 << 4 << 0 << false;
    QTest::newRow("on the second record")
        << QList<int>{0x11, 0x22, 0x22, 0x22, 0x22} << 0x33 << 5 << 0 << false;
    // The silent answer does not reset the refusal count, so the fourth refusal stops the upload
    // at the fifth transmission.
    QTest::newRow("refusals counted across a lost answer")
        << QList<int>{0x22, S, 0x22, 0x22, 0x22} << 0x33 << 5 << 0 << false;
    // Each record is refused three times and then accepted; the accept resets the count, so all
    // eight transmissions lead to success.
    QTest::newRow("an accept clears the count")
        << QList<int>{0x22, 0x22, 0x22, 0x11, 0x22, 0x22, 0x22, 0x11} << 0x33 << 8 << 1 << true;
    // Silence neither resends nor stops: both records go once and the end frame goes, but the
    // silent end answer fails the upgrade.
    QTest::newRow("never answers") << QList<int>{S, S} << S << 2 << 1 << false;
    // With an empty list both records pass, and the 0x22 and 0x00 end answers tried here both
    // fail.
    QTest::newRow("end answered 22") << QList<int>{} << 0x22 << 2 << 1 << false;
    QTest::newRow("end answered 00") << QList<int>{} << 0x00 << 2 << 1 << false;
}

void tst_YlmUpgrade::retries()
{
    QFETCH(QList<int>, answers);
    QFETCH(int, end_answer);
    QFETCH(int, transmissions);
    QFETCH(int, end_frames);
    QFETCH(bool, success);

    // Records of 102 and 12 bytes, 114 in all, which is the bar's maximum.
    const QByteArray image = image_of({100, 10});
    Rig rig;
    rig.device.record_answers = answers;
    rig.device.end_answer = end_answer;
    QCOMPARE(rig.upgrade(file_of(image)), success);

    QCOMPARE(rig.device.records.size(), transmissions);
    QCOMPARE(rig.device.end_frames, end_frames);
    // The bar moves by the record's size for every transmission, resends
    // included; the bar itself takes no step past its maximum.
    int moved = 0;
    for (const QByteArray &record : qAsConst(rig.device.records)) {
        // For the row 22 22 22 11: the first 102 is taken, the next three would reach 204 and are
        // skipped, and the final 12 brings the count to 114.
        if (moved + record.size() <= image.size())
            moved += record.size();
    }
    QCOMPARE(rig.bar.maximum(), image.size());
    QCOMPARE(rig.bar.value(), moved);

    if (success) {
        QCOMPARE(rig.boxes.count(), 0);
        QCOMPARE(rig.bar.format(), QStringLiteral("Firmware upgraded successfully"));
    } else {
        QCOMPARE(rig.boxes.count(), 1);
        QCOMPARE(rig.boxes.last().title, QStringLiteral("Error"));
        QCOMPARE(rig.boxes.last().text, QStringLiteral("Firmware upgrade failed!"));
    }
    // Whatever the outcome, the configuration and the type id go back.
    QCOMPARE(rig.proto.count(MemoryProto::WriteCfgBlock), 1);
    QCOMPARE(rig.proto.memory.at(104), char(10));
    QCOMPARE(rig.waits.first(), 3000);
    QCOMPARE(rig.waits.last(), 5000);
    // A 500 ms wait comes only with an end frame, so a run stopped before the end frame has none.
    QCOMPARE(rig.waits.count(500), end_frames);
}

// The page reads the device before the upload, shows what it read without
// marking itself modified, and writes it back afterwards with the type id.
void tst_YlmUpgrade::writeBackAfterUpgrade()
{
    Rig rig;
    const QByteArray configuration = rig.proto.memory.mid(1, 11);
    // The spy shows that filling the form from the device emits no modified signal.
    QSignalSpy modified(&rig.page, &KDevice::modified);
    QVERIFY(rig.upgrade(file_of(image_of({100}))));
    QCOMPARE(modified.count(), 0);
    // The reading flag is down again once the upgrade returns.
    QVERIFY(!rig.page.upgrade_reading);
    QCOMPARE(rig.page.form->mb_address_spin->value(), 7);
    QCOMPARE(rig.page.form->baud_rate_combo->currentText(), QStringLiteral("9600"));
    QCOMPARE(rig.page.form->mb_interval_spin->value(), 10);

    const QList<MemoryProto::Call> calls = rig.proto.calls;
    // Exactly three calls: read the block, write it back unchanged at address 1, then write the
    // type id 10 to byte 104.
    QCOMPARE(calls.size(), 3);
    QCOMPARE(calls.at(0).op, MemoryProto::ReadCfgBlock);
    QCOMPARE(calls.at(1).op, MemoryProto::WriteCfgBlock);
    QCOMPARE(calls.at(1).address, quint16(1));
    QCOMPARE(calls.at(1).data, configuration);
    QCOMPARE(calls.at(2).op, MemoryProto::WriteCfgData);
    QCOMPARE(calls.at(2).address, quint16(104));
    QCOMPARE(calls.at(2).data, QByteArray(1, char(10)));
    QCOMPARE(rig.proto.memory.mid(1, 11), configuration);
    QCOMPARE(rig.proto.memory.at(104), char(10));
}

void tst_YlmUpgrade::refusedBeforeAnyTraffic_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<bool>("with_transport");

    // Here a null backend leaves the endpoint without transport. The other rows keep the transport
    // but carry a record chain the page refuses.
    QTest::newRow("endpoint without a transport") << image_of({100}) << false;
    QByteArray past_end = image_of({100});
    past_end.append(char(0x00));
    past_end.append(char(0x20)); // 32 bytes announced, 3 there
    past_end.append("abc");
    QTest::newRow("record past the end") << past_end << true;
    QByteArray cut_length = image_of({100});
    cut_length.append(char(0x00)); // a length field of one byte
    QTest::newRow("image ends inside a length field") << cut_length << true;
    QByteArray long_first = image_of({100});
    long_first[0] = char(0x01); // 356 bytes announced
    QTest::newRow("first record too long") << long_first << true;
}

void tst_YlmUpgrade::refusedBeforeAnyTraffic()
{
    QFETCH(QByteArray, image);
    QFETCH(bool, with_transport);

    Rig rig;
    if (!with_transport)
        rig.proto.set_backend(nullptr);
    QVERIFY(!rig.upgrade(file_of(image)));
    QCOMPARE(rig.boxes.count(), 1);
    QCOMPARE(rig.boxes.last().text, QStringLiteral("Firmware upgrade failed!"));
    QCOMPARE(rig.boxes.last().title, QStringLiteral("Error"));
    QVERIFY(rig.untouched());
    // The type id is not written either, so byte 104 keeps its 0x55.
    QCOMPARE(rig.proto.memory.at(104), char(0x55));
    // A null endpoint is refused as well.
    QVERIFY(!rig.page.run_upgrade(nullptr, image)); // no endpoint at all
}

// The device's configuration could not be read: the upload still runs to
// its end frame, nothing of the page goes to the device, the type id does.
void tst_YlmUpgrade::failedPreReadStillUploads()
{
    Rig rig;
    // Only the block read fails; block and byte writes still reach memory.
    rig.proto.fail(MemoryProto::ReadCfgBlock);
    const QByteArray configuration = rig.proto.memory.mid(1, 11);
    const int address_before = rig.page.form->mb_address_spin->value();

    QVERIFY(rig.upgrade(file_of(image_of({100, 10}))));
    QCOMPARE(rig.device.records.size(), 2);
    QCOMPARE(rig.device.end_frames, 1);
    QCOMPARE(rig.bar.format(), QStringLiteral("Firmware upgraded successfully"));
    // The read failure is the only box shown; the upload itself reports success.
    QCOMPARE(rig.boxes.count(), 1);
    QCOMPARE(rig.boxes.boxes.first().text, QStringLiteral("Read device failed!"));
    // The form keeps its earlier values, since nothing was read into it.
    QCOMPARE(rig.page.form->mb_address_spin->value(), address_before);

    // With no configuration read, the block write-back is skipped and memory keeps its
    // configuration, while the single byte write still sets the type id at 104.
    QCOMPARE(rig.proto.count(MemoryProto::WriteCfgBlock), 0);
    QCOMPARE(rig.proto.memory.mid(1, 11), configuration);
    const QList<MemoryProto::Call> bytes = rig.proto.calls_of(MemoryProto::WriteCfgData);
    QCOMPARE(bytes.size(), 1);
    QCOMPARE(bytes.first().address, quint16(104));
    QCOMPARE(rig.proto.memory.at(104), char(10));
}

void tst_YlmUpgrade::emptyImageUploadsNothing()
{
    Rig rig;
    // upload_records is called directly with the uploader, with no hex text and no tag check. An
    // empty image succeeds with no frame and a bar maximum of 0.
    QVERIFY(rig.page.upload_records(&rig.device, QByteArray()));
    QVERIFY(rig.device.write_sizes.isEmpty());
    QCOMPARE(rig.bar.maximum(), 0);
    // A chain that does not close is refused here too, without a frame.
    QVERIFY(!rig.page.upload_records(&rig.device, QByteArray::fromHex("0005AA")));
    QVERIFY(rig.device.write_sizes.isEmpty());
}

QTEST_MAIN(tst_YlmUpgrade)
#include "tst_ylmupgrade.moc"
