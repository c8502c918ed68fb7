// Header read of a 40 KiB ROM, iNES and NES 2.0, beside the bare system calls that it needs.
#include "bench_files.h"
#include "header/ines_header.h"
#include "support/rom_image.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

const std::string& ines_path()
{
    static const std::string path = zeziver::bench::write_bench_file(
        "header.nes", zeziver::testing::make_rom({.prg_kb = 32, .chr_kb = 8}));
    return path;
}

// A NES 2.0 header also costs the file size that checks its size claim.
const std::string& nes2_path()
{
    static const std::string path = zeziver::bench::write_bench_file(
        "nes2.nes", zeziver::testing::make_rom({.prg_kb = 32, .chr_kb = 8, .nes2 = true}));
    return path;
}

void header_read(benchmark::State& state, const std::string& (*path)())
{
    for (auto _ : state) {
        zeziver::NES_class info = zeziver::read_ines_header(path());
        benchmark::DoNotOptimize(info);
    }
}
BENCHMARK_CAPTURE(header_read, ines, ines_path);
BENCHMARK_CAPTURE(header_read, nes2, nes2_path);

void header_read_baseline_open_read_close(benchmark::State& state)
{
    unsigned char bytes[16];
    for (auto _ : state) {
        const int fd = ::open(ines_path().c_str(), O_RDONLY);
        benchmark::DoNotOptimize(::read(fd, bytes, sizeof bytes));
        ::close(fd);
    }
}
BENCHMARK(header_read_baseline_open_read_close);

} // namespace
