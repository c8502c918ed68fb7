// HEX and Full records of the header editor.
#include "editor/header_record.h"

#include "editor/hex_text.h"
#include "header/nes_class.h"

#include <algorithm>

namespace zeziver {

namespace {

constexpr std::size_t hex_pair_width = 3;

std::string hex_byte(int value)
{
    return bytes_to_hex(std::string(1, static_cast<char>(std::clamp(value, 0, 255))));
}

// A flags byte: the bits of one hex digit of the mapper, then four flag bits.
std::string flags_byte(char mapper_digit, const std::string& flag_bits)
{
    return bits_to_hex(hex_to_bits(std::string(1, mapper_digit)) + flag_bits) + " ";
}

char bit(bool set)
{
    return set ? '1' : '0';
}

std::string kept_from(const std::string& hex_record, int first_byte)
{
    const std::size_t start = static_cast<std::size_t>(first_byte) * hex_pair_width;
    return start < hex_record.size() ? hex_record.substr(start) : std::string();
}

} // namespace

std::string build_header(const header_fields& fields, const std::string& hex_record, bool dirty)
{
    const std::string signature = fields.signature.substr(0, ines_signature.size());
    std::string record = bytes_to_hex(signature);
    for (std::size_t i = signature.size(); i < ines_signature.size(); ++i)
        record += "00 ";
    record += hex_byte(fields.prg_kb / prg_unit_kb);
    record += hex_byte(fields.chr_kb / chr_unit_kb);

    const std::string mapper_hex = hex_byte(fields.mapper);
    record += flags_byte(mapper_hex[1], {bit(fields.four_screen), bit(fields.trainer),
                                         bit(fields.battery), bit(fields.vertical)});
    if (dirty)
        return record + kept_from(hex_record, 7);

    record += flags_byte(mapper_hex[0], {'0', '0', '0', bit(fields.vs_unisystem)});
    record += hex_byte(fields.ram_kb / ram_unit_kb);
    record += fields.ntsc ? "00 " : "01 ";
    return record + kept_from(hex_record, 10);
}

full_record_data full_record(const std::string& hex_record)
{
    full_record_data result;
    for (int k = 0; k < header_size; ++k) {
        const std::string piece = kept_from(hex_record, k).substr(0, hex_pair_width);
        const std::string byte = hex_to_bytes(piece);
        if (byte.empty())
            continue;
        result.bytes += byte;
        result.text += byte[0] == '\0' ? '.' : byte[0];
    }
    return result;
}

} // namespace zeziver
