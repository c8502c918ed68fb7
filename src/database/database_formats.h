// The two database formats, each read from its parsed document, and the attribute readers
// they share.
#pragma once

#include "database/database_file.h"

#include <cstdint>
#include <optional>
#include <pugixml.hpp>
#include <string>

namespace zeziver::database_format {

// The Nestopia cartridge database: <database><game><cartridge|arcade>...
void read_nestopia(const pugi::xml_node& root, database_contents& contents);
// The NES 2.0 header database: <nes20db><game>...
void read_nes20db(const pugi::xml_node& root, database_contents& contents);

// A whole decimal number within 0 to limit; none for anything else.
std::optional<std::int64_t> number(const char* text, std::int64_t limit);
// 8 hex digits in upper case, or 40 in lower case; empty for anything else.
std::string crc32_text(const char* text);
std::string sha1_text(const char* text);

} // namespace zeziver::database_format
