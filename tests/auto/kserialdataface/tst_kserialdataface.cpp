/*
 * Checks the serial-line settings form that KSerialDataFace builds: the combo items and defaults,
 * each row's caption, tooltip and grid cells, the spin box limits, which rows start hidden, the
 * baud lists, the compare title, the translation contexts, and how add_serial_items hangs the
 * form's editors under a KWidgetTreeItem. Most cases make a fresh Page, which builds the face's
 * form once and owns the widget it returns; widgets are then looked up by object name.
 * RecordingTranslator is installed only while faces are built, to see which texts go through
 * translation and in which context. SerialPage checks that a QObject page reaches its face by
 * class name.
 */
#include "kserialdataface.h"
#include "kwidgettreeitem.h"

#include <QComboBox>
#include <QLabel>
#include <QSet>
#include <QSpinBox>
#include <QTranslator>
#include <QtTest>
#include <memory>

namespace {

// Texts are gathered in index order, so a comparison checks the order of the items and not only
// which items there are.
QStringList items_of(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// Records which texts were asked for in which context.
class RecordingTranslator : public QTranslator
{
public:
    // Each request is kept as "context|source", e.g. "KSerial|Baud rate". The empty result means
    // the translator only watches and gives no text of its own.
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        asked.insert(QString::fromUtf8(context) + QLatin1Char('|') + QString::fromUtf8(source));
        return QString();
    }
    // Reports that the translator holds something, so it is not passed over as empty.
    bool isEmpty() const override { return false; }
    // Mutable because translate is a const override that still has to record what was asked.
    mutable QSet<QString> asked;
};

// The face as a device page's build uses it: only the page's own code makes
// the form.
struct Face : KSerialDataFace
{
    using KSerialDataFace::KSerialDataFace;
    using KSerialDataFace::build_page;
};

struct Page
{
    // The face is declared before the widget, so it is built first and build_page runs on it.
    // Members are destroyed in reverse order, so the widget is deleted before the face.
    explicit Page(quint32 isolated = 0) : face(isolated), widget(face.build_page()) {}
    Face face;
    std::unique_ptr<QWidget> widget;
    Ui::KSerial &form() { return *face.form; }
    // Returns null when no child has that name, which the callers check with QVERIFY.
    QWidget *find(const QString &name) { return widget->findChild<QWidget *>(name); }
};

// A device page carries the face as its second base, as the Modbus pages do.
class SerialPage : public QObject, public KSerialDataFace
{
    Q_OBJECT
public:
    // Passes 0 as the isolated flag, the same as a default Page, so the title checked later is the
    // plain "Communication".
    SerialPage() : KSerialDataFace(0) {}
};

} // namespace

class tst_kserialdataface : public QObject
{
    Q_OBJECT

private slots:
    void combo_items_data();
    void combo_items();
    void captions_and_tooltips_data();
    void captions_and_tooltips();
    void spin_boxes_data();
    void spin_boxes();
    void build_page_shows_and_hides_rows();
    void baud_lists_data();
    void baud_lists();
    void modbus_extras_can_be_hidden();
    void compare_title();
    void titles_and_translation_contexts();
    void serial_items_join_the_tree();
    void items_follow_the_form_of_their_own_face();
    void cast_by_name_reaches_the_face();
};

// Stored codes are the combo indexes, so the item order is part of the
// configuration image and file format.
void tst_kserialdataface::combo_items_data()
{
    QTest::addColumn<QString>("combo");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("selected");
    QTest::newRow("parity") << "parity_combo" << QStringList{"No parity", "Odd", "Even"} << 0;
    QTest::newRow("stop bits") << "stop_bits_combo" << QStringList{"1", "2"} << 0;
    QTest::newRow("line terminator")
        << "line_term_combo" << QStringList{"Not connected", "Connected"} << 0;
    QTest::newRow("link check") << "mb_link_check_combo" << QStringList{"Off", "On"} << 0;
    QTest::newRow("fault status")
        << "mb_fault_status_combo" << QStringList{"Automatic", "By cell reading"} << 0;
    QTest::newRow("crc reaction")
        << "mb_crc_errors_reaction_combo" << QStringList{"Enabled", "Disabled"} << 0;
    // Only the bit count and the interface start away from index 0, on "8 bit" and "RS-232".
    QTest::newRow("bit count") << "uart_bit_count_combo" << QStringList{"9 bit", "8 bit", "7 bit"} << 1;
    QTest::newRow("interface") << "uart_proto_combo" << QStringList{"RS-485", "RS-232"} << 1;
    QTest::newRow("role") << "uart_role_combo" << QStringList{"Master", "Slave"} << 0;
}

