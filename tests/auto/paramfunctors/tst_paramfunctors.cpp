// Transfer functors between editors, configuration image, configuration file
// tree and compare column, on a small table and a hand-made widget tree.
#include "kcfgdevice.h"
#include "kconfignode.h"
#include "kparamdesc.h"
#include "kparamfunctors.h"
#include "kparamwidgets.h"
#include "kwidgettreeitem.h"

#include <QtTest>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSpinBox>

KParamDesc functor_params[] = {
    KParamDesc(PT_UINT8, 4, 1, QStringLiteral("Common"), QStringLiteral("A"), 0x30),
    KParamDesc(PT_UINT8, 4, 2, QStringLiteral("Common"), QStringLiteral("B"), 0x03),
    KParamDesc(PT_INT8, 5, 3, QStringLiteral("Common"), QStringLiteral("C")),
    KParamDesc(PT_UINT8, NO_ADDRESS, 4, QStringLiteral("Extra"), QStringLiteral("D")),
    KParamDesc(PT_UINT16, 8, 50, 1, QStringLiteral("E"), 0, 0, 10),
    KParamDesc(PT_FLOAT, 0, 6, 1, QString()),
};
ZVR_PARAM_TABLE(functor_params)

namespace {

// A page whose hooks can refuse a row or count their calls.
class HookPage : public KCfgDevice
{
public:
    HookPage() : KCfgDevice(1) {}
    QString model_name() override { return QString(); }
    QString display_name() override { return QString(); }
    QString model_description() override { return QString(); }
    QString model_picture() override { return QString(); }

protected:
    bool reset_defaults(bool) override { return true; }
    bool read_cfg_from_device(KProto *) override { return false; }
    bool write_eeprom(KProto *) override { return false; }
    bool compare_file(QIODevice *) override { return false; }
    bool compare_to_device(KProto *) override { return false; }
    void end_compare(bool) override {}
    bool upgrade(KProto *, QByteArray &) override { return false; }

public:
    // The test walks this page's tree as its operations would.
    using KCfgDevice::walk;

    void show_compare_header(const QString &) override {}

    bool value_from_widget(QWidget *, int index, float *value) override
    {
        ++from_calls;
        if (index == produce_row)
            *value = produced;
        return index != refused_row;
    }
    bool value_to_widget(QWidget *, int index, float *, bool compare) override
    {
        ++to_calls;
        last_compare = compare;
        return index != refused_row;
    }

    int refused_row = -1;
    int produce_row = -1;
    float produced = 0;
    int from_calls = 0;
    int to_calls = 0;
    bool last_compare = false;
};

// One editor and compare label per table row, under one root.
struct Fixture
{
    Fixture()
        : root(-1, 2, nullptr, nullptr, nullptr, nullptr, false, true)
    {
        combo.addItems({"0", "1", "2", "3"});
        c.setRange(-1000, 1000);
        e.setDecimals(1);
        e.setRange(0, 6000);
        f.setRange(-100, 100);
        QWidget *editors[] = {&combo, &b, &c, &d, &e, &f};
        for (int i = 0; i < 6; ++i) {
            items[i] = new KWidgetTreeItem(i, 0, nullptr, editors[i], nullptr, &compare[i], false, true);
            root.addChild("11", items[i]);
        }
    }

    QComboBox combo;
    QSpinBox b, c, d;
    QDoubleSpinBox e, f;
    QLabel compare[6];
    KWidgetTreeItem root;
    KWidgetTreeItem *items[6];
};

// A plug-in's own image compare action: it selects rows exactly as the
// framework's functors do, then shows the stored bytes in hexadecimal.
class HexCompare : public KParamFunctor
{
public:
    HexCompare() : KParamFunctor(false) {}
    int action(KWidgetTreeItem *item) override
    {
        const int index = param_of(item);
        auto image = static_cast<const QByteArray *>(data);
        if (index < 0 || !image || !item->compare_widget)
            return -1;
        const KParamDesc &r = row(index);
        static_cast<QLabel *>(item->compare_widget)->setText(image->mid(r.address, r.size()).toHex());
        return index;
    }
};

} // namespace

