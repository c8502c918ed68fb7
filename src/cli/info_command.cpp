// info: each ROM's decoded header and the checksums of its PRG and CHR data.
#include "cli/commands.h"
#include "cli/failures.h"
#include "cli/ordered_reports.h"
#include "cli/progress_meter.h"
#include "cli/report_output.h"
#include "cli/rom_paths.h"
#include "cli/rom_report.h"
#include "cli/terminal_text.h"

#include <CLI/CLI.hpp>
#include <memory>

namespace zeziver::cli {

namespace {

// Reads the headers, and unless told not to the data, of the files and folders named, and prints
// one report per file as a table, JSON or summaries. The parser's callback only stores a job; when
// it runs, run_info gathers the paths, then hands the list to the ordered reader together with two
// functions. One formats a report and may run on several threads; the other adds the text on the
// calling thread, in list order. Failures go to standard error and set the exit status while the
// remaining files are still read.
struct info_options {
    std::vector<std::string> paths;
    std::string files_from;
    bool null_separated = false;
    walk_options walk;
    bool json = false;
    bool json_lines = false;
    bool summary = false;
    bool no_checksums = false;
};

// Writes the files' reports in one form, whatever their number.
class info_output {
  public:
    // The table's heading goes out before any file is read, so it is there even when the list
    // turns out empty. The other three forms have none.
    explicit info_output(const info_options& options) : options_(options), out_(options.json)
    {
        if (!options.json && !options.summary && !options.json_lines)
            out_.append(table_heading(!options.no_checksums));
    }

    // Worker threads may call this at the same time, so it reads the options and leaves out_
    // alone. Anything that depends on the entries already written belongs in add.
    std::string format(const rom_report& report) const
    {
        if (options_.json || options_.json_lines)
            return json_text(report_json(report));
        // A file that failed has no summary; the empty text makes add skip it, and only standard
        // error tells of it.
        if (options_.summary)
            return report.error.empty() ? report_summary(report) : std::string();
        return table_row(report, !options_.no_checksums);
    }

    void add(const std::string& text)
    {
        if (text.empty())
            return;
        // Summaries stand apart by an empty line; JSON Lines end each object with a line feed.
        std::string entry = options_.summary && out_.entries() > 0 ? '\n' + text : text;
        if (options_.json_lines)
            entry += '\n';
        out_.add(entry);
    }

    // A folder that could not be listed is an entry of the JSON forms too.
    void add_unlisted(const unlisted_folder& folder)
    {
        if (options_.json || options_.json_lines) {
            nlohmann::ordered_json object = path_json(folder.path);
            object["error"] = folder.message;
            add(json_text(object));
        }
    }

    void flush() { out_.flush(); }
    void finish() { out_.finish(); }

  private:
    // A reference, not a copy: the options must outlive this object. run_info's caller keeps them
    // for the whole run.
    const info_options& options_;
    report_output out_;
};

int run_info(const info_options& options)
{
    failures failed;
    std::vector<std::string> arguments = options.paths;
    // A path list that cannot be read ends the run with status 1 before any ROM is opened, unlike
    // a single bad ROM. A list that is read but empty is no usage error, even with no PATH given.
    if (!options.files_from.empty()) {
        try {
            const std::vector<std::string> listed =
                read_path_list(options.files_from, options.null_separated);
            arguments.insert(arguments.end(), listed.begin(), listed.end());
        } catch (const std::exception& error) {
            failed.report(options.files_from, error);
            return failed.exit_status();
        }
    } else if (arguments.empty()) {
        throw usage_error("Give at least one PATH, or --files-from");
    }
    const rom_list list = collect_rom_paths(std::move(arguments), options.walk);

    info_output output(options);
    // The position only moves forward, so each folder is told once. This needs list.unlisted in
    // ascending order of before: with values 0 and 2, the first folder is told ahead of file 0 and
    // the second ahead of file 2.
    std::size_t next_unlisted = 0;
    // Folders that could not be listed are told where they stood among the files.
    const auto report_unlisted = [&](std::size_t before) {
        for (;
             next_unlisted < list.unlisted.size() && list.unlisted[next_unlisted].before <= before;
             ++next_unlisted) {
            const unlisted_folder& folder = list.unlisted[next_unlisted];
            output.add_unlisted(folder);
            // Flushed first, so that on a terminal the message follows the entries that came
            // before it.
            output.flush();
            failed.report(folder.path, folder.message);
        }
    };
    progress_meter meter("Reading");
    const auto total = static_cast<std::int64_t>(list.files.size());
    read_reports_in_order(
        list.files, !options.no_checksums,
        [&](const rom_report& report) { return output.format(report); },
        [&](std::size_t i, const formatted_report& report) {
            // Folders come first, since before counts the files that precede them.
            report_unlisted(i);
            output.add(report.text);
            if (!report.error.empty()) {
                output.flush();
                failed.report(list.files[i], report.error);
            }
            meter.show(static_cast<std::int64_t>(i) + 1, total);
        });
    // A folder whose before equals the number of files is reached by no file's turn, nor is any
    // folder when there are no files; this last call tells them.
    report_unlisted(list.files.size());
    output.finish();
    return failed.exit_status();
}

} // namespace

void add_info_command(CLI::App& program, command_action& action)
{
    // The parser writes into this struct after the function has returned, so it is shared with the
    // callback and then with the stored job.
    auto options = std::make_shared<info_options>();
    CLI::App* command = program.add_subcommand(
        "info", "Show each ROM's decoded header, its format, whether it is dirty, and the CRC32 "
                "and SHA-1 of its PRG and CHR data (header and trainer left out), one line per "
                "file in the order of their paths.");
    // Not marked as required, because --files-from can stand in for it; run_info refuses a command
    // line with neither.
    command->add_option("PATH", options->paths,
                        "ROM files, or folders whose .nes files are read as the window lists "
                        "them");
    CLI::Option* files_from =
        command->add_option("--files-from", options->files_from,
                            "Also read the paths listed in FILE, one a line ('-': standard input)");
    files_from->type_name("FILE");
    command
        ->add_flag("-0,--null", options->null_separated,
                   "The --files-from list is separated by NUL bytes, as find -print0 writes it")
        ->needs(files_from);
    command->add_flag("-r,--recursive", options->walk.recurse, "Descend into the folders listed");
    command->add_flag("-L,--follow", options->walk.follow_links,
                      "With -r: descend into folders that symbolic links lead to as well");
    CLI::Option* json =
        command->add_flag("--json", options->json, "One JSON array of objects, one per file");
    CLI::Option* json_lines = command->add_flag(
        "--json-lines", options->json_lines, "One JSON object per line, one per file, for streams");
    CLI::Option* summary = command->add_flag(
        "--summary", options->summary,
        "The window's summary lines for each file, under its path, instead of the table");
    // An exclusion works both ways, so these two lines cover all three pairs, and the order of the
    // tests in format never decides between two forms.
    json->excludes(json_lines)->excludes(summary);
    json_lines->excludes(summary);
    command->add_flag("--no-checksums", options->no_checksums,
                      "Read the 16-byte header only: no CRC32 or SHA-1, no data read");
    // Parsing only stores the job, and main runs it once the whole command line has been accepted.
    // A usage_error thrown by run_info therefore reaches main's second handler, not the parser's.
    command->callback([&action, options] { action = [options] { return run_info(*options); }; });
}

} // namespace zeziver::cli
