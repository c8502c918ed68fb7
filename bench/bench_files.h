// Files that the benchmarks read and write, made once per run in a temporary folder.
#pragma once

#include <string>

namespace zeziver::bench {

// A folder under the system's temporary folder, removed at exit.
const std::string& bench_folder();
// Writes bytes to a file of the bench folder and returns its path.
std::string write_bench_file(const std::string& name, const std::string& bytes);
// An iNES ROM of the given PRG and CHR sizes in KB with patterned data.
std::string make_rom(int prg_kb, int chr_kb);

} // namespace zeziver::bench
