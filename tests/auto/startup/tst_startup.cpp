/*
 * Qt Test cases for the configurator's start-up: command-line parsing, the format of log lines,
 * the geometry of the main and loading windows, the settings file beside the program, the English
 * switch that renames the translations folder, and the Russian translations. Pure functions are
 * checked through data rows. The window class core is built in-process against a settings file
 * that the test writes into its own binary's folder; init lays that folder out afresh and cleanup
 * clears it. Three cases copy the built program into a temporary folder, run it as a child process
 * on the offscreen platform and read its output. Failing writes are staged with FileSizeLimit, and
 * MessageBoxAnswerer answers dialogs and message boxes, whose count and last box the cases then
 * check.
 */
#include "appglobals.h"
#include "core.h"
#include "filesizelimit.h"
#include "kservicepassword.h"
#include "messagehandler.h"
#include "messageboxanswerer.h"
#include "runtimefolder.h"
#include "settingsview.h"
#include "startrect.h"
#include "tconfigdialog.h"
#include "ui_core.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <pwd.h>
#include <unistd.h>

// Start-up of the configurator: command line, the "-l" log, the start
// rectangle, the settings file and the language switch.
class tst_startup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void command_line_data();
    void command_line();
    void message_lines_data();
    void message_lines();
    void start_rectangle_data();
    void start_rectangle();
    void loading_rectangle_data();
    void loading_rectangle();

    void log_of_child_process();
    void missing_translations_are_logged();
    void child_starts_beside_running_program();

    void settings_read_at_start_data();
    void settings_read_at_start();
    void english_switch_renames_folder();
    void setting_writers_store_yes_and_no();
    void unwritable_settings_are_reported();
    void dialog_stores_settings_and_asks_for_restart();
    void dialog_cancel_stores_nothing();
    void failed_settings_write_keeps_file_data();
    void failed_settings_write_keeps_file();
    void settings_write_after_failure_data();
    void settings_write_after_failure();
    void settings_write_keeps_other_keys();
    void hand_edited_settings_data();
    void hand_edited_settings();
    void usb_ids_data();
    void usb_ids();
    void window_after_construction();
    void final_init_without_plugins_data();
    void final_init_without_plugins();
    void russian_texts_data();
    void russian_texts();

private:
    // Both paths lie in the test binary's folder, so every case and the window it builds share one
    // settings file and one translations folder.
    QString settings_path() const;
    QString translations_path() const;
    void write_settings(const QString &text);
    QString read_settings_file() const;
    QByteArray settings_file_bytes() const;
    // Runs the settings dialog through the window with three ticks and presses OK; asserts the
    // dialog was shown exactly once.
    static void settings_dialog_ok(core *window, MessageBoxAnswerer *boxes, bool read, bool min,
                                   bool english);
    // Returns false at the first copy or mkpath that fails, leaving whatever was already copied in
    // place.
    bool copy_program(const QString &folder, bool with_translations);
};

// Runs once, before any case builds a window, so the program's resources are registered for all of
// them.
void tst_startup::initTestCase()
{
    register_resources();
}

QString tst_startup::settings_path() const
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/zvrcfg.ini");
}

QString tst_startup::translations_path() const
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/translations");
}

void tst_startup::init()
{
    // The program keeps its settings and translations beside itself; here
    // that is the test's own folder, laid out afresh for every case.
    cleanup();
    // mkpath creates translations/ and ru/ in one call. A fresh ru folder means each case starts
    // with the layout for English off, which the English switch renames to ru_.
    QVERIFY(QDir().mkpath(translations_path() + QStringLiteral("/ru")));
}

void tst_startup::cleanup()
{
    // init also calls this, so a case that failed halfway still leaves the next one a clean
    // folder. Both removals run on the settings path because unwritable_settings_are_reported puts
    // a folder there; each does nothing when its kind of entry is absent.
    QFile::remove(settings_path());
    QDir(settings_path()).removeRecursively();
    QDir(translations_path()).removeRecursively();
}

void tst_startup::write_settings(const QString &text)
{
    QFile file(settings_path());
    // Truncate keeps a shorter text from leaving the tail of an earlier file behind. A QVERIFY
    // failure here returns only from this helper, so the calling case goes on.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
}

QString tst_startup::read_settings_file() const
{
    // An absent file reads as an empty string, which no expected content matches.
    return QString::fromUtf8(settings_file_bytes());
}

QByteArray tst_startup::settings_file_bytes() const
{
    QFile file(settings_path());
    // A missing or unreadable file gives an empty array, so comparisons with an expected file fail
    // rather than stop the run.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// The settings dialog run from the window, its boxes set so and OK pressed.
void tst_startup::settings_dialog_ok(core *window, MessageBoxAnswerer *boxes, bool read, bool min,
                                     bool english)
{
    int dialogs = 0;
    // The lambda captures by reference. That holds only because the handler is removed again
    // before this function returns.
    boxes->set_dialog_handler([&](QDialog *shown) {
        TConfigDialog *dialog = qobject_cast<TConfigDialog *>(shown);
        QVERIFY(dialog);
        ++dialogs;
        // The boxes are set before OK is clicked, because OK reads whatever state they hold at
        // that moment.
        dialog->read_box->setChecked(read);
        dialog->min_box->setChecked(min);
        dialog->english_box->setChecked(english);
        // Clicked once the answerer's turn is over: it answers the warning
        // box that OK may open only on a later turn.
        QTimer::singleShot(0, dialog->findChild<QPushButton *>(QStringLiteral("ok_btn")),
                           &QPushButton::click);
    });
    // The handler has run by the time this returns, as the count check below proves.
    window->settings_btn_click();
    // Cleared so that a later dialog in the same case is not answered by a lambda whose captures
    // no longer exist.
    boxes->set_dialog_handler(nullptr);
    QCOMPARE(dialogs, 1);
}

// A service password line (of "Secret-2026"), as it is pasted into the file.
static const char password_line[] =
    "pbkdf2-sha256$100000$AAECAwQFBgcICQoLDA0ODw==$zxStUDUoBKinwaP8X0iQp/b7Jitec6mGzqsWHFcFIpw=";

// The settings file as a user has it: the USB ids, the service password, the
// three settings and a group of another program's.
static QByteArray user_settings(const char *read, const char *min, const char *english)
{
    // The values are spliced in raw, so each "No" turned into "Yes" makes the file exactly one
    // byte longer. failed_settings_write_keeps_file and the "all but the last byte" row rely on
    // that size difference.
    return QByteArray("[ZVR_Config]\nUsbVendorId=1a2b\nUsbProductId=00c4\nServicePasswordHash=")
           + password_line + "\nReadFromConnected=" + read + "\nMin=" + min + "\nEnglish=" + english
           + "\n\n[Site]\nNote=kept\n";
}

void tst_startup::command_line_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("log");
    QTest::addColumn<bool>("service");

    // With no arguments after the program name, both flags are off.
    QTest::newRow("none") << QStringList() << false << false;
    QTest::newRow("-l") << QStringList{"-l"} << true << false;
    QTest::newRow("-s") << QStringList{"-s"} << false << true;
    QTest::newRow("-s -l") << QStringList{"-s", "-l"} << true << true;
    // "-l" is found at any position after the program name, among arguments the parser does not
    // know.
    QTest::newRow("-l anywhere") << QStringList{"file.cfg", "-x", "-l"} << true << false;
    // Matching is case-sensitive: "-L" and "-S" turn nothing on.
    QTest::newRow("upper case") << QStringList{"-L", "-S"} << false << false;
    // Only whole arguments count. An argument that starts with a flag, or a longer word, does not
    // set it.
    QTest::newRow("longer") << QStringList{"-ls", "-l1", "-service"} << false << false;
    // command_line checks this tag and leaves "-l" as argv[0]. The row passes only if index 0 is
    // skipped.
    QTest::newRow("program name is not read") << QStringList() << false << false;
}

