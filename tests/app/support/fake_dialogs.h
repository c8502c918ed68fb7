// A dialogs double for window tests: records the messages and the requests, and answers the
// file and folder choosers from queued answers (an empty queue answers Cancel).
#pragma once

#include "app/dialogs/dialogs.h"

#include <QStringList>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class fake_dialogs : public dialogs {
  public:
    // Every message box shown, in order.
    QStringList errors;
    // Every question asked, in order, and the answers to the next ones (none: No).
    QStringList questions;
    std::deque<bool> ask_answers;
    // Runs while a question is on screen, to look at the window behind it.
    std::function<void()> while_asking;
    // Answers to the next open, save and folder dialogs.
    std::deque<std::vector<std::string>> open_answers;
    std::deque<std::optional<std::string>> save_answers;
    std::deque<std::optional<std::string>> folder_answers;
    // The filter the next save dialogs report as chosen; an empty queue reports the one
    // they opened on.
    std::deque<int> save_filter_answers;
    // What the window asked for, in order.
    std::vector<file_dialog_request> open_requests;
    std::vector<file_dialog_request> save_requests;
    std::vector<std::pair<QString, std::string>> folder_requests;

    void show_error(const QString& message) override;
    bool ask(const QString& question) override;
    std::vector<std::string> open_files(const file_dialog_request& request) override;
    std::optional<std::string> save_file(const file_dialog_request& request) override;
    std::optional<std::string> choose_folder(const QString& title,
                                             const std::string& folder) override;
};
