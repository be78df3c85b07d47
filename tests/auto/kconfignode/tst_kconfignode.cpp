/*
 * Tests parse_config and the KConfigNode tree it returns. The root is unnamed and holds the
 * integer 0. Its children are the sections, named by their whole header line, and their children
 * are the keys, each holding a name and a text value. dump() flattens a tree into one line, so
 * each row of parse_data is a pair of raw bytes and an expected string. The later tests exercise
 * the depth-first lookups, the finite-number conversion of a value, the local 8-bit round trip,
 * and a random-input run that checks the tree's shape.
 */
#include <QtTest>
#include <QTextCodec>
#include <memory>

#include "kconfignode.h"

// Byte data with zero bytes inside.
#define RAW(text) QByteArray(text, int(sizeof(text) - 1))

// The tree in one line: sections as "[name]" (the name between the outer
// braces, so blanks in it show), keys as "key=value", sections separated by
// " | ". A null tree is "null".
static QString dump(const KConfigNode *root)
{
    // A null tree prints "null", which tells it apart from a root with no sections: that one
    // prints the empty string, as in the byte-order-mark-only and zero-byte-first rows.
    if (!root)
        return QStringLiteral("null");
    QStringList sections;
    for (const KConfigNode *section : root->children) {
        QStringList keys;
        for (const KConfigNode *key : section->children) {
            keys << key->name + QLatin1Char('=') + key->value.toString();
            // A key should never have children; if one does, this marker goes into the key list,
            // so the comparison fails instead of the nested nodes going unseen.
            if (!key->children.isEmpty())
                keys << QStringLiteral("<key with children>");
        }
        // The braces show blanks kept in a header. For example, "  [A]" prints as "{  [A]}" and
        // "[Device] ; made by hand" prints as "{[Device] }".
        QString text = QLatin1Char('{') + section->name + QLatin1Char('}');
        if (!keys.isEmpty())
            text += QLatin1Char(' ') + keys.join(QLatin1Char(','));
        sections << text;
    }
    // For example, "[A]\na = 1\n[B]\n" gives "{[A]} a=1 | {[B]}": a section without keys prints
    // only its braced name.
    return sections.join(QStringLiteral(" | "));
}

class tst_KConfigNode : public QObject
{
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void valuesAreTextAndHeadersKeepZero();
    void findByName();
    void findByValue();
    void number_data();
    void number();
    void localEncodingRoundTrip();
    void garbageNeverCrashes();
};