class tst_ParamFunctors : public QObject
{
    Q_OBJECT
private slots:
    void editors_to_image();
    void image_to_editors();
    void hooks_decide();
    void file_tree_to_editors();
    void file_values_no_number_data();
    void file_values_no_number();
    void taken_values_forget_what_was_shown();
    void editors_to_file_tree();
    void compare_columns();
    void own_compare_functor();
    void page_walk();
};

void tst_ParamFunctors::editors_to_image()
{
    Fixture fx;
    fx.combo.setCurrentIndex(2);
    fx.b.setValue(1);
    fx.c.setValue(-200); // refused by INT8
    fx.d.setValue(9);
    fx.e.setValue(12.3);  // stores 123 at 8, beyond the image
    fx.f.setValue(-2.5);

    QByteArray image(6, char(0xFF));
    wte_t f = wte;
    f.data = &image;
    f.device = nullptr;
    QCOMPARE(f.action(fx.items[0]), 0);
    QCOMPARE(f.action(fx.items[1]), 1);
    QCOMPARE(quint8(image.at(4)), quint8(0x21)); // two masked rows merge in one byte
    QCOMPARE(f.action(fx.items[2]), 2);         // handled although refused
    QCOMPARE(quint8(image.at(5)), quint8(0xFF));
    QCOMPARE(f.action(fx.items[3]), -1);        // no image address
    QCOMPARE(f.action(&fx.root), -1);           // stands for no row
    QCOMPARE(image.size(), 6);

    QCOMPARE(f.action(fx.items[4]), 4);
    QCOMPARE(image.size(), 10);
    QCOMPARE(image.mid(6).toHex(), QByteArray("20207b00"));

    QCOMPARE(f.action(fx.items[5]), 5);
    float back = 0;
    QVERIFY(decode_float(image.mid(0, 4), &back));
    QCOMPARE(back, -2.5f);
}

void tst_ParamFunctors::image_to_editors()
{
    Fixture fx;
    QByteArray image = QByteArray::fromHex("0000c0c0" "21" "09" "ffff" "e803");
    etw_t f = etw;
    f.data = &image;
    f.device = nullptr;
    fx.root.apply(f);
    QCOMPARE(fx.combo.currentIndex(), 2);
    QCOMPARE(fx.b.value(), 1);
    QCOMPARE(fx.f.value(), -6.0);
    QCOMPARE(fx.e.value(), 100.0);
    QCOMPARE(fx.c.value(), 9);

    // A row cut off by the end of the image leaves its editor alone.
    QByteArray short_image = image.left(5);
    f.data = &short_image;
    fx.c.setValue(77);
    QCOMPARE(f.action(fx.items[2]), -1);
    QCOMPARE(fx.c.value(), 77);
}

void tst_ParamFunctors::hooks_decide()
{
    Fixture fx;
    HookPage page;
    fx.c.setValue(5);

    // A refusing hook keeps the row out of the image and its editor unchanged.
    page.refused_row = 2;
    QByteArray image(10, char(0xFF));
    wte_t w = wte;
    w.data = &image;
    w.device = &page;
    QCOMPARE(w.action(fx.items[2]), -1);
    QCOMPARE(quint8(image.at(5)), quint8(0xFF));

    QByteArray other = QByteArray(5, char(0)) + QByteArray(1, char(9)) + QByteArray(4, char(0));
    etw_t e = etw;
    e.data = &other;
    e.device = &page;
    QCOMPARE(e.action(fx.items[2]), -1);
    QCOMPARE(fx.c.value(), 5);
    QVERIFY(!page.last_compare);

    // The same refusal for a row read from a file.
    QScopedPointer<KConfigNode> tree(parse_config("[Common]\r\nC = 9\r\n"));
    ctw_t c = ctw;
    c.data = tree.data();
    c.device = &page;
    QCOMPARE(c.action(fx.items[2]), -1);
    QCOMPARE(fx.c.value(), 5);
    QVERIFY(!page.last_compare);

    // A hook may produce the value itself.
    page.refused_row = -1;
    page.produce_row = 2;
    page.produced = -3;
    QCOMPARE(w.action(fx.items[2]), 2);
    QCOMPARE(quint8(image.at(5)), quint8(0xFD));
}

