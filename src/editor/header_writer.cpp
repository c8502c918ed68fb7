// Header writes in place and to new files.
#include "editor/header_writer.h"

#include "editor/header_record.h"
#include "header/ines_header.h"
#include "platform/checked_file.h"
#include "platform/output_file.h"

namespace zeziver {

void write_header(const std::string& path, const std::string& header_bytes)
{
    checked_file file = checked_file::open_for_update(path);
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

std::string cleaned_header(const NES_class& info)
{
    // An archaic header's mapper never took byte 7's text, so its high nibble writes 0 here.
    std::string bytes(layout::standard_signature);
    bytes += info.raw_header.substr(layout::prg_size_offset, 3);
    bytes += static_cast<char>((info.mapper & layout::mapper_middle_mask) |
                               (info.vs_unisystem ? layout::vs_unisystem_bit : 0));
    bytes.resize(layout::header_size, '\0');
    return bytes;
}

void clear_header(const std::string& path, NES_class& record, std::string& rom_file)
{
    read_ines_header(path, record, rom_file);
    write_header(path, cleaned_header(record));
}

} // namespace zeziver
