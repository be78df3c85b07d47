// Files that give some rows no value: a section left out, or one value that
// is no number. A load must put into those rows what Reset defaults puts
// into them on a fresh page, whatever the page held before; a compare must
// show their compare fields empty and marked, whatever an earlier compare or
// the form left there.
//
// Each model's rows start from the file a fresh page saves after Reset
// defaults. One page per model takes every row's file in turn, so each load
// and each compare meets the history of the rows before it.
//
// A converter's limits and thresholds depend on the channel's sensor, so
// their rows start from the file of a fresh page on which a user chose that
// sensor, every sensor each channel offers: a limit or threshold the file
// lacks is what choosing the file's sensor gives, not the default sensor's.
#include "devicelines.h"
#include "kdevice.h"
#include "memoryproto.h"
#include "messageboxanswerer.h"
#include "roundtrip.h"
#include "shownvalue.h"
#include "widgetstate.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QSet>
#include <QSpinBox>
#include <QStackedLayout>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

// The editor style of a value an editor could not take.
const QString unreadable_mark = QStringLiteral("background-color: hsv(0, 140, 255);");

QList<QByteArray> lines_of(const QByteArray &text)
{
    QList<QByteArray> out = text.split('\n');
    for (QByteArray &line : out) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return out;
}

QByteArray text_of(const QList<QByteArray> &lines)
{
    QByteArray out;
    for (int i = 0; i < lines.size(); ++i) {
        out += lines.at(i);
        if (i + 1 < lines.size())
            out += "\r\n";
    }
    return out;
}

// The first line where two files differ; empty when they are the same.
QString first_difference(const QByteArray &got, const QByteArray &expected,
                         const QString &source = QStringLiteral("a fresh page after Reset defaults"))
{
    const QList<QByteArray> a = lines_of(got);
    const QList<QByteArray> b = lines_of(expected);
    for (int i = 0; i < qMax(a.size(), b.size()); ++i) {
        const QByteArray x = a.value(i, "<end>");
        const QByteArray y = b.value(i, "<end>");
        if (x != y)
            return QStringLiteral("line %1: saved \"%2\", %3 \"%4\"")
                .arg(i + 1)
                .arg(QString::fromLocal8Bit(x), source, QString::fromLocal8Bit(y));
    }
    return QString();
}

// The editors marked as holding a value they could not take.
QStringList marked_editors(KDevice *page)
{
    QStringList out;
    for (QWidget *w : page->page->findChildren<QWidget *>()) {
        if (w->styleSheet() == unreadable_mark)
            out << w->objectName();
    }
    out.sort();
    return out;
}

// A compare column: each compare field the page shows ("<row>_cmp"), by
// name, with what it shows; and the difference marks shown ("<row>_h").
struct CompareColumn
{
    QMap<QString, QString> fields;
    QSet<QString> marks;
};

CompareColumn compare_column(KDevice *page)
{
    CompareColumn column;
    for (QWidget *w : page->page->findChildren<QWidget *>()) {
        // Shown where it stands, also on a tab not open now.
        if (w->isHidden())
            continue;
        const QString name = w->objectName();
        if (name.endsWith(QLatin1String("_cmp")))
            column.fields.insert(name, shown_value(w));
        else if (name.endsWith(QLatin1String("_h")))
            column.marks.insert(name);
    }
    return column;
}

// Keys whose value that is no number leaves no mark of its own when the load
// ends: the page works the row out from other editors (the converter's
// sensor, wiring and splitting rows, the ZVR-625 port directions, which
// follow the commutations), both channels' rows share one editor that shows
// the later channel's value (the Tools page's test-point rows).
const QList<QByteArray> &unmarked_keys()
{
    static const QList<QByteArray> keys = {
        "Sensor id", "Sensor type", "Input connection", "Undepended channels", "Direction",
        "Ref point count", "Ref table offset",
    };
    return keys;
}

