// The ROM files that the command line's PATH arguments name.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace zeziver::cli {

// A folder that could not be listed, and where in the list of files it stood.
struct unlisted_folder {
    std::size_t before = 0; // index of the file it comes before
    std::string path;
    std::string message; // the failure's words
};

struct rom_list {
    std::vector<std::string> files;
    std::vector<unlisted_folder> unlisted;
};

// How folders are walked: with recurse into the folders they list, and with follow_links also
// into those that a symbolic link in them names (as find -L does); a folder named on the
// command line is walked whatever it is.
struct walk_options {
    bool recurse = false;
    bool follow_links = false;
};

// The arguments in byte order, each file standing for itself and each folder for its ".NES"
// files as the window lists them, with recurse after those of the folders it lists (each
// folder walked once whatever links lead to it). The order is the same on every machine.
rom_list collect_rom_paths(std::vector<std::string> arguments, walk_options options);

// The names in a list file ("-": standard input), one a line or, with null_separated, ended
// by NUL bytes as find -print0 writes them; empty names are skipped. Throws io_error.
std::vector<std::string> read_path_list(const std::string& source, bool null_separated);

} // namespace zeziver::cli
