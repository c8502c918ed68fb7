// Game files for the multigame tests: iNES images whose data tells the game and offset apart.
#pragma once

#include <string>

namespace zeziver::testing {

// The PRG (or CHR) data of a game: every byte depends on the seed, the part and the offset,
// so a slot copied from the wrong game, part or offset shows in a byte compare.
inline std::string game_data(int size_kb, int seed, bool chr)
{
    std::string data(static_cast<std::size_t>(size_kb) * 1024, '\0');
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<char>(seed * 37 + (chr ? 101 : 0) + i * 7 + i / 1021);
    return data;
}

// A 16-byte header only: enough for every operation that reads no data.
inline std::string game_header(int prg_kb, int chr_kb, bool trainer = false)
{
    std::string header = "NES\x1a";
    header += static_cast<char>(prg_kb / 16);
    header += static_cast<char>(chr_kb / 8);
    header += static_cast<char>(trainer ? 0x04 : 0x00);
    header += std::string(9, '\0');
    return header;
}

// A whole game: header, a trainer of 0xEE bytes when asked, PRG data, CHR data.
inline std::string game_file(int prg_kb, int chr_kb, int seed, bool trainer = false)
{
    return game_header(prg_kb, chr_kb, trainer) + (trainer ? std::string(512, '\xEE') : "") +
           game_data(prg_kb, seed, false) + game_data(chr_kb, seed, true);
}

} // namespace zeziver::testing
