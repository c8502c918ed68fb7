// A percentage line on the terminal, rewritten in place and wiped at the end.
#include "cli/progress_meter.h"

#include <cstdio>
#include <unistd.h>
#include <utility>

namespace zeziver::cli {

progress_meter::progress_meter(std::string label)
    : shown_(::isatty(STDERR_FILENO) == 1), label_(std::move(label))
{
}

progress_meter::~progress_meter()
{
    if (shown_ && last_percent_ >= 0)
        std::fputs("\r\033[K", stderr);
}

void progress_meter::show(std::int64_t done, std::int64_t total)
{
    if (!shown_)
        return;
    const int percent = total > 0 ? static_cast<int>(done * 100 / total) : 100;
    // Only a new figure is written: a job of many small steps must not flood the terminal.
    if (percent == last_percent_)
        return;
    last_percent_ = percent;
    std::fprintf(stderr, "\r%s %d%%", label_.c_str(), percent);
    std::fflush(stderr);
}

progress_callback progress_meter::callback()
{
    return [this](std::int64_t done, std::int64_t total) { show(done, total); };
}

} // namespace zeziver::cli
