// Failure messages on standard error.
#include "cli/failures.h"

#include "cli/terminal_text.h"
#include "platform/io_error.h"

#include <cstdio>
#include <unistd.h>

namespace zeziver::cli {

void failures::report(const std::string& subject, const std::exception& error)
{
    report(subject, std::string(error.what()));
}

void failures::report(const std::string& subject, const std::string& message)
{
    failed_ = true;
    // Standard output first, so that a file's failure follows what was printed before it.
    flush_output();
    std::string line = path_for_terminal(subject + ": " + shown_message(message)) + "\n";
    // A progress line may stand on the terminal: the message takes its place.
    if (::isatty(STDERR_FILENO) == 1)
        line.insert(0, "\r\033[K");
    std::fputs(line.c_str(), stderr);
}

} // namespace zeziver::cli
