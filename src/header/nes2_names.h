// Display names of the NES 2.0 console, VS System and timing values.
#pragma once

#include "header/nes_class.h"

#include <string>

namespace zeziver {

// "NES/Famicom", "VS System", "PlayChoice-10", or the extended console's name.
std::string console_name(const nes2_info& nes2);
// The VS System's PPU ("RP2C03B") and hardware ("Unisystem"); "Type n" for a reserved value.
std::string vs_ppu_name(int type);
std::string vs_hardware_name(int type);
// "NTSC", "PAL", "Multi" or "Dendy".
const char* timing_name(cpu_ppu_timing timing);

} // namespace zeziver
