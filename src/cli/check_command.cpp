// check: each ROM's header beside what the cartridge databases say of its data, and with --fix
// the header rewritten to agree.
#include "cli/commands.h"
#include "cli/failures.h"
#include "cli/header_files.h"
#include "cli/ordered_reports.h"
#include "cli/progress_meter.h"
#include "cli/report_output.h"
#include "cli/rom_paths.h"
#include "cli/rom_report.h"
#include "cli/terminal_text.h"
#include "database/entry_header.h"
#include "database/field_text.h"
#include "database/header_comparison.h"
#include "database/headerless_dump.h"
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
    // A headerless dump's checksums are of the whole file, and its data what --fix writes
    // after the header.
    std::optional<rom_checksums> headerless_sums;
    std::string headerless_data;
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
        const cartridge_entry& entry = result.match->entry;
        result.before = raw_header_string(header);
        result.after = entry_header_bytes(header, entry, fix_keeps_ines(header, entry));
        // Written by the caller, in list order, just before its line is printed.
        result.written = !options.dry_run;
    }
    return result;
}

// A file of data alone that a database knows by its whole content; none for any other file,
// also one that cannot be read again.
std::optional<check_result> check_headerless(const rom_report& report,
                                             const cartridge_database& database,
                                             const check_options& options)
{
    const std::string first16 = report.header ? raw_header_string(*report.header) : std::string();
    if (database.empty() || !may_be_headerless(report.path, first16))
        return std::nullopt;
    std::optional<std::string> data;
    try {
        data = read_headerless_data(report.path);
    } catch (const io_error&) {
        return std::nullopt;
    }
    if (!data)
        return std::nullopt;
    const rom_checksums sums =
        checksums_of(reinterpret_cast<const unsigned char*>(data->data()), data->size());
    std::optional<database_match> match =
        find_headerless_match(database, sums, static_cast<std::int64_t>(data->size()));
    if (!match)
        return std::nullopt;
    check_result result;
    result.status = "headerless";
    result.headerless_sums = sums;
    result.match = std::move(match);
    if (options.fix) {
        result.after = headerless_header_bytes(result.match->entry);
        // Written by the caller, in list order, just before its line is printed.
        result.written = !options.dry_run;
        if (result.written)
            result.headerless_data = std::move(*data);
    }
    return result;
}

// A text the database leaves empty becomes JSON null, so readers have one way to test for a
// missing value.
nlohmann::ordered_json text_or_null(const std::string& text)
{
    return text.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(text);
}

nlohmann::ordered_json conflicts_json(const std::vector<entry_conflict>& conflicts)
{
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const entry_conflict& conflict : conflicts)
        list.push_back({{"field", conflict.field},
                        {"used", conflict.used},
                        {"used_from", field_text::source(conflict.used_from)},
                        {"other", conflict.other},
                        {"other_from", field_text::source(conflict.other_from)}});
    return list;
}

// The object of a ROM with what is known of it, the rest null; header where one was read.
nlohmann::ordered_json check_json(const std::string& path, const char* status,
                                  const NES_class* header, const std::optional<rom_checksums>& sums,
                                  const std::optional<database_match>& match)
{
    nlohmann::ordered_json object = path_json(path);
    object["status"] = status;
    object["crc32"] = sums ? nlohmann::ordered_json(sums->crc32) : nullptr;
    object["sha1"] = sums ? nlohmann::ordered_json(sums->sha1) : nullptr;
    object["board"] = match ? text_or_null(match->entry.board) : nullptr;
    object["title"] = match ? text_or_null(match->entry.title) : nullptr;
    // The header's PlayChoice-10 flag, as info gives it.
    object["playchoice"] = header ? nlohmann::ordered_json(header->playchoice) : nullptr;
    object["differences"] = nlohmann::ordered_json::array();
    if (match) {
        for (const field_difference& difference : match->differences)
            object["differences"].push_back({{"field", difference.field},
                                             {"header", difference.header},
                                             {"database", difference.database}});
    }
    object["conflicts"] = conflicts_json(match ? match->conflicts : std::vector<entry_conflict>());
    return object;
}

std::string result_json(const rom_report& report, const check_result& result, bool fix)
{
    const bool headerless = result.headerless_sums.has_value();
    nlohmann::ordered_json object =
        check_json(report.path, result.status, headerless ? nullptr : &*report.header,
                   headerless ? result.headerless_sums : report.checksums, result.match);
    if (fix && !result.after.empty()) {
        object["header_before"] = headerless ? nlohmann::ordered_json(nullptr)
                                             : nlohmann::ordered_json(hex_pairs(result.before));
        object["header_after"] = hex_pairs(result.after);
        object["written"] = result.written;
    }
    return json_text(object);
}

std::string result_text(const rom_report& report, const check_result& result)
{
    std::string text = path_for_terminal(report.path) + ": ";
    if (result.match && result.headerless_sums) {
        text += path_for_terminal(headerless_text(result.match->entry));
    } else {
        text += result.status;
        if (result.match) {
            if (const std::string name = entry_name(result.match->entry); !name.empty())
                text += " (" + path_for_terminal(name) + ")";
        }
    }
    text += '\n';
    if (result.match) {
        for (const field_difference& difference : result.match->differences)
            text += "  " + difference_text(difference) + "\n";
        for (const entry_conflict& conflict : result.match->conflicts)
            text += "  databases disagree on " + conflict_text(conflict) + "\n";
    }
    if (!result.after.empty()) {
        if (result.headerless_sums)
            text +=
                std::string(result.written ? "  header added: " : "  header added (dry run): ") +
                hex_pairs(result.after) + "\n";
        else
            text += std::string(result.written ? "  header: " : "  header (dry run): ") +
                    hex_pairs(result.before) + " -> " + hex_pairs(result.after) + "\n";
    }
    return text;
}

