// A screenshot aid, not part of the program: starts the configurator's window
// as the program does (its single-instance gate aside) and, once the
// catalogue is loaded, opens one model's page offline as a user would, by
// unfolding its group and clicking its tile. It runs from a folder laid out
// like the program's (scripts/screenshot.sh makes one), so it finds the
// plug-ins, translations and settings there.
//   show_page [model name [tab index]]
// Without a model name it shows the catalogue. The model is named as the
// catalogue shows it in either language: the converters' Cyrillic and Latin
// spellings (ЗВР-370-220, ZVR-370-220) are the same name. Once the catalogue
// or the page is on the display, drawn in full, it prints "show_page: shown"
// on standard output: the screenshot script takes its picture then, and not
// while the loading window or a half-built page is up. A name no model has,
// or a tab the page does not have, is refused on standard output with the
// models or the page's tabs, and the aid ends with status 2 without showing
// anything more.
#include "core.h"
#include "kabstractdevicetile.h"
#include "kdevice.h"
#include "programstart.h"

#include <QApplication>
#include <QHash>
#include <QRegularExpression>
#include <QScreen>
#include <QTabBar>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <memory>

namespace {

// A name as the two catalogues spell it alike: the converters' Cyrillic
// letters as the English catalogue writes them in Latin ones.
QString spelling(const QString &name)
{
    static const QHash<QChar, QString> latin = {
        {QChar(0x0410), "A"}, {QChar(0x0411), "B"}, {QChar(0x0412), "V"}, {QChar(0x0413), "G"},
        {QChar(0x0414), "D"}, {QChar(0x0415), "E"}, {QChar(0x0416), "ZH"}, {QChar(0x0417), "Z"},
        {QChar(0x0418), "I"}, {QChar(0x0419), "Y"}, {QChar(0x041A), "K"}, {QChar(0x041B), "L"},
        {QChar(0x041C), "M"}, {QChar(0x041D), "N"}, {QChar(0x041E), "O"}, {QChar(0x041F), "P"},
        {QChar(0x0420), "R"}, {QChar(0x0421), "S"}, {QChar(0x0422), "T"}, {QChar(0x0423), "U"},
        {QChar(0x0424), "F"}, {QChar(0x0425), "KH"}, {QChar(0x0426), "TS"}, {QChar(0x0427), "CH"},
        {QChar(0x0428), "SH"}, {QChar(0x0429), "SHCH"}, {QChar(0x042D), "E"}, {QChar(0x042E), "YU"},
        {QChar(0x042F), "YA"},
    };
    QString out;
    for (const QChar c : name.toUpper())
        out += latin.value(c, QString(c));
    return out;
}

KAbstractDeviceTile *find_model_tile(core *window, const QString &model, QStringList *all)
{
    KAbstractDeviceTile *found = nullptr;
    const QString wanted = spelling(model);
    for (KAbstractDeviceTile *group : qAsConst(window->group_tiles)) {
        for (KAbstractDeviceTile *tile : group->children()) {
            *all << tile->name();
            if (!found && (spelling(tile->model) == wanted || spelling(tile->name()) == wanted))
                found = tile;
        }
    }
    return found;
}

// Says why nothing is shown, for the screenshot script to pass on.
void refuse(const QString &text)
{
    std::printf("show_page: %s\n", qPrintable(text));
    std::fflush(stdout);
    QCoreApplication::exit(2);
}

// Says so once the window is on the display with everything drawn. Drawing
// waits for the display to show the window (a window not yet exposed is not
// drawn at all); then the window is drawn in full at once, and a read of one
// pixel from the display returns only after the X server has carried out
// every drawing request sent before it.
void announce_when_shown(core *window)
{
    auto poll = new QTimer(window);
    poll->setInterval(50);
    QObject::connect(poll, &QTimer::timeout, window, [window, poll] {
        QWindow *handle = window->windowHandle();
        if (!handle || !handle->isExposed())
            return;
        poll->stop();
        QCoreApplication::sendPostedEvents(); // layouts still to be done
        window->repaint();
        if (QScreen *screen = handle->screen())
            screen->grabWindow(window->winId(), 0, 0, 1, 1);
        std::printf("show_page: shown\n");
        std::fflush(stdout);
    });
    poll->start();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const QString model = args.value(0);
    const bool tab_given = args.size() > 1;
    const QString tab_text = args.value(1);

    const std::unique_ptr<core> owner(start_program());
    core &window = *owner;

    QTimer::singleShot(500, &window, [&window, &model, tab_given, &tab_text] {
        window.finalInit();
        if (model.isEmpty()) {
            announce_when_shown(&window);
            return;
        }
        QStringList all;
        KAbstractDeviceTile *tile = find_model_tile(&window, model, &all);
        if (!tile) {
            refuse(QStringLiteral("no model \"%1\"; the models are:\n%2")
                           .arg(model, all.join(QLatin1Char('\n'))));
            return;
        }
        if (!tile->mother->expanded())
            tile->mother->toggle_children();
        window.tile_clicked(tile);
        KDevice *device = window.current_device;
        QTabBar *tabs = device ? device->tab_bar.data() : nullptr;
        if (tab_given) {
            const int count = tabs ? tabs->count() : 0;
            bool number = QRegularExpression(QStringLiteral("^[0-9]+$")).match(tab_text).hasMatch();
            const int tab = number ? tab_text.toInt(&number) : -1;
            if (!number || tab >= count) {
                QStringList listed;
                for (int i = 0; i < count; ++i)
                    listed << QStringLiteral("%1 %2").arg(i).arg(tabs->tabText(i));
                refuse(count ? QStringLiteral("no tab \"%1\" on the page of %2; its tabs are:\n%3")
                                       .arg(tab_text, tile->name(), listed.join(QLatin1Char('\n')))
                             : QStringLiteral("no tab \"%1\" on the page of %2; it has no tabs")
                                       .arg(tab_text, tile->name()));
                return;
            }
            tabs->setCurrentIndex(tab);
        }
        announce_when_shown(&window);
    });
    return app.exec();
}