// "Section|Key|value" edits of a file: the value replaces the key's, or
// "<cut>" takes the key's line out.
QByteArray edited(const QByteArray &text, const QStringList &edits)
{
    QList<QByteArray> out;
    QByteArray section;
    for (const QByteArray &line : lines_of(text)) {
        if (line.startsWith('['))
            section = line.mid(1, line.size() - 2);
        const QByteArray key = line.left(line.indexOf('=')).trimmed();
        QByteArray kept = line;
        for (const QString &edit : edits) {
            const QStringList part = edit.split(QLatin1Char('|'));
            if (part.at(0).toLatin1() != section || part.at(1).toLatin1() != key)
                continue;
            kept = part.at(2) == QLatin1String("<cut>") ? QByteArray("<cut>")
                                                         : key + " = " + part.at(2).toLatin1();
        }
        if (kept != "<cut>")
            out << kept;
    }
    return text_of(out);
}

// The keys of a converter channel whose value follows the channel's sensor,
// with the editor each goes to.
const QList<QPair<QByteArray, QString>> &sensor_keys()
{
    static const QList<QPair<QByteArray, QString>> keys = {
        {"Temperature max", QStringLiteral("t_max_spin")},
        {"Temperature min", QStringLiteral("t_min_spin")},
        {"Voltage max", QStringLiteral("v_max_spin")},
        {"Voltage min", QStringLiteral("v_min_spin")},
        {"Resistance max", QStringLiteral("r_max_spin")},
        {"Resistance min", QStringLiteral("r_min_spin")},
        {"High threshold value", QStringLiteral("high_threshold_spin")},
        {"Low threshold value", QStringLiteral("low_threshold_spin")},
    };
    return keys;
}

// The spellings of a value that is no number, in several cases and signs.
// Rows take them in turn, so each model and each limit key meets each of
// them without the tables growing by their number.
const QList<QByteArray> &no_number_spellings()
{
    static const QList<QByteArray> spellings = {
        "nan", "NaN", "-nan", "inf", "+INF", "-inf", "Infinity", "-INFINITY",
    };
    return spellings;
}

bool is_converter(const DeviceLines::Model &model)
{
    return model.line->name == QLatin1String("ZVR-370") || model.line->name == QLatin1String("ZVR-173");
}

// A converter's channel tab (the Tools tab, where there is one, comes first).
QWidget *channel_tab(KDevice *page, int channel)
{
    auto stack = qobject_cast<QStackedLayout *>(page->page->layout());
    const int first = page->ask_tools_tab_index() == 0 ? 1 : 0;
    return stack ? stack->widget(first + channel) : nullptr;
}

template <class T> T *channel_editor(KDevice *page, int channel, const QString &name)
{
    QWidget *tab = channel_tab(page, channel);
    return tab ? tab->findChild<T *>(name) : nullptr;
}

// Chooses a sensor on a channel as a person does: the type, when another
// one shows, then the characteristic, when another one shows.
bool choose_sensor(KDevice *page, int channel, int type, const QString &sensor)
{
    auto types = channel_editor<QComboBox>(page, channel, QStringLiteral("sensorTypeCombo"));
    auto chars = channel_editor<QComboBox>(page, channel, QStringLiteral("sensorCharCombo"));
    if (!types || !chars || type >= types->count())
        return false;
    if (types->currentIndex() != type)
        types->setCurrentIndex(type);
    const int at = chars->findText(sensor);
    if (at < 0)
        return false;
    if (chars->currentIndex() != at)
        chars->setCurrentIndex(at);
    return true;
}

// What an editor holds. A spin box that was never shown nor set since it
// was made has no text yet (it makes it when shown): its value stands in.
QString held_value(const QWidget *w)
{
    if (auto spin = qobject_cast<const QSpinBox *>(w))
        return QString::number(spin->value());
    if (auto spin = qobject_cast<const QDoubleSpinBox *>(w))
        return QString::number(spin->value(), 'f', spin->decimals());
    return shown_value(w);
}

// The name by which editors_of knows an editor: its tab's place, then its
// path within the tab (the channel tabs are made from one form).
QString editor_name(KDevice *page, QWidget *editor)
{
    auto stack = qobject_cast<QStackedLayout *>(page->page->layout());
    for (int tab = 0; stack && tab < stack->count(); ++tab) {
        QWidget *root = stack->widget(tab);
        if (root == editor || root->isAncestorOf(editor))
            return QStringLiteral("tab %1: %2").arg(tab).arg(widget_path(root, editor));
    }
    return QString();
}

