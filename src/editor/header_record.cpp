// HEX and Full records of the header editor.
#include "editor/header_record.h"

#include "header/nes_class.h"

#include <algorithm>

namespace zeziver {

namespace {

namespace L = layout;

// Turns the editor's field values into the 16 header bytes and those bytes into shown characters.
// build_header has ines_header_bytes make a complete header from the fields alone, then lays the
// current bytes back over the parts an edit must keep. The signature is made twice, because only
// the second pass knows the current bytes and can tell a shown zero byte from a typed dot. Nothing
// is stored between calls.
char clamped_byte(int value)
{
    return static_cast<char>(std::clamp(value, 0, 255));
}

} // namespace

std::string ines_header_bytes(const header_fields& fields)
{
    std::string bytes = signature_bytes(fields.signature, {});
    bytes.resize(L::header_size, '\0');
    // The division drops a part unit: 40 KB of PRG at 16 KB a unit writes 2.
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

std::string signature_bytes(const std::string& typed, const std::string& current)
{
    std::string bytes = typed.substr(0, L::signature_size);
    bytes.resize(L::signature_size, '\0');
    // A dot typed where the current byte is not zero stays a real dot, 0x2E.
    for (std::size_t i = 0; i < bytes.size() && i < current.size(); ++i)
        if (bytes[i] == '.' && current[i] == '\0')
            bytes[i] = '\0';
    return bytes;
}

header_bytes build_header(const header_fields& fields, const header_bytes& current, bool dirty)
{
    // A dirty header keeps bytes 7-15 as they were read; a clean one keeps bytes 10-15.
    const std::size_t kept = dirty ? L::flags7_offset : L::ines_unread_first;
    header_bytes bytes = header_bytes_of(ines_header_bytes(fields));
    const std::string signature = signature_bytes(fields.signature, byte_string(current));
    std::copy(signature.begin(), signature.end(), bytes.begin());
    bytes[L::flags7_offset] |= current[L::flags7_offset] & L::playchoice_bit;
    std::copy(current.begin() + kept, current.end(), bytes.begin() + kept);
    return bytes;
}

std::string full_record(const header_bytes& bytes)
{
    std::string text;
    // A byte that is itself 0x2E looks the same as a zero here, so the text alone cannot give the
    // bytes back.
    for (const std::uint8_t byte : bytes)
        text += byte == 0 ? '.' : static_cast<char>(byte);
    return text;
}

} // namespace zeziver
