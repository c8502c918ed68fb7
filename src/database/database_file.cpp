// Parsing a database file and telling its format by the root element.
#include "database/database_file.h"

#include "database/database_formats.h"
#include "platform/checked_file.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace zeziver {

namespace database_format {

std::optional<std::int64_t> number(const char* text, std::int64_t limit)
{
    const std::string_view digits(text);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars stops at the first character it cannot use, so "32k" gives 32 with end on the k;
    // only a text used to its end counts. It takes no leading space or plus sign, and a number
    // past 64 bits comes back as an error, not wrapped.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
        value < 0 || value > limit)
        return std::nullopt;
    return value;
}

namespace {

// Checksums are compared as strings, so every spelling has to come out in one case: "00ab12cd"
// read as a CRC32 becomes "00AB12CD". A text of another length is refused, never padded or cut.
std::string hex_text(const char* text, std::size_t length, bool upper)
{
    std::string hex(text);
    if (hex.size() != length ||
        !std::all_of(hex.begin(), hex.end(), [](unsigned char c) { return std::isxdigit(c); }))
        return {};
    // The casts to unsigned char matter: toupper and tolower are undefined for negative values.
    for (char& c : hex)
        c = static_cast<char>(upper ? std::toupper(static_cast<unsigned char>(c))
                                    : std::tolower(static_cast<unsigned char>(c)));
    return hex;
}

} // namespace

std::string crc32_text(const char* text)
{
    return hex_text(text, 8, true);
}

std::string sha1_text(const char* text)
{
    return hex_text(text, 40, false);
}

} // namespace database_format

database_contents parse_database(std::string_view xml)
{
    pugi::xml_document document;
    // Comments are kept: the NES 2.0 database names each game in one.
    const pugi::xml_parse_result parsed =
        document.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_comments);
    if (!parsed)
        throw database_error("malformed XML at byte " + std::to_string(parsed.offset) + ": " +
                             parsed.description());
    // Entries own their strings, so contents stays valid once document and its nodes are gone.
    database_contents contents;
    const pugi::xml_node root = document.document_element();
    if (std::string_view(root.name()) == "database")
        database_format::read_nestopia(root, contents);
    else if (std::string_view(root.name()) == "nes20db")
        database_format::read_nes20db(root, contents);
    else
        throw database_error("not a Nestopia or NES 2.0 cartridge database");
    return contents;
}

database_contents read_database(const std::string& path)
{
    checked_file file = checked_file::open_existing(path);
    // Parsed whole in memory, such a file would take gigabytes and seconds before failing.
    if (file.size() > database_size_limit)
        throw database_error("larger than 64 MB, more than any cartridge database holds");
    // The check above comes before this allocation and keeps it to 64 MB at most; a file of
    // exactly that size still passes.
    std::string xml(static_cast<std::size_t>(file.size()), '\0');
    file.read_exact(xml.data(), xml.size());
    file.close();
    return parse_database(xml);
}

} // namespace zeziver