void tst_startup::command_line()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, log);
    QFETCH(bool, service);

    // argv[0] starts as "-l" and becomes a plain program name for every row except "program name
    // is not read".
    QList<QByteArray> storage{QByteArrayLiteral("-l")};
    if (QTest::currentDataTag() != QLatin1String("program name is not read"))
        storage[0] = QByteArrayLiteral("configurator");
    // argv is filled only after storage is complete, and storage outlives the parse call, so the
    // pointers stay valid while they are in use.
    for (const QString &argument : arguments)
        storage.append(argument.toLocal8Bit());
    QVector<char *> argv;
    // By reference, so data() points into the list's own arrays and not into a loop copy that dies
    // on each turn.
    for (QByteArray &argument : storage)
        argv.append(argument.data());
    // argc comes from the vector's size; no trailing null pointer is appended.
    const CommandLine line = parse_command_line(argv.size(), argv.data());
    QCOMPARE(line.log, log);
    QCOMPARE(line.service, service);
}

void tst_startup::message_lines_data()
{
    // The type is held as an int and cast back to QtMsgType in message_lines.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("line");

    // The text follows the type's prefix unchanged and ends with one newline. Example: "read
    // timeout" becomes "Debug: [KUsbHid::read] read timeout\n".
    QTest::newRow("debug") << int(QtDebugMsg) << "[KUsbHid::read] read timeout"
                           << QByteArray("Debug: [KUsbHid::read] read timeout\n");
    QTest::newRow("warning") << int(QtWarningMsg) << "w" << QByteArray("Warning: w\n");
    QTest::newRow("critical") << int(QtCriticalMsg) << "c" << QByteArray("Critical: c\n");
    QTest::newRow("fatal") << int(QtFatalMsg) << "f" << QByteArray("Fatal: f\n");
    QTest::newRow("info") << int(QtInfoMsg) << "i" << QByteArray("Info: i\n");
    // The text is not used as a format string, so "%1", "%s" and a lone "%" come out as given.
    QTest::newRow("percent signs stay") << int(QtDebugMsg) << "%1 %s 100%"
                                        << QByteArray("Debug: %1 %s 100%\n");
    // Five is not one of Qt's message types, and it gives an empty array.
    QTest::newRow("unknown type") << 5 << "x" << QByteArray();
}

void tst_startup::message_lines()
{
    QFETCH(int, type);
    QFETCH(QString, text);
    QFETCH(QByteArray, line);
    QCOMPARE(message_line(QtMsgType(type), text), line);
}

void tst_startup::start_rectangle_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("expected");

    // The margins are equal on opposite sides: 80+1760+80 = 1920 across and 86+868+86 = 1040 down.
    QTest::newRow("1920x1040") << QRect(0, 0, 1920, 1040) << QRect(80, 86, 1760, 868);
    // At 1280 wide no side margin is left, while the height still loses 85 on each side: 85+854+85
    // = 1024.
    QTest::newRow("1280x1024") << QRect(0, 0, 1280, 1024) << QRect(0, 85, 1280, 854);
    // A small screen's available area is used whole.
    QTest::newRow("small") << QRect(0, 0, 1024, 768) << QRect(0, 0, 1024, 768);
    // The result is placed from the available area's own origin: x = 1920+106 and y = 40+116, with
    // 212 and 232 taken off the size.
    QTest::newRow("offset screen") << QRect(1920, 40, 2560, 1400)
                                   << QRect(1920 + 106, 40 + 116, 2560 - 212, 1400 - 232);
}

void tst_startup::start_rectangle()
{
    QFETCH(QRect, available);
    QFETCH(QRect, expected);
    QCOMPARE(start_rect(available), expected);
}

void tst_startup::loading_rectangle_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<int>("caption");
    QTest::addColumn<QRect>("expected");

    // The height equals the caption height. The box is centred across: 711+498+711 = 1920.
    QTest::newRow("1920x1080") << QRect(0, 0, 1920, 1080) << 23 << QRect(711, 494, 498, 23);
    // Also centred across the screen's own span: 474+332+474 = 1280 from x 1920. Its y of 452 is
    // measured from the screen's top.
    QTest::newRow("second screen") << QRect(1920, 0, 1280, 1024) << 30
                                   << QRect(1920 + 474, 452, 332, 30);
}

void tst_startup::loading_rectangle()
{
    QFETCH(QRect, screen);
    QFETCH(int, caption);
    QFETCH(QRect, expected);
    QCOMPARE(loading_rect(screen, caption), expected);
}

