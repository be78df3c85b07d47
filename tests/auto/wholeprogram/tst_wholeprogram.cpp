// The program with every plug-in the build made, in Russian: one group tile
// per device line, no parameter-table box, every plug-in translation found,
// and every page of every model opened offline, each of its tabs shown with
// its tables' texts whole, and closed again without a message box or a
// warning from Qt.
#include "appglobals.h"
#include "core.h"
#include "ui_core.h"
#include "kabstractdevicetile.h"
#include "kcorestateconfn.h"
#include "kcorestateshowcase.h"
#include "kdevice.h"
#include "kdeviceinterface.h"
#include "messageboxanswerer.h"
#include "startrect.h"
#include "tabletexts.h"

#include <QDir>
#include <QFile>
#include <QPluginLoader>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableView>
#include <QTranslator>
#include <QtTest>

namespace {

struct Message
{
    QtMsgType type;
    QString text;
};

QList<Message> messages;
QtMessageHandler previous_handler = nullptr;

void keep_message(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    messages.append({ type, text });
    if (previous_handler)
        previous_handler(type, context, text);
}

// The warnings (and worse) logged from message `from` on, one per line.
QString warnings_since(int from)
{
    QStringList lines;
    for (int i = from; i < messages.size(); ++i) {
        if (messages.at(i).type != QtDebugMsg && messages.at(i).type != QtInfoMsg)
            lines << messages.at(i).text;
    }
    return lines.join(QLatin1Char('\n'));
}

// A device line as its plug-in describes itself.
struct Line
{
    QString family;
    QStringList models;
};

} // namespace

class tst_wholeprogram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void catalogue_has_every_line();
    void translations_load_and_tables_pass();
    void every_page_opens_and_closes_data();
    void every_page_opens_and_closes();
    void window_goes_quietly();

private:
    KAbstractDeviceTile *model_tile(const QString &model) const;

    QList<Line> lines;
    QTranslator core_translator;
    QTranslator qt_translator;
    MessageBoxAnswerer *boxes = nullptr;
    core *window = nullptr;
};

void tst_wholeprogram::initTestCase()
{
    // The program finds plug-ins, translations and settings beside itself:
    // this test's folder gets the build's plug-in folder and a fresh copy of
    // the built translations, and no settings file (Russian, the defaults).
    const QString folder = QCoreApplication::applicationDirPath();
    QFile::remove(folder + QStringLiteral("/plugins"));
    QVERIFY(QFile::link(QStringLiteral(PLUGIN_FOLDER), folder + QStringLiteral("/plugins")));
    QDir(folder + QStringLiteral("/translations")).removeRecursively();
    const QString ru = folder + QStringLiteral("/translations/ru");
    QVERIFY(QDir().mkpath(ru));
    const QDir built(QStringLiteral(TRANSLATIONS_FOLDER));
    for (const QString &name : built.entryList({ QStringLiteral("*.qm") }, QDir::Files))
        QVERIFY(QFile::copy(built.filePath(name), ru + QLatin1Char('/') + name));
    QFile::remove(folder + QStringLiteral("/zvrcfg.ini"));

    // The device lines, read from the folder apart from the program.
    QDir plugins(folder + QStringLiteral("/plugins"));
    plugins.setSorting(QDir::Name | QDir::IgnoreCase);
    for (const QString &file : plugins.entryList(QDir::Files)) {
        QPluginLoader loader(plugins.absoluteFilePath(file));
        QObject *root = loader.instance();
        QVERIFY2(root, qPrintable(file + QStringLiteral(": ") + loader.errorString()));
        auto *plug = static_cast<KDeviceInterface *>(root->qt_metacast(KDeviceInterface_iid));
        if (plug)
            lines.append({ plug->family_name(), plug->device_list() });
    }
    QVERIFY2(!lines.isEmpty(), "no device plug-in in the build folder");

    // As the program starts (its single-instance gate aside).
    previous_handler = qInstallMessageHandler(keep_message);
    register_resources();
    QVERIFY(core_translator.load(ru + QStringLiteral("/core_ru")));
    QVERIFY(qt_translator.load(ru + QStringLiteral("/qt_ru")));
    QCoreApplication::installTranslator(&core_translator);
    QCoreApplication::installTranslator(&qt_translator);
    boxes = new MessageBoxAnswerer();
    // The window as the program opens it on a 1280 x 1024 screen.
    window = new core(start_rect(QRect(0, 0, 1280, 1024)));
    set_header_style_sheet(window);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->finalInit();
    // Each plug-in checks its parameter table a second after it is loaded.
    QTest::qWait(1500);
}