// Every editor of a page by its name: what it holds, whether it is hidden
// or disabled, and the style sheet by which the page marks it.
QMap<QString, QString> editors_of(KDevice *page)
{
    QMap<QString, QString> out;
    auto stack = qobject_cast<QStackedLayout *>(page->page->layout());
    for (int tab = 0; stack && tab < stack->count(); ++tab) {
        for_each_widget(stack->widget(tab), [&out, tab](QWidget *w, const QString &path) {
            if (!qobject_cast<QComboBox *>(w) && !qobject_cast<QAbstractSpinBox *>(w)
                && !qobject_cast<QCheckBox *>(w))
                return;
            out.insert(QStringLiteral("tab %1: %2").arg(tab).arg(path),
                       QStringLiteral("\"%1\"%2%3 style \"%4\"")
                           .arg(held_value(w), QLatin1String(w->isHidden() ? " hidden" : ""),
                                QLatin1String(w->isEnabled() ? "" : " disabled"), w->styleSheet()));
        });
    }
    return out;
}

} // namespace

class tst_filegaps : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void load_data();
    void load();
    void compare_data();
    void compare();
    void load_follows_the_file_data();
    void load_follows_the_file();
    void sensor_limits_data();
    void sensor_limits();

private:
    // What a model's rows share: the file a fresh page saves after Reset
    // defaults, the page that takes the rows' files, and what that page
    // shows for the full file.
    struct Model
    {
        QByteArray defaults;
        QByteArray earlier;         // a file taken before each row's, other values
        std::unique_ptr<KDevice> page;
        QStringList marks;          // marked editors after loading the defaults
        bool loaded = false;
        CompareColumn compared;     // the column of a compare with the defaults
    };
    Model &model(int index);
    void rows();
    bool compare_with(KDevice *page, const QByteArray &text);

    // A fresh converter page on which a person chose one sensor on one
    // channel: the file it saves, the device memory it writes, and its
    // editors once it has loaded that file, which must show what they
    // showed before. (Hidden ones may differ: a load works out the wire's
    // equivalent temperature, which choosing a sensor leaves as it was, and
    // marks the ZVR-370's connection combo, never shown, for the code its
    // row holds.)
    struct Chosen
    {
        QString fault;          // empty when the page chose, saved and wrote
        QByteArray file;
        QByteArray memory;
        QMap<QString, QString> editors;
    };
    const Chosen &chosen(int index, int channel, int type, const QString &sensor);
    std::map<QString, Chosen> chosen_pages;

    DeviceLines lines;
    QTemporaryDir folder;
    std::unique_ptr<RoundTrip> trip;
    std::map<int, Model> models;
};

void tst_filegaps::initTestCase()
{
    QString error;
    QVERIFY2(lines.load(QCoreApplication::applicationDirPath() + QStringLiteral("/plugins"), &error),
             qPrintable(error));
    QVERIFY(folder.isValid());
    trip.reset(new RoundTrip(lines, folder.path()));
}

tst_filegaps::Model &tst_filegaps::model(int index)
{
    auto found = models.find(index);
    if (found != models.end())
        return found->second;
    Model &m = models[index];
    MessageBoxAnswerer boxes(QMessageBox::Yes);
    std::unique_ptr<KDevice> fresh = trip->fresh_page(index);
    if (!fresh || !fresh->run_reset_defaults(false) || !fresh->run_save_config(m.defaults))
        m.defaults.clear();
    m.earlier = trip->seed(index, QStringLiteral("varied.cfg"));
    m.page = trip->fresh_page(index);
    return m;
}

