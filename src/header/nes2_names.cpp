// Names of NES 2.0 console types, VS System parts and timings, as the format lists them.
#include "header/nes2_names.h"

#include <array>
#include <string_view>

namespace zeziver {

namespace {

// Turns the numeric fields of a decoded NES 2.0 header into display text. The header value is the
// index into its table, so the order of the entries carries the meaning, and one shared lookup
// checks the range and words the fallback. Console kinds with a fixed name are answered by a
// switch, and the extended kind goes on to its table.
constexpr std::array<std::string_view, 13> extended_consoles = {
    "NES/Famicom/Dendy",
    "VS System",
    "PlayChoice-10",
    "Famiclone with decimal mode",
    "NES/Famicom with EPSM",
    "VT01",
    "VT02",
    "VT03",
    "VT09",
    "VT32",
    "VT369",
    "UM6578",
    "Famicom Network System",
};

// Values 13 to 15 still fit the four header bits but have no entry, so 13 reads "Type 13".
constexpr std::array<std::string_view, 13> vs_ppus = {
    "RP2C03B", "RP2C03G",   "RP2C04-0001", "RP2C04-0002", "RP2C04-0003", "RP2C04-0004", "RC2C03B",
    "RC2C03C", "RC2C05-01", "RC2C05-02",   "RC2C05-03",   "RC2C05-04",   "RC2C05-05",
};

constexpr std::array<std::string_view, 7> vs_hardware = {
    "Unisystem",
    "Unisystem (RBI Baseball)",
    "Unisystem (TKO Boxing)",
    "Unisystem (Super Xevious)",
    "Unisystem (Ice Climber Japan)",
    "Dual System",
    "Dual System (Raid on Bungeling Bay)",
};

// N comes from the table passed in, so the bound follows the table's length.
template <std::size_t N>
std::string name_in(const std::array<std::string_view, N>& names, int index)
{
    if (index >= 0 && static_cast<std::size_t>(index) < N)
        return std::string(names[static_cast<std::size_t>(index)]);
    return "Type " + std::to_string(index);
}

} // namespace

std::string console_name(const nes2_info& nes2)
{
    switch (nes2.console) {
    case console_type::nes_famicom:
        return "NES/Famicom";
    case console_type::vs_system:
        return "VS System";
    case console_type::playchoice:
        return "PlayChoice-10";
    case console_type::extended:
        break;
    }
    // Entries 0 to 2 repeat the switch's names, so extended type 1 also reads "VS System".
    return name_in(extended_consoles, nes2.extended_console_type);
}

std::string vs_ppu_name(int type)
{
    return name_in(vs_ppus, type);
}

std::string vs_hardware_name(int type)
{
    return name_in(vs_hardware, type);
}

const char* timing_name(cpu_ppu_timing timing)
{
    switch (timing) {
    case cpu_ppu_timing::ntsc:
        return "NTSC";
    case cpu_ppu_timing::pal:
        return "PAL";
    case cpu_ppu_timing::multiple:
        return "Multi";
    case cpu_ppu_timing::dendy:
        return "Dendy";
    }
    // Reached only by a value outside the enumerators.
    return "NTSC";
}

} // namespace zeziver