void tst_kserialdataface::combo_items()
{
    QFETCH(QString, combo);
    QFETCH(QStringList, items);
    QFETCH(int, selected);
    Page page;
    // The lookup is by object name, so renaming a widget in the form breaks this row before any
    // other check runs.
    auto *box = page.widget->findChild<QComboBox *>(combo);
    QVERIFY(box);
    QCOMPARE(items_of(box), items);
    QCOMPARE(box->currentIndex(), selected);
}

void tst_kserialdataface::captions_and_tooltips_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("tooltip");
    // The row name plus the editor suffix gives the editor's object name, e.g. "baud_rate" +
    // "_combo" = "baud_rate_combo". The same row name with "_label", "_h" and "_cmp" gives the
    // caption, the mark and the compare field.
    QTest::newRow("baud") << "baud_rate" << "_combo" << "Baud rate" << "Data baud rate";
    QTest::newRow("bits") << "uart_bit_count" << "_combo" << "Bit count"
                          << "Data word significant bits count";
    QTest::newRow("parity") << "parity" << "_combo" << "Parity" << "Data word parity check";
    QTest::newRow("stop") << "stop_bits" << "_combo" << "Stop bits" << "Data word stop bits count";
    QTest::newRow("interface") << "uart_proto" << "_combo" << "Interface" << "Serial line interface";
    QTest::newRow("role") << "uart_role" << "_combo" << "Role" << "Device role on the link";
    QTest::newRow("terminator") << "line_term" << "_combo" << "Line terminator"
                                << "Internal 120 Ohm resistance";
    QTest::newRow("address") << "mb_address" << "_spin" << "Address" << "Slave address";
    QTest::newRow("interval") << "mb_interval" << "_spin" << "Interframe interval"
                              << "Maximum value of pause between two bytes of the frame";
    QTest::newRow("crc") << "mb_crc_errors_reaction" << "_combo" << "CRC errors reaction"
                         << "LED indication and top level transmission of Modbus master CRC errors";
    QTest::newRow("link") << "mb_link_check" << "_combo" << "Link checking"
                          << "Master activity checking";
    QTest::newRow("break") << "mb_break" << "_spin" << "Link break timeout"
                           << "Maximum waiting time for a package to arrive";
    QTest::newRow("fault") << "mb_fault_status" << "_combo" << "Fault status reset"
                           << "Reset mode of fault status in Modbus cell";
}

void tst_kserialdataface::captions_and_tooltips()
{
    QFETCH(QString, row);
    QFETCH(QString, editor);
    QFETCH(QString, caption);
    QFETCH(QString, tooltip);
    Page page;
    auto *label = page.widget->findChild<QLabel *>(row + "_label");
    QVERIFY(label);
    QCOMPARE(label->text(), caption);
    QWidget *edit = page.find(row + editor);
    QVERIFY(edit);
    QCOMPARE(edit->toolTip(), tooltip);
    auto *mark = page.widget->findChild<QLabel *>(row + "_h");
    QVERIFY(mark);
    auto *compare = page.widget->findChild<QLabel *>(row + "_cmp");
    QVERIFY(compare);
    QCOMPARE(compare->text(), QString("Compare 1"));

    // Every row sits in its grid row: caption, editor, mark and compare field
    // in columns 0, 2, 4 and 6.
    QGridLayout *grid = page.form().config_lay;
    // getItemPosition fills in row, column, row span and column span. Only the row and the column
    // are checked.
    int at = grid->indexOf(label), r, c, rs, cs;
    grid->getItemPosition(at, &r, &c, &rs, &cs);
    QCOMPARE(c, 0);
    const int grid_row = r;
    const QList<QPair<QWidget *, int>> columns{{edit, 2}, {mark, 4}, {compare, 6}};
    for (const auto &column : columns) {
        grid->getItemPosition(grid->indexOf(column.first), &r, &c, &rs, &cs);
        QCOMPARE(r, grid_row);
        QCOMPARE(c, column.second);
    }
}

