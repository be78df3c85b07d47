/*
 * Checks the test helpers against what the other tests rely on: a scripted link's queue of
 * answers, time-outs and stale input, refused writes and its record of calls; an in-memory
 * configuration space with injected failures; automatic answers to message boxes and other
 * dialogs; and the identity check of a built plug-in. Each slot builds its own helper, so no state
 * passes between slots. Within a slot the order of calls is the point, since queues are used up
 * and failure counts run down as calls are made.
 */
#include <QtTest>
#include <QInputDialog>

#include "loadedplugin.h"
#include "memoryproto.h"
#include "messageboxanswerer.h"
#include "scriptedbackend.h"

// The kit is what the other tests stand on; a fault in it would hide faults
// everywhere else.
class tst_TestKit : public QObject
{
    Q_OBJECT
private slots:
    void scriptedReadsInOrder();
    void staleInputDroppedByDrain();
    void responderAnswersWrites();
    void refusedWrites();
    void memoryBlocksAndBytes();
    void memoryInjectedFailures();
    void answererAnswersQuestions();
    void answererClosesOtherDialogs();
    void pluginIdentity_data();
    void pluginIdentity();
};

void tst_TestKit::scriptedReadsInOrder()
{
    ScriptedBackend link;
    link.queue_answer("one");
    link.queue_timeout();
    link.queue_answer("two");
    // The frame starts non-empty so the failed reads below can show that they clear it.
    QByteArray frame = "old";
    QVERIFY(link.write("ask", 65));
    QVERIFY(link.read(frame, 65));
    QCOMPARE(frame, QByteArray("one"));
    // The queued time-out comes second, so this read fails even though "two" is still waiting
    // behind it.
    QVERIFY(!link.read(frame, 65));
    QVERIFY(frame.isEmpty());
    QVERIFY(link.read(frame, 256));
    QCOMPARE(frame, QByteArray("two"));
    frame = "old";
    QVERIFY(!link.read(frame, 65)); // nothing queued: a time-out
    QVERIFY(frame.isEmpty());
    QCOMPARE(link.written.size(), 1);
    QCOMPARE(link.written.first().frame, QByteArray("ask"));
    QCOMPARE(link.written.first().size, quint16(65));
    // Every asked size is recorded, including those of the failed reads: 65, 65, 256 and the final
    // 65 with nothing queued.
    QCOMPARE(link.read_sizes, (QList<quint16>{65, 65, 256, 65}));
    QCOMPARE(link.calls, (QStringList{"write", "read", "read", "read", "read"}));
}

void tst_TestKit::staleInputDroppedByDrain()
{
    ScriptedBackend link;
    link.queue_stale("late");
    link.queue_answer("fresh");
    // The drain removes only the stale entry; the answer queued after it is still read next.
    link.drain();
    QByteArray frame;
    QVERIFY(link.read(frame, 65));
    QCOMPARE(frame, QByteArray("fresh"));

    // Without the drain the late answer is read first.
    link.queue_stale("late");
    link.queue_answer("fresh");
    QVERIFY(link.read(frame, 65));
    QCOMPARE(frame, QByteArray("late"));
}

void tst_TestKit::responderAnswersWrites()
{
    ScriptedBackend link;
    // The responder runs on each write with the frame and size, and the replies it returns are
    // what the following reads give.
    link.set_responder([](const QByteArray &frame, quint16) {
        return QList<ScriptedBackend::Reply>{ScriptedBackend::Reply::answer(frame.toUpper())};
    });
    QVERIFY(link.write("abc", 65));
    QByteArray frame;
    QVERIFY(link.read(frame, 65));
    QCOMPARE(frame, QByteArray("ABC"));
}

void tst_TestKit::refusedWrites()
{
    ScriptedBackend link;
    // Only the next two writes are refused, while fail_writes refuses until it is switched off.
    // Refused writes are counted but not kept: only "c" and "e" reach written, and three are
    // refused ("a", "b", "d").
    link.fail_next_writes(2);
    QVERIFY(!link.write("a", 65));
    QVERIFY(!link.write("b", 65));
    QVERIFY(link.write("c", 65));
    link.fail_writes(true);
    QVERIFY(!link.write("d", 65));
    link.fail_writes(false);
    QVERIFY(link.write("e", 65));
    QCOMPARE(link.written.size(), 2);
    QCOMPARE(link.refused_writes, 3);
}

void tst_TestKit::memoryBlocksAndBytes()
{
    // A space of 100 bytes whose unwritten bytes read 0xFF. The 5-byte read at 9 covers bytes 9 to
    // 13: 0xFF, then "abc" from 10 and 'd' at 13.
    MemoryProto device(100);
    QVERIFY(device.write_cfg_block(10, "abc"));
    QVERIFY(device.write_cfg_data(13, 'd'));
    QByteArray block(5, '\0');
    QVERIFY(device.read_cfg_block(9, &block));
    QCOMPARE(block, QByteArray("\xFF" "abcd"));
    quint8 byte = 0;
    QVERIFY(device.read_cfg_data(12, &byte));
    QCOMPARE(byte, quint8('c'));

    // Past the end of the space: refused, nothing changed.
    QByteArray tail(3, 'x');
    // 98 + 3 and 99 + 2 both end past byte 99, so both calls are refused and leave the buffer and
    // memory as they were.
    QVERIFY(!device.read_cfg_block(98, &tail));
    QCOMPARE(tail, QByteArray(3, 'x'));
    QVERIFY(!device.write_cfg_block(99, "zz"));
    QCOMPARE(device.memory.at(99), char(0xFF));

    // Refused calls are recorded too: the two block reads are the one at 9 and the refused one at
    // 98.
    QCOMPARE(device.count(MemoryProto::ReadCfgBlock), 2);
    QCOMPARE(device.calls_of(MemoryProto::WriteCfgBlock).first().address, quint16(10));
    QCOMPARE(device.calls_of(MemoryProto::WriteCfgBlock).first().data, QByteArray("abc"));
}

