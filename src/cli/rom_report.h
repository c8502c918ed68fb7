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
    std::optional<rom_checksums> checksums; // present when the PRG and CHR data were read
    std::string error;                      // the failure's words, empty when none
};

// What read_rom_report reads of each file.
struct report_reading {
    bool checksums = false; // the PRG and CHR data read and hashed too
    // The file's size asked even where its folder entry said regular: a summary tells the
    // bytes a file is missing.
    bool file_size = false;
};

// Reads the header and, with checksums, the PRG and CHR data with one open; without, no
// byte past the header is read. listed_regular: the folder entry said it is a regular file,
// so its kind is not asked again. A failure is kept in error. buffer is reused from file to
// file.
rom_report read_rom_report(const std::string& path, const report_reading& reading,
                           bool listed_regular, std::vector<unsigned char>& buffer);

// path as JSON reads it: the name as text, and for a name that is not UTF-8 (which the text
// cannot hold exactly) path_base64, its bytes in base64.
nlohmann::ordered_json path_json(const std::string& path);

// One object: the path, the decoded fields, the checksums, or error for a file that failed.
nlohmann::ordered_json report_json(const rom_report& report);

// The path on a line of its own, the window's summary lines, then the checksums, each line
// ending in a line feed.
std::string report_summary(const rom_report& report);

// The heading and one aligned line of the table, with or without the CRC32 column.
std::string table_heading(bool checksums);
std::string table_row(const rom_report& report, bool checksums);

} // namespace zeziver::cli
