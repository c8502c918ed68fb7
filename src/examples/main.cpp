// zeziver_example_roms FOLDER: writes the example ROMs into FOLDER, made when missing.
#include "examples/example_roms.h"

#include <cstdio>
#include <exception>
#include <filesystem>

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: zeziver_example_roms FOLDER\n");
        return 2;
    }
    try {
        std::filesystem::create_directories(argv[1]);
        zeziver::write_example_roms(argv[1]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "zeziver_example_roms: %s: %s\n", argv[1], error.what());
        return 1;
    }
    return 0;
}
