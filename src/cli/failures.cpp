// Failure messages on standard error.
#include "cli/failures.h"

#include "cli/terminal_text.h"
#include "platform/io_error.h"

#include <cstdio>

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
    const std::string line = path_for_terminal(subject + ": " + shown_message(message)) + "\n";
    std::fputs(line.c_str(), stderr);
}

} // namespace zeziver::cli
