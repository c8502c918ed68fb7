// The real message box and file/folder choosers.
#include "app/dialogs.h"

#include "app/byte_text.h"

#include <QFileDialog>
#include <QMessageBox>

#include <memory>

namespace {

// Shared start of open_files and save_file, which add the accept mode and file mode themselves.
// The caller takes ownership of the returned dialog, although it also has a Qt parent.
QFileDialog* file_dialog(QWidget* parent, const file_dialog_request& request)
{
    auto* dialog = new QFileDialog(parent, request.title, file_name_text(request.folder));
    dialog->setNameFilters(request.filters.split(QStringLiteral(";;")));
    const QStringList filters = dialog->nameFilters();
    // An index outside the list, such as 3 with three filters, leaves the filter the dialog starts
    // on.
    if (request.filter_index >= 0 && request.filter_index < filters.size())
        dialog->selectNameFilter(filters.at(request.filter_index));
    dialog->setDefaultSuffix(request.default_suffix);
    if (!request.proposed_name.isEmpty())
        dialog->selectFile(request.proposed_name);
    return dialog;
}

} // namespace

void qt_dialogs::show_error(const QString& message)
{
    QMessageBox::critical(parent_, QStringLiteral("Zeziver"), message);
}

std::vector<std::string> qt_dialogs::open_files(const file_dialog_request& request)
{
    // Deletes the dialog when the call ends. Left to its parent alone, one dialog would pile up
    // for each call until the parent goes.
    std::unique_ptr<QFileDialog> dialog(file_dialog(parent_, request));
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(request.multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    std::vector<std::string> paths;
    // Cancelling leaves the list empty, which is how the caller learns of it.
    if (dialog->exec() == QDialog::Accepted)
        for (const QString& file : dialog->selectedFiles())
            paths.push_back(file_name_bytes(file));
    return paths;
}

std::optional<std::string> qt_dialogs::save_file(const file_dialog_request& request)
{
    std::unique_ptr<QFileDialog> dialog(file_dialog(parent_, request));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return std::nullopt;
    // AnyFile mode yields one name, so the first is the whole answer.
    return file_name_bytes(dialog->selectedFiles().constFirst());
}

std::optional<std::string> qt_dialogs::choose_folder(const QString& title,
                                                     const std::string& folder)
{
    const QString chosen = QFileDialog::getExistingDirectory(parent_, title, file_name_text(folder),
                                                             QFileDialog::ShowDirsOnly);
    // Qt reports a cancelled chooser as an empty string, which becomes nullopt here.
    if (chosen.isEmpty())
        return std::nullopt;
    return file_name_bytes(chosen);
}
