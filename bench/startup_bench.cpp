// Start-up to first paint and idle memory of the program's window beside a minimal Qt Widgets
// window, each measured in a fresh process (this benchmark program run as a probe).
#include "startup_probe.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct probe_result {
    double first_paint_ms;
    double resident_kib;
};

probe_result run_probe(const char* kind)
{
    // The shell that popen starts is not this program: name it by its real path.
    const std::string command = std::filesystem::read_symlink("/proc/self/exe").string() + " " +
                                std::string(zeziver::bench::startup_probe_flag) + kind;
    FILE* output = ::popen(command.c_str(), "r");
    if (!output)
        throw std::runtime_error("cannot start the probe");
    long long paint = -1;
    long resident = -1;
    const int read = std::fscanf(output, "%lld %ld", &paint, &resident);
    if (::pclose(output) != 0 || read != 2)
        throw std::runtime_error("probe failed");
    return {static_cast<double>(paint), static_cast<double>(resident)};
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void startup_and_idle_memory(benchmark::State& state, const char* kind)
{
    std::vector<double> paints;
    std::vector<double> residents;
    for (auto _ : state) {
        const probe_result result = run_probe(kind);
        paints.push_back(result.first_paint_ms);
        residents.push_back(result.resident_kib);
    }
    state.counters["first_paint_ms"] = median(paints);
    state.counters["idle_rss_kib"] = median(residents);
}

void startup_zeziver_window(benchmark::State& state)
{
    startup_and_idle_memory(state, "form");
}
void startup_baseline_minimal_qt_window(benchmark::State& state)
{
    startup_and_idle_memory(state, "minimal");
}

BENCHMARK(startup_zeziver_window)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(startup_baseline_minimal_qt_window)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
