// multi: the Multi panel's chip fit and its two multigame images.
#include "cli/chip_names.h"
#include "cli/commands.h"
#include "cli/failures.h"
#include "cli/progress_meter.h"
#include "cli/terminal_text.h"
#include "header/ines_header.h"
#include "platform/folders.h"
#include "platform/io_error.h"
#include "platform/output_file.h"
#include "platform/refusal.h"
#include "tools/multigame_build.h"
#include "tools/multigame_fit.h"
#include "tools/multigame_list.h"

#include <CLI/CLI.hpp>
#include <memory>
#include <optional>
#include <vector>

namespace zeziver::cli {

namespace {

struct multi_options {
    std::vector<std::string> games;
    std::string prg_chip = "auto";
    std::string chr_chip = "auto";
    bool no_chr_image = false;
    std::string folder;
};

// "auto" leaves the row at the smallest chip, which the fit raises to the one that holds the
// list, as the panel's automatic choice does for both chips.
int picked_row(chip_list list, const std::string& text)
{
    return text == "auto" ? 0 : chip_row(list, text);
}

// "PATH: N slots of K KB for CHIP" for the part's image.
std::string image_line(const std::string& path, const multigame_state& state, chip_list part)
{
    const int row = part == chip_list::prg ? state.prg_row : state.chr_row;
    return path_for_terminal(path) + ": " + std::to_string(state.games.size()) + " slots of " +
           std::to_string(multigame_slot_kb(state, part)) + " KB for " +
           std::string(chip_texts(part)[static_cast<std::size_t>(row)]) + "\n";
}

int run_multi(const multi_options& options)
{
    if (options.folder.empty())
        throw usage_error("The output folder must not be empty");
    multigame_state state;
    state.chr_image = !options.no_chr_image;
    state.prg_row = picked_row(chip_list::prg, options.prg_chip);
    state.chr_row = picked_row(chip_list::chr, options.chr_chip);

    failures failed;
    if (!check_output_folder(options.folder, failed))
        return failed.exit_status();
    // Every game that cannot be read is named before the list is made, so that one run
    // shows them all.
    for (const std::string& game : options.games) {
        try {
            read_ines_header(game);
        } catch (const std::exception& error) {
            failed.report(game, error);
        }
    }
    if (failed.exit_status() != exit_success)
        return failed.exit_status();
    try {
        // A refused game ends the run before anything is written: a cartridge without some
        // of the games asked for is no success.
        if (const std::optional<refusal> refused = add_games(state, options.games)) {
            failed.report("multi", refused->what());
            return failed.exit_status();
        }
    } catch (const std::exception& error) {
        failed.report("multi", error);
        return failed.exit_status();
    }
    // The window's rule for its build button: one game alone is no multigame cartridge.
    if (!multigame_buildable(state, true))
        throw usage_error("A multigame image needs at least two games");
    fit_multi_chips(state);
    std::vector<std::string> images;
    try {
        progress_meter meter("Building");
        const int total_kb = multigame_build_total_kb(state);
        images = build_multigame(state, options.folder,
                                 [&](int done_kb) { meter.show(done_kb, total_kb); });
    } catch (const std::exception& error) {
        failed.report(options.folder, error);
        return failed.exit_status();
    }
    // The images come PRG first.
    const chip_list parts[] = {chip_list::prg, chip_list::chr};
    std::string out;
    for (std::size_t i = 0; i < images.size(); ++i)
        out += image_line(images[i], state, parts[i]);
    print(out);
    return failed.exit_status();
}

} // namespace

void add_multi_command(CLI::App& program, command_action& action)
{
    auto options = std::make_shared<multi_options>();
    CLI::App* command = program.add_subcommand(
        "multi", "Build the Multi panel's images RER_Multi_prg.bin and RER_Multi_chr.bin: one "
                 "slot per game in the order given, each game repeated to fill its slot (the last "
                 "copy cut at the slot's end), so slot i starts at i x slot size. A game "
                 "the panel would refuse ends the run before anything is written.");
    command->add_option("GAME", options->games, "iNES ROM files, in slot order")->required();
    command
        ->add_option("--prg-chip", options->prg_chip,
                     "auto (the smallest chip that holds every slot), or a chip by size or "
                     "part name; a larger chip doubles the slots to fill it")
        ->capture_default_str();
    command->add_option("--chr-chip", options->chr_chip, "auto, or a CHR chip")
        ->capture_default_str();
    command->add_flag("--no-chr-image", options->no_chr_image, "Write the PRG image only");
    command->add_option("-o,--output", options->folder, "Folder for the images (it must exist)")
        ->required();
    command->callback([&action, options] { action = [options] { return run_multi(*options); }; });
}

} // namespace zeziver::cli
