// The dialogs double.
#include "app/support/fake_dialogs.h"

namespace {

// Answers leave in the order the test queued them. An empty queue yields a value-initialised
// Answer: false for a question, an empty list for opening files, an empty optional for a save or a
// folder, which is how No and Cancel come about without being queued.
template <typename Answer> Answer next_answer(std::deque<Answer>& answers)
{
    if (answers.empty())
        return Answer{};
    Answer answer = std::move(answers.front());
    answers.pop_front();
    return answer;
}

} // namespace

void fake_dialogs::show_error(const QString& message)
{
    errors.append(message);
}

bool fake_dialogs::ask(const QString& question)
{
    questions.append(question);
    // Runs after the question is recorded and before its answer is taken, so the callback can read
    // the question and may still queue the answer.
    if (while_asking)
        while_asking();
    return next_answer(ask_answers);
}

std::vector<std::string> fake_dialogs::open_files(const file_dialog_request& request)
{
    open_requests.push_back(request);
    return next_answer(open_answers);
}

std::optional<std::string> fake_dialogs::save_file(const file_dialog_request& request)
{
    save_requests.push_back(request);
    // Without a pointer to fill, the queued filters stay for a later dialog. With one, a filter is
    // used up even when the save itself is answered with Cancel.
    if (request.chosen_filter) {
        *request.chosen_filter =
            save_filter_answers.empty() ? request.filter_index : save_filter_answers.front();
        if (!save_filter_answers.empty())
            save_filter_answers.pop_front();
    }
    return next_answer(save_answers);
}

std::optional<std::string> fake_dialogs::choose_folder(const QString& title,
                                                       const std::string& folder)
{
    folder_requests.emplace_back(title, folder);
    return next_answer(folder_answers);
}
