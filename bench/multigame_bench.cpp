// A full multigame list of 256 games: its refresh beside reading the 256 headers with bare
// system calls, and its build beside copying the same files into one file as cat does.
#include "bench_files.h"
#include "support/rom_image.h"
#include "tools/multigame_build.h"
#include "tools/multigame_fit.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>
#include <vector>

namespace {

using namespace zeziver;

using bench::full_list;
using bench::game_paths;

// cat FILES > out_path through one 128 KiB buffer; returns the bytes written.
long long cat_files(const std::vector<std::string>& paths, const std::string& out_path)
{
    std::vector<char> buffer(128 * 1024);
    long long copied = 0;
    const int out = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    for (const std::string& path : paths) {
        const int in = ::open(path.c_str(), O_RDONLY);
        ssize_t got;
        while ((got = ::read(in, buffer.data(), buffer.size())) > 0)
            copied += ::write(out, buffer.data(), static_cast<std::size_t>(got));
        ::close(in);
    }
    ::close(out);
    return copied;
}

void multigame_refresh_256_games(benchmark::State& bench_state)
{
    multigame_state state = full_list();
    for (auto _ : bench_state) {
        fit_multi_chips(state);
        multigame_view view = draw_multigame(state, multigame_change::games);
        benchmark::DoNotOptimize(view);
    }
}
BENCHMARK(multigame_refresh_256_games)->Unit(benchmark::kMicrosecond);

void multigame_refresh_baseline_read_256_headers(benchmark::State& bench_state)
{
    unsigned char header[16];
    for (auto _ : bench_state) {
        for (const std::string& path : game_paths()) {
            const int fd = ::open(path.c_str(), O_RDWR);
            benchmark::DoNotOptimize(::read(fd, header, sizeof header));
            ::close(fd);
        }
    }
}
BENCHMARK(multigame_refresh_baseline_read_256_headers)->Unit(benchmark::kMicrosecond);

void multigame_build_256_games(benchmark::State& bench_state)
{
    const multigame_state state = full_list();
    int last_kb = 0;
    for (auto _ : bench_state)
        build_multigame(state, bench::bench_folder(), [&](int done_kb) { last_kb = done_kb; });
    // The callback keeps the last KB figure reported. It must equal the full total, because the
    // throughput below is worked out from it.
    if (last_kb != multigame_build_total_kb(state))
        bench_state.SkipWithError("the build did not write every slot");
    bench_state.SetBytesProcessed(bench_state.iterations() * last_kb * 1024LL);
}
BENCHMARK(multigame_build_256_games)->Unit(benchmark::kMillisecond);

// cat game0.nes ... game255.nes > out: every input read whole, written through one buffer.
void multigame_build_baseline_cat_256_games(benchmark::State& bench_state)
{
    long long copied = 0;
    for (auto _ : bench_state)
        copied += cat_files(game_paths(), bench::bench_folder() + "/cat.bin");
    bench_state.SetBytesProcessed(copied);
}
BENCHMARK(multigame_build_baseline_cat_256_games)->Unit(benchmark::kMillisecond);

// A playable ROM of 32 NROM games: with 16 KB CHR slots (the CHR chip one row above the
// fitting one) the shared bank bit reaches 32 games beside the menu. The build writes both
// images and the ROM.
const std::vector<std::string>& cart_game_paths()
{
    static const std::vector<std::string> paths = [] {
        const std::string rom = testing::make_rom(32, 8);
        std::vector<std::string> made;
        for (int i = 0; i < 32; ++i)
            made.push_back(bench::write_bench_file("cart" + std::to_string(i) + ".nes", rom));
        return made;
    }();
    return paths;
}

void multigame_build_playable_32_games(benchmark::State& bench_state)
{
    multigame_state state;
    state.playable = true;
    if (add_games(state, cart_game_paths()))
        throw std::runtime_error("the bench list was refused");
    fit_multi_chips(state);
    state.chr_row += 1;
    fit_multi_chips(state);
    for (auto _ : bench_state)
        build_multigame(state, bench::bench_folder(), {});
}
BENCHMARK(multigame_build_playable_32_games)->Unit(benchmark::kMillisecond);

void multigame_build_baseline_cat_32_games(benchmark::State& bench_state)
{
    for (auto _ : bench_state)
        benchmark::DoNotOptimize(
            cat_files(cart_game_paths(), bench::bench_folder() + "/cat32.bin"));
}
BENCHMARK(multigame_build_baseline_cat_32_games)->Unit(benchmark::kMillisecond);

} // namespace
