// ROM images for tests.
#include "support/rom_image.h"

#include <cstddef>

namespace zeziver::testing {

namespace {

void append_pattern(std::string& rom, std::size_t size, unsigned seed)
{
    // Not a multiple of any chip size, so a misplaced or repeated block shows.
    for (std::size_t i = 0; i < size; ++i)
        rom += static_cast<char>((i * 7 + i / 251 + seed) & 0xFF);
}

} // namespace

std::string make_rom(int prg_kb, int chr_kb, bool trainer)
{
    std::string rom = "NES\x1a";
    rom += static_cast<char>(prg_kb / 16);
    rom += static_cast<char>(chr_kb / 8);
    rom += static_cast<char>(trainer ? 0x04 : 0x00);
    rom += std::string(9, '\0');
    if (trainer)
        append_pattern(rom, 512, 0x55);
    append_pattern(rom, static_cast<std::size_t>(prg_kb) * 1024, 0x11);
    append_pattern(rom, static_cast<std::size_t>(chr_kb) * 1024, 0xC3);
    return rom;
}

} // namespace zeziver::testing
