// A ROM's CHR data read alone, for the tiles view.
#pragma once

#include "header/nes_class.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zeziver {

// The most CHR data shown: the largest CHR chip's 2048 KB (256 banks).
inline constexpr std::int64_t shown_chr_limit = std::int64_t{2048} * 1024;

struct chr_rom {
    NES_class header; // as read now, with the file's size for NES 2.0
    // The CHR data, up to shown_chr_limit of header.chr_bytes; empty for CHR RAM.
    std::vector<unsigned char> data;
};

// Reads the header, then the CHR data it gives at 16 + trainer + PRG bytes: nothing of the
// trainer or the PRG data is read. A file shorter than its header says fails with "Read
// beyond end of file".
chr_rom read_chr_rom(const std::string& path);

} // namespace zeziver
