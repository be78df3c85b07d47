#ifndef KSERIALDATAFACE_H
#define KSERIALDATAFACE_H

#include "ui_kserial.h"

#include <QString>
#include <QtGlobal>

class KWidgetTreeItem;
class QWidget;

// The serial and Modbus settings page, a second base of the device pages of
// Modbus devices next to their page base. It owns the form "KSerial", builds
// the page widget from it and binds the form's rows into the page's widget
// tree. A page's cast by name to "KSerialDataFace" reaches this part.
class KSerialDataFace
{
public:
    KSerialDataFace(const QString &title, quint32 isolated);
    explicit KSerialDataFace(quint32 isolated);
    ~KSerialDataFace();
    KSerialDataFace(const KSerialDataFace &) = delete;
    KSerialDataFace &operator=(const KSerialDataFace &) = delete;

    void add_serial_items(KWidgetTreeItem *parent, int address_row, int baud_row,
                          int parity_row, int stop_bits_row, int interval_row,
                          int terminator_row, int break_row);
    void set_short_baud_list();
    void hide_modbus_extras();
    void set_compare_title(const QString &text);
    void hide_compare_title();
    void param_hook();

    quint32 isolated_rs485; // non-zero: the isolated line can't run 921600 baud
    Ui::KSerial *form;      // owned; its widgets belong to the built page
    QString title;          // caption of the page's tab

protected:
    // Makes the form's widgets on a new widget without parent, which the
    // device page's build puts into its page layout. Only that build may:
    // outside code reaches the face through the page's cast by name, and a
    // form made on a page that has not built would be made again by the
    // build, the first widgets left to whoever called.
    QWidget *build_page();
    // The same for another face a page holds beside its own (a second serial
    // line), made by that page's build too.
    static QWidget *build_page(KSerialDataFace *face) { return face->build_page(); }
};

#endif // KSERIALDATAFACE_H
