/*
 * Tests how a KProto endpoint binds to a transport and turns its connect and disconnect signals
 * into attached and detached. set_backend picks the transport whose signals reach
 * backend_connected and backend_disconnected, and those handlers keep is_attached and emit the
 * signals. BareProto makes every device operation fail and counts how often each handler runs, so
 * only the binding is under test. ScriptedBackend drives the handlers through plug, unplug and
 * open. MemoryProto's answers_probe decides whether a plug leads to attachment.
 */
#include <QtTest>

#include "kproto.h"
#include "memoryproto.h"
#include "scriptedbackend.h"

namespace {

// Keeps the base behaviour of every operation that has one and counts how
// often the transport's signals reach it.
class BareProto : public KProto
{
public:
    // Each device operation reports failure, so only the base class's binding and its
    // non-overridden defaults are exercised.
    bool write_cfg_block(quint16, const QByteArray &) override { return false; }
    bool write_cfg_data(quint16, quint8) override { return false; }
    bool read_cfg_block(quint16, QByteArray *) override { return false; }
    bool read_cfg_data(quint16, quint8 *) override { return false; }
    bool write_firmware(const QByteArray &) override { return false; }
    bool read_id(int *) override { return false; }
    bool read_dev_string(QString *) override { return false; }
    bool read_fw_version(KVersion *) override { return false; }
    bool read_bl_version(KVersion *) override { return false; }
    bool read_mfg_number(quint32 *) override { return false; }

    // Attaches at once and emits attached itself, standing in for a device probe; the base
    // backend_connected is not called.
    void backend_connected() override
    {
        ++connects;
        is_attached = true;
        emit attached(this);
    }
    // Counts, then defers to the base handler, which the tests expect to clear is_attached and
    // emit detached with this endpoint.
    void backend_disconnected() override
    {
        ++disconnects;
        KProto::backend_disconnected();
    }

    int connects = 0;
    int disconnects = 0;
};

} // namespace

class tst_KProto : public QObject
{
    Q_OBJECT
private slots:
    void baseDefaults();
    void setBackendConnectsOnce();
    void nullDetachesFromTransport();
    void switchingTransport();
    void detachedOnlyOnceAndOnlyWhenAttached();
    void endpointsSharingATransportRunInBindingOrder();
};

void tst_KProto::baseDefaults()
{
    BareProto proto;
    QCOMPARE(proto.backend, nullptr);
    QVERIFY(!proto.is_attached);
    QVERIFY(!proto.parent());
    // read_fw_kind and write_mfg_number are not overridden here, so these are the base defaults:
    // kind 0 and a failed write.
    QCOMPARE(proto.read_fw_kind(), 0);
    QVERIFY(!proto.write_mfg_number(1));
}

void tst_KProto::setBackendConnectsOnce()
{
    ScriptedBackend link;
    BareProto proto;
    QSignalSpy attached(&proto, &KProto::attached);
    QSignalSpy detached(&proto, &KProto::detached);

    // Binding the same transport twice must not connect its signals twice; one plug still yields
    // exactly one connect and one attached.
    proto.set_backend(&link);
    proto.set_backend(&link);
    QCOMPARE(proto.backend, &link);

    link.plug();
    QCOMPARE(proto.connects, 1);
    QCOMPARE(attached.count(), 1);
    QCOMPARE(attached.at(0).at(0).value<KProto *>(), &proto);

    link.unplug();
    QCOMPARE(proto.disconnects, 1);
    QCOMPARE(detached.count(), 1);
    QCOMPARE(detached.at(0).at(0).value<KProto *>(), &proto);
    QVERIFY(!proto.is_attached);
}

void tst_KProto::nullDetachesFromTransport()
{
    ScriptedBackend link;
    BareProto proto;
    proto.set_backend(&link);
    // Passing nullptr unbinds, so plugging and unplugging the old transport afterwards reaches
    // neither handler.
    proto.set_backend(nullptr);
    QCOMPARE(proto.backend, nullptr);
    link.plug();
    link.unplug();
    QCOMPARE(proto.connects, 0);
    QCOMPARE(proto.disconnects, 0);
}

void tst_KProto::switchingTransport()
{
    ScriptedBackend first;
    ScriptedBackend second;
    BareProto proto;
    proto.set_backend(&first);
    // Rebinding drops the first transport's connections; only the second transport's plug is
    // counted.
    proto.set_backend(&second);
    first.plug();
    first.unplug();
    QCOMPARE(proto.connects, 0);
    QCOMPARE(proto.disconnects, 0);
    second.plug();
    QCOMPARE(proto.connects, 1);
}

void tst_KProto::detachedOnlyOnceAndOnlyWhenAttached()
{
    ScriptedBackend link;
    MemoryProto proto;
    // With the probe failing, plug leaves is_attached false, so the following unplug must emit no
    // detached.
    proto.answers_probe = false;
    proto.set_backend(&link);
    QSignalSpy detached(&proto, &KProto::detached);

    // Never attached: a lost device is no news.
    link.plug();
    link.unplug();
    QCOMPARE(detached.count(), 0);

    proto.answers_probe = true;
    link.plug();
    QVERIFY(proto.is_attached);
    link.unplug();
    // The second unplug finds the endpoint already detached and must not emit again, leaving the
    // count at 1.
    link.unplug();
    QCOMPARE(detached.count(), 1);
}

void tst_KProto::endpointsSharingATransportRunInBindingOrder()
{
    // The program binds the block protocol first and the byte protocol
    // second; their probes run in that order.
    ScriptedBackend link;
    MemoryProto first;
    MemoryProto second;
    first.set_backend(&link);
    second.set_backend(&link);
    QList<KProto *> order;
    connect(&first, &KProto::attached, this, [&order](KProto *p) { order << p; });
    connect(&second, &KProto::attached, this, [&order](KProto *p) { order << p; });
    // Both probes answer on one open, in the order set_backend was called, and open stays the only
    // call recorded on the transport.
    link.open(); // the transport announces the device it opened
    QCOMPARE(order, (QList<KProto *>{&first, &second}));
    QCOMPARE(link.calls, QStringList{QStringLiteral("open")});
}

QTEST_APPLESS_MAIN(tst_KProto)
#include "tst_kproto.moc"
