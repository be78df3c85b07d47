#ifndef LOADERPROBE_H
#define LOADERPROBE_H

#include <QObject>

// Root object of the test plug-in; it implements no interface.
class LoaderProbe : public QObject
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "zvr.test.loader_probe/1.0" FILE "loaderprobe.json")
public:
    explicit LoaderProbe(QObject *parent = nullptr);
};

#endif // LOADERPROBE_H
