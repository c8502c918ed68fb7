// iNES ROM images built in tests, with every region's bytes telling where they came from.
#pragma once

#include <string>

namespace zeziver::testing {

// A 16-byte header for prg_kb and chr_kb (whole units), the trainer flag set when asked,
// followed by the trainer, the PRG and the CHR data, each region with its own byte pattern.
std::string make_rom(int prg_kb, int chr_kb, bool trainer = false);

} // namespace zeziver::testing
