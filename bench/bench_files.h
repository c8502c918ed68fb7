// Files that the benchmarks read and write, made once per run in a temporary folder.
#pragma once

#include <string>

namespace zeziver::bench {

// A folder under the system's temporary folder, removed at exit.
const std::string& bench_folder();
// Writes bytes to a file of the bench folder and returns its path.
std::string write_bench_file(const std::string& name, const std::string& bytes);

} // namespace zeziver::bench
