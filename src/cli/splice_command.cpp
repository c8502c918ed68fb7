// splice: the Splice panel's ROM from a header, a PRG and an optional CHR file.
#include "cli/commands.h"
#include "cli/failures.h"
#include "cli/progress_meter.h"
#include "platform/checked_file.h"
#include "tools/splice_rom.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <memory>

namespace zeziver::cli {

namespace {

// An empty chr or rest means that the file was not given.
struct splice_options {
    std::string header;
    std::string prg;
    std::string chr;
    std::string rest;
    std::string output;
    bool force = false;
};

int run_splice(const splice_options& options)
{
    // Thrown outside the try blocks below, so it reaches the caller as a usage error and is not
    // reported as a failure of a file.
    if (options.output.empty())
        throw usage_error("The output file must not be empty");
    splice_request request{options.header, options.prg, std::nullopt, options.output};
    if (!options.chr.empty())
        request.chr_path = options.chr;
    if (!options.rest.empty())
        request.rest_path = options.rest;
    failures failed;
    // Each input is tried first so that a missing one is named in the message.
    for (const std::string& input : {options.header, options.prg, options.chr, options.rest}) {
        // A CHR or rest file that was not given has nothing to open.
        if (input.empty())
            continue;
        try {
            checked_file::open_existing(input).close();
        } catch (const std::exception& error) {
            failed.report(input, error);
            // The first input that fails ends the run, so later ones are not tried and the output
            // is not touched.
            return failed.exit_status();
        }
    }
    try {
        // The window asks before joining pieces that disagree with their header; a shell
        // cannot be asked, so the join waits for --force and the run says why.
        const std::string question = splice_question(request);
        if (!question.empty() && !options.force) {
            // The last line, the question itself, is dropped and the lines before it are kept:
            // "A\nB\nJoin?" becomes "A B ". Without any line feed, rfind gives npos, npos + 1
            // wraps to 0 and the reasons are empty, leaving only the closing sentence.
            std::string reasons = question.substr(0, question.rfind('\n') + 1);
            std::replace(reasons.begin(), reasons.end(), '\n', ' ');
            failed.report(options.output, reasons + "Nothing was written; --force splices anyway");
            return failed.exit_status();
        }
        // The callback points at the meter, which must therefore outlive the join. Declared inside
        // the try, the meter is destroyed before the handler runs, so the progress line is wiped
        // before the failure is reported.
        progress_meter meter("Splicing");
        splice_rom(request, meter.callback());
    } catch (const std::exception& error) {
        failed.report(options.output, error);
    }
    return failed.exit_status();
}

} // namespace

void add_splice_command(CLI::App& program, command_action& action)
{
    // The options given to CLI11 below are bound by reference to this object, which is filled only
    // at parsing, after this function has returned. The callback's copy of the pointer keeps it
    // alive until then.
    auto options = std::make_shared<splice_options>();
    CLI::App* command = program.add_subcommand(
        "splice", "Join a header file, a PRG file, an optional CHR file and an optional rest "
                  "file (what split wrote as NAME_rest.bin) into one ROM, byte for byte, as the "
                  "Splice panel does. OUT may be one of the inputs.");
    command
        ->add_option("HEADER", options->header,
                     "The header file: 16 bytes, or 528 with a trainer, beginning with NES and "
                     "1Ah (copied whole)")
        ->required();
    command->add_option("PRG", options->prg, "The PRG file")->required();
    command->add_option("CHR", options->chr, "The CHR file, if any");
    command->add_option("--rest", options->rest,
                        "The data after the CHR data (NAME_rest.bin), joined last");
    command->add_option("-o,--output", options->output, "The ROM file to write")->required();
    command->add_flag("--force", options->force,
                      "Join even when the header file is no header or the pieces' sizes "
                      "disagree with the header");
    // Parsing only stores the work in action; nothing is joined until action is called. The inner
    // lambda holds the options too, so they last as long as action does.
    command->callback([&action, options] { action = [options] { return run_splice(*options); }; });
}

} // namespace zeziver::cli