// The object of a ROM that could not be checked.
std::string error_json(const std::string& path, const std::string& error)
{
    nlohmann::ordered_json object = check_json(path, "error", nullptr, std::nullopt, std::nullopt);
    object["error"] = shown_message(error);
    return json_text(object);
}

// The databases named by --db must all be read: a check against fewer would tell the user
// wrongly that the ROMs are unknown. Those found by default are skipped with their message.
std::optional<cartridge_database> load_for_check(const check_options& options)
{
    const bool named = !options.databases.empty();
    loaded_databases loaded = load_databases(named ? options.databases : default_database_files());
    for (const refusal& message : loaded.skipped)
        std::fputs((path_for_terminal(message.what()) + "\n").c_str(), stderr);
    if (named && !loaded.skipped.empty())
        return std::nullopt;
    if (loaded.database.empty() && loaded.skipped.empty())
        std::fputs("No cartridge database found: every ROM is unknown. Name one with --db, put it "
                   "in $XDG_DATA_HOME/zeziver, or install the nestopia package.\n",
                   stderr);
    return std::move(loaded.database);
}

int run_check(const check_options& options)
{
    std::optional<cartridge_database> loaded = load_for_check(options);
    if (!loaded)
        return exit_usage;
    const cartridge_database& database = *loaded;
    failures failed;
    const rom_list list = collect_rom_paths(options.paths, options.walk);
    for (const unlisted_folder& folder : list.unlisted)
        failed.report(folder.path, folder.message);
    const std::vector<std::string>& roms = list.files;

    report_output output(options.json);
    std::atomic<bool> any_differs{false};
    progress_meter meter("Checking");
    // The headers to write, by path (with the whole data of a headerless dump): the reading
    // threads work them out ahead, the files are written one by one in list order.
    struct header_fix {
        std::string header;
        bool headerless = false;
        std::string headerless_data;
    };
    std::mutex fixes_lock;
    std::map<std::string, header_fix> fixes;
    // Runs on the reading threads; a file whose read fails gives its error instead.
    const auto format = [&](const rom_report& report) -> std::string {
        std::optional<check_result> headerless = check_headerless(report, database, options);
        if (!headerless && !report.error.empty())
            return {};
        check_result result =
            headerless ? std::move(*headerless) : check_rom(report, database, options);
        if (result.match && (result.headerless_sums || !result.match->differences.empty()) &&
            !result.written)
            any_differs = true;
        std::string text =
            options.json ? result_json(report, result, options.fix) : result_text(report, result);
        if (result.written) {
            const std::lock_guard lock(fixes_lock);
            fixes[report.path] = {result.after, result.headerless_sums.has_value(),
                                  std::move(result.headerless_data)};
        }
        return text;
    };
    const auto report_failure = [&](const std::string& path, const std::string& error) {
        if (options.json)
            output.add(error_json(path, error));
        output.flush();
        failed.report(path, error);
    };
    const auto fix_of = [&](const std::string& path) -> const header_fix* {
        const std::lock_guard lock(fixes_lock);
        const auto found = fixes.find(path);
        return found == fixes.end() ? nullptr : &found->second;
    };
    read_reports_in_order(roms, true, format, [&](std::size_t i, const formatted_report& report) {
        // A headerless dump has its text although its data could not be read as a ROM's.
        if (!report.error.empty() && report.text.empty()) {
            report_failure(roms[i], report.error);
        } else if (const header_fix* fix = fix_of(roms[i])) {
            // A file rewritten is told, on disk, before the next one is touched: an interrupt
            // loses no line of what was changed.
            const interrupts_held held;
            try {
                if (fix->headerless)
                    write_headerless_fix(roms[i], fix->header, fix->headerless_data);
                else
                    write_header(roms[i], fix->header);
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
    // A header that differs and was not written (no --fix, or --dry-run) is what the user
    // asked to hear about.
    if (any_differs)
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
        "headerless (a .nes, .bin or .prg file of data alone that a database knows), unknown "
        "(in no database) or error. A game in several databases has one entry, the NES 2.0 "
        "database's fields first; each field they disagree on is named. Without --db the "
        "databases are $XDG_DATA_HOME/zeziver/*.xml (by default ~/.local/share/zeziver) and "
        "/usr/share/nestopia/NstDatabase.xml. Exit status 1 when a header differs and was not "
        "written or a file fails, 2 when a database named with --db cannot be read.");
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
        "file is iNES and the entry fits it, else NES 2.0), and a headerless dump anew with its "
        "header before the data; the data is never changed");
    command
        ->add_flag("--dry-run", options->dry_run,
                   "With --fix: print the header bytes before "
                   "and after, write nothing")
        ->needs(fix);
    command->callback([&action, options] { action = [options] { return run_check(*options); }; });
}

} // namespace zeziver::cli