void tst_KConfigNode::parse_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("tree");

    // Empty input is the only case that yields no tree; any non-empty input gives at least a root.
    QTest::newRow("empty data") << QByteArray() << "null";
    QTest::newRow("only byte order mark") << QByteArray("\xEF\xBB\xBF") << "";
    QTest::newRow("byte order mark dropped")
        << QByteArray("\xEF\xBB\xBF[Device]\r\nid = 70\r\n") << "{[Device]} id=70";
    QTest::newRow("device section") << QByteArray("[Device]\nid = 70\n") << "{[Device]} id=70";

    // Line ends.
    QTest::newRow("CR LF") << QByteArray("[A]\r\na = 1\r\nb = 2\r\n") << "{[A]} a=1,b=2";
    QTest::newRow("lone LF") << QByteArray("[A]\na = 1\nb = 2") << "{[A]} a=1,b=2";
    QTest::newRow("lone CR") << QByteArray("[A]\ra = 1\rb = 2\r") << "{[A]} a=1,b=2";
    QTest::newRow("mixed") << QByteArray("[A]\r\na = 1\rb = 2\n\n\r\r\nc = 3") << "{[A]} a=1,b=2,c=3";
    QTest::newRow("LF CR") << QByteArray("[A]\n\ra = 1\n\r") << "{[A]} a=1";

    // Blanks and comments.
    QTest::newRow("blanks vanish")
        << QByteArray("[A]\n   Cold   junction\t temp  =   15   degrees  \n")
        << "{[A]} Cold junction temp=15 degrees";
    QTest::newRow("comment after value") << QByteArray("[A]\nkey = value ; note\n") << "{[A]} key=value";
    QTest::newRow("comment line") << QByteArray("; header\n[A]\n;key = 1\nb = 2\n") << "{[A]} b=2";
    // The comment is cut off at ';' but the blank before it stays, so the section is named
    // "[Device] ". The device tests use this to show that such a header matches neither spelling
    // of the device section.
    QTest::newRow("comment cuts header, blank stays")
        << QByteArray("[Device] ; made by hand\nid = 70\n") << "{[Device] } id=70";
    QTest::newRow("header blanks kept")
        << QByteArray("[ Device ]\nid = 70\n") << "{[ Device ]} id=70";
    QTest::newRow("indented header") << QByteArray("  [A]\nk = v\n") << "{  [A]} k=v";

    // Key lines.
    QTest::newRow("two equals signs") << QByteArray("[A]\nk = v = w\n") << "{[A]} k=v";
    QTest::newRow("doubled equals sign") << QByteArray("[A]\nk == v\n") << "{[A]} k=v";
    QTest::newRow("no equals sign") << QByteArray("[A]\njust words\nk = v\n") << "{[A]} k=v";
    // A line with nothing before the '=' is dropped, even when blanks come first.
    QTest::newRow("nothing before") << QByteArray("[A]\n= v\n   = w\nk = v\n") << "{[A]} k=v";
    // "k =" with nothing after it is dropped, yet "name = " followed by CR LF is kept with an
    // empty value.
    QTest::newRow("nothing behind") << QByteArray("[A]\nk =\nj = 1\n") << "{[A]} j=1";
    QTest::newRow("blank value") << QByteArray("[A]\nname = \r\n") << "{[A]} name=";
    QTest::newRow("blanks only") << QByteArray("[A]\n   \t \nk = v\n") << "{[A]} k=v";
    QTest::newRow("lone equals sign") << QByteArray("[A]\n=\n==\nk = v\n") << "{[A]} k=v";
    // Keys are kept only under a section, so lines before the first header are lost.
    QTest::newRow("keys before first section dropped")
        << QByteArray("a = 1\nb = 2\n[A]\nc = 3\n") << "{[A]} c=3";
    QTest::newRow("bracketed value stays a key line")
        << QByteArray("[Device]\nid = 70\nname = ZVR-370 [2 channels]\n")
        << "{[Device]} id=70,name=ZVR-370 [2 channels]";
    QTest::newRow("brackets inside key stay a key line")
        << QByteArray("[A]\nrange[1] = 5\n") << "{[A]} range[1]=5";
    // "[B" has no ']' and no '=', so it is neither a header nor a key. It is dropped, and "k = v"
    // stays under [A].
    QTest::newRow("header without closing bracket is no header")
        << QByteArray("[A]\n[B\nk = v\n") << "{[A]} k=v";
    // An opening bracket with a closing one makes the whole line a header, including the '=' and
    // what follows it.
    QTest::newRow("header with text behind")
        << QByteArray("[A] = x\nk = v\n") << "{[A] = x} k=v";

    // Sections.
    QTest::newRow("duplicate sections merge in file order")
        << QByteArray("[A]\na = 1\n[B]\nb = 1\n[A]\na = 2\nc = 3\n")
        << "{[A]} a=1,a=2,c=3 | {[B]} b=1";
    // Section names are compared exactly, so a difference in case or in blanks makes a separate
    // section.
    QTest::newRow("similar headers stay apart")
        << QByteArray("[Device]\nid = 1\n[ Device ]\nid = 2\n[device]\nid = 3\n")
        << "{[Device]} id=1 | {[ Device ]} id=2 | {[device]} id=3";
    QTest::newRow("empty section kept") << QByteArray("[A]\n[B]\nk = v\n") << "{[A]} | {[B]} k=v";

    // End marker.
    QTest::newRow("Reqs ends the parse")
        << QByteArray("[A]\nk = v\n[Reqs]\nr = 1\n[B]\nb = 2\n") << "{[A]} k=v";
    // The comment is cut off with no blank before it, so the name is exactly "[Reqs]" and the
    // parse stops there.
    QTest::newRow("Reqs with a comment ends the parse")
        << QByteArray("[A]\nk = v\n[Reqs];signed\n[B]\n") << "{[A]} k=v";
    // Only the exact text "[Reqs]" at the start of a line ends the parse; added blanks, another
    // case or an indent make an ordinary section.
    QTest::newRow("Reqs with blanks is a section")
        << QByteArray("[A]\n[ Reqs ]\nr = 1\n[B]\nb = 2\n") << "{[A]} | {[ Reqs ]} r=1 | {[B]} b=2";
    QTest::newRow("Reqs in other case is a section")
        << QByteArray("[reqs]\nr = 1\n") << "{[reqs]} r=1";
    QTest::newRow("indented Reqs is a section")
        << QByteArray(" [Reqs]\nr = 1\n") << "{ [Reqs]} r=1";

    // Zero byte.
    QTest::newRow("zero byte ends the text")
        << RAW("[A]\nk = v\n\0[B]\nb = 2\n") << "{[A]} k=v";
    // The zero byte ends the text in the middle of a line, so the value is cut to "va".
    QTest::newRow("zero byte inside a line")
        << RAW("[A]\nk = va\0lue\n") << "{[A]} k=va";
    // The data is not empty, so a root exists, but nothing comes before the zero byte and the root
    // has no sections.
    QTest::newRow("zero byte first") << RAW("\0[A]\n") << "";

    // What the configuration writer produces parses back unchanged.
    QTest::newRow("written file")
        << QByteArray("[Device]\r\nid = 70\r\nname = ZVR-370\r\n\r\n"
                      "[Channel 1]\r\nSensor id = 1\r\nFilter alpha = 0.467\r\n"
                      "Voltage max = 1.25e+06\r\n\r\n")
        << "{[Device]} id=70,name=ZVR-370 | {[Channel 1]} Sensor id=1,Filter alpha=0.467,"
           "Voltage max=1.25e+06";
}

