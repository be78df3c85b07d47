// Opens every model's page in the program's window on a 1024 x 768 screen,
// in Russian or, built with ENGLISH, in English, and prints each picture
// shown on each tab, one line each:
//   place <tab> model <tab> tab <tab> picture <tab> width <tab> height <tab>
//   its own width
// where place is the tile's place in the catalogue (group.tile), the same in
// both languages where the model's name may not be.
// tst_picturesizes runs it once per language and compares.
#include "appglobals.h"
#include "core.h"
#include "kabstractdevicetile.h"
#include "kdevice.h"
#include "messageboxanswerer.h"
#include "programtranslations.h"
#include "startrect.h"
#include "ui_core.h"

#include <QApplication>
#include <QFile>
#include <QStackedWidget>
#include <QSvgWidget>
#include <QTabBar>
#include <QTest>
#include <QTextStream>

namespace {

void settle()
{
    // Layouts are done from posted requests, one level at a time.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QString folder = QCoreApplication::applicationDirPath();
    QFile::remove(folder + QStringLiteral("/plugins"));
    if (!QFile::link(QStringLiteral(PLUGIN_FOLDER), folder + QStringLiteral("/plugins"))) {
        err << "unable to link the plug-ins\n";
        return 1;
    }
    QFile::remove(folder + QStringLiteral("/zvrcfg.ini"));
    register_resources();
    ProgramTranslations translations;
    QString error;
    if (!translations.install(folder, QStringLiteral(TRANSLATIONS_FOLDER), !ENGLISH, &error)) {
        err << error << '\n';
        return 1;
    }
    MessageBoxAnswerer boxes;
    const QRect start = start_rect(QRect(0, 0, 1024, 768));
    core window(start);
    set_header_style_sheet(&window);
    window.setGeometry(start);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        err << "the window does not show\n";
        return 1;
    }
    window.finalInit();
    settle();

    for (int g = 0; g < window.group_tiles.size(); ++g) {
        const QList<KAbstractDeviceTile *> tiles = window.group_tiles.at(g)->children();
        for (int t = 0; t < tiles.size(); ++t) {
            KAbstractDeviceTile *tile = tiles.at(t);
            if (!tile->mother->expanded())
                QTest::mouseClick(tile->mother, Qt::LeftButton);
            QTest::mouseClick(tile, Qt::LeftButton);
            settle();
            KDevice *device = window.current_device;
            if (!device || !device->tab_bar || window.ui->workspace->currentWidget() != device->page) {
                err << "the page of " << tile->model << " does not open\n";
                return 1;
            }
            for (int tab = 0; tab < device->tab_bar->count(); ++tab) {
                device->tab_bar->setCurrentIndex(tab);
                settle();
                // Each plug-in holds its own copy of the picture class, so
                // the pictures are found by their Qt base and class name.
                for (QSvgWidget *picture : device->page->findChildren<QSvgWidget *>()) {
                    const QSize own = picture->sizeHint();
                    if (!picture->inherits("KSvgWidget") || !picture->isVisible() || own.isEmpty()
                        || picture->width() <= 0)
                        continue;
                    out << g << '.' << t << '\t' << tile->model << '\t' << tab << '\t' << picture->objectName() << '\t'
                        << picture->width() << '\t' << picture->height() << '\t' << own.width()
                        << '\n' << Qt::flush;
                }
            }
            QTest::mouseClick(window.ui->back_btn, Qt::LeftButton);
            settle();
        }
    }
    out.flush();
    return boxes.count() == 0 ? 0 : 1;
}
