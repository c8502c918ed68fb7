// Progress of a long job on standard error, shown only when standard error is a terminal, and
// never in the way of what goes to standard output.
#pragma once

#include "tools/progress.h"

#include <cstdint>
#include <string>

namespace zeziver::cli {

// Wipes the progress line from the terminal if one stands there; returns whether one did.
// The meter draws it again at its next figure.
bool clear_progress_line();

class progress_meter {
  public:
    explicit progress_meter(std::string label);
    ~progress_meter();
    progress_meter(const progress_meter&) = delete;
    progress_meter& operator=(const progress_meter&) = delete;

    void show(std::int64_t done, std::int64_t total);
    // For the core's long jobs.
    progress_callback callback();

  private:
    bool shown_ = false;
    std::string label_;
    int last_percent_ = -1;
};

} // namespace zeziver::cli