void tst_KConfigNode::parse()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, tree);
    std::unique_ptr<KConfigNode> root(parse_config(text));
    QCOMPARE(dump(root.get()), tree);
    // A null root was already checked through dump as "null"; any root must be unnamed and hold
    // the integer 0.
    if (root) {
        QVERIFY(root->name.isEmpty());
        QCOMPARE(root->value, QVariant(0));
    }
}

void tst_KConfigNode::valuesAreTextAndHeadersKeepZero()
{
    std::unique_ptr<KConfigNode> root(parse_config("[Device]\nid = 070\n"));
    QVERIFY(root);
    // QList::value returns nullptr on an empty list where at() would assert, so a missing section
    // fails the QVERIFY instead.
    KConfigNode *section = root->children.value(0);
    QVERIFY(section);
    QCOMPARE(section->value, QVariant(0));
    KConfigNode *id = section->children.value(0);
    QVERIFY(id);
    // Values stay text, so "070" keeps its leading zero and is not turned into the number 70.
    QCOMPARE(id->value.userType(), int(QMetaType::QString));
    QCOMPARE(id->value.toString(), QStringLiteral("070"));
}

void tst_KConfigNode::findByName()
{
    // The two [Device] sections are merged into one, which holds id 70 and then id 71.
    std::unique_ptr<KConfigNode> root(parse_config(
        "[Device]\nid = 70\n[Channel 1]\nid = 1\nwire = 2\n[Device]\nid = 71\n"));
    QVERIFY(root);

    // The node itself is never compared.
    QCOMPARE(root->find_by_name(QString()), nullptr);

    // After the merge there is a single [Device] section, and it is the root's first child.
    KConfigNode *device = root->find_by_name(QStringLiteral("[Device]"));
    QVERIFY(device);
    QCOMPARE(device, root->children.at(0));
    QCOMPARE(device->find_by_name(QStringLiteral("id"))->value.toString(), QStringLiteral("70"));

    // Depth first: the first section's key comes before the later section's.
    QCOMPARE(root->find_by_name(QStringLiteral("id"))->value.toString(), QStringLiteral("70"));
    // "wire" exists only in [Channel 1], so the search has to go past the first section to find
    // it.
    QCOMPARE(root->find_by_name(QStringLiteral("wire"))->value.toString(), QStringLiteral("2"));
    // The match is exact: the spaced spelling is not found, because no such section was written.
    QCOMPARE(root->find_by_name(QStringLiteral("[ Device ]")), nullptr);
    QCOMPARE(root->find_by_name(QStringLiteral("missing")), nullptr);
}

void tst_KConfigNode::findByValue()
{
    // The value "5" appears twice; the depth-first search returns the key in [A] before the one in
    // [B].
    std::unique_ptr<KConfigNode> root(parse_config("[A]\nx = 5\n[B]\ny = 7\nz = 5\n"));
    QVERIFY(root);
    KConfigNode *found = root->find_by_value(QStringLiteral("5"));
    QVERIFY(found);
    QCOMPARE(found->name, QStringLiteral("x"));
    QCOMPARE(root->find_by_value(QStringLiteral("7"))->name, QStringLiteral("y"));
    QCOMPARE(root->find_by_value(QStringLiteral("nothing")), nullptr);
    // Sections hold the integer 0: the first section is the first hit.
    QCOMPARE(root->find_by_value(QVariant(0)), root->children.at(0));
}

