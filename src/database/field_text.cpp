// Field values as words.
#include "database/field_text.h"

#include "header/nes2_names.h"

namespace zeziver::field_text {

std::string number(int value)
{
    return std::to_string(value);
}

std::string size(std::int64_t bytes)
{
    // Tested first, because 0 is also a multiple of 1024 and would read "0 KB".
    if (bytes == 0)
        return "none";
    // Nothing is rounded, so two different sizes never read alike; merging entries compares these
    // very texts.
    if (bytes % 1024 == 0)
        return std::to_string(bytes / 1024) + " KB";
    return std::to_string(bytes) + " bytes";
}

std::string yes_no(bool value)
{
    return value ? "yes" : "no";
}

std::string mirroring(board_mirroring mirroring)
{
    switch (mirroring) {
    case board_mirroring::horizontal:
        return "horizontal";
    case board_mirroring::vertical:
        return "vertical";
    // Leaves the switch for the return below, so every path returns a value without a default
    // case.
    case board_mirroring::four_screen:
        break;
    }
    return "four-screen";
}

std::string region(cpu_ppu_timing timing)
{
    return timing_name(timing);
}

std::string console(console_type console)
{
    // console_name takes a whole nes2_info; the fields besides console keep their defaults.
    nes2_info info;
    info.console = console;
    return console_name(info);
}

std::string source(entry_source source)
{
    return source == entry_source::nes20db ? "NES 2.0 database" : "Nestopia database";
}

} // namespace zeziver::field_text
