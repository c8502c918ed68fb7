// Files that the benchmarks read and write, made once per run in a temporary folder.
#pragma once

#include "tools/multigame_list.h"
#include "tools/split_rom.h"

#include <cstdint>

#include <string>
#include <vector>

namespace zeziver::bench {

// A folder under the system's temporary folder, removed at exit.
const std::string& bench_folder();
// Writes bytes to a file of the bench folder and returns its path.
std::string write_bench_file(const std::string& name, const std::string& bytes);

// 256 games of 16 KB PRG and 8 KB CHR, made once: both multigame images fill the largest
// chips exactly.
const std::vector<std::string>& game_paths();
// Those games in a multigame list, its chips fitted.
multigame_state full_list();

// A ROM of 4080 KB PRG (a whole 27C322, one copy) and 8 KB CHR: 4 MiB in all, made once.
inline constexpr int rom_prg_kb = 4080;
inline constexpr int rom_chr_kb = 8;
inline constexpr std::int64_t rom_bytes = 16 + std::int64_t{rom_prg_kb + rom_chr_kb} * 1024;
const std::string& rom_path();
// The folder its split and splice write to.
const std::string& output_folder();
void no_progress(std::int64_t done, std::int64_t total);
// Its split into 27C322 images with the header kept apart.
split_request big_rom_request();
// Its header, PRG and CHR pieces, made once by a split.
const std::vector<std::string>& pieces();

} // namespace zeziver::bench
