#ifndef ABBREVIATIONS_H
#define ABBREVIATIONS_H

#include <QStringList>

class QLabel;
class QWidget;

// The abbreviations (words of two or more capital letters, Cyrillic or Latin)
// that the labels under root use and the legend does not explain with a line
// "ABBR - ...". The legend's own text is not searched.
QStringList unexplained_abbreviations(const QWidget *root, const QLabel *legend);

#endif // ABBREVIATIONS_H
