// Every model of every device line, its page built when the window first
// opens it, against the same model's page built as soon as it was made: told
// the same identity (firmware, bootloader, serial number), one before its
// build and one after, both end with the same widgets in the same state and
// with the same looks (colours, fonts, tool tips, pictures stroke by stroke),
// the same tabs and the same answers to the window, and every editor's
// signals reach as many slots; the window's header, action panel and
// progress bar show the same once the page is open; and the same edits on
// both (one of each kind of editor on every tab) emit the same signals as
// often and leave both pages alike. What the catalogue and
// device matching ask of a page leaves it unbuilt, and a page never opened
// goes unbuilt.
//
// Pages come from the built plug-ins through their create_device, as the
// program makes them, and are opened by the program's window. The program is
// built twice, for English and for Russian: the plug-ins take their
// translation when they load, and without one they draw their pictures with
// English labels.
#include "core.h"
#include "ui_core.h"
#include "appglobals.h"
#include "devicelines.h"
#include "kabstractdevicetile.h"
#include "kdevice.h"
#include "kversion.h"
#include "memoryproto.h"
#include "programtranslations.h"
#include "widgetstate.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPointer>
#include <QProgressBar>
#include <QRadioButton>
#include <QTabBar>
#include <QtTest>
#include <memory>

namespace {

// A version as the tables write it, "1.4.5"; empty for none.
KVersion version_of(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    return KVersion(parts.value(0).toInt(), parts.value(1).toInt(), parts.value(2).toInt());
}

// The identity the window gives every model of a connected device, in the
// window's order: firmware, bootloader, serial number. An empty version or a
// zero serial number is not given.
struct Identity
{
    QString firmware;
    QString bootloader;
    quint32 serial = 0;

    bool connected() const { return !firmware.isEmpty(); }

    void tell(KDevice *page) const
    {
        if (!firmware.isEmpty())
            page->set_version(version_of(firmware), false);
        if (!bootloader.isEmpty())
            page->set_version(version_of(bootloader), true);
        if (serial)
            page->set_serial(serial);
    }
};

// What a page answers the window, apart from its widgets.
QStringList answers(KDevice *page)
{
    return {
        page->model_name(),
        page->display_name(),
        page->model_description(),
        page->model_picture(),
        QString::number(page->type_id),
        page->firmware_filters().join(QLatin1Char('|')),
        page->config_filters().join(QLatin1Char('|')),
        QStringLiteral("save %1 open %2 reset %3 advanced %4 compare %5/%6 write %7 read %8 upgrade %9")
            .arg(page->ask_can_save_config()).arg(page->ask_can_open_config()).arg(page->ask_can_reset_defaults())
            .arg(page->ask_has_advanced()).arg(page->ask_can_compare_file()).arg(page->ask_can_compare_device())
            .arg(page->ask_can_write_device()).arg(page->ask_can_read_device()).arg(page->ask_can_upgrade()),
        QStringLiteral("serial %1 dumps %2/%3 tools %4")
            .arg(page->ask_can_set_serial()).arg(page->ask_can_write_dump()).arg(page->ask_can_read_dump())
            .arg(page->ask_tools_tab_index()),
        QStringLiteral("firmware %1 bootloader %2 serial %3")
            .arg(page->version(false).to_string(), page->version(true).to_string())
            .arg(page->serial),
    };
}

// A long line (a widget with its colours) cut to its widget's name and what
// lies around the first character where it parts from other: a test's
// message is cut short after about a thousand characters.
QString near_difference(const QString &line, const QString &other)
{
    int at = 0;
    while (at < line.size() && at < other.size() && line.at(at) == other.at(at))
        ++at;
    const int name_end = line.indexOf(QLatin1Char(' '));
    const int from = at - 60;
    if (line.size() <= 400 || name_end < 0 || from <= name_end + 5)
        return line;
    return line.left(name_end) + QStringLiteral(" ...") + line.mid(from, 300)
           + (from + 300 < line.size() ? QStringLiteral("...") : QString());
}

// The first line where two states part, with its number and both lines;
// empty when they are the same.
QString first_difference(const QString &what, const QStringList &built_at_once,
                         const QStringList &built_when_opened)
{
    const int n = qMax(built_at_once.size(), built_when_opened.size());
    for (int i = 0; i < n; ++i) {
        const QString once = built_at_once.value(i, QStringLiteral("(nothing)"));
        const QString opened = built_when_opened.value(i, QStringLiteral("(nothing)"));
        if (once != opened) {
            return QStringLiteral("%1, line %2:\n  built at once:     %3\n  built when opened: %4")
                .arg(what).arg(i + 1).arg(near_difference(once, opened), near_difference(opened, once));
        }
    }
    return QString();
}

// Layouts are done from posted requests, one level at a time; whatever a
// page does when shown or changed (pictures made, layouts settled) has run.
void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

struct PageState
{
    QString opening; // the signals the page emitted while the window built and showed it
    QStringList widgets;
    QStringList connections;
    QString tabs;
    QStringList answers;
    QByteArray saved;
    QStringList window;
    QStringList edits;
};

// The window's progress bar as the window starts with it, put back before
// each page opens: what a page writes into it shows apart from what an
// earlier page or a file save left there.
struct BarState
{
    int minimum = 0;
    int maximum = 0;
    int value = 0;
    QString format;
    bool text_visible = false;
    bool hidden = true;