void tst_kserialdataface::spin_boxes_data()
{
    QTest::addColumn<QString>("spin");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("address") << "mb_address_spin" << 1 << 127 << 1 << 1 << "";
    QTest::newRow("interval") << "mb_interval_spin" << 4 << 100 << 1 << 4 << " bytes";
    QTest::newRow("break") << "mb_break_spin" << 100 << 32000 << 100 << 100 << " ms";
}

void tst_kserialdataface::spin_boxes()
{
    QFETCH(QString, spin);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, step);
    QFETCH(int, value);
    QFETCH(QString, suffix);
    Page page;
    auto *box = page.widget->findChild<QSpinBox *>(spin);
    QVERIFY(box);
    QCOMPARE(box->minimum(), minimum);
    QCOMPARE(box->maximum(), maximum);
    QCOMPARE(box->singleStep(), step);
    QCOMPARE(box->value(), value);
    QCOMPARE(box->suffix(), suffix);
    // The form must leave each spin box at least 120 pixels wide.
    QVERIFY(box->minimumWidth() >= 120);

    // Out-of-range values are clamped to the limits. For the address, 0 reads back as 1 and 128 as
    // 127.
    box->setValue(minimum - 1);
    QCOMPARE(box->value(), minimum);
    box->setValue(maximum + 1);
    QCOMPARE(box->value(), maximum);
    box->setValue(minimum);
    // A single step from the minimum shows the step size: for the break spin, 100 becomes 200.
    box->stepBy(1);
    QCOMPARE(box->value(), minimum + step);
}

void tst_kserialdataface::build_page_shows_and_hides_rows()
{
    Page page;
    // The widget comes back without a parent, so whoever calls build_page owns it. Here that is
    // Page's unique_ptr.
    QVERIFY(!page.widget->parent());
    QVERIFY(page.widget->minimumWidth() >= 660);
    QVERIFY(page.form().cmp_dest->isHidden());

    const QStringList hidden{"line_term", "uart_bit_count", "uart_proto", "uart_role"};
    const QStringList shown{"baud_rate", "parity", "stop_bits", "mb_address", "mb_interval",
                            "mb_crc_errors_reaction", "mb_link_check", "mb_break",
                            "mb_fault_status"};
    // A row has either a combo or a spin, so exactly four of the five name patterns match: label,
    // editor, mark and compare field.
    for (const QString &row : hidden + shown) {
        const QList<QWidget *> widgets = page.widget->findChildren<QWidget *>(
            QRegularExpression("^" + row + "_(label|combo|spin|h|cmp)$"));
        QCOMPARE(widgets.size(), 4);
        for (QWidget *w : widgets)
            QVERIFY2(w->isHidden() == hidden.contains(row), qPrintable(w->objectName()));
    }
    QVERIFY(!page.form().uart_caption->isHidden());
    QVERIFY(page.form().uart_caption->text().contains("UART settings"));
    QVERIFY(page.form().modbus_caption->text().contains("Modbus settings"));
}

