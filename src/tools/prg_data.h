// The one test for a header without PRG data, which no tool can use: a split has nothing to
// write and a multigame slot would hold no copy.
#pragma once

#include "header/nes_class.h"

#include <stdexcept>

namespace zeziver {

// Shown when a ROM whose header gives no PRG data is to be split.
inline constexpr const char* no_prg_to_split = "This ROM has no PRG data to split";
// Why the multigame list refuses such a game, or a build stops at it.
inline constexpr const char* no_prg_rom_reason = "its header gives no PRG ROM";

inline bool has_prg_data(const NES_class& info)
{
    return info.prg_kb > 0;
}

// Throws std::invalid_argument (no_prg_to_split) for a ROM without PRG data.
inline void require_prg_to_split(const NES_class& info)
{
    if (!has_prg_data(info))
        throw std::invalid_argument(no_prg_to_split);
}

} // namespace zeziver
