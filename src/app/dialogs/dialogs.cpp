// The real message box and file/folder choosers.
#include "app/dialogs/dialogs.h"

#include "app/widgets/byte_text.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include <memory>

namespace {

// A modal message box whose text is shown as plain text: a file named with markup
// (x<font color=#efefef>.nes) reads literally and cannot hide the words around it.
QMessageBox::StandardButton plain_message_box(QWidget* parent, QMessageBox::Icon icon,
                                              const QString& title, const QString& text,
                                              QMessageBox::StandardButtons buttons,
                                              QMessageBox::StandardButton default_button)
{
    QMessageBox box(icon, title, text, buttons, parent);
    box.setTextFormat(Qt::PlainText);
    // NoButton leaves the choice of the default button to Qt.
    box.setDefaultButton(default_button);
    // With standard buttons, exec returns the pressed button's value as an int, so the cast gives
    // it back its type.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

// A folder chooser that creates a typed folder that does not exist, once the user agrees.
class folder_dialog : public QFileDialog {
  public:
    folder_dialog(QWidget* parent, const QString& title, const QString& folder)
        : QFileDialog(parent, title, folder)
    {
        setFileMode(QFileDialog::Directory);
        setOption(QFileDialog::ShowDirsOnly);
    }

    // Runs when the user confirms the choice. Both early returns skip the base class's accept, so
    // the dialog does not end as accepted and another folder can be chosen.
    void accept() override
    {
        const QStringList chosen = selectedFiles();
        if (!chosen.isEmpty() && !QFileInfo::exists(chosen.constFirst())) {
            // Tidies the typed path before it is shown and created: "/a/b/../c/" becomes "/a/c".
            const QString folder = QDir::cleanPath(chosen.constFirst());
            // Anything but Yes, closing the box included, counts as a refusal and creates nothing.
            if (plain_message_box(
                    this, QMessageBox::Question, windowTitle(),
                    QStringLiteral("The folder %1 does not exist. Create it?").arg(folder),
                    QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton) != QMessageBox::Yes)
                return;
            // mkpath also makes missing parent folders, so a typed path may be several levels
            // deep.
            if (!QDir().mkpath(folder)) {
                plain_message_box(this, QMessageBox::Critical, windowTitle(),
                                  QStringLiteral("The folder %1 cannot be created.").arg(folder),
                                  QMessageBox::Ok, QMessageBox::NoButton);
                return;
            }
            // Makes the selection the cleaned path that was just created, since choose_folder
            // reads its answer from selectedFiles.
            selectFile(folder);
        }
        // Has to come after the creation: in Directory mode Qt's own dialog refuses a folder that
        // does not exist.
        QFileDialog::accept();
    }
};

// Sets up what open_files and save_file have in common. The caller owns the result and must delete
// it, or it stays until the parent is destroyed.
QFileDialog* file_dialog(QWidget* parent, const file_dialog_request& request)
{
    auto* dialog = new QFileDialog(parent, request.title, file_name_text(request.folder));
    dialog->setNameFilters(request.filters.split(QStringLiteral(";;")));
    const QStringList filters = dialog->nameFilters();
    // An index out of range is ignored, and the dialog keeps the filter it starts on.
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
    plain_message_box(parent_, QMessageBox::Critical, QStringLiteral("Zeziver"), message,
                      QMessageBox::Ok, QMessageBox::NoButton);
}

bool qt_dialogs::ask(const QString& question)
{
    // No is the default button, so pressing Enter without thought does not agree. Only an explicit
    // Yes gives true; closing the box gives false.
    return plain_message_box(parent_, QMessageBox::Question, QStringLiteral("Zeziver"), question,
                             QMessageBox::Yes | QMessageBox::No,
                             QMessageBox::No) == QMessageBox::Yes;
}

std::vector<std::string> qt_dialogs::open_files(const file_dialog_request& request)
{
    std::unique_ptr<QFileDialog> dialog(file_dialog(parent_, request));
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(request.multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    std::vector<std::string> paths;
    // After a cancel the loop is skipped and the result is empty.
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
    // A typed name takes the suffix of the filter in view when the user saves.
    const QString opened_on = dialog->nameFilters().value(request.filter_index);
    // The lambda holds references to the local dialog pointer and the request. Both outlive exec,
    // and the connection ends with the dialog. opened_on is copied.
    QObject::connect(dialog.get(), &QFileDialog::filterSelected, dialog.get(),
                     [&dialog, &request, opened_on](const QString& filter) {
                         // Opened on the *.nes filter with the suffix "nes", a switch to "Binary
                         // files (*.bin)" sets "bin", "All files (*)" sets none, and going back
                         // restores "nes". If filter_index was out of range, opened_on is empty
                         // and the filter's own suffix is used after a switch.
                         dialog->setDefaultSuffix(filter == opened_on ? request.default_suffix
                                                                      : filter_suffix(filter));
                     });
    const bool accepted = dialog->exec() == QDialog::Accepted;
    // Written before the cancel test, so the caller gets the filter even when no file was chosen.
    // The value is -1 if the selected filter is not in the list; a null pointer means that nobody
    // asks.
    if (request.chosen_filter)
        *request.chosen_filter =
            static_cast<int>(dialog->nameFilters().indexOf(dialog->selectedNameFilter()));
    if (!accepted || dialog->selectedFiles().isEmpty())
        return std::nullopt;
    return file_name_bytes(dialog->selectedFiles().constFirst());
}

std::optional<std::string> qt_dialogs::choose_folder(const QString& title,
                                                     const std::string& folder)
{
    // The subclass is used in place of Qt's static chooser, because the offer to create a folder
    // sits in its accept.
    folder_dialog dialog(parent_, title, file_name_text(folder));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return file_name_bytes(dialog.selectedFiles().constFirst());
}

// In "Binary files (*.bin)" the "*." stands at 14, the scan runs from 16 to the bracket at 19, and
// the three characters between are "bin".
QString filter_suffix(const QString& filter)
{
    const qsizetype star = filter.indexOf(QStringLiteral("*."));
    // "All files (*)" has no dot after its star and so gives an empty suffix.
    if (star < 0)
        return {};
    qsizetype end = star + 2;
    // Stops at the first character that is no letter or digit, so "*.tar.gz" would give "tar" and
    // a second pattern is never reached. The size test covers a filter that ends with its suffix.
    while (end < filter.size() && filter.at(end).isLetterOrNumber())
        ++end;
    return filter.mid(star + 2, end - star - 2);
}
