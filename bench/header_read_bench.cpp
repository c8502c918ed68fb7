// Header read of a 40 KiB ROM beside the bare system calls that it needs.
#include "bench_files.h"
#include "header/ines_header.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

const std::string& rom_path()
{
    static const std::string path =
        zeziver::bench::write_bench_file("header.nes", zeziver::bench::make_rom(32, 8));
    return path;
}

void header_read(benchmark::State& state)
{
    zeziver::NES_class info;
    std::string rom_file;
    for (auto _ : state) {
        zeziver::read_ines_header(rom_path(), info, rom_file);
        benchmark::DoNotOptimize(info);
    }
}
BENCHMARK(header_read);

void header_read_baseline_open_read_close(benchmark::State& state)
{
    unsigned char bytes[16];
    for (auto _ : state) {
        const int fd = ::open(rom_path().c_str(), O_RDWR);
        benchmark::DoNotOptimize(::read(fd, bytes, sizeof bytes));
        ::close(fd);
    }
}
BENCHMARK(header_read_baseline_open_read_close);

} // namespace
