/*
 * Tests KFileProto, which serves a configuration dump through the same read and write calls a
 * device protocol offers. The dump comes either from a file or from bytes handed to the
 * constructor. In ReadWrite mode, writes land in an in-memory copy and reach the file only through
 * commit(). The cases check this by reading the file back after commits and after objects are
 * dropped. They also cover paths that can't be used, the max_dump_size bound on copies, and
 * identity calls that a dump refuses.
 */
#include "kfileproto.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

class tst_KFileProto : public QObject
{
    Q_OBJECT

private:
    // Shared by every case, so names persist between data rows; make_file overwrites a file of the
    // same name because WriteOnly truncates it.
    QTemporaryDir dir;

    // Returns the full path, or an empty QString when the file can't be opened or fewer bytes than
    // given were written; held_bytes checks for the empty result.
    QString make_file(const QString &name, const QByteArray &content)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            return QString();
        return path;
    }
    // A file that can't be opened reads as an empty array, so a missing file and an empty one
    // compare the same here.
    static QByteArray contents(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Byte i is i * 7 + 3 truncated to a char, e.g. bytes 0, 1, 2 are 3, 10, 17 and byte 37 wraps
    // from 262 to 6; because 7 is odd, the first 256 bytes are all different, so a block read from
    // a wrong offset shows.
    static QByteArray pattern(int size)
    {
        QByteArray bytes(size, '\0');
        for (int i = 0; i < size; ++i)
            bytes[i] = char(i * 7 + 3);
        return bytes;
    }

private slots:
    // Every case writes into dir, so nothing can run without it.
    void initTestCase() { QVERIFY(dir.isValid()); }

    void read_block_data();
    void read_block();
    void read_byte();
    void write_into_new_file();
    void write_keeps_old_file_until_commit();
    void write_past_end_grows_and_keeps_tail();
    void identity_reads_fail();
    void unusable_files_data();
    void unusable_files();
    void size_bound_data();
    void size_bound();
    void held_bytes_data();
    void held_bytes();
};

// Rows are checked against a 150-byte dump: a block is read only when address + count stays within
// 150, so 100 + 64 = 164 fails while 0 + 150 ends exactly at the end, and a zero count at 150
// succeeds.
void tst_KFileProto::read_block_data()
{
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("ok");
    QTest::newRow("inside") << 100 << 50 << true;
    QTest::newRow("past end") << 100 << 64 << false;
    QTest::newRow("ends at end") << 0 << 150 << true;
    QTest::newRow("starts at end") << 150 << 1 << false;
    QTest::newRow("beyond end") << 4000 << 8 << false;
    QTest::newRow("empty at end") << 150 << 0 << true;
}

void tst_KFileProto::read_block()
{
    QFETCH(int, address);
    QFETCH(int, count);
    QFETCH(bool, ok);
    // The dump size, 150, is the end the rows are measured against.
    const QByteArray dump = pattern(150);
    // The one-argument constructor opens the dump in the default mode, which takes reads.
    KFileProto proto(make_file("read.bin", dump));
    QVERIFY(proto.is_open());

    // Filled with 0x5A so that a failed read which wrote part of the array would show.
    QByteArray data(count, '\x5A');
    const QByteArray before = data;
    // The address is narrowed to quint16, which read_cfg_block takes; every row's address fits.
    QCOMPARE(proto.read_cfg_block(quint16(address), &data), ok);
    if (ok)
        QCOMPARE(data, dump.mid(address, count));
    else
        QCOMPARE(data, before); // a short read leaves the caller's array alone
    // A null output array is refused without reading.
    QVERIFY(!proto.read_cfg_block(0, nullptr));
}

void tst_KFileProto::read_byte()
{
    // Three bytes, so offsets 0 to 2 are readable and 3 is the end.
    KFileProto proto(make_file("byte.bin", QByteArray("\x10\x20\x30", 3)));
    quint8 value = 0x77;
    QVERIFY(proto.read_cfg_data(2, &value));
    QCOMPARE(value, quint8(0x30));
    value = 0x77;
    // Offset 3 equals the dump size, so the read fails and value keeps its old content.
    QVERIFY(!proto.read_cfg_data(3, &value));
    QCOMPARE(value, quint8(0x77));
    QVERIFY(!proto.read_cfg_data(0, nullptr));
    // A read-only dump takes no writes.
    QVERIFY(!proto.write_cfg_data(0, 1));
    // The refused write left the file as it was.
    QCOMPARE(contents(dir.filePath("byte.bin")), QByteArray("\x10\x20\x30", 3));
}

