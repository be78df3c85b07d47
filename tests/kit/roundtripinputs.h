#ifndef ROUNDTRIPINPUTS_H
#define ROUNDTRIPINPUTS_H

#include "devicelines.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <memory>

class MessageBoxAnswerer;
class RoundTrip;

// Arbitrary bytes as a round trip of one model: the first byte picks the
// model (modulo the number of models, in DeviceLines order), the rest is the
// device's image or a configuration file, read onto a fresh page; the page
// writes it back and the round trip must hold (RoundTrip). The same bytes,
// read onto a page of the model that had read the model's varied seed
// first, must give what they give on the fresh page: the same page on the
// screen, the same write-back and the same saved file
// (RoundTrip::same_as_fresh). The fuzz targets and the test that runs their
// seed files both check through here, so both check the same thing.
//
// Made after the application object. It loads the plug-ins from plugins/
// beside the program, keeps a temporary folder for the files and answers
// every message box the pages show: Yes where a box asks (so a write the
// page doubts still goes ahead), else the box's own way out.
//
// The environment variable ROUNDTRIP_LINES (line names such as
// "ZVR-460,YLM-5XX") narrows the models the first byte picks from, to keep
// a long fuzzing run away from lines with a fault already known.
class RoundTripInputs
{
public:
    enum Kind { DeviceImage, ConfigFile };

    RoundTripInputs();
    ~RoundTripInputs();

    // False when the plug-ins did not load (error says why).
    bool ready() const { return error.isEmpty(); }

    // Empty when the round trip and the history check hold; else the model
    // and what went wrong.
    QString check(Kind kind, const QByteArray &input);

    // The model that the first byte picks; -1 for an empty input.
    int model_of(const QByteArray &input) const;

    // What sets the last input apart, as small numbers for a fuzzer that
    // cannot see into the pages (built without coverage): the model with how
    // far the round trip went and how many message boxes it met, and each
    // stored byte (device image) or line (configuration file) of the first
    // write-back that differs from what a fresh page of the model writes.
    // Inputs that reach other settings so count as new.
    QList<quint32> features;

    DeviceLines lines;
    QString error;

private:
    void note_features(int model, Kind kind);
    // The history check: empty when the page that read the varied seed
    // takes rest as a fresh page does.
    QString after_varied_seed(int model, Kind kind, const QByteArray &rest);

    QTemporaryDir folder;
    QHash<int, QByteArray> fresh_memory; // per model: a fresh page's write, device memory
    QHash<int, QByteArray> fresh_file;   // per model: a fresh page's file
    QList<int> picked;
    std::unique_ptr<MessageBoxAnswerer> boxes;
    std::unique_ptr<RoundTrip> trip;
};

#endif // ROUNDTRIPINPUTS_H
