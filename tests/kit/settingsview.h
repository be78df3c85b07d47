#ifndef SETTINGSVIEW_H
#define SETTINGSVIEW_H

#include <QByteArray>
#include <QVariantMap>

// Every key of a settings file's text ("group/key") with its value, as
// QSettings reads the file at the program's start: what a check of the
// settings writer compares before and after a change.
QVariantMap settings_view(const QByteArray &text);

#endif // SETTINGSVIEW_H
