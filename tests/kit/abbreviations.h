#ifndef ABBREVIATIONS_H
#define ABBREVIATIONS_H

#include <QStringList>

class KDeviceInterface;
class QLabel;
class QWidget;

// The abbreviations (words of two or more capital letters, Cyrillic or Latin)
// that the labels under root use and the legend does not explain with a line
// "ABBR - ...". The legend's own text is not searched.
QStringList unexplained_abbreviations(const QWidget *root, const QLabel *legend);

// For every model of a converter plug-in, built as the window opens it: each
// channel page has its legend, the legend explains "ТК", and the page's labels
// use no abbreviation the legend leaves out. Empty when all hold, else the
// first fault, naming the model.
QString converter_legend_fault(KDeviceInterface *plugin);

#endif // ABBREVIATIONS_H