void tst_TestKit::memoryInjectedFailures()
{
    MemoryProto device;
    device.type_id = 70;
    // As the calls below show, with these counts the first read succeeds, the next two fail and
    // the fourth succeeds again.
    device.fail(MemoryProto::ReadId, 1, 2);
    int id = 0;
    QVERIFY(device.read_id(&id));
    QCOMPARE(id, 70);
    id = -5;
    QVERIFY(!device.read_id(&id));
    QVERIFY(!device.read_id(&id));
    QCOMPARE(id, -5); // out-parameter left alone
    QVERIFY(device.read_id(&id));

    // Without counts the failure lasts until heal, and a failed read_fw_kind gives -1.
    device.fail(MemoryProto::ReadFwKind);
    QCOMPARE(device.read_fw_kind(), -1);
    device.heal(MemoryProto::ReadFwKind);
    device.fw_kind = 2;
    QCOMPARE(device.read_fw_kind(), 2);
}

void tst_TestKit::answererAnswersQuestions()
{
    MessageBoxAnswerer boxes;
    // A queued answer is used once. The next box gets its default button, and set_answer then
    // answers every later box. All three boxes are counted and recorded.
    boxes.queue_answer(QMessageBox::Yes);
    QCOMPARE(QMessageBox::warning(nullptr, "Title", "Go on?", QMessageBox::Yes | QMessageBox::No,
                                  QMessageBox::No),
             QMessageBox::Yes);
    // Nothing queued, no standing answer: the default button.
    QCOMPARE(QMessageBox::warning(nullptr, "Title", "Go on?", QMessageBox::Yes | QMessageBox::No,
                                  QMessageBox::No),
             QMessageBox::No);
    boxes.set_answer(QMessageBox::Yes);
    QCOMPARE(QMessageBox::question(nullptr, "Q", "Sure?"), QMessageBox::Yes);
    QCOMPARE(boxes.count(), 3);
    QCOMPARE(boxes.boxes.at(0).icon, QMessageBox::Warning);
    QCOMPARE(boxes.boxes.at(0).clicked, QMessageBox::Yes);
    QCOMPARE(boxes.boxes.at(1).clicked, QMessageBox::No);
    QCOMPARE(boxes.boxes.at(1).buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(boxes.last().title, QStringLiteral("Q"));
    QCOMPARE(boxes.last().text, QStringLiteral("Sure?"));
}

void tst_TestKit::answererClosesOtherDialogs()
{
    MessageBoxAnswerer boxes;
    bool ok = true;
    // With no handler set, the answerer closes the input dialog unaccepted and records it in
    // dialogs.
    QInputDialog::getText(nullptr, "Name", "Name:", QLineEdit::Normal, QString(), &ok);
    QVERIFY(!ok);
    QCOMPARE(boxes.dialogs.size(), 1);
    QCOMPARE(boxes.dialogs.first().title, QStringLiteral("Name"));

    boxes.set_dialog_handler([](QDialog *dialog) {
        if (auto *input = qobject_cast<QInputDialog *>(dialog)) {
            input->setTextValue(QStringLiteral("typed"));
            input->accept();
        }
    });
    const QString text = QInputDialog::getText(nullptr, "Name", "Name:", QLineEdit::Normal,
                                               QString(), &ok);
    QVERIFY(ok);
    QCOMPARE(text, QStringLiteral("typed"));
    // count() covers message boxes only, so the two input dialogs leave it at zero.
    QCOMPARE(boxes.count(), 0);
}

void tst_TestKit::pluginIdentity_data()
{
    // Each row gives the identity to compare with the built plug-in, and the text expected in each
    // reported mismatch, in order. "other class" gives two mismatches, and "as built" gives none.
    QTest::addColumn<QString>("iid");
    QTest::addColumn<QString>("class_name");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("named");
    const QStringList keys{QStringLiteral("fwtest_plug")};
    QTest::newRow("as built") << "fwtest_plug" << "KFwTestPlug" << keys << QStringList();
    QTest::newRow("other IID") << "fwtest2_plug" << "KFwTestPlug" << keys << QStringList{"IID"};
    QTest::newRow("other class") << "fwtest_plug" << "KFwTest2Plug" << keys
                                 << QStringList{"className", "no KFwTest2Plug"};
    QTest::newRow("other key") << "fwtest_plug" << "KFwTestPlug" << QStringList{"fwtest2_plug"}
                               << QStringList{"Keys"};
    QTest::newRow("a key more") << "fwtest_plug" << "KFwTestPlug"
                                << QStringList{"fwtest_plug", "fwtest2_plug"} << QStringList{"Keys"};
}

// The plug-in tests check a plug-in's identity through the kit alone: each
// difference must come out, and nothing else.
void tst_TestKit::pluginIdentity()
{
    QFETCH(QString, iid);
    QFETCH(QString, class_name);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, named);
    LoadedPlugin built(QStringLiteral(FWTEST_PLUGIN));
    QVERIFY2(built.load(), qPrintable(built.loader.errorString()));
    const QStringList wrong = built.identity_mismatches(iid, class_name, keys);
    // The count is compared first, so that each mismatch can then be matched to the expected text
    // at the same index.
    QCOMPARE(wrong.size(), named.size());
    for (int i = 0; i < named.size(); ++i)
        QVERIFY2(wrong.at(i).contains(named.at(i)), qPrintable(wrong.at(i)));
}

QTEST_MAIN(tst_TestKit)
#include "tst_testkit.moc"
