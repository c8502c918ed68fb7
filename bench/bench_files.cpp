// Benchmark files in a temporary folder.
#include "bench_files.h"

#include "header/ines_header.h"
#include "support/rom_image.h"
#include "tools/multigame_fit.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <sys/stat.h>

namespace zeziver::bench {

namespace {

// Ties the folder's life to an object: the constructor makes it, the destructor deletes it with
// all it holds.
struct folder_holder {
    std::string path;
    folder_holder()
    {
        // mkdtemp replaces the six X's in place, so the pattern must be a writable string and is
        // the real path only after the call.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "zeziver-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        path = pattern;
    }
    ~folder_holder()
    {
        // With an error code remove_all reports failure instead of throwing, and an exception
        // leaving this destructor would terminate the program.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

} // namespace

const std::string& bench_folder()
{
    // Made by the first call and destroyed at normal exit, so every path built on it shares one
    // folder.
    static folder_holder holder;
    return holder.path;
}

std::string write_bench_file(const std::string& name, const std::string& bytes)
{
    const std::string path = bench_folder() + "/" + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open is caught here too, because writing to an unopened stream sets its fail state.
    if (!out)
        throw std::runtime_error("cannot write " + path);
    return path;
}

const std::vector<std::string>& game_paths()
{
    static const std::vector<std::string> paths = [] {
        // One image is written under 256 names, so the games differ only in their file names.
        const std::string rom = testing::make_rom(16, 8);
        std::vector<std::string> made;
        for (int i = 0; i < 256; ++i)
            made.push_back(write_bench_file("game" + std::to_string(i) + ".nes", rom));
        return made;
    }();
    return paths;
}

multigame_state full_list()
{
    multigame_state state;
    // A true result means that the games were refused.
    if (add_games(state, game_paths()))
        throw std::runtime_error("the bench list was refused");
    fit_multi_chips(state);
    return state;
}

const std::string& rom_path()
{
    static const std::string path =
        write_bench_file("big.nes", testing::make_rom(rom_prg_kb, rom_chr_kb));
    return path;
}

const std::string& output_folder()
{
    static const std::string folder = [] {
        const std::string path = bench_folder() + "/out";
        ::mkdir(path.c_str(), 0755);
        return path;
    }();
    return folder;
}

void no_progress(std::int64_t, std::int64_t) {}

split_request big_rom_request()
{
    // Calling rom_path() first creates the ROM if needed, so there is a header to read.
    const NES_class info = read_ines_header(rom_path());
    return {rom_path(), output_folder(), true, info, 1, 1};
}

const std::vector<std::string>& pieces()
{
    static const std::vector<std::string> paths = [] {
        // The split creates the files; the lines below only compose their names, so big.nes gives
        // big_hdr.bin, big_prg.bin and big_chr.bin.
        split_rom(big_rom_request(), no_progress);
        const std::string base = output_folder() + "/big_";
        return std::vector<std::string>{base + "hdr.bin", base + "prg.bin", base + "chr.bin"};
    }();
    return paths;
}

} // namespace zeziver::bench
