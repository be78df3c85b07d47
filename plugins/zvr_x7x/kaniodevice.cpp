/*
 * Sets up and tears down the analog converter page base. The constructor stores the channel counts
 * and, for AtOnce, makes the page frame and loads the sensor plug-ins at once. The destructor
 * frees the Tools tree, each sensor entry together with its characteristic, and then the list
 * itself.
 */
#include "kaniodevice.h"
#include "ksensorref.h"
#include "kwidgettreeitem.h"

#include <QFrame>

KAnIODevice::KAnIODevice(int type_id, quint8 inputs, quint8 outputs, bool rtd_only, Build when)
    : KCfgDevice(type_id)
    , inputs(inputs)
    , outputs(outputs)
    , pages(qMax(inputs, outputs))
    , rtd_only(rtd_only)
    , tools_tree(nullptr)
    , sensors(new QList<KSensorRef *>)
    , tools_min_span(1.0f)
    , tools_ui(nullptr)
{
    if (when == AtOnce)
        build_sensor_list();
}

void KAnIODevice::build_sensor_list()
{
    if (!page)
        page = new QFrame;
    load(this);
}

KAnIODevice::~KAnIODevice()
{
    delete tools_tree;
    for (KSensorRef *entry : qAsConst(*sensors)) {
        delete entry->chr;
        delete entry;
    }
    delete sensors;
}

int KAnIODevice::tools_tab_index()
{
    // The Tools page is the first tab of a model with outputs.
    return outputs ? 0 : -1;
}
