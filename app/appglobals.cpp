/*
 * Defines the process-wide values that appglobals.h declares, and two helpers: one registers the
 * compiled-in configurator resources, and one puts the table header style on a single window.
 */
#include "appglobals.h"

#include <QWidget>
#include <QtCore/qglobal.h>

bool service_mode = false;
const QString program_version = QStringLiteral("3.9.0");
QString settings_group;
const QStringList jumper_pictures = {
    QStringLiteral(":/switches/addr8"),  QStringLiteral(":/switches/addr9"),
    QStringLiteral(":/switches/addr10"), QStringLiteral(":/switches/addr11"),
    QStringLiteral(":/switches/addr12"), QStringLiteral(":/switches/addr13"),
    QStringLiteral(":/switches/addr14"), QStringLiteral(":/switches/addr15"),
};
// core::finalInit creates this window before the plug-ins load, then deletes it and sets it back
// to null. plugin_loaded sets its title only while it is non-null.
QWindow *loading_window = nullptr;

// Q_INIT_RESOURCE must be used outside any namespace.
static void init_configurator_resources()
{
    Q_INIT_RESOURCE(configurator);
}

void register_resources()
{
    init_configurator_resources();
}

void set_header_style_sheet(QWidget *window)
{
    window->setStyleSheet(QStringLiteral(
        "QHeaderView {color: rgb(2, 90, 160);}QHeaderView::section:horizontal "
        "{padding-top: 3px;padding-right: 1px;padding-bottom: 2px;border: none;"
        "background-color: rgb(230, 237, 246);font-weight: bold;}"));
}