bool tst_filegaps::compare_with(KDevice *page, const QByteArray &text)
{
    QFile file(folder.filePath(QStringLiteral("compared.cfg")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size())
        return false;
    file.close();
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return page->run_compare_file(&file);
}

// Per model: each section but the device's left out, then each value of
// those sections replaced by "abc"; on a converter each value also replaced
// by a spelling of a value that is no number ("nan", "-inf", ...), which the
// text conversion would take as a number. The gateway's address list is a
// list, not a number, and has checks of its own.
void tst_filegaps::rows()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("unreadable");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("key");
    for (int i = 0; i < lines.models.size(); ++i) {
        const QByteArray defaults = model(i).defaults;
        const QString name = lines.models.at(i).name;
        if (defaults.isEmpty()) {
            QTest::newRow(qPrintable(name + QStringLiteral(" saves no file"))) << i << false << QByteArray() << QByteArray();
            continue;
        }
        const QList<QByteArray> all = lines_of(defaults);
        int spelled = 0;
        QList<int> headers;
        for (int l = 0; l < all.size(); ++l) {
            if (all.at(l).startsWith('['))
                headers << l;
        }
        for (int h = 0; h < headers.size(); ++h) {
            const QByteArray header = all.at(headers.at(h));
            if (header == "[Device]")
                continue;
            const int end = h + 1 < headers.size() ? headers.at(h + 1) : all.size();
            QList<QByteArray> cut = all.mid(0, headers.at(h));
            cut += all.mid(end);
            QTest::newRow(qPrintable(QStringLiteral("%1 without %2").arg(name, QString::fromLatin1(header))))
                << i << false << text_of(cut) << QByteArray();
            for (int l = headers.at(h) + 1; l < end; ++l) {
                const QByteArray line = all.at(l);
                const int equals = line.indexOf('=');
                if (equals <= 0 || line.startsWith("YLM_Addr"))
                    continue;
                QList<QByteArray> values = {"abc"};
                if (is_converter(lines.models.at(i)))
                    values << no_number_spellings().at((i + spelled++) % no_number_spellings().size());
                for (const QByteArray &value : qAsConst(values)) {
                    QList<QByteArray> replaced = all;
                    replaced[l] = line.left(equals + 1) + ' ' + value;
                    QTest::newRow(qPrintable(QStringLiteral("%1 %2 %3 = %4")
                                                 .arg(name, QString::fromLatin1(header),
                                                      QString::fromLatin1(line.left(equals).trimmed()),
                                                      QString::fromLatin1(value))))
                        << i << true << text_of(replaced) << line.left(equals).trimmed();
                }
            }
        }
    }
}

void tst_filegaps::load_data()
{
    rows();
}

// The page loads another file, then the row's: it must save what a fresh
// page saves after Reset defaults, so every row the file lacks holds the
// fresh page's value; only a value that is no number is marked.
void tst_filegaps::load()
{
    QFETCH(int, index);
    QFETCH(bool, unreadable);
    QFETCH(QByteArray, file);
    QVERIFY2(!file.isEmpty(), "a fresh page after Reset defaults saves no file");
    MessageBoxAnswerer boxes(QMessageBox::Yes);
    Model &m = model(index);
    if (!m.loaded) {
        QVERIFY(m.page->run_load_config(m.defaults));
        m.marks = marked_editors(m.page.get());
        m.loaded = true;
    }
    if (!m.earlier.isEmpty())
        QVERIFY(m.page->run_load_config(m.earlier));
    QVERIFY(m.page->run_load_config(file));
    QByteArray saved;
    QVERIFY(m.page->run_save_config(saved));
    const QString difference = first_difference(saved, m.defaults);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));

    // A row the file lacks is never marked: no editor is marked that the
    // full file leaves unmarked.
    QStringList marks = marked_editors(m.page.get());
    QStringList unexplained = marks;
    for (const QString &mark : qAsConst(m.marks))
        unexplained.removeOne(mark);
    if (!unreadable) {
        QVERIFY2(unexplained.isEmpty(), qPrintable(unexplained.join(QLatin1Char(' '))));
        return;
    }
    // A value that is no number marks its editor.
    QFETCH(QByteArray, key);
    if (!unmarked_keys().contains(key))
        QVERIFY2(marks.size() > m.marks.size(), qPrintable(QStringLiteral("marked: ") + marks.join(QLatin1Char(' '))));
}