void tst_ParamFunctors::file_tree_to_editors()
{
    Fixture fx;
    HookPage page;
    fx.combo.setCurrentIndex(3);
    fx.c.setValue(-1);
    fx.e.setValue(1);
    QScopedPointer<KConfigNode> tree(parse_config(
        "[ Common ]\r\nA = 2\r\nC = abc\r\n[Channel 1]\r\nE = 125\r\n[Extra]\r\nD = 7\r\n"));
    ctw_t f = ctw;
    f.data = tree.data();
    f.device = &page;

    QCOMPARE(f.action(fx.items[0]), 0);           // spaced section form read alike
    QCOMPARE(fx.combo.currentIndex(), 2);
    // No number: the row's value on a fresh page (a page without one: the
    // row's default), as for a missing key, and marked; the editor does not
    // keep what it held before the file.
    QCOMPARE(f.action(fx.items[2]), -1);
    QCOMPARE(fx.c.value(), 3);
    QCOMPARE(fx.c.styleSheet(), QString::fromLatin1(out_of_range_style));
    QCOMPARE(f.action(fx.items[4]), 4);
    QCOMPARE(fx.e.value(), 12.5);
    QCOMPARE(f.action(fx.items[3]), 3);           // rows without an address too
    QCOMPARE(fx.d.value(), 7);

    // A missing key gives the default through the row's hook, as a value of
    // the file would go, and no mark.
    const int calls = page.to_calls;
    QCOMPARE(f.action(fx.items[1]), -1);
    QCOMPARE(fx.b.value(), 2);
    QVERIFY(fx.b.styleSheet().isEmpty());
    QCOMPARE(page.to_calls, calls + 1);

    // So does a missing section.
    QScopedPointer<KConfigNode> other(parse_config("[Common]\r\nA = 1\r\n"));
    f.data = other.data();
    fx.d.setValue(9);
    QCOMPARE(f.action(fx.items[3]), -1);
    QCOMPARE(fx.d.value(), 4);
    QCOMPARE(page.to_calls, calls + 2);
}

void tst_ParamFunctors::file_values_no_number_data()
{
    QTest::addColumn<QByteArray>("value");
    for (const char *value : {"abc", "nan", "NaN", "-nan", "inf", "+INF", "-inf", "-Infinity"})
        QTest::newRow(value) << QByteArray(value);
}

// "nan" and "inf" are no values a row can hold, though the text conversion
// takes them: a load gives the row its default, marked, as for a text, and
// a compare shows nothing for it and marks it.
void tst_ParamFunctors::file_values_no_number()
{
    QFETCH(QByteArray, value);
    const QString red = QString::fromLatin1(out_of_range_style);
    Fixture fx;
    fx.c.setValue(42);
    fx.e.setValue(100);
    QScopedPointer<KConfigNode> tree(
        parse_config("[Common]\r\nC = " + value + "\r\n[Channel 1]\r\nE = " + value + "\r\n"));
    ctw_t load = ctw;
    load.data = tree.data();
    load.device = nullptr;
    QCOMPARE(load.action(fx.items[2]), -1);
    QCOMPARE(fx.c.value(), 3);
    QCOMPARE(fx.c.styleSheet(), red);
    QCOMPARE(load.action(fx.items[4]), -1);
    QCOMPARE(fx.e.value(), 5.0);
    QCOMPARE(fx.e.styleSheet(), red);

    ccw_t compare = ccw;
    compare.data = tree.data();
    compare.device = nullptr;
    for (int row : {2, 4}) {
        fx.compare[row].setText(QStringLiteral("earlier"));
        QCOMPARE(compare.action(fx.items[row]), -1);
        QVERIFY(fx.compare[row].text().isEmpty());
        QVERIFY(fx.items[row]->nothing_compared);
        QVERIFY(!fx.items[row]->is_equal());
    }
}

