#include <QtTest>

#include "ksensorchar.h"
#include "ksensorinterface.h"

#include <memory>

namespace {

KSensorInterface *set_of(const char *path)
{
    return qobject_cast<KSensorInterface *>((new QPluginLoader(QString::fromLatin1(path), qApp))->instance());
}

} // namespace

class tst_SensorConv : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void forwardOverK();
    void inverseOverK();
    void createAll();

private:
    KSensorInterface *stock = nullptr;
    KSensorInterface *extra = nullptr;
};

void tst_SensorConv::initTestCase()
{
    stock = set_of(STOCK_SENSORS_PLUGIN);
    extra = set_of(EXTRA_SENSORS_PLUGIN);
    QVERIFY(stock && extra);
}

void tst_SensorConv::forwardOverK()
{
    const std::unique_ptr<KSensorChar> k(stock->create_characteristic(12));
    double sum = 0;
    QBENCHMARK {
        for (int t = -270; t <= 1372; ++t)
            sum += k->forward(float(t) + 0.5f);
    }
    QVERIFY(sum != 0);
}

void tst_SensorConv::inverseOverK()
{
    // The search walks the table from its start, so signals near the top end
    // cost the most: the whole range, once per whole degree.
    const std::unique_ptr<KSensorChar> k(stock->create_characteristic(12));
    double sum = 0;
    QBENCHMARK {
        for (int i = 0; i < k->data.count; ++i)
            sum += k->inverse(k->data.values[i] + 0.0005f);
    }
    QVERIFY(sum != 0);
}

void tst_SensorConv::createAll()
{
    // What every analog page does when it is made: twenty objects of the
    // whole table each.
    QBENCHMARK {
        for (KSensorInterface *set : {stock, extra}) {
            for (quint32 id : set->characteristic_ids())
                delete set->create_characteristic(int(id));
        }
    }
}

QTEST_MAIN(tst_SensorConv)
#include "tst_sensorconv.moc"
