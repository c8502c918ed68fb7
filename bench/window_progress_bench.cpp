// The window's long jobs with their progress bar shown, beside the same jobs of the core with
// no progress shown (as zeziver-cli runs them when its output is no terminal): the bar must
// cost the job next to nothing.
#include "app/widgets/progress_display.h"
#include "bench_files.h"
#include "bench_window.h"
#include "tools/multigame_build.h"
#include "tools/splice_rom.h"
#include "tools/split_rom.h"

#include <QProgressBar>
#include <QWidget>

#include <benchmark/benchmark.h>

namespace {

using namespace zeziver;

// A shown panel's bar, of the Multi panel's size.
QProgressBar& shown_bar()
{
    bench::bench_application();
    static QWidget panel;
    static QProgressBar* bar = [] {
        auto* made = new QProgressBar(&panel);
        made->setGeometry(138, 179, 214, 9);
        panel.resize(400, 300);
        panel.show();
        return made;
    }();
    return *bar;
}

void multigame_build_256_games_window_progress(benchmark::State& state)
{
    const multigame_state list = bench::full_list();
    const int total_kb = multigame_build_total_kb(list);
    for (auto _ : state) {
        const progress_callback follow = progress_on(&shown_bar());
        follow(0, total_kb);
        build_multigame(list, bench::bench_folder(),
                        [&](int done_kb) { follow(done_kb, total_kb); });
    }
}
BENCHMARK(multigame_build_256_games_window_progress)->Unit(benchmark::kMillisecond);

void split_4mib_rom_window_progress(benchmark::State& state)
{
    const split_request request = bench::big_rom_request();
    for (auto _ : state)
        split_rom(request, progress_on(&shown_bar()));
}
BENCHMARK(split_4mib_rom_window_progress)->Unit(benchmark::kMillisecond)->UseRealTime();

void splice_4mib_rom_window_progress(benchmark::State& state)
{
    const splice_request request{bench::pieces()[0], bench::pieces()[1], bench::pieces()[2],
                                 bench::output_folder() + "/spliced.nes"};
    for (auto _ : state)
        splice_rom(request, progress_on(&shown_bar()));
}
BENCHMARK(splice_4mib_rom_window_progress)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