void tst_filegaps::compare_data()
{
    rows();
}

// The page holds the defaults and has compared with another file; then it
// compares with the row's file. Each compare field shows what a compare with
// the defaults shows, or nothing: never an earlier compare's value or the
// form's own text. An empty field is marked as a difference.
void tst_filegaps::compare()
{
    QFETCH(int, index);
    QFETCH(QByteArray, file);
    QVERIFY2(!file.isEmpty(), "a fresh page after Reset defaults saves no file");
    MessageBoxAnswerer boxes(QMessageBox::Yes);
    Model &m = model(index);
    if (m.compared.fields.isEmpty()) {
        QVERIFY(m.page->run_load_config(m.defaults));
        QVERIFY(compare_with(m.page.get(), m.defaults));
        m.compared = compare_column(m.page.get());
        m.page->run_end_compare(true);
        QVERIFY(!m.compared.fields.isEmpty());
    }
    if (!m.earlier.isEmpty()) {
        QVERIFY(compare_with(m.page.get(), m.earlier));
        m.page->run_end_compare(true);
    }
    QVERIFY(compare_with(m.page.get(), file));
    const CompareColumn column = compare_column(m.page.get());
    m.page->run_end_compare(true);

    QCOMPARE(column.fields.keys(), m.compared.fields.keys());
    for (auto it = column.fields.cbegin(); it != column.fields.cend(); ++it) {
        const QString full = m.compared.fields.value(it.key());
        if (it.value() == full)
            continue;
        QVERIFY2(it.value().isEmpty(), qPrintable(QStringLiteral("%1 shows \"%2\", the file gives it \"%3\" or nothing")
                                                      .arg(it.key(), it.value(), full)));
        QString mark = it.key();
        mark.replace(mark.size() - 4, 4, QStringLiteral("_h"));
        QVERIFY2(column.marks.contains(mark), qPrintable(it.key() + QStringLiteral(" is empty, unmarked")));
    }
}

// The value a row takes when the file lacks it follows what the file's own
// rows chose, as Reset defaults would with those choices.
void tst_filegaps::load_follows_the_file_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QStringList>("expected");
    // The timeout also stands for the check: 0 is "off".
    QTest::newRow("ZVR-370 link check on, no timeout")
        << "ZVR-370" << QStringList{"Serial|Link check|1", "Serial|Link break timeout|<cut>"}
        << QStringList{"Serial|Link check|1", "Serial|Link break timeout|1000"};
    QTest::newRow("ZVR-370 link check off, no timeout")
        << "ZVR-370" << QStringList{"Serial|Link check|0", "Serial|Link break timeout|<cut>"}
        << QStringList{"Serial|Link check|0", "Serial|Link break timeout|0"};
    // A place's channels are those of its module.
    QTest::newRow("ZVR-460 one channel, no mask")
        << "ZVR-460" << QStringList{"Slot M1|Barrier|2", "Slot M1|Ch1 mask|<cut>"}
        << QStringList{"Slot M1|Barrier|2", "Slot M1|Ch1 mask|1"};
    QTest::newRow("ZVR-460 unmonitored, no mask")
        << "ZVR-460" << QStringList{"Slot M2|Barrier|1", "Slot M2|Ch1 mask|<cut>"}
        << QStringList{"Slot M2|Barrier|1", "Slot M2|Ch1 mask|0"};
}

void tst_filegaps::load_follows_the_file()
{
    QFETCH(QString, line);
    QFETCH(QStringList, edits);
    QFETCH(QStringList, expected);
    int index = -1;
    for (int i = 0; i < lines.models.size() && index < 0; ++i) {
        if (lines.models.at(i).line->name == line)
            index = i;
    }
    QVERIFY(index >= 0);
    MessageBoxAnswerer boxes(QMessageBox::Yes);
    Model &m = model(index);
    QVERIFY(!m.defaults.isEmpty());
    if (!m.earlier.isEmpty())
        QVERIFY(m.page->run_load_config(m.earlier));
    QVERIFY(m.page->run_load_config(edited(m.defaults, edits)));
    QByteArray saved;
    QVERIFY(m.page->run_save_config(saved));
    QCOMPARE(saved, edited(m.defaults, expected));
}