// What a read or a load shows comes from the value taken alone: an earlier
// out-of-range mark, the rows an earlier choice showed and an earlier value
// under an erased float all go.
void tst_ParamFunctors::taken_values_forget_what_was_shown()
{
    const QString red = QString::fromLatin1(out_of_range_style);
    Fixture fx;
    // A combo of two items whose child row shows only for item 1.
    QComboBox combo;
    combo.addItems({"0", "1"});
    QSpinBox child_editor;
    KWidgetTreeItem root(-1, 2, nullptr, nullptr, nullptr, nullptr, false, true);
    auto item = new KWidgetTreeItem(0, -1, nullptr, &combo, nullptr, nullptr, false, true);
    root.addChild("11", item);
    item->addChild("01", new KWidgetTreeItem(-1, 0, nullptr, &child_editor, nullptr, nullptr, false, true));
    combo.setCurrentIndex(1);
    root.set_visible(true);
    QCOMPARE(item->value_index, 1);

    QByteArray image(16, char(0xFF));
    etw_t e = etw;
    e.data = &image;
    e.device = nullptr;
    image[4] = char(0x30); // field 3: no item of two
    QCOMPARE(e.action(item), 0);
    QCOMPARE(combo.currentIndex(), -1);
    QCOMPARE(combo.styleSheet(), red);
    QCOMPARE(item->value_index, 0); // the rows of its first item, not those of item 1
    root.set_visible(true);
    QVERIFY(child_editor.isHidden());
    image[4] = char(0x10); // field 1
    QCOMPARE(e.action(item), 0);
    QCOMPARE(combo.currentIndex(), 1);
    QVERIFY(combo.styleSheet().isEmpty()); // a value it holds takes the mark away

    // The same from a file: a value it holds unmarks, one it does not marks.
    QScopedPointer<KConfigNode> tree(parse_config("[Common]\r\nA = 7\r\nC = 12\r\n"));
    ctw_t c = ctw;
    c.data = tree.data();
    c.device = nullptr;
    fx.c.setStyleSheet(red);
    QCOMPARE(c.action(fx.items[2]), 2);
    QCOMPARE(fx.c.value(), 12);
    QVERIFY(fx.c.styleSheet().isEmpty());
    QCOMPARE(c.action(item), 0);
    QCOMPARE(combo.styleSheet(), red);

    // An erased float row (no number) marks the row's default, not the value
    // the editor held before.
    fx.f.setValue(42);
    QByteArray erased(16, char(0xFF));
    etw_t n = etw;
    n.data = &erased;
    n.device = nullptr;
    QCOMPARE(n.action(fx.items[5]), 5);
    QCOMPARE(fx.f.value(), 6.0);
    QCOMPARE(fx.f.styleSheet(), red);
}

void tst_ParamFunctors::editors_to_file_tree()
{
    Fixture fx;
    fx.combo.setCurrentIndex(1);
    fx.e.setValue(0.7);
    KConfigNode root;
    wtc_t f = wtc;
    f.data = &root;
    f.device = nullptr;
    fx.root.apply(f);

    QStringList sections;
    for (KConfigNode *s : root.children)
        sections << s->name;
    QCOMPARE(sections, (QStringList{"[Common]", "[Extra]", "[Channel 1]"}));
    QCOMPARE(root.children.at(0)->children.size(), 3);
    QCOMPARE(root.children.at(0)->children.at(0)->name, QStringLiteral("A"));
    QCOMPARE(root.children.at(0)->children.at(0)->value.toFloat(), 1.f);
    // The keyless float row is not written; E is in stored units.
    QCOMPARE(root.children.at(2)->children.size(), 1);
    QCOMPARE(root.children.at(2)->children.at(0)->value.toFloat(), 7.f);
}

