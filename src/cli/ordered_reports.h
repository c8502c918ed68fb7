// Reading many ROMs on a few threads, their reports handed on in list order.
#pragma once

#include "cli/rom_report.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace zeziver::cli {

// What is kept of one file's report once it is formatted.
struct formatted_report {
    std::string text;  // the file's output
    std::string error; // its failure's words, empty when none
};

using report_format = std::function<std::string(const rom_report&)>;
using report_sink = std::function<void(std::size_t index, const formatted_report&)>;

// Reads (with checksums, the data too) and formats every file on as many threads as the
// machine has cores, and calls sink once per file, in the order of paths, on the calling
// thread.
void read_reports_in_order(const std::vector<std::string>& paths, bool checksums,
                           const report_format& format, const report_sink& sink);

} // namespace zeziver::cli