void tst_KFileProto::write_into_new_file()
{
    const QString path = dir.filePath("new.bin");
    // No file exists at this path yet, and the dump still opens, as an empty one.
    KFileProto proto(path, KFileProto::ReadWrite);
    QVERIFY(proto.is_open());
    QVERIFY(proto.write_cfg_data(10, 0xAB));
    // The write is held in the copy only.
    QVERIFY(!QFile::exists(path)); // nothing on disk before the commit
    QVERIFY(proto.commit());
    // Writing offset 10 of an empty dump grows it to 11 bytes, with offsets 0 to 9 filled with
    // zeros.
    QByteArray expected(11, '\0');
    expected[10] = char(0xAB);
    QCOMPARE(contents(path), expected);

    // A file that can't be made: the writes land in the copy, the commit
    // fails and nothing appears.
    const QString nowhere = dir.filePath("no-such-folder/dump.bin");
    // The folder is missing, yet the dump opens and takes writes, since they go to the copy.
    KFileProto lost(nowhere, KFileProto::ReadWrite);
    QVERIFY(lost.write_cfg_data(0, 1));
    // The commit can't create the file, so it reports failure.
    QVERIFY(!lost.commit());
    QVERIFY(!QFile::exists(nowhere));
}

void tst_KFileProto::write_keeps_old_file_until_commit()
{
    const QByteArray old = pattern(64);
    const QString path = make_file("old.bin", old);
    {
        // Scoped so that proto is destroyed before the file is read.
        KFileProto proto(path, KFileProto::ReadWrite);
        QVERIFY(proto.write_cfg_block(8, QByteArray(16, '\x11')));
        // The page reads back what it wrote, from the copy.
        QByteArray back(16, '\0');
        QVERIFY(proto.read_cfg_block(8, &back));
        QCOMPARE(back, QByteArray(16, '\x11'));
        // Dropped without commit, as after a failed page write.
    }
    // Destroying the object without commit() left the file byte for byte as it was.
    QCOMPARE(contents(path), old);
}

void tst_KFileProto::write_past_end_grows_and_keeps_tail()
{
    const QByteArray old = pattern(40);
    const QString path = make_file("grow.bin", old);
    KFileProto proto(path, KFileProto::ReadWrite);
    // Overwrites offsets 4 to 7 inside the 40-byte dump.
    QVERIFY(proto.write_cfg_block(4, QByteArray(4, '\x22')));
    // Offset 50 lies past the end, so the dump grows to 52 bytes.
    QVERIFY(proto.write_cfg_block(50, QByteArray(2, '\x33')));
    // The firmware bytes are expected at offset 0, as the expected array built below shows.
    QVERIFY(proto.write_firmware(QByteArray("\x01\x02", 2)));
    // An empty block past the end writes nothing and does not grow the dump.
    QVERIFY(proto.write_cfg_block(500, QByteArray()));
    QVERIFY(proto.commit());

    // Traced: the old 40 bytes, with 4..7 set to 0x22 and 0..1 set from the firmware write; then
    // 10 zero bytes for offsets 40..49; then 0x33 at offsets 50 and 51, giving 52 bytes in all.
    QByteArray expected = old;
    expected.replace(4, 4, QByteArray(4, '\x22'));
    expected.replace(0, 2, QByteArray("\x01\x02", 2));
    expected.append(QByteArray(10, '\0'));
    expected.append(QByteArray(2, '\x33'));
    QCOMPARE(contents(path), expected);
}

// A dump has no device identity, so each identity read fails, and the outputs, seeded with
// recognisable values, must come back unchanged.
void tst_KFileProto::identity_reads_fail()
{
    KFileProto proto(make_file("id.bin", pattern(256)));
    int type_id = 42;
    QString name = "kept";
    KVersion version(1, 2, 3);
    quint32 number = 99;
    QVERIFY(!proto.read_id(&type_id));
    QVERIFY(!proto.read_dev_string(&name));
    QVERIFY(!proto.read_fw_version(&version));
    QVERIFY(!proto.read_bl_version(&version));
    QVERIFY(!proto.read_mfg_number(&number));
    QVERIFY(!proto.write_mfg_number(5));
    // read_fw_kind returns no success flag; a dump gives 0.
    QCOMPARE(proto.read_fw_kind(), 0);
    QCOMPARE(type_id, 42);
    QCOMPARE(name, QString("kept"));
    QCOMPARE(version, KVersion(1, 2, 3));
    QCOMPARE(number, 99u);
}

