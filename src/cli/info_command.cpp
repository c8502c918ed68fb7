// info: each ROM's decoded header and the checksums of its PRG and CHR data.
#include "cli/commands.h"
#include "cli/failures.h"
#include "cli/ordered_reports.h"
#include "cli/progress_meter.h"
#include "cli/rom_paths.h"
#include "cli/rom_report.h"
#include "cli/terminal_text.h"
#include "platform/folders.h"

#include <CLI/CLI.hpp>
#include <memory>

namespace zeziver::cli {

namespace {

struct info_options {
    std::vector<std::string> paths;
    bool recurse = false;
    bool json = false;
};

// Output is gathered and written in large pieces: one write per file would cost as much as
// reading the file.
constexpr std::size_t output_piece = std::size_t{1} << 16;

int run_info(const info_options& options)
{
    failures failed;
    const bool one_file = options.paths.size() == 1 && !is_folder(options.paths.front());
    const std::vector<std::string> roms = collect_rom_paths(options.paths, options.recurse, failed);

    std::string out;
    out.reserve(2 * output_piece);
    if (options.json)
        out += '[';
    else if (!one_file)
        out += table_heading();

    progress_meter meter("Reading");
    const auto format = [&](const rom_report& report) {
        if (options.json)
            return report_json(report).dump(-1, ' ', false,
                                            nlohmann::ordered_json::error_handler_t::replace);
        return one_file ? report_summary(report) : table_row(report);
    };
    read_reports_in_order(roms, format, [&](std::size_t i, const formatted_report& report) {
        if (options.json)
            out += i == 0 ? "\n" : ",\n";
        out += report.text;
        if (!report.error.empty()) {
            print(out);
            out.clear();
            failed.report(roms[i], report.error);
        } else if (out.size() >= output_piece) {
            print(out);
            out.clear();
        }
        meter.show(static_cast<std::int64_t>(i) + 1, static_cast<std::int64_t>(roms.size()));
    });
    if (options.json)
        out += roms.empty() ? "]\n" : "\n]\n";
    print(out);
    return failed.exit_status();
}

} // namespace

void add_info_command(CLI::App& program, command_action& action)
{
    auto options = std::make_shared<info_options>();
    CLI::App* command = program.add_subcommand(
        "info", "Show each ROM's decoded header, its format, whether it is dirty, and the CRC32 "
                "and SHA-1 of its PRG and CHR data (header and trainer left out).");
    command
        ->add_option("PATH", options->paths,
                     "ROM files, or folders whose .nes files are read as the window lists them")
        ->required();
    command->add_flag("-r,--recursive", options->recurse, "Descend into the folders listed");
    command->add_flag("--json", options->json, "One JSON array of objects, one per file");
    command->callback([&action, options] { action = [options] { return run_info(*options); }; });
}

} // namespace zeziver::cli
