// Header writes in place and to new files.
#include "editor/header_writer.h"

#include "header/ines_header.h"
#include "header/ines_rom.h"
#include "platform/checked_file.h"
#include "platform/io_error.h"
#include "platform/output_file.h"

namespace zeziver {

void write_header(const std::string& path, const std::string& header_bytes)
{
    checked_file file = checked_file::open_for_update(path);
    // The rule is checked on the open file itself, so that nothing can swap it in between.
    char bytes[header_size];
    const std::size_t count = file.read_some(bytes, sizeof bytes);
    // A file shorter than a header is no ROM either.
    const NES_class now = count == sizeof bytes ? decode_ines_header(std::string_view(bytes, count),
                                                                     file.size_when_opened())
                                                : NES_class{};
    if (!is_ines_rom(now))
        throw io_error(not_an_ines_rom);
    file.seek(0);
    file.write_all(header_bytes.data(), header_bytes.size());
    file.close();
}

void write_header_file(const std::string& path, const std::string& header_bytes)
{
    output_file file(path);
    file.write_all(header_bytes.data(), header_bytes.size());
    file.commit();
}

bool can_clean_header(const NES_class& info)
{
    return info.dirty && is_ines_rom(info);
}

std::string cleaned_header(const NES_class& info)
{
    // An archaic header's mapper never took byte 7's text, so its high nibble writes 0 here.
    std::string bytes(layout::standard_signature);
    bytes += raw_header_string(info).substr(layout::prg_size_offset, 3);
    bytes += static_cast<char>((info.mapper & layout::mapper_middle_mask) |
                               (info.vs_unisystem ? layout::vs_unisystem_bit : 0) |
                               (info.playchoice ? layout::playchoice_bit : 0));
    bytes.resize(layout::header_size, '\0');
    return bytes;
}

NES_class clear_header(const std::string& path)
{
    const NES_class record = read_ines_header(path);
    if (!is_ines_rom(record))
        throw io_error(not_an_ines_rom);
    if (record.dirty)
        write_header(path, cleaned_header(record));
    return record;
}

} // namespace zeziver
