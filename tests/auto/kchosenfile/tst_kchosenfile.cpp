#include "kchosenfile.h"
#include "permissionsenforced.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

class tst_kchosenfile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void read_data();
    void read();
    void unreadable_file();
    void source_that_gives_more_than_it_says();
    void name_leads_elsewhere_once_opened_data();
    void name_leads_elsewhere_once_opened();
    void read_that_would_wait_data();
    void read_that_would_wait();
    void read_at_most_data();
    void read_at_most();

private:
    QString make_file(const QString &name, const QByteArray &content);
    static QByteArray pattern(int size);
    static bool read_in_time(KChosenFile *file, const QString &path, qint64 bound,
                             const std::function<void()> &release);

    QTemporaryDir dir;
};

QString tst_kchosenfile::make_file(const QString &name, const QByteArray &content)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return QString();
    return path;
}

QByteArray tst_kchosenfile::pattern(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i * 7 + 3);
    return bytes;
}

// Runs the read on a thread of its own, so that a read that waits fails the
// test instead of hanging it: once the patience is spent, release() is
// called (it ends what the read waits on) until the read comes back. False
// when the read had to be released.
bool tst_kchosenfile::read_in_time(KChosenFile *file, const QString &path, qint64 bound,
                                   const std::function<void()> &release)
{
    // Far beyond what a read that does not wait takes.
    const unsigned long patience = 10000;
    std::unique_ptr<QThread> reader(QThread::create([=] { file->read(path, bound); }));
    reader->start();
    if (reader->wait(patience))
        return true;
    while (!reader->wait(20))
        release();
    return false;
}

void tst_kchosenfile::initTestCase()
{
    QVERIFY(dir.isValid());
}

void tst_kchosenfile::cleanup()
{
    KChosenFile::test_seam = nullptr;
}

void tst_kchosenfile::read_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<int>("error");
    QTest::addColumn<qint64>("size");

    const qint64 bound = 64;
    QTest::newRow("plain file") << "plain" << int(KChosenFile::Read) << 0 << qint64(0);
    QTest::newRow("empty file") << "empty" << int(KChosenFile::Read) << 0 << qint64(0);
    QTest::newRow("at the bound") << "at bound" << int(KChosenFile::Read) << 0 << qint64(0);
    QTest::newRow("link to a file") << "link" << int(KChosenFile::Read) << 0 << qint64(0);
    QTest::newRow("one byte over") << "over" << int(KChosenFile::TooLarge) << 0 << bound + 1;
    // Sparse: refused by its size, before a byte of it is read.
    QTest::newRow("1 GiB") << "huge" << int(KChosenFile::TooLarge) << 0 << (qint64(1) << 30);
    QTest::newRow("folder") << "folder" << int(KChosenFile::Folder) << 0 << qint64(0);
    QTest::newRow("named pipe") << "pipe" << int(KChosenFile::NotRegular) << 0 << qint64(0);
    QTest::newRow("device") << "device" << int(KChosenFile::NotRegular) << 0 << qint64(0);
    QTest::newRow("gone") << "gone" << int(KChosenFile::Missing) << ENOENT << qint64(0);
    QTest::newRow("dangling link") << "dangling" << int(KChosenFile::Missing) << ENOENT << qint64(0);
    QTest::newRow("below a file") << "below file" << int(KChosenFile::Missing) << ENOTDIR << qint64(0);
}

// Each kind of name a dialog may hand over; the bound is 64 bytes.
void tst_kchosenfile::read()
{
    QFETCH(QString, kind);
    QFETCH(int, outcome);
    QFETCH(int, error);
    QFETCH(qint64, size);

    const qint64 bound = 64;
    QByteArray content = pattern(40);
    QString path;
    if (kind == "plain") {
        path = make_file("plain.bin", content);
    } else if (kind == "empty") {
        content.clear();
        path = make_file("empty.bin", content);
    } else if (kind == "at bound") {
        content = pattern(int(bound));
        path = make_file("bound.bin", content);
    } else if (kind == "link") {
        const QString target = make_file("target.bin", content);
        path = dir.filePath("link.bin");
        QFile::remove(path);
        QVERIFY(QFile::link(target, path));
    } else if (kind == "over") {
        path = make_file("over.bin", pattern(int(bound) + 1));
    } else if (kind == "huge") {
        path = make_file("huge.bin", content);
        QVERIFY(QFile::resize(path, size));
    } else if (kind == "folder") {
        QVERIFY(QDir(dir.path()).mkpath("sub"));
        path = dir.filePath("sub");
    } else if (kind == "pipe") {
        path = dir.filePath("chosen.fifo");
        QFile::remove(path);
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    } else if (kind == "device") {
        path = QStringLiteral("/dev/zero");
    } else if (kind == "gone") {
        path = make_file("gone.bin", content);
        QVERIFY(QFile::remove(path));
    } else if (kind == "dangling") {
        path = dir.filePath("dangling.bin");
        QFile::remove(path);
        QVERIFY(QFile::link(dir.filePath("nothing.bin"), path));
    } else {
        path = make_file("plain.txt", content) + QStringLiteral("/inside");
    }

    KChosenFile file;
    QCOMPARE(int(file.read(path, bound)), outcome);
    QCOMPARE(int(file.outcome()), outcome);
    QCOMPARE(file.error(), error);
    if (outcome == KChosenFile::Read) {
        QCOMPARE(file.bytes(), content);
    } else {
        QVERIFY(file.bytes().isEmpty());
        if (outcome == KChosenFile::TooLarge)
            QCOMPARE(file.size(), size);
    }
}