// Every row is expected to fail to open. The mode goes in as an int column and is cast back to
// KFileProto::Mode.
void tst_KFileProto::unusable_files_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("mode");
    QTest::newRow("folder, read") << "folder" << int(KFileProto::ReadOnly);
    QTest::newRow("folder, write") << "folder" << int(KFileProto::ReadWrite);
    QTest::newRow("missing, read") << "missing" << int(KFileProto::ReadOnly);
    QTest::newRow("write-protected, write") << "protected" << int(KFileProto::ReadWrite);
    QTest::newRow("endless device, read") << "device" << int(KFileProto::ReadOnly);
    QTest::newRow("endless device, write") << "device" << int(KFileProto::ReadWrite);
    QTest::newRow("pipe, read") << "pipe" << int(KFileProto::ReadOnly);
    QTest::newRow("pipe, write") << "pipe" << int(KFileProto::ReadWrite);
}

void tst_KFileProto::unusable_files()
{
    QFETCH(QString, kind);
    QFETCH(int, mode);
    QString path;
    // Each branch gives a path of the kind named by the row.
    if (kind == "folder") {
        QVERIFY(QDir(dir.path()).mkpath("sub"));
        path = dir.filePath("sub");
    } else if (kind == "missing") {
        path = dir.filePath("nothing-here.bin");
    } else if (kind == "device") {
        // A character device that reads without end.
        path = QStringLiteral("/dev/zero");
    } else if (kind == "pipe") {
        path = dir.filePath("dump.fifo");
        // dir is shared across rows, so the FIFO from the read row is still there for the write
        // row, and a second mkfifo would fail.
        if (!QFileInfo::exists(path))
            QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    } else {
        // Only the write row uses this file; a write-protected file is expected to be refused in
        // ReadWrite mode.
        path = make_file("protected.bin", pattern(32));
        // Leaves only the owner's read right.
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
        // A user whose rights ignore permissions can still write, and the row could not test
        // refusal.
        if (QFileInfo(path).isWritable())
            QSKIP("running with rights that ignore file permissions");
    }
    // Nothing is open, so every call below must fail.
    KFileProto proto(path, KFileProto::Mode(mode));
    QVERIFY(!proto.is_open());
    QByteArray data(4, '\x01');
    quint8 value = 0;
    QVERIFY(!proto.read_cfg_block(0, &data));
    // The failed read did not touch the caller's array.
    QCOMPARE(data, QByteArray(4, '\x01'));
    QVERIFY(!proto.read_cfg_data(0, &value));
    QVERIFY(!proto.write_cfg_block(0, data));
    QVERIFY(!proto.write_cfg_data(0, 1));
    QVERIFY(!proto.write_firmware(data));
    QVERIFY(!proto.commit());
    if (kind == "protected")
        QCOMPARE(contents(path), pattern(32));
    if (kind == "missing")
        QVERIFY(!QFile::exists(path));
}

// In ReadWrite mode the whole file is copied, so a file above max_dump_size is refused. ReadOnly
// reads blocks in place, so even 100 MiB opens.
void tst_KFileProto::size_bound_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("opens");
    // Rows are placed at the bound and one byte over it.
    const qint64 bound = KFileProto::max_dump_size;
    QTest::newRow("at the bound, write") << bound << int(KFileProto::ReadWrite) << true;
    QTest::newRow("one byte over, write") << bound + 1 << int(KFileProto::ReadWrite) << false;
    QTest::newRow("100 MiB, write") << qint64(100) * 1024 * 1024 << int(KFileProto::ReadWrite) << false;
    // Reading takes blocks where they are and copies nothing whole.
    QTest::newRow("100 MiB, read") << qint64(100) * 1024 * 1024 << int(KFileProto::ReadOnly) << true;
}

