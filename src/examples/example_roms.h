// The example ROMs a first run shows: every byte made here, so that nothing in them is
// anyone else's work. One of each kind of header the window tells apart, and CHR data that
// draws letters and patterns in the tiles view.
#pragma once

#include <string>
#include <vector>

namespace zeziver {

struct example_rom {
    std::string name;
    std::string bytes; // the whole file
};

// 8 KB of CHR data (one bank). shift rotates the colour numbers, so that a second bank looks
// different from the first.
std::string example_chr_bank(int shift = 0);

// The examples: an iNES ROM, a NES 2.0 ROM with a mapper above 255, a header an old tool
// wrote "DiskDude!" into, a ROM with a trainer and a CHR RAM game.
std::vector<example_rom> example_roms();

// Writes every example into folder (which must exist), each file complete or not at all.
void write_example_roms(const std::string& folder);

} // namespace zeziver
