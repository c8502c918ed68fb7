// Reading many ROMs on a few threads, their reports handed on in list order.
#pragma once

#include "cli/rom_paths.h"
#include "cli/rom_report.h"

#include <cstddef>
#include <functional>
#include <string>

namespace zeziver::cli {

// What is kept of one file's report once it is formatted.
struct formatted_report {
    std::string text;  // the file's output
    std::string error; // its failure's words, empty when none
};

using report_format = std::function<std::string(const rom_report&)>;
using report_sink = std::function<void(std::size_t index, const formatted_report&)>;

// Reads and formats every file on as many threads as the machine has cores, and calls sink
// once per file, in the order of the list, on the calling thread. Only a few finished reports
// per thread wait for sink: a reader that gets too far ahead waits, so memory stays the same
// whatever the number of files.
void read_reports_in_order(const rom_list& files, const report_reading& reading,
                           const report_format& format, const report_sink& sink);

} // namespace zeziver::cli
