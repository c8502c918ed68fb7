// Fixture databases.
#include "support/database_fixture.h"

#include <algorithm>
#include <cctype>

namespace zeziver::testing {

// Hashes the PRG bytes followed directly by the CHR bytes, leaving out header and trainer. Two
// ROMs with the same seed and data sizes therefore share their keys even when mapper, mirroring or
// trainer differ.
rom_checksums data_checksums(const rom_options& rom)
{
    const std::string body = rom_data(rom, rom_part::prg) + rom_data(rom, rom_part::chr);
    return checksums_of(reinterpret_cast<const unsigned char*>(body.data()), body.size());
}

std::string nestopia_keys(const rom_options& rom)
{
    const rom_checksums sums = data_checksums(rom);
    std::string sha1 = sums.sha1;
    // The lambda takes unsigned char because std::toupper is undefined for negative char values.
    std::transform(sha1.begin(), sha1.end(), sha1.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return "crc=\"" + sums.crc32 + "\" sha1=\"" + sha1 + "\"";
}

std::string nes20db_keys(const rom_options& rom)
{
    const rom_checksums sums = data_checksums(rom);
    return "crc32=\"" + sums.crc32 + "\" sha1=\"" + sums.sha1 + "\"";
}

namespace {

// Puts each string into its own game element without escaping it, so callers pass ready attributes
// or child elements. An empty list still gives a complete root element.
std::string document(const char* root, const std::vector<std::string>& games)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + std::string(root) + ">\n";
    for (const std::string& game : games)
        xml += "<game>" + game + "</game>\n";
    return xml + "</" + root + ">\n";
}

} // namespace

std::string nestopia_database(const std::vector<std::string>& games)
{
    return document("database", games);
}

std::string nes20db_database(const std::vector<std::string>& games)
{
    return document("nes20db", games);
}

} // namespace zeziver::testing
