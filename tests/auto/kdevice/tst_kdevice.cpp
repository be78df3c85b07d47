#include <QtTest>
#include <memory>

#include "kconfignode.h"
#include "kdevice.h"

namespace {

// The least page: every pure operation answers false.
class Page : public KDevice
{
public:
    explicit Page(int type_id) : KDevice(type_id) {}
    QString model_name() override { return QStringLiteral("Page"); }
    QString display_name() override { return QStringLiteral("Page"); }
    QString model_description() override { return QString(); }
    QString model_picture() override { return QString(); }
    bool reset_defaults(bool) override { return false; }
    bool read_cfg_from_device(KProto *) override { return false; }
    bool write_eeprom(KProto *) override { return false; }
    bool load_config(const QByteArray &) override { return false; }
    bool save_config(QByteArray &) override { return false; }
    bool compare_file(QIODevice *) override { return false; }
    bool compare_to_device(KProto *) override { return false; }
    void end_compare(bool) override {}
    bool upgrade(KProto *, QByteArray &) override { return false; }
};

} // namespace

class tst_KDevice : public QObject
{
    Q_OBJECT
private slots:
    void checkFileType_data();
    void checkFileType();
    void isType_data();
    void isType();
};

void tst_KDevice::checkFileType_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("type_id");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("compact section") << QByteArray("[Device]\nid = 70\n") << 70 << true;
    QTest::newRow("spaced section") << QByteArray("[ Device ]\nid = 70\n") << 70 << true;
    QTest::newRow("other id") << QByteArray("[Device]\nid = 71\n") << 70 << false;
    QTest::newRow("compact preferred")
        << QByteArray("[ Device ]\nid = 71\n[Device]\nid = 70\n") << 70 << true;
    QTest::newRow("compact preferred, other id")
        << QByteArray("[ Device ]\nid = 70\n[Device]\nid = 71\n") << 70 << false;
    QTest::newRow("leading zero") << QByteArray("[Device]\nid = 070\n") << 70 << true;
    QTest::newRow("letters read as 0") << QByteArray("[Device]\nid = abc\n") << 70 << false;
    QTest::newRow("letters match type 0") << QByteArray("[Device]\nid = abc\n") << 0 << true;
    QTest::newRow("digits then letters") << QByteArray("[Device]\nid = 70x\n") << 70 << false;
    QTest::newRow("negative id") << QByteArray("[Device]\nid = -3\n") << -3 << true;
    QTest::newRow("beyond 16 bits") << QByteArray("[Device]\nid = 65606\n") << 70 << false;
    QTest::newRow("first id of the section")
        << QByteArray("[Device]\nid = 70\nid = 71\n") << 70 << true;
    QTest::newRow("no id key") << QByteArray("[Device]\nname = ZVR-370\n") << 70 << false;
    QTest::newRow("id key only in another section")
        << QByteArray("[Device]\nname = x\n[Channel 1]\nid = 70\n") << 70 << false;
    QTest::newRow("no section") << QByteArray("[Channel 1]\nid = 70\n") << 70 << false;
    QTest::newRow("section in other case") << QByteArray("[device]\nid = 70\n") << 70 << false;
    QTest::newRow("blank before comment")
        << QByteArray("[Device] ;x\nid = 70\n") << 70 << false;
    QTest::newRow("empty root") << QByteArray("\xEF\xBB\xBF") << 70 << false;
}

void tst_KDevice::checkFileType()
{
    QFETCH(QByteArray, text);
    QFETCH(int, type_id);
    QFETCH(bool, accepted);
    std::unique_ptr<KConfigNode> root(parse_config(text));
    Page page(type_id);
    QCOMPARE(page.check_file_type(root.get()), accepted);
}

void tst_KDevice::isType_data()
{
    QTest::addColumn<int>("type_id");
    QTest::addColumn<int>("byte");
    QTest::addColumn<bool>("match");
    QTest::newRow("same") << 70 << 70 << true;
    QTest::newRow("other") << 70 << 71 << false;
    QTest::newRow("0x80 never matches 128") << 128 << 0x80 << false;
    QTest::newRow("0xC6 never matches 198") << 198 << 0xC6 << false;
    QTest::newRow("0xFF is -1") << -1 << 0xFF << true;
}

void tst_KDevice::isType()
{
    QFETCH(int, type_id);
    QFETCH(int, byte);
    QFETCH(bool, match);
    Page page(type_id);
    QCOMPARE(page.is_type(qint8(quint8(byte))), match);
}

QTEST_MAIN(tst_KDevice)
#include "tst_kdevice.moc"
