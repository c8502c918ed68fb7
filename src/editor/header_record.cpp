// HEX and Full records of the header editor.
#include "editor/header_record.h"

#include "editor/hex_text.h"
#include "header/nes_class.h"

#include <algorithm>

namespace zeziver {

namespace {

namespace L = layout;

// Builds iNES header bytes from the editor's values and joins them with a hex record of the
// current header. build_header takes the front from the fields and the tail from the record, and
// full_record turns a record back into bytes and text. A byte takes three characters in a record,
// so byte 7 starts at character 21.
constexpr std::size_t hex_pair_width = 3;

char clamped_byte(int value)
{
    return static_cast<char>(std::clamp(value, 0, 255));
}

std::string kept_from(const std::string& hex_record, int first_byte)
{
    const std::size_t start = static_cast<std::size_t>(first_byte) * hex_pair_width;
    return start < hex_record.size() ? hex_record.substr(start) : std::string();
}

} // namespace

std::string ines_header_bytes(const header_fields& fields)
{
    std::string bytes = signature_bytes(fields.signature, {});
    bytes.resize(L::header_size, '\0');
    // The division drops a partial unit: 40 KB of PRG gives 2, which stands for 32 KB.
    bytes[L::prg_size_offset] = clamped_byte(fields.prg_kb / prg_unit_kb);
    bytes[L::chr_size_offset] = clamped_byte(fields.chr_kb / chr_unit_kb);
    const auto mapper = static_cast<unsigned char>(clamped_byte(fields.mapper));
    bytes[L::flags6_offset] = static_cast<char>(L::flags6_byte(
        mapper, fields.vertical, fields.battery, fields.trainer, fields.four_screen));
    bytes[L::flags7_offset] = static_cast<char>((mapper & L::mapper_middle_mask) |
                                                (fields.vs_unisystem ? L::vs_unisystem_bit : 0));
    bytes[L::byte8_offset] = clamped_byte(fields.ram_kb / ram_unit_kb);
    bytes[L::byte9_offset] = static_cast<char>(fields.ntsc ? 0 : L::pal_bit);
    return bytes;
}

// The editor shows a zero byte as ".", so a dot typed where the current byte is zero means zero
// again. Over any other byte it stays a real dot.
std::string signature_bytes(const std::string& typed, const std::string& current)
{
    std::string bytes = typed.substr(0, L::signature_size);
    bytes.resize(L::signature_size, '\0');
    for (std::size_t i = 0; i < bytes.size() && i < current.size(); ++i)
        if (bytes[i] == '.' && current[i] == '\0')
            bytes[i] = '\0';
    return bytes;
}

std::string build_header(const header_fields& fields, const std::string& hex_record, bool dirty)
{
    // A dirty header keeps bytes 7-15 as they were read; a clean one keeps bytes 10-15.
    const int kept = dirty ? L::flags7_offset : L::ines_unread_first;
    const std::string current = full_record(hex_record).bytes;
    std::string bytes = ines_header_bytes(fields);
    bytes.replace(0, L::signature_size, signature_bytes(fields.signature, current));
    // No field holds this bit, so it is carried over from the current byte. It matters for a clean
    // header only, since a dirty one keeps byte 7 whole.
    if (current.size() > L::flags7_offset)
        bytes[L::flags7_offset] = static_cast<char>(
            bytes[L::flags7_offset] | (current[L::flags7_offset] & L::playchoice_bit));
    const std::string built = bytes_to_hex(bytes);
    // Both halves are cut at the same byte, so none is lost or doubled.
    return built.substr(0, static_cast<std::size_t>(kept) * hex_pair_width) +
           kept_from(hex_record, kept);
}

full_record_data full_record(const std::string& hex_record)
{
    full_record_data result;
    for (int k = 0; k < header_size; ++k) {
        const std::string piece = kept_from(hex_record, k).substr(0, hex_pair_width);
        const std::string byte = hex_to_bytes(piece);
        // A piece that yields no byte is skipped, so a short record gives fewer than 16 bytes.
        if (byte.empty())
            continue;
        result.bytes += byte;
        result.text += byte[0] == '\0' ? '.' : byte[0];
    }
    return result;
}

} // namespace zeziver