void tst_wholeprogram::cleanupTestCase()
{
    delete window;
    delete boxes;
    qInstallMessageHandler(previous_handler);
}

KAbstractDeviceTile *tst_wholeprogram::model_tile(const QString &model) const
{
    for (KAbstractDeviceTile *group : qAsConst(window->group_tiles)) {
        for (KAbstractDeviceTile *tile : group->children()) {
            if (tile->model == model)
                return tile;
        }
    }
    return nullptr;
}

void tst_wholeprogram::catalogue_has_every_line()
{
    QCOMPARE(window->group_tiles.size(), lines.size());
    int models = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const Line &line = lines.at(i);
        KAbstractDeviceTile *group = window->group_tiles.at(i);
        QCOMPARE(group->name(), line.family);
        QStringList shown;
        for (KAbstractDeviceTile *tile : group->children())
            shown << tile->model;
        QCOMPARE(shown, line.models);
        models += line.models.size();
    }
    QCOMPARE(window->devices.size(), models);
}

void tst_wholeprogram::translations_load_and_tables_pass()
{
    QStringList failed;
    for (const Message &message : qAsConst(messages)) {
        if (message.text.contains(QStringLiteral("Failed to load translation")))
            failed << message.text;
    }
    QVERIFY2(failed.isEmpty(), qPrintable(failed.join(QLatin1Char('\n'))));

    QStringList shown;
    for (const MessageBoxAnswerer::Box &box : qAsConst(boxes->boxes))
        shown << box.title + QStringLiteral(": ") + box.text;
    QVERIFY2(shown.isEmpty(), qPrintable(shown.join(QLatin1Char('\n'))));
    QVERIFY(boxes->dialogs.isEmpty());

    // The catalogue itself speaks Russian.
    QCOMPARE(window->ui->exit_btn->text(), QCoreApplication::translate("core", "Exit"));
    QVERIFY(window->ui->exit_btn->text() != QStringLiteral("Exit"));
}

void tst_wholeprogram::every_page_opens_and_closes_data()
{
    QTest::addColumn<QString>("model");
    for (const Line &line : qAsConst(lines)) {
        for (const QString &model : line.models)
            QTest::newRow(qPrintable(model)) << model;
    }
}

void tst_wholeprogram::every_page_opens_and_closes()
{
    QFETCH(QString, model);
    const int from = messages.size();
    const int seen = boxes->count();

    // As a user does it: unfold the group, click the model.
    KAbstractDeviceTile *tile = model_tile(model);
    QVERIFY(tile);
    if (!tile->mother->expanded())
        QTest::mouseClick(tile->mother, Qt::LeftButton);
    QVERIFY(!tile->isHidden());
    QTest::mouseClick(tile, Qt::LeftButton);
    QCoreApplication::processEvents();

    QCOMPARE(window->state, static_cast<KCoreStateInterface *>(window->confn_state));
    QVERIFY(window->current_device);
    QWidget *page = window->current_device->page;
    QVERIFY(page);
    QCOMPARE(window->ui->workspace->currentWidget(), page);
    QVERIFY(page->isVisible());
    // Painted once, pictures and all.
    QVERIFY(!window->grab().isNull());

    // Every tab, with every table's headers and cells whole and readable at
    // the window's width.
    QTabBar *tabs = window->current_device->tab_bar;
    QVERIFY(tabs);
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        QCoreApplication::processEvents();
        QStringList faults;
        for (QTableView *table : page->findChildren<QTableView *>()) {
            if (table->isVisible())
                faults << unreadable_table_texts(table);
        }
        QVERIFY2(faults.isEmpty(), qPrintable(tabs->tabText(tab) + QStringLiteral(": ")
                                              + faults.join(QLatin1Char('\n'))));
    }

    QTest::mouseClick(window->ui->back_btn, Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(window->state, static_cast<KCoreStateInterface *>(window->showcase_state));
    QCOMPARE(window->ui->workspace->currentIndex(), 0);

    QCOMPARE(boxes->count(), seen);
    const QString warnings = warnings_since(from);
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings));
}

void tst_wholeprogram::window_goes_quietly()
{
    const int from = messages.size();
    delete window;
    window = nullptr;
    QCoreApplication::processEvents();
    const QString warnings = warnings_since(from);
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings));
}

QTEST_MAIN(tst_wholeprogram)
#include "tst_wholeprogram.moc"