// Mode 000, and for root the rights that read such a file taken away: the
// system's refusal, not a read.
void tst_kchosenfile::unreadable_file()
{
    const QString path = make_file("locked.bin", pattern(16));
    QVERIFY(QFile::setPermissions(path, QFile::Permissions()));
    KChosenFile file;
    {
        PermissionsEnforced enforced;
        QVERIFY(enforced.ok());
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
        if (fd >= 0)
            ::close(fd);
        QVERIFY2(fd < 0 && errno == EACCES, "the file can still be read: the test would test nothing");
        QCOMPARE(int(file.read(path, 64)), int(KChosenFile::Unreadable));
    }
    QCOMPARE(file.error(), EACCES);
    QVERIFY(file.bytes().isEmpty());
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
}

// The kernel's own files report a size of 0 and give their text all the
// same: the bound holds by what comes, not by what the size says.
void tst_kchosenfile::source_that_gives_more_than_it_says()
{
    const QString path = QStringLiteral("/proc/self/status");
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || info.st_size != 0)
        QSKIP("no file here that reports size 0 and gives more");
    KChosenFile file;
    QCOMPARE(int(file.read(path, 16)), int(KChosenFile::TooLarge));
    QVERIFY(file.size() > 16);
    QVERIFY(file.bytes().isEmpty());
    // With room for all of it, it is read as any file.
    QCOMPARE(int(file.read(path, 1 << 20)), int(KChosenFile::Read));
    QVERIFY(file.bytes().startsWith("Name:"));
}

void tst_kchosenfile::name_leads_elsewhere_once_opened_data()
{
    QTest::addColumn<QString>("by_then");
    QTest::addColumn<QByteArray>("fed");

    QTest::newRow("named pipe, writer stays") << "pipe" << QByteArray("a writer's bytes");
    QTest::newRow("named pipe, writer stays, nothing fed") << "pipe" << QByteArray();
    // Opening it would wait for a writer for ever.
    QTest::newRow("named pipe, no writer") << "lone pipe" << QByteArray();
    QTest::newRow("device") << "device" << QByteArray();
}