    static BarState of(const QProgressBar *bar)
    {
        return {bar->minimum(), bar->maximum(), bar->value(), bar->format(), bar->isTextVisible(),
                bar->isHidden()};
    }
    void put(QProgressBar *bar) const
    {
        bar->setRange(minimum, maximum);
        if (value < minimum)
            bar->reset();
        else
            bar->setValue(value);
        bar->setFormat(format);
        bar->setTextVisible(text_visible);
        bar->setHidden(hidden);
    }
};

// The edits a user makes, one for each kind of editor. Each returns what
// the editor shows after it, or nothing when the editor took no change (a
// spin box at both ends, a text its validator refuses).

bool in_bit_widget(const QWidget *w)
{
    // The plug-ins carry their own copy of the bit widget class: told by name.
    return w->parentWidget() && w->parentWidget()->inherits("KBitWidget");
}

// The line edit of a spin box or an editable combo box is theirs.
bool inside_other_editor(const QWidget *w)
{
    for (const QWidget *up = w->parentWidget(); up; up = up->parentWidget()) {
        if (qobject_cast<const QAbstractSpinBox *>(up) || qobject_cast<const QComboBox *>(up))
            return true;
    }
    return false;
}

bool is_spin_box(QWidget *w)
{
    auto spin = qobject_cast<QAbstractSpinBox *>(w);
    return spin && !spin->isReadOnly();
}

QString step_spin_box(QWidget *w)
{
    auto spin = static_cast<QAbstractSpinBox *>(w);
    const QString before = spin->text();
    QTest::keyClick(spin, Qt::Key_Up);
    if (spin->text() == before)
        QTest::keyClick(spin, Qt::Key_Down);
    return spin->text() == before ? QString() : QStringLiteral("\"%1\"").arg(spin->text());
}

bool is_check_box(QWidget *w)
{
    return qobject_cast<QCheckBox *>(w) && !in_bit_widget(w);
}

bool is_bit(QWidget *w)
{
    return qobject_cast<QCheckBox *>(w) && in_bit_widget(w);
}

bool is_unchecked_radio_button(QWidget *w)
{
    auto button = qobject_cast<QRadioButton *>(w);
    return button && !button->isChecked();
}

QString click(QWidget *w)
{
    auto button = static_cast<QAbstractButton *>(w);
    button->click();
    return QString::fromLatin1(button->isChecked() ? "checked" : "unchecked");
}

bool is_line_edit(QWidget *w)
{
    auto edit = qobject_cast<QLineEdit *>(w);
    return edit && !edit->isReadOnly() && !inside_other_editor(w);
}

QString type_digit(QWidget *w)
{
    auto edit = static_cast<QLineEdit *>(w);
    const QString before = edit->text();
    edit->end(false);
    QTest::keyClicks(edit, QStringLiteral("2"));
    QTest::keyClick(edit, Qt::Key_Return);
    return edit->text() == before ? QString() : QStringLiteral("\"%1\"").arg(edit->text());
}

bool is_combo_box(QWidget *w)
{
    auto box = qobject_cast<QComboBox *>(w);
    return box && box->count() > 1;
}

// The next item a user can choose with the arrow keys, or the one before at
// the end of the list.
QString choose_another_item(QWidget *w)
{
    auto box = static_cast<QComboBox *>(w);
    const int before = box->currentIndex();
    QTest::keyClick(box, Qt::Key_Down);
    if (box->currentIndex() == before)
        QTest::keyClick(box, Qt::Key_Up);
    if (box->currentIndex() == before)
        return QString();
    return QStringLiteral("%1 \"%2\"").arg(box->currentIndex()).arg(box->currentText());
}

struct EditorKind
{
    const char *name;
    bool (*takes)(QWidget *);
    QString (*edit)(QWidget *);
};

// A combo box last: its choice often changes which other editors show.
const EditorKind editor_kinds[] = {
    {"spin box", is_spin_box, step_spin_box},
    {"check box", is_check_box, click},
    {"radio button", is_unchecked_radio_button, click},
    {"bit", is_bit, click},
    {"line edit", is_line_edit, type_digit},
    {"combo box", is_combo_box, choose_another_item},
};

// QObject::receivers() is protected; the pointer to it taken through a
// class of ours is a pointer to QObject's member, which applies to any
// object.
struct ReceiverCount : QObject
{
    static int of(const QObject *object, const QMetaMethod &signal)
    {
        int (QObject::*count)(const char *) const = &ReceiverCount::receivers;
        const QByteArray name = QByteArray::number(QSIGNAL_CODE) + signal.methodSignature();
        return (object->*count)(name.constData());
    }
};

// How many slots each signal of an object reaches, one line per signal
// that reaches any, named by where.
void add_receivers(const QObject *object, const QString &where, QStringList &lines)
{
    const QMetaObject *meta = object->metaObject();
    for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() != QMetaMethod::Signal)
            continue;
        const int count = ReceiverCount::of(object, method);
        if (count)
            lines << QStringLiteral("%1 %2 %3").arg(where, QString::fromLatin1(method.methodSignature())).arg(count);
    }
}