bool tst_startup::copy_program(const QString &folder, bool with_translations)
{
    // The program looks for everything beside itself, so it runs from a copy
    // in a folder of the test's own.
    if (!QFile::copy(QStringLiteral(CONFIGURATOR_PATH), folder + QStringLiteral("/configurator")))
        return false;
    // The library keeps the file name it was built with, now in the copy's folder.
    const QString library = QFileInfo(QStringLiteral(COMMON_LIBRARY_PATH)).fileName();
    if (!QFile::copy(QStringLiteral(COMMON_LIBRARY_PATH), folder + QLatin1Char('/') + library))
        return false;
    // An empty plugins folder; log_of_child_process expects the log to name it as the place where
    // no plug-in was found.
    if (!QDir().mkpath(folder + QStringLiteral("/plugins")))
        return false;
    // Without translations, missing_translations_are_logged sees the loads for both core and qt
    // fail.
    if (with_translations) {
        const QString target = folder + QStringLiteral("/translations/ru");
        if (!QDir().mkpath(target))
            return false;
        const QDir source(QStringLiteral(TRANSLATIONS_PATH));
        // Only the .qm files go into translations/ru. The target folder is new, so QFile::copy
        // finds no existing file to refuse.
        for (const QString &name : source.entryList(QStringList{"*.qm"}, QDir::Files)) {
            if (!QFile::copy(source.filePath(name), target + QLatin1Char('/') + name))
                return false;
        }
    }
    return true;
}

// The environment of a program the test starts, with a runtime folder of its
// own (make_runtime_folder), so a configurator the user runs meanwhile is not
// asked to come up in its place.
static QProcessEnvironment child_environment(const QString &runtime)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the child start without a display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    return environment;
}

void tst_startup::log_of_child_process()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // With translations, so the log must carry no "failed to load translation" line.
    QVERIFY(copy_program(folder.path(), true));
    QVERIFY(make_runtime_folder(folder.path() + QStringLiteral("/run")));

    QProcess child;
    child.setProcessEnvironment(child_environment(folder.path() + QStringLiteral("/run")));
    // Both flags together: the service mode and the log to standard output.
    child.start(folder.path() + QStringLiteral("/configurator"), QStringList{"-s", "-l"});
    QVERIFY(child.waitForStarted());
    QByteArray out;
    // The macro re-evaluates the comma expression on each poll. Every pass appends the newly
    // arrived output, until the timing line appears or 30 seconds pass.
    QTRY_VERIFY_WITH_TIMEOUT((out += child.readAllStandardOutput(),
                              out.contains("Debug: [core::core] plugins loading: ")),
                             30000);
    child.kill();
    // Output still in the pipe when the child is killed is read after it has ended.
    child.waitForFinished();
    out += child.readAllStandardOutput();

    const QList<QByteArray> lines = out.split('\n');
    for (const QByteArray &line : lines) {
        if (line.isEmpty())
            continue;
        // Every non-empty line must carry one of these four prefixes; a "Fatal: " line fails the
        // check.
        QVERIFY2(line.startsWith("Debug: ") || line.startsWith("Warning: ")
                     || line.startsWith("Critical: ") || line.startsWith("Info: "),
                 line.constData());
    }
    QVERIFY(!out.contains("failed to load translation"));
    // The leading "\n" added to the output lets the pattern anchor at a line start even for the
    // first line. The number may use digits, a dot, "e" and "-", to allow exponent notation.
    QVERIFY(QRegularExpression(QStringLiteral("\nDebug: \\[core::core\\] plugins loading: [0-9.e-]+ s\n"))
                .match(QString::fromLocal8Bit("\n" + out))
                .hasMatch());
    // Its plugins/ folder is empty: the log says so, and where it looked.
    const QByteArray plugins = QFile::encodeName(QDir(folder.path()).filePath(QStringLiteral("plugins")));
    const QByteArray none = "Debug: [core::finalInit] no device plug-in found in \"" + plugins + "\"\n";
    QVERIFY2(out.contains(none), out.constData());

    // Without "-l" nothing is written to standard output.
    QProcess quiet;
    quiet.setProcessEnvironment(child_environment(folder.path() + QStringLiteral("/run")));
    // "-L" is not the log flag (see the "upper case" row). The wait therefore watches standard
    // error for the timing text, and standard output must stay empty.
    quiet.start(folder.path() + QStringLiteral("/configurator"), QStringList{"-L"});
    QVERIFY(quiet.waitForStarted());
    QByteArray err;
    QTRY_VERIFY_WITH_TIMEOUT((err += quiet.readAllStandardError(), err.contains("plugins loading")),
                             30000);
    quiet.kill();
    quiet.waitForFinished();
    // Read after the process has ended, so nothing written to standard output can still be on its
    // way.
    QVERIFY(quiet.readAllStandardOutput().isEmpty());
}

void tst_startup::missing_translations_are_logged()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // No translations this time: both loads must fail.
    QVERIFY(copy_program(folder.path(), false));
    QVERIFY(make_runtime_folder(folder.path() + QStringLiteral("/run")));

    QProcess child;
    child.setProcessEnvironment(child_environment(folder.path() + QStringLiteral("/run")));
    child.start(folder.path() + QStringLiteral("/configurator"), QStringList{"-l"});
    QVERIFY(child.waitForStarted());
    QByteArray out;
    QTRY_VERIFY_WITH_TIMEOUT((out += child.readAllStandardOutput(),
                              out.contains("plugins loading")),
                             30000);
    child.kill();
    child.waitForFinished();
    // Each failed load is named on its own debug line.
    QVERIFY(out.contains("Debug: failed to load translation for core\n"));
    QVERIFY(out.contains("Debug: failed to load translation for qt\n"));
    // The translation for core is tried before the one for qt.
    QVERIFY(out.indexOf("for core") < out.indexOf("for qt"));
}

