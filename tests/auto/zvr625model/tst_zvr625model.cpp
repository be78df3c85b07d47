// The model code of the ZVR-625 line, the model list of the plug-in and what
// the pages tell about their model.
#include "kdevice.h"
#include "kzvr625plug.h"
#include "zvr625modelcode.h"

#include <QtTest>
#include <memory>

class tst_zvr625model : public QObject
{
    Q_OBJECT
private slots:
    void make_code_data();
    void make_code();
    void parse_valid_data();
    void parse_valid();
    void parse_invalid_data();
    void parse_invalid();
    void device_list();
    void create_device_data();
    void create_device();
    void model_picture_data();
    void model_picture();
    void model_description_data();
    void model_description();
    void root_texts();
};

void tst_zvr625model::make_code_data()
{
    QTest::addColumn<int>("port1");
    QTest::addColumn<int>("port2");
    QTest::addColumn<int>("optics");
    QTest::addColumn<QString>("code");
    QTest::newRow("103") << 1 << 0 << 2 << "103";
    QTest::newRow("222") << 2 << 2 << 1 << "222";
    QTest::newRow("111") << 1 << 1 << 0 << "111";
    QTest::newRow("003") << 0 << 0 << 2 << "003";
}

void tst_zvr625model::make_code()
{
    QFETCH(int, port1);
    QFETCH(int, port2);
    QFETCH(int, optics);
    QFETCH(QString, code);
    // Port digits are written as they stand and the optics value is written plus one: port kinds 1
    // and 0 with optics 2 give "103".
    QCOMPARE(make_model_code(port1, port2, optics), code);
}

void tst_zvr625model::parse_valid_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("port1");
    QTest::addColumn<int>("port2");
    QTest::addColumn<int>("optics");
    QTest::newRow("003") << "003" << 0 << 0 << 2;
    QTest::newRow("111") << "111" << 1 << 1 << 0;
    QTest::newRow("222") << "222" << 2 << 2 << 1;
    QTest::newRow("123") << "123" << 1 << 2 << 2;
    // Parsing checks only the digit ranges, so a code that no listed model uses still parses.
    QTest::newRow("201: a combination no model has") << "201" << 2 << 0 << 0;
}

void tst_zvr625model::parse_valid()
{
    QFETCH(QString, code);
    QFETCH(int, port1);
    QFETCH(int, port2);
    QFETCH(int, optics);
    int p1 = -1, p2 = -1, o = -1;
    // The outputs start at -1, so any output left unset fails the comparisons below.
    QVERIFY(parse_model_code(code, &p1, &p2, &o));
    QCOMPARE(p1, port1);
    QCOMPARE(p2, port2);
    QCOMPARE(o, optics);
    // And back.
    QCOMPARE(make_model_code(p1, p2, o), code);
}

void tst_zvr625model::parse_invalid_data()
{
    QTest::addColumn<QString>("code");
    // A valid code is exactly three plain digits: the first two 0 to 2 and the last 1 to 3. Each
    // row breaks one of these rules, and signs and blanks are refused even where a number
    // conversion would accept them.
    QTest::newRow("last digit 0") << "030";
    QTest::newRow("last digit 4") << "134";
    QTest::newRow("first digit 3") << "303";
    QTest::newRow("middle digit 3") << "033";
    QTest::newRow("four characters") << "0003";
    QTest::newRow("a letter") << "1a3";
    QTest::newRow("empty") << "";
    QTest::newRow("two digits") << "13";
    QTest::newRow("a sign") << "+03";
    QTest::newRow("a minus") << "-03";
    QTest::newRow("a blank") << " 03";
    QTest::newRow("a trailing blank") << "03 ";
}

void tst_zvr625model::parse_invalid()
{
    QFETCH(QString, code);
    // A failed parse must write no output, so each output starts at 7 and must still be 7
    // afterwards.
    int p1 = 7, p2 = 7, o = 7;
    QVERIFY(!parse_model_code(code, &p1, &p2, &o));
    QCOMPARE(p1, 7);
    QCOMPARE(p2, 7);
    QCOMPARE(o, 7);
}