void tst_KConfigNode::number_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("is_number");
    QTest::addColumn<double>("value");
    QTest::newRow("whole") << "12" << true << 12.0;
    QTest::newRow("signed fraction") << "-3.5" << true << -3.5;
    QTest::newRow("exponent") << "1.5e3" << true << 1500.0;
    // 1e39 is beyond a float's range but within a double's, so it counts as a number.
    QTest::newRow("beyond a float") << "1e39" << true << 1e39;
    QTest::newRow("text") << "abc" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
    // A comma is not taken as a decimal point, so "1,5" is refused as a whole.
    QTest::newRow("decimal comma") << "1,5" << false << 0.0;
    // 1e999 overflows a double and is refused like a text.
    QTest::newRow("beyond a double") << "1e999" << false << 0.0;
    // Every spelling of a value that is no number, in any case and sign.
    for (const char *text : {"nan", "NaN", "NAN", "+nan", "-nan", "inf", "INF", "+inf", "+INF", "-inf", "-Inf",
                             "infinity", "Infinity", "-Infinity", "+INFINITY"})
        QTest::newRow(text) << QString::fromLatin1(text) << false << 0.0;
}

// A key's value is a number only when it is a finite one: "nan" and "inf",
// which the text conversion takes, are refused like a text.
void tst_KConfigNode::number()
{
    QFETCH(QString, text);
    QFETCH(bool, is_number);
    QFETCH(double, value);
    // The reader keeps values as text.
    KConfigNode key;
    key.value = text;
    double read = -7;
    QCOMPARE(key.number(&read), is_number);
    QCOMPARE(read, is_number ? value : -7.0);
}

void tst_KConfigNode::localEncodingRoundTrip()
{
    // Text values are written in the local 8-bit code and read back alike.
    const QString name = QString::fromUtf8("\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB1\xD0\xBE\xD1\x80 [1]");
    QByteArray text = "[Device]\r\nid = 70\r\n";
    text += QByteArray("name = ") + name.toLocal8Bit() + "\r\n";
    // If the local code cannot hold these letters, the round trip would lose them and the
    // comparison would test the encoding rather than the reader, so the test is skipped.
    if (QString::fromLocal8Bit(name.toLocal8Bit()) != name)
        QSKIP("the local code page has no Cyrillic letters");
    std::unique_ptr<KConfigNode> root(parse_config(text));
    QVERIFY(root);
    KConfigNode *node = root->find_by_name(QStringLiteral("name"));
    QVERIFY(node);
    QCOMPARE(node->value.toString(), name);
}

void tst_KConfigNode::garbageNeverCrashes()
{
    // Random bytes, biased towards the characters the reader cares about, must
    // give a tree (the data is never empty) and never crash.
    const char alphabet[] = "[]=; \t\r\n\0\xEF\xBB\xBF" "aZ09";
    // The fixed seed makes every run produce the same inputs, so a failing round can be repeated.
    QRandomGenerator random(20261214);
    for (int round = 0; round < 2000; ++round) {
        // The size runs from 1 to 200 bytes and is never 0, so a root must always come back.
        QByteArray data(1 + int(random.bounded(200)), '\0');
        for (char &c : data) {
            // One byte in four is fully random. The rest come from the alphabet, where sizeof
            // minus 1 leaves out the terminating zero but keeps the '\0' written inside it.
            c = random.bounded(4) == 0 ? char(random.bounded(256))
                                       : alphabet[random.bounded(int(sizeof alphabet) - 1)];
        }
        std::unique_ptr<KConfigNode> root(parse_config(data));
        // The input is printed in hex as the failure message, so the data that broke the reader
        // can be reproduced.
        QVERIFY2(root, data.toHex().constData());
        for (const KConfigNode *section : root->children) {
            // Whatever the input, each section name starts with '[' after trimming. Each key has a
            // non-empty name, has no children, has no '=' in its name and has no ';' in its value.
            QVERIFY(section->name.trimmed().startsWith(QLatin1Char('[')));
            for (const KConfigNode *key : section->children) {
                QVERIFY(!key->name.isEmpty());
                QVERIFY(key->children.isEmpty());
                QVERIFY(!key->name.contains(QLatin1Char('=')));
                QVERIFY(!key->value.toString().contains(QLatin1Char(';')));
            }
        }
    }
}

QTEST_APPLESS_MAIN(tst_KConfigNode)
#include "tst_kconfignode.moc"
