// Opens every model's page in the program's window on a 1024 x 768 screen,
// in Russian or, built with ENGLISH, in English, and prints each picture
// shown on each tab, one line each:
//   place <tab> model <tab> tab <tab> picture <tab> width <tab> height <tab>
//   its own width
// where place is the tile's place in the catalogue (group.tile), the same in
// both languages where the model's name may not be.
// tst_picturesizes runs it once per language and compares.
#include "core.h"
#include "kabstractdevicetile.h"
#include "kdevice.h"
#include "programwindow.h"

#include <QApplication>
#include <QSvgWidget>
#include <QTabBar>
#include <QTest>
#include <QTextStream>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    ProgramWindow program;
    QString error;
    if (!program.start(QStringLiteral(PLUGIN_FOLDER), QStringLiteral(TRANSLATIONS_FOLDER), ENGLISH,
                       QSize(1024, 768), &error)) {
        err << error << '\n';
        return 1;
    }
    core &window = *program.window;

    for (int g = 0; g < window.group_tiles.size(); ++g) {
        const QList<KAbstractDeviceTile *> tiles = window.group_tiles.at(g)->children();
        for (int t = 0; t < tiles.size(); ++t) {
            KAbstractDeviceTile *tile = tiles.at(t);
            KDevice *device = program.open(tile->model);
            if (!device) {
                err << "the page of " << tile->model << " does not open\n";
                return 1;
            }
            for (int tab = 0; tab < device->tab_bar->count(); ++tab) {
                device->tab_bar->setCurrentIndex(tab);
                program.settle();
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
            if (!program.back()) {
                err << "the page of " << tile->model << " does not go back to the catalogue\n";
                return 1;
            }
        }
    }
    out.flush();
    return program.boxes->count() == 0 ? 0 : 1;
}
