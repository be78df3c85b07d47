#ifndef KFILECHOOSER_H
#define KFILECHOOSER_H

#include <QFileDialog>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// What the window asks of a file dialog, and what the user answered. The
// window calls its chooser (a function object, replaceable) instead of a
// dialog of its own, so the file steps can also be answered without a person.
struct KFileRequest
{
    QWidget *parent = nullptr;
    QString title;
    QFileDialog::AcceptMode accept_mode = QFileDialog::AcceptOpen;
    QFileDialog::FileMode file_mode = QFileDialog::ExistingFile;
    QStringList name_filters;    // none: no filter
    QString directory;           // empty: the dialog's own choice
    QString default_suffix;
    bool confirm_overwrite = false;
};

struct KFileAnswer
{
    bool accepted = false;
    QString file;                // the first selected file
    QString selected_filter;
};

using KFileChooser = std::function<KFileAnswer(const KFileRequest &request)>;

// The chooser the program uses: a modal QFileDialog in detail view.
KFileAnswer show_file_dialog(const KFileRequest &request);

#endif // KFILECHOOSER_H
