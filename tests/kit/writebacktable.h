#ifndef WRITEBACKTABLE_H
#define WRITEBACKTABLE_H

#include "roundtrip.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class DeviceLines;

// The first write-back after a read gives the device the bytes it held,
// except where the pages re-encode what they read on purpose. Those bytes
// are listed here, once, each with the row it belongs to, why it changes and
// the rule that says it must. Anything a write-back changes that no entry
// names is a fault of the page; so is an entry whose bytes no longer change
// (the rule it stands for is no longer kept, or the entry is stale).
struct WriteBackEntry
{
    const char *model;   // the start of the model names it holds for ("ZVR-370-22")
    const char *image;   // the image read: "varied" or "out of range"
    int routes;          // which write-backs: a sum of route_bit()
    int address;         // the bytes, address and count
    int count;
    const char *row;     // the row the bytes belong to
    const char *editor;  // the editor that must show the value it could not hold; null: the bytes follow others
    const char *reason;  // why a write-back changes them
    const char *rule;    // what the program's rules say of them
};

constexpr int route_bit(RoundTrip::Route route) { return 1 << int(route); }
constexpr int both_routes = route_bit(RoundTrip::ByDevice) | route_bit(RoundTrip::ByFile);

const QList<WriteBackEntry> &write_back_table();

// A model's name as the table names it: the converters' Cyrillic line
// letters spelt in Latin ones.
QString write_back_model(const DeviceLines &lines, int model);

// The device memory of the image named image for models[model]: the
// model's varied seed ("varied"), or that seed with values outside the
// editors' ranges put over the rows that have them ("out of range"), the
// converters' checksum put right. Empty when the model has no such image.
QByteArray write_back_image(const DeviceLines &lines, RoundTrip &trip, int model, const QString &image);

// Empty when the addresses a write-back changed (changed) are exactly what
// the table expects of that model, image and route: each changed byte
// listed, each entry with at least one of its bytes changed, and the editor
// of each entry that names one among the editors the page that read showed
// marked (marked): a value is never changed without the user being shown.
// Else what differs.
QString check_write_back(const QString &model, const QString &image, RoundTrip::Route route,
                         const QList<int> &changed, const QStringList &marked);

#endif // WRITEBACKTABLE_H