const tst_filegaps::Chosen &tst_filegaps::chosen(int index, int channel, int type, const QString &sensor)
{
    const QString name = QStringLiteral("%1|%2|%3|%4").arg(index).arg(channel).arg(type).arg(sensor);
    auto found = chosen_pages.find(name);
    if (found != chosen_pages.end())
        return found->second;
    Chosen &c = chosen_pages[name];
    std::unique_ptr<KDevice> fresh = trip->fresh_page(index);
    auto fault = [&]() -> QString {
        if (!fresh)
            return QStringLiteral("no page");
        fresh->ensure_built();
        if (!choose_sensor(fresh.get(), channel, type, sensor))
            return QStringLiteral("the sensor can't be chosen");
        const QMap<QString, QString> shown = editors_of(fresh.get());
        if (!fresh->run_save_config(c.file))
            return QStringLiteral("the page with the sensor chosen saves no file");
        MemoryProto device;
        if (!fresh->run_write_eeprom(&device))
            return QStringLiteral("the page with the sensor chosen writes nothing");
        c.memory = device.memory;
        if (!fresh->run_load_config(c.file))
            return QStringLiteral("the page with the sensor chosen refuses its own file");
        c.editors = editors_of(fresh.get());
        for (auto it = shown.cbegin(); it != shown.cend(); ++it) {
            if (!it.value().contains(QLatin1String(" hidden")) && it.value() != c.editors.value(it.key()))
                return QStringLiteral("%1 shows %2 on the page with the sensor chosen, %3 once it loads its own file")
                    .arg(it.key(), it.value(), c.editors.value(it.key()));
        }
        return QString();
    };
    c.fault = fault();
    fresh.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return c;
}

// Per converter model, each key a channel's sensor decides, left out and
// then "abc" for each sensor each input channel offers, then a spelling of a
// value that is no number for one sensor of each type. Within a key the
// sensors follow one another, so the page that takes each file showed
// another sensor before it.
void tst_filegaps::sensor_limits_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("sensor");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QByteArray>("value"); // "<cut>": the key's line left out
    for (int i = 0; i < lines.models.size(); ++i) {
        if (!is_converter(lines.models.at(i)))
            continue;
        const QString name = lines.models.at(i).name;
        // The sensors each channel with an input offers, by type.
        struct Offer
        {
            int channel;
            int type;
            QString sensor;
        };
        QList<Offer> offers;
        {
            std::unique_ptr<KDevice> page = trip->fresh_page(i);
            QVERIFY(page);
            page->ensure_built();
            for (int channel = 0; channel < 2; ++channel) {
                auto types = channel_editor<QComboBox>(page.get(), channel, QStringLiteral("sensorTypeCombo"));
                auto chars = channel_editor<QComboBox>(page.get(), channel, QStringLiteral("sensorCharCombo"));
                // A channel page that only carries an output has no sensor.
                if (!types || !chars || types->isHidden())
                    continue;
                for (int type = 0; type < types->count(); ++type) {
                    types->setCurrentIndex(type);
                    for (int c = 0; c < chars->count(); ++c)
                        offers.append({channel, type, chars->itemText(c)});
                }
            }
            page.reset();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        QVERIFY2(!offers.isEmpty(), qPrintable(name + QStringLiteral(" offers no sensor")));
        const QByteArray defaults = model(i).defaults;
        const QList<QByteArray> &spellings = no_number_spellings();
        int spelled = i;
        int key_number = 0;
        for (const auto &key : sensor_keys()) {
            // Only the keys the model's files hold.
            if (!defaults.contains("\n" + key.first + " = "))
                continue;
            auto add = [&](const Offer &offer, const QByteArray &value) {
                const QString how = value == "<cut>" ? QStringLiteral("left out")
                                                     : QStringLiteral("= ") + QString::fromLatin1(value);
                QTest::newRow(qPrintable(QStringLiteral("%1 channel %2 %3 %4 %5")
                                             .arg(name)
                                             .arg(offer.channel + 1)
                                             .arg(offer.sensor, QString::fromLatin1(key.first), how)))
                    << i << offer.channel << offer.type << offer.sensor << key.first << key.second << value;
            };
            for (const char *value : {"<cut>", "abc"}) {
                for (const Offer &offer : qAsConst(offers))
                    add(offer, value);
            }
            // Once read, a "nan" goes the way of "abc": one sensor of each
            // type on each channel shows that it is read as no number, the
            // sensors of the type and the spellings in turn from key to key.
            for (int first = 0; first < offers.size();) {
                int end = first;
                while (end < offers.size() && offers.at(end).channel == offers.at(first).channel
                       && offers.at(end).type == offers.at(first).type)
                    ++end;
                add(offers.at(first + (i + key_number) % (end - first)),
                    spellings.at((spelled++ + key_number) % spellings.size()));
                first = end;
            }
            ++key_number;
        }
    }
}

