// Fuzz target: the header editor model over arbitrary field texts, typed into a clean or a
// dirty header.
#include "editor/header_editor_model.h"
#include "editor/integer_text.h"
#include "header/ines_header.h"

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

    // Flag 64 opens on a header whose bytes 7-15 an old tool overwrote: they must stay.
    const std::string header = (flags & 64)
                                   ? std::string("NES\x1a\x02\x01\x00", 7) + "DiskDude!"
                                   : std::string("NES\x1a\x02\x01", 6) + std::string(10, '\0');
    NES_class info = decode_ines_header(header);
    header_editor_model model;
    model.open(info);
    const number_field fields[] = {number_field::prg, number_field::chr, number_field::ram,
                                   number_field::mapper};
    try {
        model.set_signature(parts[4].substr(0, 4));
        for (std::size_t i = 0; i < 4; ++i)
            model.type_number(fields[i], parts[i]);
        model.set_vertical(flags & 1);
        model.set_flag(flag_field::battery, flags & 2);
        model.set_flag(flag_field::trainer, flags & 4);
        model.set_flag(flag_field::four_screen, flags & 8);
        model.set_flag(flag_field::vs_unisystem, flags & 16);
        model.set_ntsc(flags & 32);
        model.finished_bytes();
    } catch (const conversion_error&) {
        // A refused entry leaves the header as it was built last: still 16 bytes.
        if (model.built_bytes().size() != 16)
            std::abort();
        return 0;
    }

    const std::string& bytes = model.built_bytes();
    if (bytes.size() != 16)
        std::abort();
    int values[4];
    for (std::size_t i = 0; i < 4; ++i) {
        values[i] = text_to_int(model.number_text(fields[i]));
        if (values[i] < 0 || values[i] > number_field_limits[i])
            std::abort();
    }
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    if (byte(4) != values[0] / 16 || byte(5) != values[1] / 8 ||
        (byte(6) >> 4) != (values[3] & 0x0F))
        std::abort();
    if ((flags & 64) && bytes.substr(7) != header.substr(7))
        std::abort();
    return 0;
}
