// The About panel's text: the program's name, its version and what it is for.
#pragma once

namespace zeziver {

inline constexpr const char* about_text =
    "Zeziver\n"
    "version 0x20140724\n"
    "Inspects, repairs and splits iNES ROM images for EPROM and flash chips.";

} // namespace zeziver