void tst_startup::child_starts_beside_running_program()
{
    // A configurator of the same user runs already, without a runtime
    // folder of its own: it holds its instance gate in Qt's fallback folder
    // under the temporary folder (a temporary folder of the test's here). A
    // program the tests start beside it gets a runtime folder of its own and
    // comes up all the same, instead of asking that one to come up.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(copy_program(folder.path(), true));
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    // The user name is needed to build the name of Qt's fallback runtime folder below.
    const struct passwd *user = getpwuid(getuid());
    QVERIFY(user);

    QProcess running;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Without XDG_RUNTIME_DIR, Qt falls back to a runtime-<user> folder under the temporary
    // folder. TMPDIR points that folder into the test's own temporary folder.
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    environment.insert(QStringLiteral("TMPDIR"), temp.path());
    running.setProcessEnvironment(environment);
    running.start(folder.path() + QStringLiteral("/configurator"), QStringList{"-l"});
    QVERIFY(running.waitForStarted());
    QByteArray running_out;
    QTRY_VERIFY_WITH_TIMEOUT((running_out += running.readAllStandardOutput(),
                              running_out.contains("plugins loading")),
                             30000);
    // The lock file sits in that fallback folder and is named with the user id. Its presence shows
    // the first instance holds its gate there.
    const QString shared = temp.filePath(QStringLiteral("runtime-") + QString::fromLocal8Bit(user->pw_name));
    QVERIFY(QFile::exists(shared + QStringLiteral("/ZVR_Config") + QString::number(getuid())
                          + QStringLiteral(".lock")));

    QVERIFY(make_runtime_folder(folder.path() + QStringLiteral("/run")));
    QProcessEnvironment child_env = child_environment(folder.path() + QStringLiteral("/run"));
    // The same TMPDIR: only its own runtime folder keeps the child away from the first instance's
    // lock.
    child_env.insert(QStringLiteral("TMPDIR"), temp.path());
    QProcess child;
    child.setProcessEnvironment(child_env);
    child.start(folder.path() + QStringLiteral("/configurator"), QStringList{"-l"});
    QVERIFY(child.waitForStarted());
    QByteArray out;
    // The wait also ends if the child exits early, so a child that hands over to the running one
    // fails at once instead of after 30 seconds.
    QTRY_VERIFY_WITH_TIMEOUT((out += child.readAllStandardOutput(),
                              out.contains("plugins loading") || child.state() == QProcess::NotRunning),
                             30000);
    out += child.readAllStandardOutput();
    // The state is read before kill, so it records whether the child was still up by itself.
    const bool came_up = child.state() == QProcess::Running;
    child.kill();
    child.waitForFinished();
    running.kill();
    running.waitForFinished();
    QVERIFY2(came_up && out.contains("plugins loading"), out.constData());
    QVERIFY(!out.contains("asked to come up"));
}

void tst_startup::settings_read_at_start_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("read_from_connected");
    QTest::addColumn<bool>("min_size");
    QTest::addColumn<bool>("english");

    // A null string writes no file, and all three settings default to off.
    QTest::newRow("missing") << QString() << false << false << false;
    QTest::newRow("all yes")
        << "[ZVR_Config]\nReadFromConnected=Yes\nMin=Yes\nEnglish=Yes\n" << true << true << true;
    QTest::newRow("all no")
        << "[ZVR_Config]\nReadFromConnected=No\nMin=No\nEnglish=No\n" << false << false << false;
    // Only the exact "Yes" counts; any other case reads as no.
    QTest::newRow("lower case yes is no")
        << "[ZVR_Config]\nReadFromConnected=yes\nMin=YES\nEnglish=yes\n" << false << false << false;
    // Keys outside the ZVR_Config group are ignored.
    QTest::newRow("other group ignored")
        << "[Other]\nReadFromConnected=Yes\nMin=Yes\nEnglish=Yes\n" << false << false << false;
    // A line the reader can't parse spoils only itself; the keys after it
    // still count and the file can still be written.
    QTest::newRow("broken line")
        << "[ZVR_Config]\nReadFromConnected=Yes\nMin\nEnglish=Yes\n" << true << false << true;
}

void tst_startup::settings_read_at_start()
{
    QFETCH(QString, file);
    QFETCH(bool, read_from_connected);
    QFETCH(bool, min_size);
    QFETCH(bool, english);

    // isNull tells the "missing" row (no file) apart from a file with empty content.
    if (!file.isNull())
        write_settings(file);
    // A folder renamed by an earlier run must follow the stored setting.
    if (!english)
        QVERIFY(QDir(translations_path()).rename(QStringLiteral("ru"), QStringLiteral("ru_")));

    // The window makes the folder match the stored setting in both directions. With English on it
    // renames ru to ru_, and with English off it renames the ru_ left above back to ru.
    core window(QRect(0, 0, 1500, 900));
    QCOMPARE(window.read_from_connected, read_from_connected);
    QCOMPARE(window.min_size, min_size);
    QCOMPARE(window.english, english);
    // With Min set the minimum size is 1200x700; otherwise it is the size of the rectangle given,
    // here 1500x900.
    QCOMPARE(window.minimumSize(), min_size ? QSize(1200, 700) : QSize(1500, 900));
    QCOMPARE(QDir(translations_path() + QStringLiteral("/ru_")).exists(), english);
    QCOMPARE(QDir(translations_path() + QStringLiteral("/ru")).exists(), !english);
    QCOMPARE(settings_group, QStringLiteral("ZVR_Config"));

    // The file read at start takes a change at once.
    QVERIFY(window.set_min_size(!min_size));
    QCOMPARE(window.min_size, !min_size);
    QVERIFY(read_settings_file().contains(min_size ? QStringLiteral("Min=No")
                                                   : QStringLiteral("Min=Yes")));
}

void tst_startup::english_switch_renames_folder()
{
    // No settings file exists, so English starts off and the setter creates the file.
    core window(QRect(0, 0, 1300, 800));
    QVERIFY(window.set_english(true));
    QVERIFY(window.english);
    QVERIFY(QDir(translations_path() + QStringLiteral("/ru_")).exists());
    QVERIFY(!QDir(translations_path() + QStringLiteral("/ru")).exists());
    QVERIFY(read_settings_file().contains(QStringLiteral("English=Yes")));

    QVERIFY(window.set_english(false));
    QVERIFY(!window.english);
    QVERIFY(QDir(translations_path() + QStringLiteral("/ru")).exists());
    QVERIFY(!QDir(translations_path() + QStringLiteral("/ru_")).exists());
    QVERIFY(read_settings_file().contains(QStringLiteral("English=No")));
}

void tst_startup::setting_writers_store_yes_and_no()
{
    {
        // Scoped so the window is destroyed before the file is read back with QSettings.
        core window(QRect(0, 0, 1300, 800));
        QVERIFY(window.set_read_from_connected(true));
        QVERIFY(window.set_min_size(true));
        QVERIFY(window.read_from_connected);
        QVERIFY(window.min_size);
    }
    QSettings stored(settings_path(), QSettings::IniFormat);
    stored.beginGroup(QStringLiteral("ZVR_Config"));
    QCOMPARE(stored.value(QStringLiteral("ReadFromConnected")).toString(), QStringLiteral("Yes"));
    QCOMPARE(stored.value(QStringLiteral("Min")).toString(), QStringLiteral("Yes"));
    // Only the keys that were set are written; English was never touched.
    QVERIFY(!stored.contains(QStringLiteral("English")));

    // A second window reads the stored "Yes" values at start.
    core again(QRect(0, 0, 1300, 800));
    QVERIFY(again.read_from_connected);
    QVERIFY(again.min_size);
    QVERIFY(again.set_read_from_connected(false));
    QVERIFY(!again.read_from_connected);
    QVERIFY(read_settings_file().contains(QStringLiteral("ReadFromConnected=No")));
}

