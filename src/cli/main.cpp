// zeziver-cli: the window's header, split, splice and multigame tools from the shell.
#include "cli/commands.h"
#include "cli/failures.h"
#include "cli/terminal_text.h"
#include "platform/io_error.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>

namespace {

using namespace zeziver::cli;

// The usage line of the command that was being parsed (or of the program), and where help is.
void show_usage_error(const CLI::App& program, const std::string& message)
{
    const std::vector<CLI::App*> chosen = program.get_subcommands();
    const CLI::App& command = chosen.empty() ? program : *chosen.back();
    std::string name = program.get_name();
    if (&command != &program)
        name += " " + command.get_name();
    std::string text = program.get_name() + ": " + zeziver::shown_message(message) + "\n";
    text += CLI::Formatter().make_usage(&command, name);
    text += "Run '" + name + " --help' for more.\n";
    std::fputs(text.c_str(), stderr);
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App program{"Inspect, repair, split, splice and combine NES ROM images (iNES) with the "
                     "same results as the Zeziver window. Exit status: 0 done, 1 a file failed "
                     "(the others are still done), 2 the command line is wrong.",
                     "zeziver-cli"};
    program.set_version_flag("--version", "zeziver-cli " ZEZIVER_VERSION);
    program.require_subcommand(1);
    program.fallthrough(false);
    command_action action;
    add_info_command(program, action);
    add_clean_command(program, action);
    add_set_command(program, action);
    add_split_command(program, action);
    add_splice_command(program, action);
    add_multi_command(program, action);
    add_chips_command(program, action);
    add_check_command(program, action);

    try {
        program.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // Help and the version are the parser's successes: they print and end the run.
        if (error.get_exit_code() == exit_success)
            return program.exit(error);
        show_usage_error(program, error.what());
        return exit_usage;
    }
    try {
        const int status = action();
        flush_output();
        return status;
    } catch (const usage_error& error) {
        show_usage_error(program, error.what());
        return exit_usage;
    }
}
