// A percentage line on the terminal, rewritten in place and wiped at the end.
#include "cli/progress_meter.h"

#include "cli/terminal_text.h"

#include <cstdio>
#include <unistd.h>
#include <utility>

namespace zeziver::cli {

namespace {

// Whether a progress line stands on the terminal now.
bool line_standing = false;

} // namespace

bool clear_progress_line()
{
    if (!line_standing)
        return false;
    std::fputs("\r\033[K", stderr);
    line_standing = false;
    return true;
}

progress_meter::progress_meter(std::string label)
    : shown_(::isatty(STDERR_FILENO) == 1), label_(std::move(label))
{
}

progress_meter::~progress_meter()
{
    clear_progress_line();
}

void progress_meter::show(std::int64_t done, std::int64_t total)
{
    if (!shown_)
        return;
    const int percent = total > 0 ? static_cast<int>(done * 100 / total) : 100;
    // Only a new figure is written: a job of many small steps must not flood the terminal.
    if (percent == last_percent_ && line_standing)
        return;
    last_percent_ = percent;
    // Output that waits in the buffer goes out before the line, not into it.
    flush_output();
    std::fprintf(stderr, "\r%s %d%%", label_.c_str(), percent);
    std::fflush(stderr);
    line_standing = true;
}

progress_callback progress_meter::callback()
{
    return [this](std::int64_t done, std::int64_t total) { show(done, total); };
}

} // namespace zeziver::cli
