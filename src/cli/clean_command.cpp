// clean: what the Clear button does, to many files.
#include "cli/commands.h"
#include "cli/header_files.h"
#include "cli/terminal_text.h"
#include "editor/header_writer.h"

#include <CLI/CLI.hpp>
#include <memory>

namespace zeziver::cli {

namespace {

// Cleans the headers of the named files in place, or with dry_run says what would change.
// add_clean_command stores run_clean in action once the parser picks the command, and main calls
// it after parsing. The loop over files, the reading and the failure reports belong to
// edit_each_header, so the lambda in run_clean handles one iNES header at a time and may throw
// without stopping the others.
struct clean_options {
    std::vector<std::string> files;
    bool dry_run = false;
};

int run_clean(const clean_options& options)
{
    return edit_each_header(options.files, [&](const std::string& path, const NES_class& info) {
        // Only where the window offers Clear is there anything to clean.
        if (!can_clean_header(info))
            return;
        const std::string cleaned = cleaned_header(info);
        if (!options.dry_run)
            write_header(path, cleaned);
        // Bytes 7 to 15: the part that cleaning replaces.
        print((options.dry_run ? "would clean " : "cleaned ") + path_for_terminal(path) + ": " +
              hex_pairs(raw_header_string(info).substr(layout::flags7_offset)) + " -> " +
              hex_pairs(cleaned.substr(layout::flags7_offset)) + "\n");
    });
}

} // namespace

void add_clean_command(CLI::App& program, command_action& action)
{
    // Shared, because parsing fills these fields after this function has returned.
    auto options = std::make_shared<clean_options>();
    CLI::App* command = program.add_subcommand(
        "clean", "Clean dirty headers as the Clear button does: the standard signature, byte 7 "
                 "keeping the mapper's high digit and the VS flag, bytes 8 to 15 zero. Headers "
                 "that are not dirty are left alone. Prints bytes 7 to 15 before and after.");
    command->add_option("FILE", options->files, "ROM files")->required();
    command->add_flag("-n,--dry-run", options->dry_run, "Say what would change; write nothing");
    command->callback([&action, options] { action = [options] { return run_clean(*options); }; });
}

} // namespace zeziver::cli
