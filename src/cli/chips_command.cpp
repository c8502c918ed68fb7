// chips: the chip table, with the names the other commands accept.
#include "cli/chip_names.h"
#include "cli/commands.h"
#include "cli/failures.h"
#include "cli/terminal_text.h"

#include <CLI/CLI.hpp>
#include <cstdio>

namespace zeziver::cli {

namespace {

// Prints the chip table, the PRG rows first and then the CHR rows, under one heading. The text is
// gathered whole and printed once at the end. add_chips_command only stores this function as the
// action to run.
int run_chips()
{
    std::string out = "List  Row  Chip               Size  Part     KB\n";
    for (const chip_list list : {chip_list::prg, chip_list::chr}) {
        for (int row = 0; row < chip_count; ++row) {
            char line[96];
            // The column widths match the heading, and snprintf cuts a line at 95 characters
            // instead of overrunning the buffer. The temporary strings live until the call ends,
            // so their c_str() pointers hold.
            std::snprintf(line, sizeof line, "%-4s  %3d  %-17s  %-4s  %-7s  %4d\n",
                          list == chip_list::prg ? "PRG" : "CHR", row,
                          std::string(chip_texts(list)[static_cast<std::size_t>(row)]).c_str(),
                          chip_size_name(list, row).c_str(), chip_part_name(list, row).c_str(),
                          chip_bytes(list, row) / 1024);
            out += line;
        }
    }
    print(out);
    return exit_success;
}

} // namespace

void add_chips_command(CLI::App& program, command_action& action)
{
    CLI::App* command = program.add_subcommand(
        "chips", "List the PRG and CHR chips on offer; split and multi take a chip by its size "
                 "or its part name.");
    command->callback([&action] { action = run_chips; });
}

} // namespace zeziver::cli
