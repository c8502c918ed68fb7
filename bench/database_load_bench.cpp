// Loading the Nestopia cartridge database as the window and check do, beside parsing the same
// XML alone and beside reading the file.
#include "database/cartridge_database.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>

namespace {

bool nestopia_installed(benchmark::State& state)
{
    if (std::filesystem::exists(zeziver::nestopia_database_path))
        return true;
    state.SkipWithError("the nestopia package's database is not installed");
    return false;
}

void database_load_nestopia(benchmark::State& state)
{
    if (!nestopia_installed(state))
        return;
    for (auto _ : state) {
        const zeziver::loaded_databases loaded =
            zeziver::load_databases({zeziver::nestopia_database_path});
        benchmark::DoNotOptimize(loaded.database.size());
    }
}
BENCHMARK(database_load_nestopia)->Unit(benchmark::kMillisecond);

// The baseline: reading the file and parsing it into a pugixml document, no entries made.
void database_load_baseline_pugixml_parse(benchmark::State& state)
{
    if (!nestopia_installed(state))
        return;
    for (auto _ : state) {
        std::ifstream file(zeziver::nestopia_database_path, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        const std::string xml = text.str();
        pugi::xml_document document;
        benchmark::DoNotOptimize(document.load_buffer(xml.data(), xml.size()));
    }
}
BENCHMARK(database_load_baseline_pugixml_parse)->Unit(benchmark::kMillisecond);

} // namespace
