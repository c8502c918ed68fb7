// Splitting an iNES ROM into chip images: the header, the PRG data and the CHR data, each
// in a file of its own, the data repeated as many times as fit the chosen chip.
#pragma once

#include "header/nes_class.h"
#include "tools/progress.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zeziver {

struct split_request {
    std::string rom_path;
    std::string output_folder;
    bool write_header = false;
    // The ROM's decoded header: prg_bytes (at least 1), chr_bytes (0: CHR RAM, no CHR file)
    // and the trainer flag place the data.
    NES_class rom;
    int prg_copies = 1;
    int chr_copies = 1; // ignored when chr_bytes is 0
};

// One output file: copies x block bytes, the block read from offset of the ROM.
struct split_part {
    std::string path;
    std::int64_t offset = 0;
    std::int64_t block = 0;
    int copies = 1;
};

// Shown when a ROM whose header gives no PRG data is to be split.
inline constexpr const char* no_prg_to_split = "This ROM has no PRG data to split";

// The ROM's file name without its folder and without the text from its last ".".
std::string split_base_name(const std::string& rom_path);
// base + "_" + part + ".bin", or base + "_" + part + "_x" + copies + ".bin" for several.
std::string split_file_name(const std::string& base, const char* part, int copies);

// Throws std::invalid_argument with the user's message when the ROM has no PRG data, or
// PRG or CHR data larger than the largest chip.
void check_splittable(const NES_class& rom);

// The files a split writes, in the order it writes them. The header file carries the
// trainer after the 16 header bytes, so that splicing the files gives back the ROM. Throws
// std::invalid_argument for a ROM check_splittable refuses or a copy count below 1.
std::vector<split_part> split_plan(const split_request& request);
std::int64_t split_total_bytes(const std::vector<split_part>& plan);

// Writes the planned files one after the other. Each file appears under its name only
// when complete; a failure (io_error) leaves the files finished before it, and neither
// a partial file nor a changed earlier file under the failing name.
void split_rom(const split_request& request, const progress_callback& progress);

} // namespace zeziver
