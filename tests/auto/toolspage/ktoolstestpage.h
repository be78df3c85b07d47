#ifndef KTOOLSTESTPAGE_H
#define KTOOLSTESTPAGE_H

#include "kaniodevice.h"

// An analog page with only its Tools page: the form, the output ranges of the
// model description, the sensor types and the calculator's connections, built
// as the converter pages build them, on the sensors handed to it.
class KToolsTestPage : public KAnIODevice
{
    Q_OBJECT
public:
    explicit KToolsTestPage(bool rtd_only = false);
    ~KToolsTestPage() override;

    // After the sensors are in: the Tools page, then its first sensor.
    void build();

    QString model_name() override { return QStringLiteral("Tools test"); }
    QString display_name() override { return QStringLiteral("Tools test"); }
    QString model_description() override { return QString(); }
    QString model_picture() override { return QString(); }

    void add_sensor_type(const QString &) override {}
    bool channel_ranges(quint8, float *, float *, float *, float *, float *) override { return false; }
    int connection_code(quint8 channel) override { return channel < 2 ? 1 : 3; }

    QWidget *tools_widget = nullptr;

protected:
    bool reset_defaults(bool) override { return true; }
    bool read_cfg_from_device(KProto *) override { return false; }
    bool compare_to_device(KProto *) override { return false; }
    void end_compare(bool) override {}
    bool upgrade(KProto *, QByteArray &) override { return false; }
};

#endif // KTOOLSTESTPAGE_H