// The page loads the file of a fresh page on which the sensor was chosen,
// with the key left out, "abc" or "nan": it must save and write what that
// fresh page saves and writes, and show what that page shows once it has
// loaded its own file, a value that is no number marked.
void tst_filegaps::sensor_limits()
{
    QFETCH(int, index);
    QFETCH(int, channel);
    QFETCH(int, type);
    QFETCH(QString, sensor);
    QFETCH(QByteArray, key);
    QFETCH(QString, editor);
    QFETCH(QByteArray, value);
    const bool unreadable = value != "<cut>";
    MessageBoxAnswerer boxes(QMessageBox::Yes);
    const Chosen &fresh = chosen(index, channel, type, sensor);
    QVERIFY2(fresh.fault.isEmpty(), qPrintable(fresh.fault));
    const QString section = QStringLiteral("Channel %1").arg(channel + 1);
    const QString edit = section + QLatin1Char('|') + QString::fromLatin1(key) + QLatin1Char('|')
                         + QString::fromLatin1(value);
    const QByteArray file = edited(fresh.file, {edit});
    QVERIFY(file != fresh.file);

    Model &m = model(index);
    QVERIFY(m.page->run_load_config(file));

    QByteArray saved;
    QVERIFY2(m.page->run_save_config(saved), "Save refused");
    const QString difference =
        first_difference(saved, fresh.file, QStringLiteral("a fresh page with the sensor chosen"));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    // A value that is no number takes the way of one left out, and its
    // page saves the same file: the write of the row left out stands for a
    // text. A "nan" is written too: the text conversion takes it as a
    // number, so it does not come the same way as a text.
    if (value != "abc") {
        MemoryProto device;
        QVERIFY2(m.page->run_write_eeprom(&device), "Write refused");
        QVERIFY2(device.memory == fresh.memory,
                 "the page writes other bytes than a fresh page with the sensor chosen");
    }

    QMap<QString, QString> expected = fresh.editors;
    if (unreadable) {
        QWidget *marked = channel_editor<QWidget>(m.page.get(), channel, editor);
        QVERIFY(marked);
        const QString path = editor_name(m.page.get(), marked);
        QString line = expected.value(path);
        QVERIFY2(line.endsWith(QLatin1String("style \"\"")), qPrintable(path + QLatin1Char(' ') + line));
        line.chop(2);
        expected.insert(path, line + QLatin1Char('"') + unreadable_mark + QLatin1Char('"'));
    }
    const QMap<QString, QString> shown = editors_of(m.page.get());
    QCOMPARE(shown.keys(), expected.keys());
    for (auto it = shown.cbegin(); it != shown.cend(); ++it)
        QVERIFY2(it.value() == expected.value(it.key()),
                 qPrintable(QStringLiteral("%1 shows %2, a fresh page with the sensor chosen, its file loaded, %3")
                                .arg(it.key(), it.value(), expected.value(it.key()))));

    QCOMPARE(boxes.count(), 0);
}

QTEST_MAIN(tst_filegaps)
#include "tst_filegaps.moc"
