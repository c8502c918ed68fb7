// Whether a file is an iNES or NES 2.0 ROM: the rule that every header write in place keeps.
#pragma once

#include "header/nes_class.h"

#include <cstdint>

namespace zeziver {

// The message of a header write refused because the file is no ROM.
inline constexpr const char* not_an_ines_rom = "Not an iNES ROM.";

// How many of the bytes its header gives (header, trainer, PRG and CHR ROM) the file lacks;
// 0 when it holds them all or its size is unknown.
std::int64_t missing_bytes(const NES_class& record);

// The whole header was read and the file starts with "NES" 1Ah, or with three of those four
// bytes and holds all the data its header gives. A headerless dump or a text file that
// happens to be named .nes is neither, and a header written into it would destroy data.
bool is_ines_rom(const NES_class& record);

} // namespace zeziver
