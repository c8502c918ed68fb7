// Listing a folder of 100,000 ROM files into the window's list, beside `ls -f` of the same
// folder, and the refresh that every key release in the list runs.
#include "app/browser/browser.h"
#include "app/browser/file_list_view.h"
#include "app/window/form.h"
#include "bench_files.h"
#include "bench_window.h"
#include "platform/folders.h"
#include "support/rom_image.h"

#include <QApplication>

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr int file_count = 100000;

// 100,000 small ROM files (one header each), made once per run.
const std::string& big_folder()
{
    static const std::string folder = [] {
        const std::string path = zeziver::bench::bench_folder() + "/many";
        ::mkdir(path.c_str(), 0755);
        const std::string header = zeziver::testing::make_header({.prg_kb = 16, .chr_kb = 8});
        for (int i = 0; i < file_count; ++i) {
            const std::string name = path + "/game_" + std::to_string(i) + ".nes";
            const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd < 0 || ::write(fd, header.data(), header.size()) != 16)
                throw std::runtime_error("cannot write " + name);
            ::close(fd);
        }
        return path;
    }();
    return folder;
}

// The real window, offscreen, browsing the big folder.
TForm1& form()
{
    zeziver::bench::bench_application();
    static TForm1 window;
    static const bool shown = [] {
        window.show();
        window.browser().enter_folder(big_folder());
        return true;
    }();
    (void)shown;
    return window;
}

// Refill, select the first entry and paint the visible rows, as the browser does.
void list_into_window(benchmark::State& state)
{
    TForm1& window = form();
    for (auto _ : state) {
        window.browser().list_current_folder();
        window.browser().select_entry(0);
        window.findChild<file_list_view*>(QStringLiteral("ListBox1"))->viewport()->repaint();
    }
    if (window.browser().entry_count() != file_count + 1)
        state.SkipWithError("unexpected entry count");
    state.counters["entries"] = window.browser().entry_count();
}
BENCHMARK(list_into_window)->Unit(benchmark::kMillisecond);

// The folder enumeration alone, without the window.
void list_folder_only(benchmark::State& state)
{
    const std::string& folder = big_folder();
    for (auto _ : state)
        benchmark::DoNotOptimize(zeziver::list_folder(folder, true));
}
BENCHMARK(list_folder_only)->Unit(benchmark::kMillisecond);

// Baseline: `ls -f` of the same folder, output thrown away, process start included.
void ls_f(benchmark::State& state)
{
    const std::string& folder = big_folder();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    char ls[] = "ls";
    char flag[] = "-f";
    std::string folder_copy = folder;
    char* argv[] = {ls, flag, folder_copy.data(), nullptr};
    for (auto _ : state) {
        pid_t child = 0;
        if (posix_spawnp(&child, "ls", &actions, nullptr, argv, environ) != 0) {
            state.SkipWithError("cannot start ls");
            break;
        }
        int status = 0;
        ::waitpid(child, &status, 0);
    }
    posix_spawn_file_actions_destroy(&actions);
}
BENCHMARK(ls_f)->Unit(benchmark::kMillisecond);

// One key release in the list: the next entry selected and its header summarised.
void key_release_refresh(benchmark::State& state)
{
    TForm1& window = form();
    window.browser().list_current_folder();
    int row = 1;
    for (auto _ : state) {
        window.browser().select_entry(row);
        window.show_header_summary();
        row = row % file_count + 1;
    }
}
BENCHMARK(key_release_refresh)->Unit(benchmark::kMicrosecond);

} // namespace
