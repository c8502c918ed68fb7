// check: each ROM's header beside what the cartridge databases say of its data, and with --fix
// the header rewritten to agree.
#include "cli/commands.h"
#include "cli/failures.h"
#include "cli/header_files.h"
#include "cli/ordered_reports.h"
#include "cli/progress_meter.h"
#include "cli/report_output.h"
#include "cli/rom_paths.h"
#include "cli/terminal_text.h"
#include "database/entry_header.h"
#include "database/header_comparison.h"
#include "editor/header_writer.h"
#include "platform/interrupt_cleanup.h"
#include "platform/io_error.h"
#include "platform/refusal.h"

#include <CLI/CLI.hpp>
#include <atomic>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>

namespace zeziver::cli {

namespace {

struct check_options {
    std::vector<std::string> databases;
    std::vector<std::string> paths;
    walk_options walk;
    bool json = false;
    bool fix = false;
    bool dry_run = false;
};

// What check found for one ROM, and the header --fix made of it.
struct check_result {
    const char* status = "unknown";
    std::optional<database_match> match;
    std::string before;
    std::string after;
    bool written = false;
};

check_result check_rom(const rom_report& report, const cartridge_database& database,
                       const check_options& options)
{
    check_result result;
    result.match = find_match(database, *report.header, *report.checksums);
    if (!result.match)
        return result;
    if (result.match->differences.empty()) {
        result.status = "agrees";
        return result;
    }
    result.status = "differs";
    if (options.fix) {
        const NES_class& header = *report.header;
        const cartridge_entry& entry = *result.match->entry;
        result.before = raw_header_string(header);
        result.after = entry_header_bytes(header, entry, fix_keeps_ines(header, entry));
        // Written by the caller, in list order, just before its line is printed.
        result.written = !options.dry_run;
    }
    return result;
}

nlohmann::ordered_json text_or_null(const std::string& text)
{
    return text.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(text);
}

std::string result_json(const rom_report& report, const check_result& result, bool fix)
{
    nlohmann::ordered_json object;
    object["path"] = report.path;
    object["status"] = result.status;
    object["crc32"] = report.checksums->crc32;
    object["sha1"] = report.checksums->sha1;
    const cartridge_entry* entry = result.match ? result.match->entry : nullptr;
    object["board"] = entry ? text_or_null(entry->board) : nullptr;
    object["title"] = entry ? text_or_null(entry->title) : nullptr;
    object["differences"] = nlohmann::ordered_json::array();
    if (result.match) {
        for (const field_difference& difference : result.match->differences)
            object["differences"].push_back({{"field", difference.field},
                                             {"header", difference.header},
                                             {"database", difference.database}});
    }
    if (fix && !result.after.empty()) {
        object["header_before"] = hex_pairs(result.before);
        object["header_after"] = hex_pairs(result.after);
        object["written"] = result.written;
    }
    return json_text(object);
}

std::string result_text(const rom_report& report, const check_result& result)
{
    std::string text = path_for_terminal(report.path) + ": " + result.status;
    if (result.match) {
        if (const std::string name = entry_name(*result.match->entry); !name.empty())
            text += " (" + path_for_terminal(name) + ")";
    }
    text += '\n';
    if (result.match) {
        for (const field_difference& difference : result.match->differences)
            text += "  " + difference.field + ": header " + difference.header + ", database " +
                    difference.database + "\n";
    }
    if (!result.after.empty())
        text += std::string(result.written ? "  header: " : "  header (dry run): ") +
                hex_pairs(result.before) + " -> " + hex_pairs(result.after) + "\n";
    return text;
}

// The object of a ROM that could not be checked.
std::string error_json(const std::string& path, const std::string& error)
{
    nlohmann::ordered_json object;
    object["path"] = path;
    object["status"] = "error";
    object["crc32"] = nullptr;
    object["sha1"] = nullptr;
    object["board"] = nullptr;
    object["title"] = nullptr;
    object["differences"] = nlohmann::ordered_json::array();
    object["error"] = shown_message(error);
    return json_text(object);
}

cartridge_database load_for_check(const check_options& options)
{
    const bool named = !options.databases.empty();
    loaded_databases loaded = load_databases(named ? options.databases : default_database_files());
    // A database that cannot be read is named and left out; the ROMs are still checked.
    for (const refusal& message : loaded.skipped)
        std::fputs((path_for_terminal(message.what()) + "\n").c_str(), stderr);
    if (loaded.database.empty() && loaded.skipped.empty())
        std::fputs("No cartridge database found: every ROM is unknown. Name one with --db, put it "
                   "in $XDG_DATA_HOME/zeziver, or install the nestopia package.\n",
                   stderr);
    return std::move(loaded.database);
}

int run_check(const check_options& options)
{
    const cartridge_database database = load_for_check(options);
    failures failed;
    const rom_list list = collect_rom_paths(options.paths, options.walk);
    for (const unlisted_folder& folder : list.unlisted)
        failed.report(folder.path, folder.message);
    const std::vector<std::string>& roms = list.files;

    report_output output(options.json);
    std::atomic<bool> any_differs{false};
    progress_meter meter("Checking");
    // The headers to write, by path: the reading threads work them out ahead, the files are
    // written one by one in list order.
    std::mutex fixes_lock;
    std::map<std::string, std::string> fixes;
    // Runs on the reading threads; a file whose read fails gives its error instead.
    const auto format = [&](const rom_report& report) -> std::string {
        if (!report.error.empty())
            return {};
        const check_result result = check_rom(report, database, options);
        if (result.match && !result.match->differences.empty() && !result.written)
            any_differs = true;
        if (result.written) {
            const std::lock_guard lock(fixes_lock);
            fixes[report.path] = result.after;
        }
        return options.json ? result_json(report, result, options.fix)
                            : result_text(report, result);
    };
    const auto report_failure = [&](const std::string& path, const std::string& error) {
        if (options.json)
            output.add(error_json(path, error));
        output.flush();
        failed.report(path, error);
    };
    const auto fix_of = [&](const std::string& path) -> const std::string* {
        const std::lock_guard lock(fixes_lock);
        const auto found = fixes.find(path);
        return found == fixes.end() ? nullptr : &found->second;
    };
    read_reports_in_order(roms, true, format, [&](std::size_t i, const formatted_report& report) {
        if (!report.error.empty()) {
            report_failure(roms[i], report.error);
        } else if (const std::string* header = fix_of(roms[i])) {
            // A file rewritten is told, on disk, before the next one is touched: an interrupt
            // loses no line of what was changed.
            const interrupts_held held;
            try {
                write_header(roms[i], *header);
            } catch (const std::exception& error) {
                report_failure(roms[i], failure_text(error));
                return;
            }
            output.add(report.text);
            output.flush();
            flush_output();
        } else {
            output.add(report.text);
        }
        meter.show(static_cast<std::int64_t>(i) + 1, static_cast<std::int64_t>(roms.size()));
    });
    output.finish();
    // Without --fix a header that differs is what the user asked to hear about.
    if (any_differs && !options.fix)
        return exit_failure;
    return failed.exit_status();
}

} // namespace

void add_check_command(CLI::App& program, command_action& action)
{
    auto options = std::make_shared<check_options>();
    CLI::App* command = program.add_subcommand(
        "check",
        "Look each ROM up in the cartridge databases by the CRC32 and SHA-1 of its PRG and CHR "
        "data and compare its header with the entry: agrees, differs (each field that differs), "
        "unknown (in no database) or error. Without --db the databases are "
        "$XDG_DATA_HOME/zeziver/*.xml (by default ~/.local/share/zeziver) and "
        "/usr/share/nestopia/NstDatabase.xml. Exit status 1 when a header differs (without "
        "--fix) or a file fails.");
    command
        ->add_option("PATH", options->paths,
                     "ROM files, or folders whose .nes files are read as the window lists them")
        ->required();
    // One file each time it is given, so that the PATHs after it stay PATHs.
    command
        ->add_option("--db", options->databases,
                     "A cartridge database to use (Nestopia or NES 2.0 XML); may be repeated")
        ->allow_extra_args(false);
    command->add_flag("-r,--recursive", options->walk.recurse, "Descend into the folders listed");
    command->add_flag("-L,--follow", options->walk.follow_links,
                      "With -r: descend into folders that symbolic links lead to as well");
    command->add_flag("--json", options->json, "One JSON array of objects, one per file");
    CLI::Option* fix = command->add_flag(
        "--fix", options->fix,
        "Write the header the database entry gives into each ROM that differs (iNES when the "
        "file is iNES and the entry fits it, else NES 2.0); the data is never changed");
    command
        ->add_flag("--dry-run", options->dry_run,
                   "With --fix: print the header bytes before "
                   "and after, write nothing")
        ->needs(fix);
    command->callback([&action, options] { action = [options] { return run_check(*options); }; });
}

} // namespace zeziver::cli