void tst_startup::unwritable_settings_are_reported()
{
    // A folder where the file should be: nothing can be written there, even
    // by root.
    QVERIFY(QDir().mkpath(settings_path()));
    core window(QRect(0, 0, 1300, 800));
    // On a failed write the setter returns false, and the member and the folder keep their old
    // state.
    QVERIFY(!window.set_read_from_connected(true));
    QVERIFY(!window.read_from_connected);
    QVERIFY(!window.set_english(true));
    QVERIFY(!window.english);
    QVERIFY(QDir(translations_path() + QStringLiteral("/ru")).exists());

    MessageBoxAnswerer boxes;
    TConfigDialog dialog(&window);
    dialog.read_box->setChecked(true);
    dialog.english_box->setChecked(true);
    // OK with two boxes ticked yields one warning box, not one per setting.
    dialog.okPressed();
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().icon, QMessageBox::Warning);
    QCOMPARE(boxes.last().title, QStringLiteral("Error"));
    // The system's reason follows the name.
    const QString named = QStringLiteral("Unable to write data to settings file \"")
                          + window.settings.fileName() + QStringLiteral("\": ");
    // The text is the named part, then the reason, then a full stop. Size > named+1 requires a
    // non-empty reason.
    QVERIFY2(boxes.last().text.startsWith(named) && boxes.last().text.endsWith(QLatin1Char('.'))
                 && boxes.last().text.size() > named.size() + 1,
             qPrintable(boxes.last().text));
    QVERIFY(!window.read_from_connected);
    QVERIFY(!window.english);
    QVERIFY(QDir(translations_path() + QStringLiteral("/ru")).exists());
}

void tst_startup::dialog_stores_settings_and_asks_for_restart()
{
    core window(QRect(0, 0, 1300, 800));
    MessageBoxAnswerer boxes;
    int dialogs = 0;
    boxes.set_dialog_handler([&dialogs](QDialog *shown) {
        TConfigDialog *dialog = qobject_cast<TConfigDialog *>(shown);
        QVERIFY(dialog);
        ++dialogs;
        QCOMPARE(dialog->windowTitle(), QStringLiteral("User settings"));
        QVERIFY(!dialog->english_box->isChecked());
        dialog->english_box->setChecked(true);
        // Clicked at once inside the handler; the restart note comes after the dialog closes and
        // is answered in turn.
        dialog->findChild<QPushButton *>(QStringLiteral("ok_btn"))->click();
    });
    window.settings_btn_click();
    QCOMPARE(dialogs, 1);
    QVERIFY(window.english);
    QVERIFY(QDir(translations_path() + QStringLiteral("/ru_")).exists());
    QVERIFY(read_settings_file().contains(QStringLiteral("English=Yes")));
    // Exactly one box: the note that a restart is needed.
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().title, QStringLiteral("Attention!"));
    QCOMPARE(boxes.last().text, QStringLiteral("To make the changes take effect, restart the program."));

    // "ReadFromConnected" alone takes effect at once: no note.
    boxes.set_dialog_handler([](QDialog *shown) {
        TConfigDialog *dialog = qobject_cast<TConfigDialog *>(shown);
        QVERIFY(dialog);
        // The dialog opens with the English value stored by the first OK.
        QVERIFY(dialog->english_box->isChecked());
        dialog->read_box->setChecked(true);
        dialog->okPressed();
    });
    window.settings_btn_click();
    QVERIFY(window.read_from_connected);
    // Still one box, so the read setting alone added no note.
    QCOMPARE(boxes.count(), 1);
}

void tst_startup::dialog_cancel_stores_nothing()
{
    core window(QRect(0, 0, 1300, 800));
    MessageBoxAnswerer boxes;
    boxes.set_dialog_handler([](QDialog *shown) {
        TConfigDialog *dialog = qobject_cast<TConfigDialog *>(shown);
        QVERIFY(dialog);
        dialog->read_box->setChecked(true);
        dialog->english_box->setChecked(true);
        dialog->findChild<QPushButton *>(QStringLiteral("cancel_btn"))->click();
    });
    window.settings_btn_click();
    QVERIFY(!window.read_from_connected);
    QVERIFY(!window.english);
    QCOMPARE(boxes.count(), 0);
    // Cancel writes nothing, not even a file that did not exist before.
    QVERIFY(!QFile::exists(settings_path()));
}

void tst_startup::failed_settings_write_keeps_file_data()
{
    QTest::addColumn<bool>("read");
    QTest::addColumn<bool>("min");
    QTest::addColumn<bool>("english");

    // Each row ticks a single setting, so the new file is exactly one byte longer than the old
    // one.
    QTest::newRow("read from connected") << true << false << false;
    QTest::newRow("min") << false << true << false;
    QTest::newRow("english") << false << false << true;
}

// A disk that takes every byte of the new settings file but its last: the
// file keeps every byte it had, the window and what its settings hold keep
// the old values, and the warning box says why.
void tst_startup::failed_settings_write_keeps_file()
{
    QFETCH(bool, read);
    QFETCH(bool, min);
    QFETCH(bool, english);

    const QByteArray old_file = user_settings("No", "No", "No");
    write_settings(QString::fromLatin1(old_file));
    core window(QRect(0, 0, 1300, 800));
    MessageBoxAnswerer boxes;
    bool same_size_stored = false;
    {
        // A setting stored as it was rewrites the file at its size; the one
        // ticked makes it one byte longer ("Yes" for "No").
        FileSizeLimit limit(old_file.size());
        QVERIFY(limit.ok());
        // Storing the value it already holds rewrites the file at its old size. Its success proves
        // the limit falls at the last byte and not earlier.
        same_size_stored = window.set_read_from_connected(false);
        settings_dialog_ok(&window, &boxes, read, min, english);
    }
    QVERIFY2(same_size_stored, "a file of the old size was not written: the limit is not at the last byte");

    QCOMPARE(settings_file_bytes(), old_file);
    // No temporary or partial file named zvrcfg* is left beside the settings file.
    QCOMPARE(QDir(QCoreApplication::applicationDirPath()).entryList({QStringLiteral("zvrcfg*")}),
             QStringList{QStringLiteral("zvrcfg.ini")});
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().icon, QMessageBox::Warning);
    QCOMPARE(boxes.last().title, QStringLiteral("Error"));
    // The reason shown is the system text for EFBIG.
    QCOMPARE(boxes.last().text, QStringLiteral("Unable to write data to settings file \"%1\": %2.")
                                    .arg(window.settings.fileName(),
                                         QString::fromLocal8Bit(std::strerror(EFBIG))));
    QVERIFY(!window.read_from_connected);
    QVERIFY(!window.min_size);
    QVERIFY(!window.english);
    // window.settings still gives "No" for each key, so the failed value was not kept in memory
    // either.
    for (const char *key : {"ReadFromConnected", "Min", "English"})
        QCOMPARE(window.settings.value(QLatin1String(key)).toString(), QStringLiteral("No"));
    QVERIFY(QDir(translations_path() + QStringLiteral("/ru")).exists());
    QVERIFY(!QDir(translations_path() + QStringLiteral("/ru_")).exists());
}

