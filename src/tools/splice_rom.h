// Joining a header file, a PRG file, an optional CHR file and an optional rest file (what a
// split found after the CHR data) into one ROM file.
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
    std::optional<std::string> rest_path = std::nullopt;
};

// What to ask before joining pieces that do not make a ROM. A header file that is no header
// (16 bytes, or 528 with a trainer, beginning with "NES" 1Ah) is named for what it lacks;
// otherwise each piece whose size disagrees with the header it is joined under is named with
// both sizes: a header file without the trainer its header announces, a PRG file holding
// copies, a CHR file on a CHR RAM header or a missing one. Empty when the pieces make a ROM.
// Throws io_error.
std::string splice_question(const splice_request& request);

// Writes the inputs whole, one after the other, with nothing examined or adjusted. Every
// input is opened before the output is begun, and the output replaces an earlier file of
// its name only when complete, so the output may name one of the inputs. A failure
// (io_error) leaves no partial output and any earlier file of that name as it was.
void splice_rom(const splice_request& request, const progress_callback& progress);

} // namespace zeziver
