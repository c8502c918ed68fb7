// Start-up to the first paint of a mapped window, and idle memory, of the program's window
// beside a minimal Qt Widgets window: each a fresh process of its own (the probes beside this
// program), the two started in turn, on Xvfb (started here with -displayfd) and offscreen.
// The time runs from the spawn, so loading the program and its libraries counts.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

struct probe_result {
    double first_paint_ms;
    double resident_kib;
};

// Looks beside the running executable, through its /proc link, so the working directory doesn't
// matter.
std::string probe_path(const char* name)
{
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / name).string();
}

// Processes on one system share this clock, so a probe can subtract this reading from its own.
long long monotonic_ns()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

// The environment with the platform (and display) the probes are to use.
std::vector<std::string> probe_environment(const std::string& platform, const std::string& display)
{
    std::vector<std::string> variables;
    for (char** variable = environ; *variable; ++variable) {
        const std::string text = *variable;
        // Inherited values are dropped first, so that each name is not listed twice. The "=" in
        // the prefix keeps variables whose names merely begin the same way.
        if (text.rfind("QT_QPA_PLATFORM=", 0) != 0 && text.rfind("DISPLAY=", 0) != 0)
            variables.push_back(text);
    }
    variables.push_back("QT_QPA_PLATFORM=" + platform);
    // Without a display, as in the offscreen run, the probes get no DISPLAY at all.
    if (!display.empty())
        variables.push_back("DISPLAY=" + display);
    return variables;
}

// Runs a program to its end and returns what it printed.
std::string run_program(std::vector<std::string> arguments, std::vector<std::string> variables)
{
    int out[2];
    if (::pipe(out) != 0)
        throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // The pointers refer to the characters of the by-value parameters, so those strings must stay
    // unchanged until the spawn has returned.
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string printed;
    std::array<char, 256> piece{};
    // Reads to end of file before waiting: a child blocked on a full pipe would never exit. The
    // end arrives only because the parent has closed its own write end.
    for (ssize_t got; spawned == 0 && (got = ::read(out[0], piece.data(), piece.size())) > 0;)
        printed.append(piece.data(), static_cast<std::size_t>(got));
    ::close(out[0]);
    int status = 0;
    // A zero status means a normal exit with code 0. A probe that saw no paint returns 1, so it
    // ends up here and not among the figures.
    if (spawned != 0 || ::waitpid(child, &status, 0) != child || status != 0)
        throw std::runtime_error("the probe failed: " + arguments[0]);
    return printed;
}

probe_result run_probe(const char* name, const std::vector<std::string>& variables)
{
    // The clock is read before run_program starts, so setting up the pipe and creating the process
    // count as well.
    const std::string printed =
        run_program({probe_path(name), std::to_string(monotonic_ns())}, variables);
    probe_result result{};
    // Output such as "85.250 61440" gives 85.25 ms and 61440 KiB; fewer than two numbers is an
    // error.
    if (std::sscanf(printed.c_str(), "%lf %lf", &result.first_paint_ms, &result.resident_kib) != 2)
        throw std::runtime_error("the probe printed no figures");
    return result;
}

// Xvfb on a display it chooses itself (-displayfd), for the whole run.
class display_server {
  public:
    display_server()
    {
        int fds[2];
        if (::pipe(fds) != 0)
            throw std::runtime_error("pipe failed");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        // Xvfb inherits the write end under the same descriptor number, so that number can be
        // passed as text.
        std::string fd_text = std::to_string(fds[1]);
        std::vector<std::string> arguments = {"Xvfb", "-displayfd",  fd_text,     "-screen",
                                              "0",    "1024x768x24", "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        const int spawned = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        char number[16] = {};
        // Blocks until Xvfb reports its display number, so no delay has to be guessed. If Xvfb
        // exits first, the read returns 0, since the parent's write end is closed.
        const ssize_t got = spawned == 0 ? ::read(fds[0], number, sizeof number - 1) : -1;
        ::close(fds[0]);
        if (got <= 0)
            throw std::runtime_error("Xvfb did not start");
        display_ = ":" + std::string(number, static_cast<std::size_t>(got));
        // Strips the newline after the number: ":99\n" has its last other character at index 2, so
        // erasing from 3 leaves ":99".
        display_.erase(display_.find_last_not_of("\n") + 1);
    }
    // The wait after the signal reaps the child, so no zombie stays behind.
    ~display_server()
    {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    const std::string& display() const { return display_; }

  private:
    pid_t pid_ = 0;
    std::string display_;
};

// Sorts its own copy, leaving the caller's order alone. Nine values give index 4, the middle one;
// an even count gives the upper of the two middle values. The list must not be empty.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The two probes in turn, once each per iteration; medians and their ratios.
void startup_window_beside_minimal_window(benchmark::State& state, const char* platform)
{
    std::string display;
    // Declared outside the branch so that the server outlives every probe in the loop; it stops
    // when this function returns.
    std::unique_ptr<display_server> server;
    if (std::string(platform) == "xcb") {
        server = std::make_unique<display_server>();
        display = server->display();
    }
    const std::vector<std::string> variables = probe_environment(platform, display);
    std::vector<double> paints, minimal_paints, residents, minimal_residents;
    for (auto _ : state) {
        // Alternating the probes spreads a slow change in machine load over both sets of figures.
        const probe_result window = run_probe("zeziver_startup_window_probe", variables);
        const probe_result minimal = run_probe("zeziver_startup_minimal_probe", variables);
        paints.push_back(window.first_paint_ms);
        residents.push_back(window.resident_kib);
        minimal_paints.push_back(minimal.first_paint_ms);
        minimal_residents.push_back(minimal.resident_kib);
    }
    state.counters["window_ms"] = median(paints);
    state.counters["minimal_ms"] = median(minimal_paints);
    // A ratio of medians, not a median of ratios: 120 ms beside 80 ms gives 1.5.
    state.counters["ms_ratio"] = median(paints) / median(minimal_paints);
    state.counters["window_rss_kib"] = median(residents);
    state.counters["minimal_rss_kib"] = median(minimal_residents);
    state.counters["rss_ratio"] = median(residents) / median(minimal_residents);
}

// The count is fixed, as each iteration starts two processes, and odd, so the median is a true
// middle value. Real time is used because the work happens in child processes, outside this one's
// CPU time.
BENCHMARK_CAPTURE(startup_window_beside_minimal_window, xvfb, "xcb")
    ->Iterations(9)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(startup_window_beside_minimal_window, offscreen, "offscreen")
    ->Iterations(9)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