void tst_startup::settings_write_after_failure_data()
{
    QTest::addColumn<qint64>("limit");

    // A limit of zero lets no byte be written; the second row fails only on the last byte.
    QTest::newRow("disk full") << qint64(0);
    QTest::newRow("disk takes all but the last byte") << qint64(user_settings("No", "No", "No").size());
}

// A failed write does not stick: the next one that goes through is said to be
// done and puts its value in the file, and the failed value never gets there.
void tst_startup::settings_write_after_failure()
{
    QFETCH(qint64, limit);

    const QByteArray old_file = user_settings("No", "No", "No");
    write_settings(QString::fromLatin1(old_file));
    {
        core window(QRect(0, 0, 1300, 800));
        MessageBoxAnswerer boxes;
        {
            FileSizeLimit full(limit);
            QVERIFY(full.ok());
            // English is ticked while the limit holds; this write must fail.
            settings_dialog_ok(&window, &boxes, false, false, true);
        }
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().title, QStringLiteral("Error"));
        QVERIFY(!window.english);
        QCOMPARE(settings_file_bytes(), old_file);

        // Space again: "Min" ticked, OK.
        settings_dialog_ok(&window, &boxes, false, true, false);
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(boxes.last().title, QStringLiteral("Attention!"));
        QCOMPARE(boxes.last().text, QStringLiteral("To make the changes take effect, restart the program."));
        QVERIFY(window.min_size);
        QVERIFY(!window.english);
        QCOMPARE(window.settings.value(QStringLiteral("Min")).toString(), QStringLiteral("Yes"));
        // Min is written as "Yes" and English stays "No": the failed value never reached the file.
        QCOMPARE(settings_file_bytes(), user_settings("No", "Yes", "No"));
    }
    // Nothing was left to be written when the window went.
    QCOMPARE(settings_file_bytes(), user_settings("No", "Yes", "No"));
    core again(QRect(0, 0, 1300, 800));
    QVERIFY(again.min_size);
    QVERIFY(!again.english);
}

// A change of the three settings keeps every other byte of the file: the USB
// ids, the service password, a group of another program's and what a person
// wrote into the file; the window and the next start read them as before.
void tst_startup::settings_write_keeps_other_keys()
{
    // Hand-written details to keep: a comment line, spaces around "=", a comment after a value,
    // and groups before and after ours.
    const QByteArray old_file = QByteArray("; Set up at the plant\n[Site]\nOwner = Plant 4\n\n"
                                           "[ZVR_Config]\nUsbVendorId = 1a2b\nUsbProductId = 00c4\n"
                                           "ServicePasswordHash=")
                                + password_line + "\nReadFromConnected=No ; by hand\n\n[Tools]\nList=a, b\n";
    // ReadFromConnected changes in place and keeps its " ; by hand". Min and English are added
    // after the group's last key, before the blank line and [Tools].
    const QByteArray new_file = QByteArray("; Set up at the plant\n[Site]\nOwner = Plant 4\n\n"
                                           "[ZVR_Config]\nUsbVendorId = 1a2b\nUsbProductId = 00c4\n"
                                           "ServicePasswordHash=")
                                + password_line
                                + "\nReadFromConnected=Yes ; by hand\nMin=Yes\nEnglish=Yes\n\n[Tools]\nList=a, b\n";
    write_settings(QString::fromLatin1(old_file));

    // A QVERIFY or QCOMPARE failure inside the lambda returns only from the lambda, so its caller
    // must check for a failure itself.
    const auto kept_keys = [](core *window) {
        quint16 vendor = 0;
        quint16 product = 0;
        QVERIFY(window->usb_ids(&vendor, &product));
        QCOMPARE(int(vendor), 0x1a2b);
        // "00c4" reads as 0xc4: the leading zeros are dropped.
        QCOMPARE(int(product), 0xc4);
        KServicePassword password;
        QVERIFY(password.parse(window->settings.value(QStringLiteral("ServicePasswordHash")).toString()));
        QVERIFY(password.verify(QStringLiteral("Secret-2026")));
    };
    {
        core window(QRect(0, 0, 1300, 800));
        MessageBoxAnswerer boxes;
        settings_dialog_ok(&window, &boxes, true, true, true);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().title, QStringLiteral("Attention!"));
        QCOMPARE(settings_file_bytes(), new_file);
        kept_keys(&window);
        // Stops the case once kept_keys has failed instead of building a second window on a wrong
        // file.
        if (QTest::currentTestFailed())
            return;
    }
    // Destroying the window changed no byte of the file.
    QCOMPARE(settings_file_bytes(), new_file);
    core again(QRect(0, 0, 1300, 800));
    QVERIFY(again.read_from_connected);
    QVERIFY(again.min_size);
    QVERIFY(again.english);
    kept_keys(&again);
}

