/*
 * Shows a modal file dialog built from the request and turns the user's choice into an answer;
 * request fields left empty keep the dialog's own defaults.
 */
#include "kfilechooser.h"

KFileAnswer show_file_dialog(const KFileRequest &request)
{
    KFileAnswer answer;
    QFileDialog dialog(request.parent, request.title);
    dialog.setAcceptMode(request.accept_mode);
    dialog.setFileMode(request.file_mode);
    dialog.setViewMode(QFileDialog::Detail);
    if (!request.name_filters.isEmpty())
        dialog.setNameFilters(request.name_filters);
    if (!request.directory.isEmpty())
        dialog.setDirectory(request.directory);
    if (!request.default_suffix.isEmpty())
        dialog.setDefaultSuffix(request.default_suffix);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirm_overwrite);
    // A cancelled dialog or an empty selection returns the default answer, with accepted false and
    // no file.
    if (dialog.exec() != QDialog::Accepted)
        return answer;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty())
        return answer;
    answer.accepted = true;
    answer.file = files.first();
    answer.selected_filter = dialog.selectedNameFilter();
    return answer;
}
