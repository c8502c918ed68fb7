// Writing the multigame list into one PRG image and one CHR image with a slot per game.
#pragma once

#include "header/nes_class.h"
#include "tools/multicart_plan.h"
#include "tools/multigame_list.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zeziver {

inline constexpr std::string_view multi_prg_name = "RER_Multi_prg.bin";
inline constexpr std::string_view multi_chr_name = "RER_Multi_chr.bin";

// Image layout, game by game in list order, nothing between the slots or after the last:
// every slot is multigame_slot_kb of its part, so slot i starts at i x slot size. A game's
// data is repeated to fill its slot, the last copy cut at the slot's end; a game without CHR
// ROM gets a CHR slot of zero bytes.

// Where a build writes: the images into image_folder (none when it is empty), and for a
// playable list the ROM at cart_path.
struct multigame_outputs {
    std::string image_folder;
    std::string cart_path;
};

// Told the KB written so far after every game's slots; may be empty.
using build_progress = std::function<void(int done_kb)>;

// KB that the images take: the progress maximum.
int multigame_build_total_kb(const multigame_state& state);

// Writes multi_prg_name, and multi_chr_name when the CHR image flag is set, into folder (and
// multi_cart_name beside them for a playable list),
// reading every game's header anew. A game that no longer fits its slot or whose
// file is shorter than its header says is refused before any image is begun. The images are
// replaced as a set only after every game was written; on a refusal (an io_error, naming the
// image when writing it failed) every earlier image stays untouched. Returns the paths of the
// images written, PRG first.
std::vector<std::string> build_multigame(const multigame_state& state, const std::string& folder,
                                         const build_progress& progress);

// The same build into the outputs. For a playable list the menu takes slot 0 of both images
// (the CHR image is made for the ROM even when its flag is clear), the images are padded
// with zero bytes to their chips' sizes, and the ROM (NES 2.0 header, PRG image, CHR image)
// joins the set; multicart_plan's refusals come before anything is begun. Returns the paths
// written: the images, PRG first, then the ROM.
std::vector<std::string> build_multigame(const multigame_state& state,
                                         const multigame_outputs& outputs,
                                         const build_progress& progress);

} // namespace zeziver
