// Number fields of the header editor.
#include "editor/header_fields.h"

#include "editor/integer_text.h"

namespace zeziver {

int field_number(const std::string& text)
{
    const int value = text_to_int(text);
    if (value < 0)
        throw conversion_error(text);
    return value;
}

normalised_field normalise_field(const std::string& text, int limit)
{
    normalised_field field{text.empty() ? "0" : text, 0};
    field.value = field_number(field.text);
    if (field.value > limit) {
        field.value = limit;
        field.text = std::to_string(limit);
    }
    return field;
}

std::array<normalised_field, 4> normalise_fields(const number_field_texts& texts)
{
    std::array<normalised_field, 4> fields;
    for (std::size_t i = 0; i < fields.size(); ++i)
        fields[i] = normalise_field(texts[i], number_field_limits[i]);
    return fields;
}

NES_class nes_info_from_fields(const header_fields& fields, const std::string& header_bytes)
{
    NES_class info;
    info.signature = fields.signature;
    info.prg_kb = fields.prg_kb;
    info.chr_kb = fields.chr_kb;
    info.ram_kb = fields.ram_kb;
    info.mapper = fields.mapper;
    info.mirroring = fields.vertical ? "Vertical" : "Horizontal";
    info.battery = fields.battery;
    info.trainer = fields.trainer;
    info.four_screen = fields.four_screen;
    info.vs_unisystem = fields.vs_unisystem;
    info.ntsc = fields.ntsc;
    info.dirty = false;
    info.raw_header = header_bytes;
    info.prg_bytes = std::int64_t{fields.prg_kb} * 1024;
    info.chr_bytes = std::int64_t{fields.chr_kb} * 1024;
    return info;
}

} // namespace zeziver
