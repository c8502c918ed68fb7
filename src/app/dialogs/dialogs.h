// The window's message box and file/folder choosers, behind one interface that tests replace.
#pragma once

#include <QString>

class QWidget;

#include <optional>
#include <string>
#include <vector>

// What a file chooser is asked to show. Filters use Qt's syntax,
// e.g. "iNES files (*.nes);;Binary files (*.bin);;All files (*)".
struct file_dialog_request {
    QString title;
    QString filters;
    int filter_index = 0;   // which filter is chosen when the dialog opens
    QString default_suffix; // added to a typed name without an extension
    QString proposed_name;  // file name shown in the name field
    std::string folder;     // the folder the dialog opens on (raw bytes)
    bool multiple = false;  // open only: allow several files
    // Save only: where the dialog tells which filter was chosen when it closed.
    int* chosen_filter = nullptr;
};

// The suffix a filter's first pattern gives a typed name: "bin" for "Binary files (*.bin)",
// none for "All files (*)".
QString filter_suffix(const QString& filter);

class dialogs {
  public:
    virtual ~dialogs() = default;
    // A modal message box with the error's text.
    virtual void show_error(const QString& message) = 0;
    // A modal question answered Yes (true) or No.
    virtual bool ask(const QString& question) = 0;
    // Chosen files as raw native paths; empty when cancelled.
    virtual std::vector<std::string> open_files(const file_dialog_request& request) = 0;
    // The chosen path (the dialog has asked before replacing a file); nothing when cancelled.
    virtual std::optional<std::string> save_file(const file_dialog_request& request) = 0;
    // A folder; a typed folder that does not exist is created after asking. Nothing when
    // cancelled.
    virtual std::optional<std::string> choose_folder(const QString& title,
                                                     const std::string& folder) = 0;
};

// The real dialogs, parented to the given window.
class qt_dialogs : public dialogs {
  public:
    explicit qt_dialogs(QWidget* parent) : parent_(parent) {}
    void show_error(const QString& message) override;
    bool ask(const QString& question) override;
    std::vector<std::string> open_files(const file_dialog_request& request) override;
    std::optional<std::string> save_file(const file_dialog_request& request) override;
    std::optional<std::string> choose_folder(const QString& title,
                                             const std::string& folder) override;

  private:
    QWidget* parent_;
};
