/*
 * Defines the two shared option lists that the compare functors and the page read by index.
 * QT_TRANSLATE_NOOP only marks each text for lupdate, so each list holds the plain English strings
 * until they are translated in place.
 */
#include "zvr625lists.h"

#include <QCoreApplication>

// Marked for lupdate in the page's context, where the first page looks them up.
QStringList commutation_names = {
    QStringLiteral(QT_TRANSLATE_NOOP("KZVR625", "Off")),
    QStringLiteral(QT_TRANSLATE_NOOP("KZVR625", "Port 1")),
    QStringLiteral(QT_TRANSLATE_NOOP("KZVR625", "Port 2")),
    QStringLiteral(QT_TRANSLATE_NOOP("KZVR625", "Two ports")),
    QStringLiteral(QT_TRANSLATE_NOOP("KZVR625", "UART")),
    QStringLiteral(QT_TRANSLATE_NOOP("KZVR625", "SPI")),
};

// Position 0 holds code 1, so the seven names cover the stored codes 1 to 7.
QStringList line_coding_names = {
    QStringLiteral(QT_TRANSLATE_NOOP("KZVR625", "No delimiter")),
    QStringLiteral(QT_TRANSLATE_NOOP("KZVR625", "7 bit with delimiter")),
    QStringLiteral(QT_TRANSLATE_NOOP("KZVR625", "8 bit with delimiter with recovery")),
    QStringLiteral(QT_TRANSLATE_NOOP("KZVR625", "16 bit with delimiter with recovery")),
    QStringLiteral(QT_TRANSLATE_NOOP("KZVR625", "8 bit with delimiter with majority")),
    QStringLiteral(QT_TRANSLATE_NOOP("KZVR625", "8 bit with delimiter with recovery with majority")),
    QStringLiteral(QT_TRANSLATE_NOOP("KZVR625", "16 bit with delimiter with recovery with majority")),
};