void tst_zvr625model::device_list()
{
    KZVR625Plug plug;
    // Exactly six models, in this order.
    QCOMPARE(plug.device_list(),
             QStringList({"ZVR-625-003", "ZVR-625-023", "ZVR-625-103", "ZVR-625-111",
                          "ZVR-625-123", "ZVR-625-222"}));
}

void tst_zvr625model::create_device_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("made");
    // A null name stands for every model in device_list; each other row is a name the plug-in must
    // refuse by returning no device.
    QTest::newRow("every listed model") << QString() << true;
    QTest::newRow("family name alone") << "ZVR-625" << false;
    QTest::newRow("empty code") << "ZVR-625-" << false;
    QTest::newRow("bad code") << "ZVR-625-030" << false;
    QTest::newRow("letter in code") << "ZVR-625-1a3" << false;
    QTest::newRow("no dashes") << "ZVR625003" << false;
}

void tst_zvr625model::create_device()
{
    QFETCH(QString, name);
    QFETCH(bool, made);
    KZVR625Plug plug;
    // Only QString() is null, so only the first row expands to the whole model list.
    const QStringList names = name.isNull() ? plug.device_list() : QStringList(name);
    for (const QString &n : names) {
        std::unique_ptr<KDevice> page(plug.create_device(n));
        QCOMPARE(bool(page), made);
        if (page) {
            QCOMPARE(page->model_name(), n);
            QCOMPARE(page->display_name(), n);
            // Every model of the line shares type id 60.
            QCOMPARE(page->type_id, 60);
            // mid(8) drops the eight characters of "ZVR-625-", so "ZVR-625-003" expects
            // ":/zvr625/zvr-625-003".
            QCOMPARE(page->model_picture(), ":/zvr625/zvr-625-" + n.mid(8));
        }
    }
}

void tst_zvr625model::model_picture_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("picture");
    // Codes outside device_list still build a page, and such a page falls back to the group
    // picture.
    QTest::newRow("ports 0 0 with optics 0") << "001" << ":/zvr625/group";
    QTest::newRow("ports 2 2 with both optics") << "223" << ":/zvr625/group";
    QTest::newRow("ports 1 1 with a transmitter") << "112" << ":/zvr625/group";
    QTest::newRow("003") << "003" << ":/zvr625/zvr-625-003";
    QTest::newRow("111") << "111" << ":/zvr625/zvr-625-111";
    QTest::newRow("222") << "222" << ":/zvr625/zvr-625-222";
}

void tst_zvr625model::model_picture()
{
    QFETCH(QString, code);
    QFETCH(QString, picture);
    KZVR625Plug plug;
    std::unique_ptr<KDevice> page(plug.create_device("ZVR-625-" + code));
    QVERIFY(page);
    QCOMPARE(page->model_picture(), picture);
}

void tst_zvr625model::model_description_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("description");
    // The description has one sentence for each port digit and one for the optics digit.
    QTest::newRow("003") << "003"
        << "Port 1 is implemented without galvanic isolation. Port 2 is implemented without "
           "galvanic isolation. The device contains both an optical receiver and an optical "
           "transmitter.";
    QTest::newRow("111") << "111"
        << "Port 1 contains a galvanic isolation and can only work on the ouput. Port 2 contains "
           "a galvanic isolation and can only work on the ouput. The device contains only an "
           "optical receiver.";
    QTest::newRow("222") << "222"
        << "Port 1 contains a galvanic isolation and can only work on the input. Port 2 contains "
           "a galvanic isolation and can only work on the input. The device contains only an "
           "optical transmitter.";
}

void tst_zvr625model::model_description()
{
    QFETCH(QString, code);
    QFETCH(QString, description);
    KZVR625Plug plug;
    std::unique_ptr<KDevice> page(plug.create_device("ZVR-625-" + code));
    QVERIFY(page);
    QCOMPARE(page->model_description(), description);
}

void tst_zvr625model::root_texts()
{
    KZVR625Plug plug;
    QCOMPARE(plug.family_name(), QString("ZVR-625"));
    QCOMPARE(plug.group_picture(), QString(":/zvr625/group"));
    QVERIFY(plug.description().startsWith("The ZVR-625-XXX devices are optical transceivers"));
}

QTEST_MAIN(tst_zvr625model)
#include "tst_zvr625model.moc"