// The name leads to a regular file when it is looked at and, by the time it
// is opened, to a pipe or a device (another program put it there): refused
// as not a regular file, at once, and not a byte taken from the pipe.
void tst_kchosenfile::name_leads_elsewhere_once_opened()
{
    QFETCH(QString, by_then);
    QFETCH(QByteArray, fed);

    QVERIFY(QDir(dir.path()).mkpath("swapped"));
    const QString path = dir.filePath("swapped/chosen.bin");
    // An earlier row left a pipe there, which a write would wait on.
    QFile::remove(path);
    QVERIFY(!make_file("swapped/chosen.bin", pattern(16)).isEmpty());
    const QString other = dir.filePath("swapped/other");
    QFile::remove(other);
    int writer = -1;
    if (by_then == QLatin1String("device")) {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), other));
    } else {
        QVERIFY(::mkfifo(QFile::encodeName(other).constData(), 0600) == 0);
        if (by_then == QLatin1String("pipe")) {
            // Reads as well, so it needs no reader to open or to be fed.
            writer = ::open(QFile::encodeName(other).constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
            QVERIFY(writer >= 0);
            QCOMPARE(::write(writer, fed.constData(), size_t(fed.size())), ssize_t(fed.size()));
        }
    }
    // Between the look by name and the open, the other one takes the name.
    const QByteArray from = QFile::encodeName(other);
    const QByteArray to = QFile::encodeName(path);
    KChosenFile::test_seam = [from, to](KChosenFile::SeamPoint point, int) {
        if (point == KChosenFile::BeforeOpen)
            ::rename(from.constData(), to.constData());
    };

    KChosenFile file;
    // A read waits on the writer, an open on a writer to come.
    const bool in_time = read_in_time(&file, path, 64, [&writer, to] {
        if (writer >= 0) {
            ::close(writer);
            writer = -1;
        }
        const int end = ::open(to.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (end >= 0)
            ::close(end);
    });
    int left = -1;
    if (writer >= 0) {
        if (::ioctl(writer, FIONREAD, &left) != 0)
            left = -1;
        ::close(writer);
    }
    QVERIFY2(in_time, "the read waited on what the name led to once opened");
    struct stat info;
    QVERIFY(::lstat(to.constData(), &info) == 0);
    QVERIFY2(!S_ISREG(info.st_mode), "the name was not changed under the read: the row tests nothing");
    QCOMPARE(int(file.outcome()), int(KChosenFile::NotRegular));
    QVERIFY(file.bytes().isEmpty());
    if (by_then == QLatin1String("pipe"))
        QCOMPARE(left, fed.size());
}

void tst_kchosenfile::read_that_would_wait_data()
{
    QTest::addColumn<QByteArray>("fed");

    QTest::newRow("nothing to give now") << QByteArray();
    QTest::newRow("a little, then nothing") << QByteArray("<6>a kernel message\n");
}

// A file that calls itself regular, of size 0, and gives its bytes only as
// they come (as the kernel's message log does): the descriptor, looked at
// and found regular, then leads to a pipe whose writer stays, waiting or not
// as the file was opened. Refused at once as a read that would wait, with
// nothing of what it gave.
void tst_kchosenfile::read_that_would_wait()
{
    QFETCH(QByteArray, fed);

    const QString path = make_file("log.bin", QByteArray());
    QVERIFY(!path.isEmpty());
    int ends[2];
    QVERIFY(::pipe2(ends, O_NONBLOCK | O_CLOEXEC) == 0);
    QCOMPARE(::write(ends[1], fed.constData(), size_t(fed.size())), ssize_t(fed.size()));
    const int source = ends[0];
    bool swapped = false;
    KChosenFile::test_seam = [source, &swapped](KChosenFile::SeamPoint point, int fd) {
        if (point != KChosenFile::BeforeRead)
            return;
        // Waiting or not as the descriptor it replaces was opened.
        const int flags = ::fcntl(fd, F_GETFL);
        const int own = ::fcntl(source, F_GETFL);
        swapped = flags != -1 && own != -1
                  && ::fcntl(source, F_SETFL, (own & ~O_NONBLOCK) | (flags & O_NONBLOCK)) == 0
                  && ::dup2(source, fd) == fd;
    };

    KChosenFile file;
    int &writer = ends[1];
    const bool in_time = read_in_time(&file, path, 64, [&writer] {
        if (writer >= 0) {
            ::close(writer);
            writer = -1;
        }
    });
    ::close(ends[0]);
    if (writer >= 0)
        ::close(writer);
    QVERIFY2(in_time, "the read waited for bytes to come");
    QVERIFY2(swapped, "the descriptor was not changed under the read: the row tests nothing");
    QCOMPARE(int(file.outcome()), int(KChosenFile::WouldWait));
    QCOMPARE(file.error(), 0);
    QVERIFY(file.bytes().isEmpty());
}

void tst_kchosenfile::read_at_most_data()
{
    QTest::addColumn<int>("fed");
    QTest::addColumn<int>("bound");
    QTest::addColumn<bool>("writer_stays");
    QTest::addColumn<int>("taken");

    QTest::newRow("more than the bound, writer stays") << 40000 << 100 << true << 101;
    QTest::newRow("more than the bound, writer gone") << 40000 << 100 << false << 101;
    QTest::newRow("bound larger than a read") << 40000 << 30000 << true << 30001;
    QTest::newRow("all of it, then the end") << 3000 << 100000 << false << 3000;
    QTest::newRow("exactly the bound, then the end") << 100 << 100 << false << 100;
}

// A pipe reports no size and gives what it is fed: no more than the bound
// and one byte is taken from it, the rest stays in the pipe. Read to its end,
// one whose writer stays would keep the window waiting for ever.
void tst_kchosenfile::read_at_most()
{
    QFETCH(int, fed);
    QFETCH(int, bound);
    QFETCH(bool, writer_stays);
    QFETCH(int, taken);

    int ends[2];
    // Not waiting: a read past what was fed fails the test instead of hanging it.
    QVERIFY(::pipe2(ends, O_NONBLOCK) == 0);
    // Within what a pipe holds, so the feed needs no reader yet.
    const QByteArray feed = pattern(fed);
    QCOMPARE(::write(ends[1], feed.constData(), size_t(feed.size())), ssize_t(feed.size()));
    if (!writer_stays) {
        ::close(ends[1]);
        ends[1] = -1;
    }

    QByteArray bytes("old");
    int error = 0;
    const bool ok = KChosenFile::read_at_most(ends[0], bound, &bytes, &error);
    int left = -1;
    QVERIFY(::ioctl(ends[0], FIONREAD, &left) == 0);
    ::close(ends[0]);
    if (ends[1] >= 0)
        ::close(ends[1]);

    QVERIFY(ok);
    QCOMPARE(error, 0);
    QCOMPARE(bytes.size(), taken);
    QCOMPARE(bytes, feed.left(taken));
    QCOMPARE(left, fed - taken);
}

QTEST_GUILESS_MAIN(tst_kchosenfile)
#include "tst_kchosenfile.moc"
