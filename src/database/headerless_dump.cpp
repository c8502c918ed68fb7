// Headerless dumps: found by their whole data, given their header through an output file.
#include "database/headerless_dump.h"

#include "header/header_layout.h"
#include "platform/checked_file.h"
#include "platform/output_file.h"

#include <algorithm>
#include <cctype>

namespace zeziver {

bool may_be_headerless(const std::string& path, const std::string& first16)
{
    // Searching for the slash along with the dot keeps a dot in a folder's name from counting: in
    // "roms.nes/game" the slash is found last, so the file has no extension.
    const auto dot = path.find_last_of("./");
    if (dot == std::string::npos || path[dot] != '.')
        return false;
    std::string extension = path.substr(dot);
    // The unsigned char parameter matters: std::tolower is undefined for the negative values a
    // plain char may hold.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension != ".nes" && extension != ".bin" && extension != ".prg")
        return false;
    // A file shorter than the signature, even an empty one, compares as unequal and so may be
    // headerless.
    return first16.compare(0, layout::signature_size, layout::standard_signature) != 0;
}

std::optional<std::string> read_headerless_data(const std::string& path)
{
    checked_file file = checked_file::open_existing(path);
    // Checked before the string is allocated, so an oversized file costs no memory.
    if (file.size() > headerless_size_limit)
        return std::nullopt;
    std::string data(static_cast<std::size_t>(file.size()), '\0');
    file.read_exact(data.data(), data.size());
    file.close();
    return data;
}

std::optional<database_match> find_headerless_match(const cartridge_database& database,
                                                    const rom_checksums& sums, std::int64_t size)
{
    const std::vector<const cartridge_entry*> entries = database.entries_of(sums);
    if (entries.empty())
        return std::nullopt;
    merged_entry merged = merge_entries(entries);
    // An entry whose sizes are not the file's is some other cut of the data.
    if (merged.entry.prg_bytes + merged.entry.chr_bytes != size)
        return std::nullopt;
    // The differences stay empty, as there is no header to compare the entry with.
    return database_match{std::move(merged.entry), {}, std::move(merged.conflicts)};
}

std::string headerless_text(const cartridge_entry& entry)
{
    std::string text = "headerless: ";
    if (!entry.board.empty())
        text += "Board " + entry.board;
    else if (!entry.title.empty())
        text += entry.title;
    else
        text += "in database";
    if (entry.mapper)
        text += ", mapper " + std::to_string(*entry.mapper);
    return text;
}

void write_headerless_fix(const std::string& path, const std::string& header,
                          const std::string& data)
{
    output_file output(path);
    output.write_all(header.data(), header.size());
    output.write_all(data.data(), data.size());
    // Must come last: a write that throws leaves the function before this, and the file at path is
    // not replaced.
    output.commit();
}

} // namespace zeziver
