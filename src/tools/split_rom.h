// Splitting an iNES ROM into chip images: the header, the PRG data and the CHR data, each
// in a file of its own, the data repeated as many times as fit the chosen chip, and whatever
// the file holds after the CHR data.
#pragma once

#include "header/nes_class.h"
#include "tools/chip_table.h"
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

// A chip of one list and how many copies of the data its image holds.
struct chip_choice {
    int row = 0;
    int copies = 1;
    bool operator==(const chip_choice&) const = default;
};

// The chip a split starts from: the smallest that holds the data, with the data once ("x1"),
// so that splicing the images gives back the ROM even where the data is smaller than the
// smallest chip (an 8 KB PRG).
chip_choice opening_chip(chip_list list, int size_kb);
// A chip the user picked: raised to the smallest that holds the data when it is too small,
// its image holding as many whole copies as fit.
chip_choice picked_chip(chip_list list, int row, int size_kb);

// Shown when a ROM whose header gives no PRG data is to be split.
inline constexpr const char* no_prg_to_split = "This ROM has no PRG data to split";

// The ROM's file name without its folder and without the text from its last ".".
std::string split_base_name(const std::string& rom_path);
// base + "_" + part + ".bin", or base + "_" + part + "_x" + copies + ".bin" for several.
std::string split_file_name(const std::string& base, const char* part, int copies);

// Throws a refusal with the user's message when the ROM has no PRG data, or
// PRG or CHR data larger than the largest chip.
void check_splittable(const NES_class& rom);

// The files a split of a ROM file of rom_bytes writes, in the order it writes them. The header
// file carries the trainer after the 16 header bytes, and whatever the file holds after the
// CHR data (NES 2.0 miscellaneous ROMs, a PlayChoice INST-ROM, a title) goes to the rest file
// (base + "_rest.bin"), so that splicing the files gives back the ROM. Throws a refusal for a
// ROM check_splittable refuses or a copy count below 1, and io_error "Read beyond end of file"
// for a file shorter than its header says.
std::vector<split_part> split_plan(const split_request& request, std::int64_t rom_bytes);
std::int64_t split_total_bytes(const std::vector<split_part>& plan);

// Whether name is a piece a split of a ROM of that base name writes: the header, PRG or CHR
// image (with any copies label) or the rest file.
bool is_split_piece(const std::string& name, const std::string& base);

// Writes the planned files as one set and returns the plan. Nothing is written for a ROM the
// plan refuses; the files replace earlier files of their names all together or not at all,
// and a failure to write one throws an io_error naming it. The pieces of an earlier split of
// the same base name in the folder that this split does not write (a rest file, a CHR image,
// an image of other copies) go to the trash in the same commit, so that the folder never
// holds pieces of two splits; one that no trash takes stays, and a refusal after the commit
// names it.
std::vector<split_part> split_rom(const split_request& request, const progress_callback& progress);

} // namespace zeziver