void tst_ParamFunctors::compare_columns()
{
    Fixture fx;
    HookPage page;
    QByteArray image = QByteArray::fromHex("0000c0c0" "21" "09" "ffff" "e803");
    ecw_t e = ecw;
    e.data = &image;
    e.device = &page;
    fx.root.apply(e);
    QVERIFY(page.last_compare);
    QCOMPARE(fx.compare[0].text(), QStringLiteral("2"));
    QCOMPARE(fx.compare[4].text(), QStringLiteral("100.0"));
    QVERIFY(fx.compare[3].text().isEmpty());

    QByteArray cut = image.left(5);
    e.data = &cut;
    QTest::ignoreMessage(QtDebugMsg, "[ecw_t::action] unable to convert eeprom value.  pi:  2 ,  addr:  5 ,  size:  1");
    QCOMPARE(e.action(fx.items[2]), -1);

    QScopedPointer<KConfigNode> tree(parse_config("[Common]\r\nA = 3\r\nC = x\r\n"));
    ccw_t c = ccw;
    c.data = tree.data();
    c.device = &page;
    QCOMPARE(c.action(fx.items[0]), 0);
    QCOMPARE(fx.compare[0].text(), QStringLiteral("3"));
    // A row the file gives no number, no key or no section: its field is
    // emptied of what an earlier compare showed, and the row differs.
    fx.compare[1].setText(QStringLiteral("Compare 1"));
    QCOMPARE(c.action(fx.items[2]), -1);
    QVERIFY(fx.compare[2].text().isEmpty());
    QVERIFY(fx.items[2]->nothing_compared);
    QVERIFY(!fx.items[2]->is_equal());
    QTest::ignoreMessage(QtDebugMsg, "[ccw_t::action] illegal config parameter name: \"B\"");
    QCOMPARE(c.action(fx.items[1]), -1);
    QVERIFY(fx.compare[1].text().isEmpty());
    QVERIFY(fx.items[1]->nothing_compared);
    QTest::ignoreMessage(QtDebugMsg, "[ccw_t::action] illegal config section");
    QCOMPARE(c.action(fx.items[3]), -1);
    QVERIFY(fx.compare[3].text().isEmpty());
    // A later compare that gives the row a value shows it again.
    e.data = &image;
    QCOMPARE(e.action(fx.items[2]), 2);
    QVERIFY(!fx.items[2]->nothing_compared);
    QVERIFY(!fx.compare[2].text().isEmpty());
}

void tst_ParamFunctors::own_compare_functor()
{
    Fixture fx;
    QByteArray image = QByteArray::fromHex("0000c0c0" "21" "09" "ffff" "e803");
    HexCompare hex;
    hex.data = &image;
    QCOMPARE(hex.action(fx.items[0]), 0);
    QCOMPARE(fx.compare[0].text(), QStringLiteral("21"));
    QCOMPARE(hex.action(fx.items[4]), 4);
    QCOMPARE(fx.compare[4].text(), QStringLiteral("e803"));
    // The row without an image address is skipped as by the framework's ecw.
    QCOMPARE(hex.action(fx.items[3]), -1);
    QVERIFY(fx.compare[3].text().isEmpty());
    KWidgetTreeItem stray(99, 0, nullptr, nullptr, nullptr, &fx.compare[3], false, true);
    QCOMPARE(hex.action(&stray), -1);
}

void tst_ParamFunctors::page_walk()
{
    // The page's walk points the shared functor at the store and the page,
    // then walks a copy over the page's own tree.
    HookPage page;
    QSpinBox spin;
    spin.setRange(-1000, 1000);
    page.tree_root->addChild("11", new KWidgetTreeItem(2, 0, nullptr, &spin, nullptr, nullptr, false, true));
    QByteArray image = QByteArray::fromHex("0000c0c0" "21" "f6");
    page.walk(etw, &image);
    QCOMPARE(etw.data, static_cast<void *>(&image));
    QCOMPARE(etw.device, static_cast<KCfgDevice *>(&page));
    QCOMPARE(spin.value(), -10);
    QCOMPARE(page.to_calls, 1);
}

QTEST_MAIN(tst_ParamFunctors)
#include "tst_paramfunctors.moc"
