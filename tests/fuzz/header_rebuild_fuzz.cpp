// Fuzz target: the header editor's number fields and header rebuild over arbitrary field texts.
#include "editor/header_fields.h"
#include "editor/header_record.h"
#include "editor/integer_text.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace zeziver;
    if (size < 2)
        return 0;
    // First byte: flags; the rest: four field texts and a signature separated by newlines.
    const std::uint8_t flags = data[0];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string parts[5];
    std::size_t part = 0;
    for (const char c : text) {
        if (c == '\n' && part < 4)
            ++part;
        else
            parts[part] += c;
    }

    std::array<normalised_field, 4> values;
    try {
        values = normalise_fields({parts[0], parts[1], parts[2], parts[3]});
    } catch (const conversion_error&) {
        return 0;
    }
    for (std::size_t i = 0; i < values.size(); ++i)
        if (values[i].value < 0 || values[i].value > number_field_limits[i] ||
            field_number(values[i].text) != values[i].value)
            std::abort();

    header_fields fields;
    fields.signature = parts[4].substr(0, 4);
    fields.prg_kb = values[0].value;
    fields.chr_kb = values[1].value;
    fields.ram_kb = values[2].value;
    fields.mapper = values[3].value;
    fields.vertical = flags & 1;
    fields.battery = flags & 2;
    fields.trainer = flags & 4;
    fields.four_screen = flags & 8;
    fields.vs_unisystem = flags & 16;
    fields.ntsc = flags & 32;
    const bool dirty = flags & 64;
    const std::string old_record(48, ' ');
    const std::string hex = build_header(fields, old_record, dirty);
    // The record keeps its layout: 16 pairs of upper-case hex digits, each with a blank.
    if (hex.size() != 48)
        std::abort();
    const full_record_data full = full_record(hex);
    if (full.bytes.size() > 16 || full.text.size() != full.bytes.size())
        std::abort();
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(full.bytes[i]); };
    if (full.bytes.size() >= 7 &&
        (byte(4) != (fields.prg_kb / 16 & 0xFF) || byte(5) != (fields.chr_kb / 8 & 0xFF) ||
         (byte(6) >> 4) != (fields.mapper & 0x0F)))
        std::abort();
    return 0;
}
