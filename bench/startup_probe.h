// Start-up and idle memory of a whole process that shows the real window or a minimal one.
#pragma once

#include <string_view>

namespace zeziver::bench {

// The flag that turns the benchmark program into a probe: --startup-probe=form|minimal.
inline constexpr std::string_view startup_probe_flag = "--startup-probe=";

// Runs the probe named by kind in this process: shows the window offscreen, waits for its
// first paint, lets it idle, then prints "<ms to first paint> <resident KiB>" and returns
// the exit code.
int run_startup_probe(std::string_view kind, int argc, char** argv);

} // namespace zeziver::bench
