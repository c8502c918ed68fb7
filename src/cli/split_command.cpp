// split: the Split panel's chip images of one ROM.
#include "cli/chip_names.h"
#include "cli/commands.h"
#include "cli/failures.h"
#include "cli/progress_meter.h"
#include "cli/terminal_text.h"
#include "header/ines_header.h"
#include "platform/folders.h"
#include "platform/io_error.h"
#include "platform/output_file.h"
#include "tools/chip_table.h"
#include "tools/split_rom.h"

#include <CLI/CLI.hpp>
#include <memory>

namespace zeziver::cli {

namespace {

// An empty chip name means that none was picked.
struct split_options {
    std::string rom;
    std::string prg_chip;
    std::string chr_chip;
    bool header = false;
    std::string folder = ".";
};

// The chip the panel would split with: the one it opens on when none was picked, else the one
// picked, raised to the smallest that holds the data when it is too small.
chip_choice chosen_chip(chip_list list, const std::string& picked, int size_kb)
{
    if (picked.empty())
        return opening_chip(list, size_kb);
    // The name is looked up a second time here; run_split has already done so once, so an unknown
    // one does not get this far.
    return picked_chip(list, chip_row(list, picked), size_kb);
}

int run_split(const split_options& options)
{
    // This and the chip names are faults of the command line, so they are thrown before failures
    // are gathered.
    if (options.folder.empty())
        throw usage_error("The output folder must not be empty");
    // Chip names are checked before any file is touched.
    if (!options.prg_chip.empty())
        chip_row(chip_list::prg, options.prg_chip);
    if (!options.chr_chip.empty())
        chip_row(chip_list::chr, options.chr_chip);

    failures failed;
    // The check is handed failed to record what is wrong with the folder, so only the exit status
    // is left to return.
    if (!check_output_folder(options.folder, failed))
        return failed.exit_status();
    try {
        split_request request;
        request.rom_path = options.rom;
        request.output_folder = options.folder;
        request.write_header = options.header;
        request.rom = read_ines_header(options.rom);
        // A reference into the request, not a copy: the sizes that choose the chips come from the
        // same header that split_rom is given.
        const NES_class& info = request.rom;
        // Refuses a header that cannot be split before its sizes are used to choose chips.
        check_splittable(info);
        request.prg_copies = chosen_chip(chip_list::prg, options.prg_chip, info.prg_kb).copies;
        // With 0 KB of CHR there is no data to fill a chip, so chr_copies keeps its default and a
        // picked CHR chip has no effect.
        if (info.chr_kb > 0)
            request.chr_copies = chosen_chip(chip_list::chr, options.chr_chip, info.chr_kb).copies;
        std::vector<split_part> written;
        {
            // The block ends the meter's life, and with it the progress line, before the file
            // names are printed. written is declared outside because it is needed afterwards.
            progress_meter meter("Splitting");
            written = split_rom(request, meter.callback());
        }
        // The names are gathered after split_rom has returned and printed in one piece, so a split
        // that throws lists no files.
        std::string out;
        for (const split_part& part : written)
            out += path_for_terminal(part.path) + "\n";
        print(out);
    } catch (const usage_error&) {
        // This handler has to come before the general one, which would report a mistake on the
        // command line as a failure of the ROM.
        throw;
    } catch (const std::exception& error) {
        failed.report(options.rom, error);
    }
    return failed.exit_status();
}

} // namespace

void add_split_command(CLI::App& program, command_action& action)
{
    // Shared with the callback below, because CLI11 writes into these fields through references
    // after this function has returned.
    auto options = std::make_shared<split_options>();
    CLI::App* command = program.add_subcommand(
        "split", "Cut a ROM into chip images as the Split panel does: NAME_prg.bin (or "
                 "NAME_prg_xN.bin with N copies filling a larger chip), NAME_chr.bin, "
                 "NAME_rest.bin for any data after the CHR data, and with --header NAME_hdr.bin. "
                 "The files replace earlier ones all together or not at all; the pieces of an "
                 "earlier split of the same name in that folder that this one does not write go "
                 "to the trash. Prints the files written.");
    command->add_option("ROM", options->rom, "The iNES ROM to split")->required();
    command->add_option("--prg-chip", options->prg_chip,
                        "PRG chip by size (128k ... 32M) or part name (27C010), filled with whole "
                        "copies of the PRG data; default: the smallest that holds the PRG data, "
                        "with one copy. A chip too small is raised to it.");
    command->add_option("--chr-chip", options->chr_chip,
                        "CHR chip by size (64k ... 16M) or part name; default: the smallest that "
                        "holds the CHR data. Ignored for a ROM with CHR RAM.");
    command->add_flag("--header", options->header,
                      "Also write the header file (16 bytes, 528 with a trainer)");
    // CLI11 writes the field only when the option is given, so otherwise the "." set in
    // split_options stands.
    command->add_option("-o,--output", options->folder,
                        "Folder for the images (it must exist); default: the current folder");
    // Stores the run for later instead of splitting during parsing, so the whole command line has
    // been read before any file is opened.
    command->callback([&action, options] { action = [options] { return run_split(*options); }; });
}

} // namespace zeziver::cli