// The slots each signal of every editor on a page reaches, and of its tab
// bar: an editor connected to its slot twice shows even where no edit
// touched it.
QStringList connections(KDevice *page)
{
    QStringList lines;
    if (page->tab_bar)
        add_receivers(page->tab_bar, QStringLiteral("tab bar"), lines);
    if (!page->page)
        return lines;
    for (QWidget *w : page->page->findChildren<QWidget *>()) {
        const bool editor = w->inherits("KBitWidget") || qobject_cast<QAbstractButton *>(w)
                            || qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QComboBox *>(w)
                            || qobject_cast<QAbstractSlider *>(w)
                            || (qobject_cast<QLineEdit *>(w) && !inside_other_editor(w));
        if (editor)
            add_receivers(w, widget_path(page->page, w), lines);
    }
    return lines;
}

} // namespace

// Counts every signal an object emits, each on its own: a slot connected
// twice to an editor emits the page's signals twice for one edit.
class SignalCounter : public QObject
{
    Q_OBJECT
public:
    explicit SignalCounter(QObject *watched)
    {
        const QMetaObject *meta = watched->metaObject();
        const QMetaMethod count = metaObject()->method(metaObject()->indexOfSlot("count()"));
        for (int i = 0; i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() == QMetaMethod::Signal
                && method.methodSignature() != "destroyed(QObject*)"
                && method.methodSignature() != "destroyed()") {
                connect(watched, method, this, count);
                names.insert(method.methodIndex(), QString::fromLatin1(method.methodSignature()));
            }
        }
    }
    void clear() { counts.clear(); }
    // "modified() 1, ...", the signals emitted since clear() in their order
    // on the object's class; "none" for none.
    QString emitted() const
    {
        QStringList out;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            out << QStringLiteral("%1 %2").arg(names.value(it.key())).arg(it.value());
        return out.isEmpty() ? QStringLiteral("none") : out.join(QStringLiteral(", "));
    }

private slots:
    void count() { ++counts[senderSignalIndex()]; }

private:
    QMap<int, QString> names;
    QMap<int, int> counts;
};

class tst_lazybuild : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void build_when_opened_matches_build_at_once_data();
    void build_when_opened_matches_build_at_once();
    void identity_asked_and_deleted_unbuilt_data();
    void identity_asked_and_deleted_unbuilt();