void tst_startup::hand_edited_settings_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("reason"); // empty: OK stores the settings

    // The reader takes the rest of the file as the value of "Note", so the
    // settings after it read as missing, and so would any line added.
    QTest::newRow("open quotation in the group")
        << QByteArray("[ZVR_Config]\nUsbVendorId=1234\nNote=5\" screen\nEnglish=Yes\n")
        << "Line 3 opens a quotation mark that is never closed, so the rest of the file reads as one value";
    // The same open quotation breaks our group even when it lies in a group before it.
    QTest::newRow("open quotation in a group before")
        << QByteArray("[Site]\nNote=5\" screen\n[ZVR_Config]\nUsbVendorId=1234\nEnglish=Yes\n")
        << "Line 2 opens a quotation mark that is never closed, so the rest of the file reads as one value";
    // The file ends with a backslash and no newline after it.
    QTest::newRow("backslash at the very end")
        << QByteArray("[ZVR_Config]\nUsbVendorId=1234\nPath=C:\\Logs\\")
        << "Line 3 ends the file with a backslash, which would join the next line to it";
    // The reader decodes "%61" to "a": the later line overrides the one
    // that would be changed.
    QTest::newRow("key written with an escape after it")
        << QByteArray("[ZVR_Config]\nReadFromConnected=No\nRe%61dFromConnected=Yes\n")
        << "Read back, the changed file would not give the new value of \"ZVR_Config/ReadFromConnected\"";
    // Lines ending in CR LF are accepted, and the write goes through.
    QTest::newRow("lines of two bytes") << QByteArray("[ZVR_Config]\r\nUsbVendorId=1234\r\nEnglish=No\r\n")
                                        << QString();
    // A byte order mark and comments are no obstacle.
    QTest::newRow("byte order mark and comments")
        << QByteArray("\xEF\xBB\xBF; by hand\n[ZVR_Config]\nUsbVendorId=1234 ; ours\n; end\n") << QString();
    // A file without our group is still written; the three keys are added to it.
    QTest::newRow("group missing") << QByteArray("[Site]\nNote=kept\n") << QString();
    // A quotation closed on a later line is one valid value over two lines.
    QTest::newRow("quotation closed on a later line")
        << QByteArray("[ZVR_Config]\nNote=\"5 screen\nsecond line\"\nMin=No\n") << QString();
}

// OK in the settings dialog, "English" ticked, on a settings file edited by
// hand: the change is said as made only when the file then reads as the
// program reads it at its start with the new values and every other key as
// before. Where the file leaves no place for them, the warning box says
// why, and the file, the window and the translations stay as they were,
// however often OK is pressed.
void tst_startup::hand_edited_settings()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, reason);

    {
        QFile settings_file(settings_path());
        // Written as raw bytes, so the byte order mark and CR LF endings stay exactly as given.
        QVERIFY(settings_file.open(QIODevice::WriteOnly) && settings_file.write(file) == file.size());
    }
    // The keys and values as the file reads before any change, the baseline for the expected map
    // below.
    const QVariantMap before = settings_view(settings_file_bytes());
    {
        core window(QRect(0, 0, 1300, 800));
        QVERIFY(!window.english);
        // For the escaped-key row this is true: the later line with "Yes" wins.
        const bool read_at_start = window.read_from_connected;
        MessageBoxAnswerer boxes;
        // Two rounds: a refusal must repeat unchanged, and a success must be able to write again.
        for (int time = 1; time <= 2; ++time) {
            settings_dialog_ok(&window, &boxes, false, false, true);
            QCOMPARE(boxes.count(), time);
            if (reason.isEmpty()) {
                QCOMPARE(boxes.last().title, QStringLiteral("Attention!"));
                QVERIFY(window.english);
                // Back for the second OK, which then changes it again.
                if (time == 1)
                    QVERIFY(window.set_english(false));
                continue;
            }
            QCOMPARE(boxes.last().icon, QMessageBox::Warning);
            QCOMPARE(boxes.last().title, QStringLiteral("Error"));
            QCOMPARE(boxes.last().text, QStringLiteral("Unable to write data to settings file \"%1\": %2.")
                                            .arg(window.settings.fileName(), reason));
            // On a refusal the file is byte for byte as it was written.
            QCOMPARE(settings_file_bytes(), file);
            QCOMPARE(window.read_from_connected, read_at_start);
            QVERIFY(!window.min_size);
            QVERIFY(!window.english);
            QVERIFY(QDir(translations_path() + QStringLiteral("/ru")).exists());
        }
    }
    // No temporary or backup file, hidden ones included, is left beside the settings file.
    QCOMPARE(QDir(QCoreApplication::applicationDirPath()).entryList({QStringLiteral("*zvrcfg*")}, QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("zvrcfg.ini")});
    if (!reason.isEmpty()) {
        QCOMPARE(settings_file_bytes(), file);
        return;
    }
    QVariantMap expected = before;
    // ReadFromConnected and Min are stored as "No" because the dialog left them unticked; every
    // other key must read as before.
    expected.insert(QStringLiteral("ZVR_Config/ReadFromConnected"), QStringLiteral("No"));
    expected.insert(QStringLiteral("ZVR_Config/Min"), QStringLiteral("No"));
    expected.insert(QStringLiteral("ZVR_Config/English"), QStringLiteral("Yes"));
    QCOMPARE(settings_view(settings_file_bytes()), expected);
    // A new window reads the written file at start with English on.
    core again(QRect(0, 0, 1300, 800));
    QVERIFY(again.english);
    QVERIFY(!again.min_size);
}

void tst_startup::usb_ids_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("vendor");
    QTest::addColumn<int>("product");

    // The hexadecimal digits are read in either case.
    QTest::newRow("both") << "[ZVR_Config]\nUsbVendorId=1a2B\nUsbProductId=00c4\n" << true << 0x1A2B << 0xC4;
    // A "0x" or "0X" prefix is accepted.
    QTest::newRow("0x prefix") << "[ZVR_Config]\nUsbVendorId=0x1a2B\nUsbProductId=0X00c4\n" << true << 0x1A2B << 0xC4;
    QTest::newRow("vendor missing") << "[ZVR_Config]\nUsbProductId=00c4\n" << false << 0 << 0;
    QTest::newRow("product missing") << "[ZVR_Config]\nUsbVendorId=1a2b\n" << false << 0 << 0;
    QTest::newRow("not hexadecimal") << "[ZVR_Config]\nUsbVendorId=xyz\nUsbProductId=00c4\n" << false << 0 << 0;
    // 12345 hexadecimal is larger than 0xFFFF and does not fit in 16 bits.
    QTest::newRow("too large") << "[ZVR_Config]\nUsbVendorId=12345\nUsbProductId=00c4\n" << false << 0 << 0;
    QTest::newRow("no file") << QString() << false << 0 << 0;
}

void tst_startup::usb_ids()
{
    QFETCH(QString, file);
    QFETCH(bool, ok);
    QFETCH(int, vendor);
    QFETCH(int, product);
    if (!file.isNull())
        write_settings(file);
    core window(QRect(0, 0, 1300, 800));
    quint16 vendor_id = 0;
    quint16 product_id = 0;
    // Whenever the call returns false, both outputs are expected to stay 0, even in the rows where
    // one id alone was valid.
    QCOMPARE(window.usb_ids(&vendor_id, &product_id), ok);
    QCOMPARE(int(vendor_id), vendor);
    QCOMPARE(int(product_id), product);
}

