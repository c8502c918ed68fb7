// What info tells about one ROM file, and the one mapping of it onto JSON and plain text.
#pragma once

#include "database/rom_checksums.h"
#include "header/nes_class.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace zeziver::cli {

struct rom_report {
    std::string path;
    std::optional<NES_class> header;        // present when the 16 header bytes were read
    std::string header_bytes;               // those 16 bytes exactly as stored
    std::optional<rom_checksums> checksums; // present when the PRG and CHR data were read
    std::string error;                      // the failure's message, empty when none
};

// Reads the header and the PRG and CHR data with one open; a failure is kept in error.
// buffer is reused from file to file.
rom_report read_rom_report(const std::string& path, std::vector<unsigned char>& buffer);

// One object: path, the decoded fields, the checksums, or error for a file that failed.
nlohmann::ordered_json report_json(const rom_report& report);

// The window's summary lines, then the checksums, each line ending in a line feed.
std::string report_summary(const rom_report& report);

// The heading and one aligned line of the many-file listing.
std::string table_heading();
std::string table_row(const rom_report& report);

} // namespace zeziver::cli
