#ifndef KZVRX7XMODEL_H
#define KZVRX7XMODEL_H

#include <QtGlobal>

// One row of a converter plug-in's model table: constant data of the plug-in,
// which every page of the plug-in keeps a pointer to (the firmware check
// accepts a file made for any model of the plug-in).
struct KZVRx7xModel
{
    const char *name;   // catalogue name, UTF-8
    const char *suffix; // appended to the family word for the page caption
    quint8 inputs;
    quint8 outputs;
    quint8 isolated;    // 1: the serial interface has galvanic isolation
    int device_code;    // the device type id of the model
};

#endif // KZVRX7XMODEL_H