private:
    // Opens the page in the window as a click on its tile does (on the tile
    // of the connected device when the identity is one), takes its state and
    // the window's, edits it, and goes back to the catalogue.
    PageState open(KDevice *page, const Identity &identity);
    // The header, the action panel and the footer with its progress bar.
    QStringList window_state() const;
    // One edit of each kind of editor shown on each tab, each with the
    // signals it made the page emit and the page's state after it.
    QStringList edit_each_kind(KDevice *page);

    ProgramTranslations translations;
    DeviceLines lines;
    std::unique_ptr<core> window;
    BarState bar_at_start;
    QStringList deferring; // the models whose pages build when opened
};

void tst_lazybuild::initTestCase()
{
    // This entry's language, as the program would run in it.
    const QString folder = QCoreApplication::applicationDirPath();
    QString error;
    QVERIFY2(translations.install(folder, QStringLiteral(TRANSLATIONS_FOLDER), !ENGLISH, &error),
             qPrintable(error));

    register_resources();
    QVERIFY2(lines.load(folder + QStringLiteral("/plugins"), &error), qPrintable(error));
    QVERIFY(lines.models.size() > 6);
    window.reset(new core(QRect(0, 0, 1400, 1000)));
    set_header_style_sheet(window.get());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    bar_at_start = BarState::of(window->ui->pbar);

    // The language is the one this program was built for, in the window and
    // in the plug-ins.
    QCOMPARE(window->ui->exit_btn->text() == QLatin1String("Exit"), bool(ENGLISH));
    const int rack = lines.index_of(QStringLiteral("ZVR-460-102"));
    QVERIFY(rack >= 0);
    std::unique_ptr<KDevice> page = lines.create(rack);
    page->ensure_built();
    QVERIFY(page->tab_bar && page->tab_bar->count() > 0);
    QCOMPARE(page->tab_bar->tabText(0) == QLatin1String("Slots"), bool(ENGLISH));
}

void tst_lazybuild::cleanupTestCase()
{
    deferring.removeDuplicates();
    qInfo("Pages built when opened: %d of %d models%s%s", deferring.size(), int(lines.models.size()),
          deferring.isEmpty() ? "" : ": ", qPrintable(deferring.join(QStringLiteral(", "))));
    window.reset();
}

QStringList tst_lazybuild::window_state() const
{
    QStringList state{QStringLiteral("title \"%1\"").arg(window->windowTitle())};
    for (QWidget *part : {window->ui->header, window->ui->button_shed, window->ui->footer}) {
        for (const QString &line : widget_state(part, StateDetail::Looks))
            state << part->objectName() + QLatin1Char('/') + line;
    }
    return state;
}

PageState tst_lazybuild::open(KDevice *page, const Identity &identity)
{
    window->pbar_timer->stop();
    window->pbar_animation.stop();
    bar_at_start.put(window->ui->pbar);

    // As registration makes the page known to the window.
    page->set_progress_bar(window->ui->pbar);
    page->set_animation(&window->pbar_animation);
    const QMetaObject::Connection changes =
        connect(page, &KDevice::modified, window.get(), &core::modified);
    window->devices = {page};

    // A tile click first has the window build the page and put it in the
    // workspace (open_page). Taken here, the page shows what its build made
    // of the identity it was told while unbuilt: the click goes on to tell
    // a connected device's page its identity once more.
    PageState state;
    SignalCounter counter(page);
    window->open_page(page);
    settle();
    state.opening = counter.emitted();
    if (page->page)
        state.widgets = widget_state(page->page, StateDetail::Looks);
    state.connections = connections(page);
    state.tabs = tab_bar_state(page->tab_bar, StateDetail::Looks);
    state.answers = answers(page);

    // The rest of the click: the tab bar in the header, the model or the
    // device in it, the actions the page offers. A connected device answers
    // the identity it was told by.
    MemoryProto device;
    device.type_id = page->type_id;
    device.dev_string = page->model_name();
    device.fw_version = version_of(identity.firmware);
    device.bl_version = version_of(identity.bootloader);
    device.mfg_number = identity.serial;
    window->direct_proto = &device;
    std::unique_ptr<KAbstractDeviceTile> tile(
        window->fill_model_tile(page, identity.connected() ? 0xFF : 0xFE));
    tile->connected = identity.connected();
    counter.clear();
    window->tile_clicked(tile.get());
    settle();
    state.window = window_state();
    const bool shown = window->current_device == page;
    state.window << QStringLiteral("page %1, signals: %2")
                        .arg(shown ? QStringLiteral("open") : QStringLiteral("not open"), counter.emitted());

    if (page->ask_can_save_config())
        page->run_save_config(state.saved);
    state.edits = edit_each_kind(page);

    // Back to the catalogue; the edits are no changes to keep.
    window->is_modified = false;
    window->back_btn_click();
    settle();
    window->direct_proto = nullptr;
    window->devices.clear();
    disconnect(changes);
    return state;
}

