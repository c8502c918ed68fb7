// Joining a header file, a PRG file and an optional CHR file into one ROM file.
#pragma once

#include "tools/progress.h"

#include <optional>
#include <string>

namespace zeziver {

struct splice_request {
    std::string header_path;
    std::string prg_path;
    std::optional<std::string> chr_path;
    std::string output_path;
};

// Writes the inputs whole, one after the other, with nothing examined or adjusted. Every
// input is opened before the output is begun, and the output replaces an earlier file of
// its name only when complete, so the output may name one of the inputs. A failure
// (io_error) leaves no partial output and any earlier file of that name as it was.
void splice_rom(const splice_request& request, const progress_callback& progress);

} // namespace zeziver