void tst_kserialdataface::baud_lists_data()
{
    QTest::addColumn<quint32>("isolated");
    QTest::addColumn<bool>("short_list");
    QTest::addColumn<QStringList>("rates");
    const QStringList full{"1200", "2400", "4800", "9600", "19200", "38400",
                           "57600", "115200", "230400", "460800", "921600"};
    QTest::newRow("plain line") << 0u << false << full;
    // Any non-zero isolated flag drops the last rate. full.mid(0, 10) ends at "460800" and leaves
    // out "921600".
    QTest::newRow("isolated line") << 1u << false << QStringList(full.mid(0, 10));
    QTest::newRow("any flag value") << 0x100u << false << QStringList(full.mid(0, 10));
    const QStringList short_list{"9600", "19200", "38400", "57600", "115200"};
    // The short list has five rates and starts at 9600, whatever the isolated flag is.
    QTest::newRow("short list") << 0u << true << short_list;
    QTest::newRow("short list, isolated") << 1u << true << short_list;
}

void tst_kserialdataface::baud_lists()
{
    QFETCH(quint32, isolated);
    QFETCH(bool, short_list);
    QFETCH(QStringList, rates);
    Page page(isolated);
    QComboBox *combo = page.form().baud_rate_combo;
    // Index 3 ("9600" in the full list) is chosen first, so a short-list row also shows that
    // switching lists leaves index 0 selected.
    combo->setCurrentIndex(3);
    if (short_list)
        page.face.set_short_baud_list();
    else
        combo->setCurrentIndex(0);
    QCOMPARE(items_of(combo), rates);
    QCOMPARE(combo->currentIndex(), 0);
    // Eleven visible items fit the whole full list without scrolling.
    QCOMPARE(combo->maxVisibleItems(), 11);
}

void tst_kserialdataface::modbus_extras_can_be_hidden()
{
    Page page;
    // Hides the four Modbus rows after the interval. The address and interval editors must stay
    // visible.
    page.face.hide_modbus_extras();
    const QStringList extras{"mb_crc_errors_reaction", "mb_link_check", "mb_break",
                             "mb_fault_status"};
    for (const QString &row : extras) {
        const QList<QWidget *> widgets = page.widget->findChildren<QWidget *>(
            QRegularExpression("^" + row + "_(label|combo|spin|h|cmp)$"));
        QCOMPARE(widgets.size(), 4);
        for (QWidget *w : widgets)
            QVERIFY2(w->isHidden(), qPrintable(w->objectName()));
    }
    QVERIFY(!page.form().mb_address_spin->isHidden());
    QVERIFY(!page.form().mb_interval_spin->isHidden());
}

void tst_kserialdataface::compare_title()
{
    Page page;
    QLabel *caption = page.form().cmp_dest;
    // The compare caption's style sheet is compared as an exact string, line break included.
    QCOMPARE(caption->styleSheet(), QString("font-size: 10pt;\nfont-weight: bold;"));
    page.face.set_compare_title("device.cfg");
    QVERIFY(!caption->isHidden());
    QCOMPARE(caption->text(), QString("device.cfg"));
    page.face.hide_compare_title();
    QVERIFY(caption->isHidden());
}

void tst_kserialdataface::titles_and_translation_contexts()
{
    RecordingTranslator translator;
    QVERIFY(QCoreApplication::installTranslator(&translator));
    Face plain(0);
    // The two-argument constructor takes the title and the isolated flag. The one-argument form
    // falls back to "Communication", translated in the QObject context.
    Face named("Modbus RTU", 1);
    std::unique_ptr<QWidget> widget(plain.build_page());
    QCoreApplication::removeTranslator(&translator);

    QCOMPARE(plain.title, QString("Communication"));
    QCOMPARE(named.title, QString("Modbus RTU"));
    QCOMPARE(named.isolated_rs485, 1u);
    QVERIFY(translator.asked.contains("QObject|Communication"));

    // Captions, tooltips, combo items, suffixes and "Compared" go through the KSerial context.
    // Baud rates, stop bit counts and interface names are shown as they stand.
    const QStringList translated{"Baud rate", "Data baud rate", "9 bit", "No parity", "Odd",
                                 "Master", "Not connected", "Enabled", "On", "By cell reading",
                                 " bytes", " ms", "Fault status reset", "Compared"};
    for (const QString &text : translated)
        QVERIFY2(translator.asked.contains("KSerial|" + text), qPrintable(text));
    const QStringList fixed{"921600", "1200", "1", "2", "RS-485", "RS-232"};
    for (const QString &text : fixed)
        QVERIFY2(!translator.asked.contains("KSerial|" + text), qPrintable(text));
}

