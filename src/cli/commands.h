// The commands of zeziver-cli, each adding itself to the program's command line.
#pragma once

#include <functional>

namespace CLI {
class App;
}

namespace zeziver::cli {

// What the chosen command runs once the command line is parsed; returns the exit status.
using command_action = std::function<int()>;

void add_info_command(CLI::App& program, command_action& action);
void add_clean_command(CLI::App& program, command_action& action);
void add_set_command(CLI::App& program, command_action& action);
void add_split_command(CLI::App& program, command_action& action);
void add_splice_command(CLI::App& program, command_action& action);
void add_multi_command(CLI::App& program, command_action& action);
void add_chips_command(CLI::App& program, command_action& action);
void add_check_command(CLI::App& program, command_action& action);

} // namespace zeziver::cli