QStringList tst_lazybuild::edit_each_kind(KDevice *page)
{
    QStringList record;
    if (!page->page)
        return record;
    SignalCounter counter(page);
    const int tabs = page->tab_bar ? page->tab_bar->count() : 1;
    for (int tab = 0; tab < tabs; ++tab) {
        QString where = QStringLiteral("tab %1").arg(tab);
        if (page->tab_bar) {
            if (!page->tab_bar->isTabEnabled(tab) || !page->tab_bar->isTabVisible(tab))
                continue;
            where += QStringLiteral(" \"%1\"").arg(page->tab_bar->tabText(tab));
            counter.clear();
            page->tab_bar->setCurrentIndex(tab); // as a click on the tab
            settle();
            record << QStringLiteral("%1 shown, signals: %2").arg(where, counter.emitted());
        }
        for (const EditorKind &kind : editor_kinds) {
            QWidget *editor = nullptr;
            QString shown;
            for (QWidget *w : page->page->findChildren<QWidget *>()) {
                if (!w->isVisible() || !w->isEnabled() || !kind.takes(w))
                    continue;
                counter.clear();
                shown = kind.edit(w);
                if (!shown.isEmpty()) {
                    editor = w;
                    break;
                }
            }
            if (!editor)
                continue;
            settle();
            const QString edit = QStringLiteral("%1, %2 %3 made %4").arg(where, QLatin1String(kind.name),
                                                                          widget_path(page->page, editor), shown);
            record << QStringLiteral("%1, signals: %2").arg(edit, counter.emitted());
            for (const QString &line : widget_state(page->page, StateDetail::Looks))
                record << QStringLiteral("after %1: %2").arg(edit, line);
            record << QStringLiteral("after %1: %2").arg(edit, tab_bar_state(page->tab_bar, StateDetail::Looks));
        }
    }
    return record;
}

void tst_lazybuild::build_when_opened_matches_build_at_once_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("firmware");
    QTest::addColumn<QString>("bootloader");
    QTest::addColumn<quint32>("serial");

    // No device connected; then devices whose firmware decides rows: the
    // ZVR-173 splitting row comes with firmware after 1.4.4 and the output
    // action after 1.4.5, so each side of both steps is here.
    const struct
    {
        const char *name;
        const char *firmware;
        const char *bootloader;
        quint32 serial;
    } identities[] = {
        {"no device", "", "", 0},
        {"firmware 1.4.4", "1.4.4", "1.0.2", 21040517},
        {"firmware 1.4.5", "1.4.5", "1.0.2", 21040518},
        {"firmware 2.3.0", "2.3.0", "1.1.0", 4294967295u},
    };
    for (int i = 0; i < lines.models.size(); ++i) {
        for (const auto &identity : identities) {
            QTest::addRow("%s %s", qPrintable(lines.models.at(i).name), identity.name)
                << i << QString::fromLatin1(identity.firmware) << QString::fromLatin1(identity.bootloader)
                << identity.serial;
        }
    }
}