void tst_KFileProto::size_bound()
{
    QFETCH(qint64, size);
    QFETCH(int, mode);
    QFETCH(bool, opens);
    // Sparse: the size costs no disk.
    const QString path = make_file("large.bin", pattern(32));
    // Extends the 32-byte file with zeros up to the row's size; the pattern stays in the first 32
    // bytes.
    QVERIFY(QFile::resize(path, size));
    // Kept so that a refused dump can be shown not to have rewritten the file.
    const QDateTime written = QFileInfo(path).lastModified();

    KFileProto proto(path, KFileProto::Mode(mode));
    QCOMPARE(proto.is_open(), opens);
    QByteArray data(32, '\0');
    // The read succeeds exactly when the dump opened.
    QCOMPARE(proto.read_cfg_block(0, &data), opens);
    if (opens) {
        QCOMPARE(data, pattern(32));
        if (mode == KFileProto::ReadWrite) {
            QVERIFY(proto.write_cfg_block(0, QByteArray(4, '\x07')));
            QVERIFY(proto.commit());
            // The 4-byte write lay inside the file, so the commit leaves its size as it was.
            QCOMPARE(QFileInfo(path).size(), size);
        }
    } else {
        QVERIFY(!proto.write_cfg_block(0, QByteArray(4, '\x07')));
        QVERIFY(!proto.commit());
        // Left as it was.
        QCOMPARE(QFileInfo(path).size(), size);
        QCOMPARE(QFileInfo(path).lastModified(), written);
    }
    // Removes the large file so later rows and runs start without it.
    QVERIFY(QFile::remove(path));
}

// Each mode runs once with no file at the name and once with a 100-byte file there.
void tst_KFileProto::held_bytes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("file_there");
    QTest::newRow("read, nothing at the name") << int(KFileProto::ReadOnly) << false;
    QTest::newRow("read, another file at the name") << int(KFileProto::ReadOnly) << true;
    QTest::newRow("write, nothing at the name") << int(KFileProto::ReadWrite) << false;
    QTest::newRow("write, another file at the name") << int(KFileProto::ReadWrite) << true;
}

// A dump given as the bytes its caller read: whatever the name leads to now,
// reads see those bytes alone, and a commit writes them, changed, to the
// name.
void tst_KFileProto::held_bytes()
{
    QFETCH(int, mode);
    QFETCH(bool, file_there);
    const QString path = dir.filePath("held.bin");
    // Clears the file left by an earlier row, since dir is shared.
    QFile::remove(path);
    const QByteArray other(100, 'x');
    if (file_there)
        QVERIFY(!make_file("held.bin", other).isEmpty());
    const QByteArray held = pattern(64);

    // The dump is the 64 given bytes, whatever the file at path holds.
    KFileProto proto(path, held, KFileProto::Mode(mode));
    QVERIFY(proto.is_open());
    QByteArray data(64, '\0');
    QVERIFY(proto.read_cfg_block(0, &data));
    QCOMPARE(data, held);
    // The file at the name is longer; the held dump is not.
    QByteArray past(4, '\0');
    // Offset 64 is the end of the held bytes, so the read fails even when the file at the name has
    // 100 bytes.
    QVERIFY(!proto.read_cfg_block(64, &past));

    QByteArray expected = held;
    if (mode == KFileProto::ReadWrite) {
        QVERIFY(proto.write_cfg_block(4, QByteArray(4, '\x22')));
        // The commit writes the held bytes, changed, over anything at the name.
        QVERIFY(proto.commit());
        expected.replace(4, 4, QByteArray(4, '\x22'));
        QCOMPARE(contents(path), expected);
    } else {
        QVERIFY(!proto.write_cfg_block(4, QByteArray(4, '\x22')));
        // A read-only dump has nothing to commit, and the file at the name stays as it was, or
        // stays absent.
        QVERIFY(!proto.commit());
        QCOMPARE(QFile::exists(path), file_there);
        if (file_there)
            QCOMPARE(contents(path), other);
    }

    // More than any dump is not taken.
    KFileProto too_large(path, QByteArray(int(KFileProto::max_dump_size) + 1, '\0'), KFileProto::Mode(mode));
    // Held bytes one over max_dump_size are refused in either mode, unlike a file in ReadOnly
    // mode.
    QVERIFY(!too_large.is_open());
    // The read fails because nothing was opened.
    QVERIFY(!too_large.read_cfg_block(0, &data));
}

// No widgets are used, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(tst_KFileProto)
#include "tst_kfileproto.moc"
