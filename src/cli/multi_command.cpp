// multi: the Multi panel's chip fit and its two multigame images.
#include "cli/chip_names.h"
#include "cli/commands.h"
#include "cli/failures.h"
#include "cli/progress_meter.h"
#include "cli/report_output.h"
#include "cli/rom_report.h"
#include "cli/terminal_text.h"
#include "header/ines_header.h"
#include "platform/folders.h"
#include "platform/io_error.h"
#include "platform/output_file.h"
#include "platform/refusal.h"
#include "tools/menu_program.h"
#include "tools/multicart_plan.h"
#include "tools/multigame_build.h"
#include "tools/multigame_fit.h"
#include "tools/multigame_list.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

namespace zeziver::cli {

namespace {

// Builds multigame images from a list of ROMs, a playable ROM with a menu, or both, and reports
// what was written. run_multi first refuses option combinations that make no sense, then checks
// each game's header, and only then fills one multigame_state. That state is built up in a fixed
// order: chip rows, games, names, chip fit; the plan and the build read the result. Wrong usage is
// thrown for main to turn into status 2, while a file or game that fails is reported here and
// gives status 1.
struct multi_options {
    std::vector<std::string> games;
    std::string prg_chip = "auto";
    std::string chr_chip = "auto";
    bool no_chr_image = false;
    // Empty when no separate images are asked for; at least one of folder and cart must be set.
    std::string folder;
    // Also the switch for everything about the playable ROM: empty means no plan, no menu and no
    // JSON report.
    std::string cart;
    std::string title;
    std::vector<std::string> names;
    bool json = false;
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
    // Read after the chip fit, so the line names the chip settled on, even where the user gave
    // "auto".
    const int row = part == chip_list::prg ? state.prg_row : state.chr_row;
    return path_for_terminal(path) + ": " + std::to_string(state.games.size()) + " slots of " +
           std::to_string(multigame_slot_kb(state, part)) + " KB for " +
           std::string(chip_texts(part)[static_cast<std::size_t>(row)]) + "\n";
}

// "PATH: mapper 225, N games and the menu, PRG chip K KB, CHR chip K KB, TIMING" and, for
// games of several regions, the line that says how the ROM is marked.
std::string cart_lines(const std::string& path, const multicart_plan& plan)
{
    // The menu is not among plan.games: three games read "3 games and the menu".
    std::string text = path_for_terminal(path) + ": mapper 225, " +
                       std::to_string(plan.games.size()) + " games and the menu, PRG chip " +
                       std::to_string(plan.prg_chip_kb) + " KB, CHR chip " +
                       std::to_string(plan.chr_chip_kb) + " KB, " + timing_text(plan.timing) + "\n";
    if (plan.mixed_timing)
        text += path_for_terminal(path) +
                ": the games ask for different timings (NTSC, PAL), so the ROM is marked "
                "multiple-region\n";
    return text;
}

std::string hex_address(std::uint16_t address)
{
    // The longest result is "$FFFF", six characters with the closing NUL. Small addresses are
    // padded, so 0x1A gives "$001A".
    char text[8];
    std::snprintf(text, sizeof text, "$%04X", address);
    return text;
}

nlohmann::ordered_json plan_json(const std::string& cart, const std::vector<std::string>& written,
                                 const multicart_plan& plan)
{
    nlohmann::ordered_json object = path_json(cart);
    object["mapper"] = cart_mapper;
    object["title"] = plan.title;
    object["timing"] = timing_text(plan.timing);
    object["mixed_timing"] = plan.mixed_timing;
    object["prg_chip_kb"] = plan.prg_chip_kb;
    object["chr_chip_kb"] = plan.chr_chip_kb;
    object["prg_slot_kb"] = plan.prg_slot_kb;
    object["chr_slot_kb"] = plan.chr_slot_kb;
    object["menu_slot"] = cart_menu_slot;
    nlohmann::ordered_json images = nlohmann::ordered_json::array();
    // Leaves out the last path, which is the ROM itself: of PRG image, CHR image and ROM, the
    // first two are listed. Adding to i rather than subtracting from size() keeps the test right
    // for an empty vector, and a ROM written alone gives an empty array.
    for (std::size_t i = 0; i + 1 < written.size(); ++i)
        images.push_back(path_json(written[i]));
    object["images"] = images;
    nlohmann::ordered_json games = nlohmann::ordered_json::array();
    for (const cart_game& game : plan.games) {
        nlohmann::ordered_json entry = path_json(game.path);
        entry["slot"] = game.slot;
        entry["name"] = game.name;
        entry["mirroring"] = game.horizontal ? horizontal_text : vertical_text;
        entry["latch_address"] = hex_address(game.latch_address);
        games.push_back(entry);
    }
    object["games"] = games;
    return object;
}

int run_multi(const multi_options& options)
{
    const bool playable = !options.cart.empty();
    if (options.folder.empty() && !playable)
        throw usage_error("multi needs an output folder (-o), a playable ROM (--cart) or both");
    // Refusing --json without --cart is also what guarantees that plan holds a value when the JSON
    // report dereferences it.
    if (!playable && (!options.title.empty() || !options.names.empty() || options.json))
        throw usage_error("--title, --name and --json describe the playable ROM of --cart");
    // Bounds the later writes to state.names by the number of games asked for. Fewer names than
    // games is allowed.
    if (options.names.size() > options.games.size())
        throw usage_error("There are more names than games");
    if (playable && !multicart_available())
        throw usage_error("This zeziver-cli was built without cc65 and has no multicart menu");
    multigame_state state;
    state.chr_image = !options.no_chr_image;
    // Only starting points: fit_multi_chips may move both rows once the games are known.
    state.prg_row = picked_row(chip_list::prg, options.prg_chip);
    state.chr_row = picked_row(chip_list::chr, options.chr_chip);
    state.playable = playable;
    state.title = options.title;

    failures failed;
    // The check reports its own reason, so only the status is left to return.
    if (!options.folder.empty() && !check_output_folder(options.folder, failed))
        return failed.exit_status();
    // Every game that cannot be read, or cannot run on the multicart board, is named before
    // the list is made, so that one run shows them all.
    for (const std::string& game : options.games) {
        try {
            const NES_class header = read_ines_header(game);
            // Without --cart the problem is always empty, and the pass only finds games whose
            // header cannot be read.
            if (const std::string problem = playable ? cart_game_problem(header) : "";
                !problem.empty())
                failed.report(game, "It cannot go into a playable ROM: " + problem);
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
    // Names go by position and replace those already in the state, so this must follow add_games.
    // With three games and two --name options, the third game keeps the name it had.
    for (std::size_t i = 0; i < options.names.size(); ++i)
        state.names[i] = options.names[i];
    // The window's rule for its build button: one game alone is no multigame cartridge.
    if (!multigame_buildable(state, true))
        throw usage_error("A multigame image needs at least two games");
    // Needs the complete list of games, and must come before the plan and the build, which both
    // work from the fitted state.
    fit_multi_chips(state);
    std::vector<std::string> written;
    // Stays empty without --cart; the report below uses that to tell whether the last written path
    // is a ROM.
    std::optional<multicart_plan> plan;
    try {
        if (playable) {
            std::vector<NES_class> headers;
            // Read in the order of state.games, so that headers[i] belongs to game i of the state
            // handed over beside it.
            for (const std::string& game : state.games)
                headers.push_back(read_ines_header(game));
            plan = plan_multicart(state, headers);
        }
        // Declared inside the try block so that its life ends before the report is printed, or
        // before the handler reports a failure.
        progress_meter meter("Building");
        const int total_kb = multigame_build_total_kb(state);
        // Either path may be empty, but not both, as checked at the start. The returned paths are
        // what the report is made from.
        written = build_multigame(state, {options.folder, options.cart},
                                  [&](int done_kb) { meter.show(done_kb, total_kb); });
    } catch (const std::exception& error) {
        // The folder stands as the subject when both outputs were asked for; a failure that names
        // its own file is told under that file's path instead.
        failed.report(options.folder.empty() ? options.cart : options.folder, error);
        return failed.exit_status();
    }
    if (options.json) {
        print(json_text(plan_json(options.cart, written, *plan)) + "\n");
        return failed.exit_status();
    }
    // The images come PRG first, the ROM last.
    const chip_list parts[] = {chip_list::prg, chip_list::chr};
    // Takes the ROM off the count, so that written[i] pairs with parts[i]. With --no-chr-image and
    // --cart, two paths leave one image, which is the PRG one; a ROM alone leaves none.
    const std::size_t images = written.size() - (plan ? 1 : 0);
    std::string out;
    for (std::size_t i = 0; i < images; ++i)
        out += image_line(written[i], state, parts[i]);
    if (plan)
        out += cart_lines(written.back(), *plan);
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
                 "the panel would refuse ends the run before anything is written. With --cart "
                 "it also writes a playable NES 2.0 ROM for the mapper 225 board: a menu in slot "
                 "0, then the games (NROM games with CHR ROM only), the images padded to their "
                 "chips.");
    // Required here, so a command line without a game fails in the parser; the rule of at least
    // two games waits for run_multi.
    command->add_option("GAME", options->games, "iNES ROM files, in slot order")->required();
    command
        ->add_option("--prg-chip", options->prg_chip,
                     "auto (the smallest chip that holds every slot), or a chip by size or "
                     "part name; a larger chip doubles the slots to fill it, one too small is "
                     "raised to the smallest that holds them")
        ->capture_default_str();
    command->add_option("--chr-chip", options->chr_chip, "auto, or a CHR chip")
        ->capture_default_str();
    command->add_flag("--no-chr-image", options->no_chr_image, "Write the PRG image only");
    command->add_option("-o,--output", options->folder, "Folder for the images (it must exist)");
    command->add_option("--cart", options->cart,
                        "The playable ROM to write (mapper 225, a menu before the games)");
    command->add_option("--title", options->title, "The menu's title");
    // An option that fills a vector would otherwise take every value after it. With one value per
    // --name, the path in "--name A x.nes" is still read as a GAME.
    command
        ->add_option("--name", options->names,
                     "The menu's name of the next game, in order (default: its file name)")
        ->allow_extra_args(false);
    command->add_flag("--json", options->json, "Report the playable ROM's plan as a JSON object");
    command->callback([&action, options] { action = [options] { return run_multi(*options); }; });
}

} // namespace zeziver::cli
