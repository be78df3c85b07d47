#ifndef X7XTEXT_H
#define X7XTEXT_H

#include <QString>

// The converter family's catalogue texts, shared by the model lines and
// translated in the context "QObject": 0 the family word, 1 the ZVR-173
// description, 350 to 354 the ZVR-370 description parts and the "Off" output.
// An id without a text gives an empty text.
QString x7x_text(int id);

#endif // X7XTEXT_H
