// Small header and ROM images built in code for the header editor's tests.
#pragma once

#include <initializer_list>
#include <string>

namespace zeziver::testing {

inline std::string bytes(std::initializer_list<int> values)
{
    std::string result;
    for (const int value : values)
        result += static_cast<char>(value);
    return result;
}

inline const std::string standard_header =
    bytes({0x4E, 0x45, 0x53, 0x1A, 0x02, 0x01, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0});

// A header whose bytes 7-15 hold a text: dirty, mapper 64 from byte 7's high nibble.
inline const std::string diskdude_header =
    bytes({0x4E, 0x45, 0x53, 0x1A, 0x08, 0x10, 0x01}) + "DiskDude!";

// Data that differs at every offset of a block, so a moved or overwritten byte shows.
inline std::string patterned(std::size_t size, int seed)
{
    std::string data(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        data[i] = static_cast<char>((i * 7 + i / 251 + static_cast<std::size_t>(seed)) & 0xFF);
    return data;
}

// Everything behind the header of a ROM: trainer (when asked), PRG and CHR data.
inline std::string rom_body(int prg_kb, int chr_kb, bool trainer = false)
{
    return (trainer ? patterned(512, 3) : std::string()) +
           patterned(static_cast<std::size_t>(prg_kb) * 1024, 1) +
           patterned(static_cast<std::size_t>(chr_kb) * 1024, 2);
}

} // namespace zeziver::testing