void tst_kserialdataface::serial_items_join_the_tree()
{
    Page page;
    KWidgetTreeItem root(-1, 2, nullptr, nullptr, nullptr, nullptr, false, true);
    // The numbers are the parameter indexes given to the rows in turn. A -1 leaves that row out,
    // so six children come back in argument order, paired with the editors listed below.
    page.face.add_serial_items(&root, 60, 61, 62, 63, 64, -1, 66);

    Ui::KSerial &f = page.form();
    const QList<QPair<int, QWidget *>> expected{
        {60, f.mb_address_spin}, {61, f.baud_rate_combo}, {62, f.parity_combo},
        {63, f.stop_bits_combo}, {64, f.mb_interval_spin}, {66, f.mb_break_spin}};
    QCOMPARE(root.children.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        KWidgetTreeItem *item = root.children.at(i);
        QCOMPARE(item->param_index, expected[i].first);
        QCOMPARE(item->editor, expected[i].second);
        QCOMPARE(item->parent, &root);
        QVERIFY(item->show_compare);
        QVERIFY(!item->children_always);
        QVERIFY(item->rows.isEmpty());
        QVERIFY(item->label && item->indicator && item->compare_widget);
        // The compare and indicator names come from the label's name by swapping the suffix, e.g.
        // "mb_address_label" gives "mb_address_cmp" and "mb_address_h".
        QCOMPARE(item->compare_widget->objectName(),
                 item->label->objectName().replace("_label", "_cmp"));
        QCOMPARE(item->indicator->objectName(),
                 item->label->objectName().replace("_label", "_h"));
    }
    // The line terminator editor is never linked into the tree.
    QCOMPARE(root.find_by_editor(f.line_term_combo), nullptr);

    // Shown whatever row the parent is in.
    for (int value = 0; value < 2; ++value) {
        // The parent accepts both values 0 and 1, and the serial children stay visible for each.
        // Only hiding the parent hides them.
        QVERIFY(root.set_value_index(value));
        root.set_visible(true);
        for (KWidgetTreeItem *item : root.children)
            QVERIFY(!item->editor->isHidden());
    }
    root.set_visible(false);
    for (KWidgetTreeItem *item : root.children)
        QVERIFY(item->editor->isHidden());
}

// Two pages of the same plug-in each bind their own form.
void tst_kserialdataface::items_follow_the_form_of_their_own_face()
{
    Page first, second;
    KWidgetTreeItem root(-1, 1, nullptr, nullptr, nullptr, nullptr, false, true);
    // Only the address gets an index; every other row is left out with -1.
    second.face.add_serial_items(&root, 0, -1, -1, -1, -1, -1, -1);
    QCOMPARE(root.children.size(), 1);
    QCOMPARE(root.children.first()->editor, second.form().mb_address_spin);
    QVERIFY(root.children.first()->editor != first.form().mb_address_spin);
}

// The program finds the serial part of a page it only knows as a QObject.
void tst_kserialdataface::cast_by_name_reaches_the_face()
{
    SerialPage page;
    QObject *object = &page;
    // moc's qt_metacast matches the name of the second base and returns the address of the
    // KSerialDataFace part. That address can differ from the QObject's, which is why it is
    // compared with a static_cast of the page.
    void *face = object->qt_metacast("KSerialDataFace");
    QCOMPARE(face, static_cast<void *>(static_cast<KSerialDataFace *>(&page)));
    QCOMPARE(static_cast<KSerialDataFace *>(face)->title, QString("Communication"));
}

QTEST_MAIN(tst_kserialdataface)
#include "tst_kserialdataface.moc"