void tst_startup::window_after_construction()
{
    core window(QRect(0, 0, 1300, 800));
    QCOMPARE(window.objectName(), QStringLiteral("core"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Device configurator"));
    QVERIFY(!window.windowIcon().isNull());
    // The version label shows a fixed version string.
    QCOMPARE(window.ui->my_version->text(), QStringLiteral("3.9.0"));
    QVERIFY(window.ui->device_addr->isHidden());
    QVERIFY(window.ui->pbar->isHidden());
    QVERIFY(!window.ui->pbar->isTextVisible());

    // While it shows, the progress bar takes the footer's width up to the
    // version text.
    window.resize(1300, 800);
    window.show();
    window.ui->pbar->show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // QTRY waits because the layout settles through the event loop after the window appears.
    QTRY_VERIFY(window.ui->pbar->width() > window.ui->footer->width() * 3 / 4);
    // The bar's right edge stays left of label_2 and never overlaps it.
    QVERIFY(window.ui->pbar->geometry().right() < window.ui->label_2->geometry().left());
}

void tst_startup::final_init_without_plugins_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("usb_watched");
    QTest::newRow("usb ids set") << "[ZVR_Config]\nUsbVendorId=1a2b\nUsbProductId=00c4\n" << true;
    QTest::newRow("no usb ids") << QString() << false;
}

// Static, because a QtMessageHandler is a plain function pointer and cannot capture a local list.
static QStringList debug_lines;

// Type and context are ignored, so every message is collected, not only debug ones.
static void collect_debug_lines(QtMsgType, const QMessageLogContext &, const QString &text)
{
    debug_lines.append(text);
}

void tst_startup::final_init_without_plugins()
{
    QFETCH(QString, file);
    QFETCH(bool, usb_watched);
    if (!file.isNull())
        write_settings(file);
    // No plugins folder beside the program: an empty catalogue, the bar
    // shown for the load and hidden again, and USB watched all the same.
    core window(QRect(0, 0, 1300, 800));
    window.show();
    // Cleared before the handler goes in, so only this run's messages are counted.
    debug_lines.clear();
    QtMessageHandler previous = qInstallMessageHandler(collect_debug_lines);
    window.finalInit();
    // The previous handler is restored right after finalInit, so later messages are not collected.
    qInstallMessageHandler(previous);
    QVERIFY(window.group_tiles.isEmpty());
    QVERIFY(window.devices.isEmpty());
    QVERIFY(window.ui->pbar->isHidden());
    // loading_window is null again once loading is done.
    QVERIFY(!loading_window);
    QVERIFY(!debug_lines.filter(QStringLiteral("[core::core] plugins loading: ")).isEmpty());
    // Without the ids one line says that USB devices are not watched.
    QCOMPARE(debug_lines.filter(QStringLiteral("USB devices are not watched")).size(), usb_watched ? 0 : 1);
    // One says that no plug-in was found, and where it was looked for.
    const QString plugins = QCoreApplication::applicationDirPath() + QStringLiteral("/plugins");
    // The only finalInit lines are the plug-in line, with the path where it looked, followed by
    // the USB line when the ids are missing.
    QCOMPARE(debug_lines.filter(QStringLiteral("[core::finalInit]")),
             QStringList{QStringLiteral("[core::finalInit] no device plug-in found in \"%1\"").arg(plugins)}
                     + debug_lines.filter(QStringLiteral("USB devices are not watched")));
}

void tst_startup::russian_texts_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("russian");

    QTest::newRow("window title") << "core" << "Device configurator" << "Конфигуратор устройств";
    QTest::newRow("settings error") << "core" << "Unable to write data to settings file"
                                    << "Не удалось записать данные в файл настроек";
    QTest::newRow("settings check box") << "TConfigDialog" << "Use english language"
                                        << "Использовать английский язык";
    QTest::newRow("dialog button") << "TDialog" << "Cancel" << "Отмена";
    // Shown by a tile whose plug-in gives no picture.
    QTest::newRow("tile without picture") << "KAnyDeviceTile" << "Device image"
                                          << "Изображение устройства";
    // Texts of the common library and the transports that the window shows:
    // the version that could not be read, device errors and file filters.
    QTest::newRow("version not read") << "QObject" << "NA" << "н/д";
    QTest::newRow("device error title") << "KDevice" << "Error" << "Ошибка";
    QTest::newRow("upgrade failed") << "KDevice" << "Firmware upgrade failed"
                                    << "Не удалось обновить прошивку";
    QTest::newRow("file filter") << "KDevice" << "All files (*.*)" << "Все файлы (*.*)";
    QTest::newRow("file too large") << "core"
                                    << "The file \"%1\" is too large to be a firmware file "
                                       "(%2 bytes; the limit is %3 bytes)."
                                    << "Файл \"%1\" слишком велик для файла прошивки (%2 байт; предел %3 байт).";
    QTest::newRow("file unreadable") << "core" << "Unable to read file \"%1\": %2."
                                     << "Не удалось прочитать файл \"%1\": %2.";
    QTest::newRow("not a regular file") << "core" << "Not a regular file" << "Это не обычный файл";
    QTest::newRow("settings quotation never closed")
        << "KSettingsFile"
        << "Line %1 opens a quotation mark that is never closed, so the rest of the file reads as one value"
        << "Строка %1 открывает кавычку, которая нигде не закрыта, и весь остаток файла читается как одно значение";
    QTest::newRow("old device name") << "KTarvo" << "deprecated" << "устаревшее";
}

void tst_startup::russian_texts()
{
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(QString, russian);

    QTranslator translator;
    // TRANSLATIONS_PATH is a build-time path. QTranslator::load tries the name with the ".qm"
    // suffix added.
    QVERIFY(translator.load(QStringLiteral(TRANSLATIONS_PATH "/core_ru")));
    // The context and source go through Latin-1, and every source text in the rows is plain ASCII.
    QCOMPARE(translator.translate(context.toLatin1().constData(), source.toLatin1().constData()),
             russian);
}

// QTEST_MAIN supplies main() and the application object that applicationDirPath needs.
QTEST_MAIN(tst_startup)
#include "tst_startup.moc"
