// Failure messages on standard error.
#include "cli/failures.h"

#include "cli/progress_meter.h"
#include "cli/terminal_text.h"
#include "platform/folders.h"
#include "platform/io_error.h"

#include <cerrno>
#include <cstdio>

namespace zeziver::cli {

std::string system_error_text(int error_number)
{
    return shown_message(system_words(error_number));
}

std::string failure_text(const std::exception& error)
{
    const auto* failure = dynamic_cast<const io_error*>(&error);
    if (!failure)
        return shown_message(error.what());
    if (failure->not_regular_file())
        return "Not a regular file.";
    // The window's words are kept where it has them; a folder written over is no access
    // problem, and the rest are numbers in the window.
    if (failure->error_number() == EISDIR)
        return system_error_text(EISDIR);
    return shown_message(failure->reason_in_words());
}

void failures::report(const std::string& subject, const std::exception& error)
{
    // A file of an output set is told under its own path.
    if (const auto* failure = dynamic_cast<const io_error*>(&error);
        failure && !failure->path().empty())
        return report(failure->path(), failure_text(error));
    report(subject, failure_text(error));
}

void failures::report(const std::string& subject, const std::string& message)
{
    failed_ = true;
    // Standard output first, so that a file's failure follows what was printed before it.
    flush_output();
    // A progress line may stand on the terminal: the message takes its place.
    clear_progress_line();
    const std::string line = path_for_terminal(subject + ": " + shown_message(message)) + "\n";
    std::fputs(line.c_str(), stderr);
}

bool check_output_folder(const std::string& folder, failures& failed)
{
    if (is_folder(folder))
        return true;
    failed.report(folder, is_file(folder) ? "Not a folder" : file_not_found);
    return false;
}

} // namespace zeziver::cli
