// The benchmark program; run with --startup-probe=KIND it is one start-up probe instead.
#include "startup_probe.h"

#include <benchmark/benchmark.h>

#include <string_view>

// Chooses between a start-up probe and the benchmarks: the probe flag counts only as the first
// argument, and the text after it names the kind.
int main(int argc, char** argv)
{
    if (argc >= 2) {
        const std::string_view flag = argv[1];
        if (flag.substr(0, zeziver::bench::startup_probe_flag.size()) ==
            zeziver::bench::startup_probe_flag)
            return zeziver::bench::run_startup_probe(
                flag.substr(zeziver::bench::startup_probe_flag.size()), argc, argv);
    }
    // Initialize removes the flags it knows, so the next check sees only leftovers.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
