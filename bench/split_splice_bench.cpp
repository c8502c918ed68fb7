// Split of a 4 MiB ROM into 32 Mbit chip images and splice of the pieces, each beside the
// plain copies of the same bytes that set the bar: cp and cat as they are, and the same
// copies made as safe as ours (data synced, then renamed into place).
#include "bench_files.h"
#include "header/ines_header.h"
#include "support/rom_image.h"
#include "tools/splice_rom.h"
#include "tools/split_rom.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using zeziver::bench::bench_folder;

// The big ROM's sizes, which the baseline copies cut it by.
constexpr int prg_kb = zeziver::bench::rom_prg_kb;
constexpr int chr_kb = zeziver::bench::rom_chr_kb;

using zeziver::bench::big_rom_request;
using zeziver::bench::no_progress;
using zeziver::bench::output_folder;
using zeziver::bench::pieces;
using zeziver::bench::rom_bytes;
using zeziver::bench::rom_path;

// Copies size bytes from offset of one file into a new file as cp does (copy_file_range);
// synced and renamed into place when safe is set, as our output writer does.
void copy_piece(int in, off_t offset, std::size_t size, const std::string& to, bool safe)
{
    const std::string written = safe ? to + ".tmp" : to;
    const int out = ::open(written.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    while (size > 0) {
        const ssize_t copied = ::copy_file_range(in, &offset, out, nullptr, size, 0);
        if (copied <= 0)
            break;
        size -= static_cast<std::size_t>(copied);
    }
    if (safe)
        ::fdatasync(out);
    ::close(out);
    if (safe)
        std::rename(written.c_str(), to.c_str());
}

// Removes the outputs of the last round outside the timed part, so that each round writes
// new files as a first split does (a file that replaces another is also flushed to disk).
void remove_outside_timing(benchmark::State& state, const std::vector<std::string>& paths)
{
    state.PauseTiming();
    for (const auto& path : paths)
        ::unlink(path.c_str());
    state.ResumeTiming();
}

void split_4mib_rom_to_27c322(benchmark::State& state)
{
    const zeziver::split_request request = big_rom_request();
    const bool replace = state.range(0) != 0;
    for (auto _ : state) {
        if (!replace)
            remove_outside_timing(state, pieces());
        zeziver::split_rom(request, no_progress);
    }
    state.SetBytesProcessed(state.iterations() * rom_bytes);
}

// The bytes of the split: the whole ROM in one file, or its three pieces synced and renamed.
void baseline_cp_4mib_rom(benchmark::State& state)
{
    const bool safe = state.range(0) != 0;
    const std::string base = output_folder() + "/cp_";
    for (auto _ : state) {
        remove_outside_timing(
            state, {base + "hdr.bin", base + "prg.bin", base + "chr.bin", base + "rom.nes"});
        const int in = ::open(rom_path().c_str(), O_RDONLY);
        if (safe) {
            copy_piece(in, 0, 16, base + "hdr.bin", true);
            copy_piece(in, 16, prg_kb * 1024, base + "prg.bin", true);
            copy_piece(in, 16 + prg_kb * 1024, chr_kb * 1024, base + "chr.bin", true);
        } else {
            copy_piece(in, 0, rom_bytes, base + "rom.nes", false);
        }
        ::close(in);
    }
    state.SetBytesProcessed(state.iterations() * rom_bytes);
}

void splice_4mib_rom(benchmark::State& state)
{
    const zeziver::splice_request request{pieces()[0], pieces()[1], pieces()[2],
                                          output_folder() + "/spliced.nes"};
    const bool replace = state.range(0) != 0;
    for (auto _ : state) {
        if (!replace)
            remove_outside_timing(state, {request.output_path});
        zeziver::splice_rom(request, no_progress);
    }
    state.SetBytesProcessed(state.iterations() * rom_bytes);
}

// What cat does: read and write through one 128 KiB buffer, file after file; synced and
// renamed into place as well when safe.
void baseline_cat_4mib_rom(benchmark::State& state)
{
    const bool safe = state.range(0) != 0;
    const std::string to = output_folder() + "/cat.nes";
    const std::string written = safe ? to + ".tmp" : to;
    std::vector<char> buffer(128 * 1024);
    for (auto _ : state) {
        remove_outside_timing(state, {to});
        const int out = ::open(written.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        for (const auto& piece : pieces()) {
            const int in = ::open(piece.c_str(), O_RDONLY);
            for (ssize_t got; (got = ::read(in, buffer.data(), buffer.size())) > 0;)
                benchmark::DoNotOptimize(::write(out, buffer.data(), static_cast<size_t>(got)));
            ::close(in);
        }
        if (safe)
            ::fdatasync(out);
        ::close(out);
        if (safe)
            std::rename(written.c_str(), to.c_str());
    }
    state.SetBytesProcessed(state.iterations() * rom_bytes);
}

// Wall-clock time: the disk's work is the point, not this process's CPU time.
BENCHMARK(split_4mib_rom_to_27c322)
    ->ArgName("replacing")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(baseline_cp_4mib_rom)
    ->ArgName("synced")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(splice_4mib_rom)
    ->ArgName("replacing")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(baseline_cat_4mib_rom)
    ->ArgName("synced")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
