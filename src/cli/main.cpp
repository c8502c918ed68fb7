// zeziver-cli: the window's header, split, splice and multigame tools from the shell.
#include "about/about_text.h"
#include "cli/commands.h"
#include "cli/failures.h"
#include "cli/help_text.h"
#include "cli/terminal_text.h"
#include "platform/interrupt_cleanup.h"
#include "platform/io_error.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>

namespace {

using namespace zeziver::cli;

// The usage line of the command that was being parsed (or of the program), and where help is.
void show_usage_error(const CLI::App& program, const std::string& shown)
{
    const std::vector<CLI::App*> chosen = program.get_subcommands();
    const CLI::App& command = chosen.empty() ? program : *chosen.back();
    std::string name = program.get_name();
    if (&command != &program)
        name += " " + command.get_name();
    std::string text = program.get_name() + ": " + shown + "\n";
    text += CLI::Formatter().make_usage(&command, name);
    text += "Run '" + name + " --help' for more.\n";
    std::fputs(text.c_str(), stderr);
}

// The first word names a command the program does not have ("zeziver-cli frob").
bool names_unknown_command(const CLI::App& program, int argc, char** argv)
{
    if (argc < 2 || argv[1][0] == '-')
        return false;
    const std::vector<const CLI::App*> commands =
        program.get_subcommands([](const CLI::App*) { return true; });
    for (const CLI::App* command : commands) {
        if (command->check_name(argv[1]))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // Ctrl-C or a kill during a write leaves no temporary file behind.
    zeziver::remove_temporaries_on_interrupt();

    CLI::App program{std::string(zeziver::product_text) +
                         ", with the same results as the Zeziver window. Exit status: 0 done, 1 a "
                         "file failed (the others are still done), 2 the command line is wrong.",
                     "zeziver-cli"};
    program.set_version_flag("--version", std::string("zeziver-cli ") + zeziver::project_version);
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

    if (names_unknown_command(program, argc, argv)) {
        show_usage_error(program, std::string("unknown command '") + argv[1] + "'");
        return exit_usage;
    }
    try {
        program.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        print(wrapped_help(program.help(), help_width()));
        flush_output();
        return exit_success;
    } catch (const CLI::ParseError& error) {
        // The version is the parser's success too: it prints and ends the run.
        if (error.get_exit_code() == exit_success)
            return program.exit(error);
        show_usage_error(program, zeziver::shown_message(error.what()));
        return exit_usage;
    }
    try {
        const int status = action();
        flush_output();
        return status;
    } catch (const usage_error& error) {
        show_usage_error(program, zeziver::shown_message(error.what()));
        return exit_usage;
    }
}
