// Benchmark files in a temporary folder.
#include "bench_files.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace zeziver::bench {

namespace {

// Makes one temporary folder per process and writes benchmark files into it. The first request for
// the folder creates it, write_bench_file goes through that same request, and a static holder
// deletes the folder with its contents at exit.
struct folder_holder {
    std::string path;
    folder_holder()
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "zeziver-bench-XXXXXX").string();
        // mkdtemp replaces the X's in place, so pattern must be writable and holds the real name
        // afterwards.
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        path = pattern;
    }
    ~folder_holder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

} // namespace

const std::string& bench_folder()
{
    static folder_holder holder;
    return holder.path;
}

std::string write_bench_file(const std::string& name, const std::string& bytes)
{
    const std::string path = bench_folder() + "/" + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
    return path;
}

} // namespace zeziver::bench