void tst_lazybuild::build_when_opened_matches_build_at_once()
{
    QFETCH(int, model);
    QFETCH(QString, firmware);
    QFETCH(QString, bootloader);
    QFETCH(quint32, serial);
    const Identity identity{firmware, bootloader, serial};

    // Built at once, as registration built every page before: the identity
    // reaches a page with its widgets.
    std::unique_ptr<KDevice> at_once = lines.create(model);
    QVERIFY(at_once);
    at_once->ensure_built();
    identity.tell(at_once.get());
    const PageState expected = open(at_once.get(), identity);
    QVERIFY(!expected.widgets.isEmpty());
    QVERIFY2(!window->current_device, "Back left the page open");

    // Built when opened: told its identity while it has no widgets, as the
    // window tells every model of a connected device, then opened.
    std::unique_ptr<KDevice> when_opened = lines.create(model);
    QVERIFY(when_opened);
    QSignalSpy changes(when_opened.get(), &KDevice::modified);
    // Every page of the lines puts its widgets off until it is opened; one
    // that built at once would only be compared with itself here.
    QVERIFY2(!when_opened->is_built(), "the page built before the window opened it");
    deferring << lines.models.at(model).name;
    identity.tell(when_opened.get());
    QVERIFY(!when_opened->is_built());
    QCOMPARE(changes.count(), 0);
    const PageState got = open(when_opened.get(), identity);
    QVERIFY(when_opened->is_built());
    QVERIFY2(!window->current_device, "Back left the page open");
    // The defaults of a build are no user's change, nor anything else the
    // page tells.
    QCOMPARE(got.opening, QStringLiteral("none"));

    const QString widgets = first_difference(QStringLiteral("widgets"), expected.widgets, got.widgets);
    QVERIFY2(widgets.isEmpty(), qPrintable(widgets));
    const QString connected =
        first_difference(QStringLiteral("connections"), expected.connections, got.connections);
    QVERIFY2(connected.isEmpty(), qPrintable(connected));
    QCOMPARE(got.tabs, expected.tabs);
    const QString told = first_difference(QStringLiteral("answers"), expected.answers, got.answers);
    QVERIFY2(told.isEmpty(), qPrintable(told));
    const QString shown = first_difference(QStringLiteral("window"), expected.window, got.window);
    QVERIFY2(shown.isEmpty(), qPrintable(shown));
    QCOMPARE(got.saved, expected.saved);
    const QString edited = first_difference(QStringLiteral("edits"), expected.edits, got.edits);
    QVERIFY2(edited.isEmpty(), qPrintable(edited));
}

void tst_lazybuild::identity_asked_and_deleted_unbuilt_data()
{
    QTest::addColumn<int>("model");
    for (int i = 0; i < lines.models.size(); ++i)
        QTest::newRow(qPrintable(lines.models.at(i).name)) << i;
}

// What registration, the catalogue's tiles and device matching ask of a page
// is answered without a build, the same as a built page answers it; a page
// told a device's identity and never opened is deleted without building (the
// sanitizer build sees nothing leak or freed twice).
void tst_lazybuild::identity_asked_and_deleted_unbuilt()
{
    QFETCH(int, model);
    std::unique_ptr<KDevice> built = lines.create(model);
    QVERIFY(built);
    built->ensure_built();

    std::unique_ptr<KDevice> page = lines.create(model);
    QVERIFY(page);
    const bool deferred = !page->is_built();
    if (deferred)
        deferring << lines.models.at(model).name;
    QSignalSpy changes(page.get(), &KDevice::modified);
    page->set_progress_bar(window->ui->pbar);
    page->set_animation(&window->pbar_animation);
    const QStringList asked = {page->model_name(), page->display_name(), page->model_description(),
                               page->model_picture(), QString::number(page->type_id)};
    QVERIFY(page->is_type(qint8(page->type_id)));
    const QStringList expected = {built->model_name(), built->display_name(), built->model_description(),
                                  built->model_picture(), QString::number(built->type_id)};
    QCOMPARE(asked, expected);
    QCOMPARE(page->model_name(), lines.models.at(model).name);

    Identity{QStringLiteral("1.4.5"), QStringLiteral("1.0.2"), 21040518}.tell(page.get());
    QCOMPARE(page->is_built(), !deferred);
    QCOMPARE(page->version(false), KVersion(1, 4, 5));
    QCOMPARE(page->version(true), KVersion(1, 0, 2));
    QCOMPARE(page->serial, quint32(21040518));
    QCOMPARE(changes.count(), 0);

    QPointer<QTabBar> bar = page->tab_bar;
    QPointer<QWidget> widgets = page->page;
    page.reset();
    QVERIFY(!bar);
    QVERIFY(!widgets);
}

QTEST_MAIN(tst_lazybuild)
#include "tst_lazybuild.moc"
