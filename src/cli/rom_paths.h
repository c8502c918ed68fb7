// The ROM files that the command line's PATH arguments name.
#pragma once

#include "platform/name_list.h"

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

// The files in reading order, each folder's names kept in one piece (see name_list): a
// collection of 100,000 ROMs costs its names' bytes, not a path string each.
class rom_list {
  public:
    std::size_t size() const { return size_; }
    std::string path(std::size_t i) const;
    // The file's folder entry said it is a regular file (false for a file named itself).
    bool listed_regular(std::size_t i) const;

    void add_file(const std::string& path);
    void add_folder(const std::string& folder, name_list names);

    std::vector<unlisted_folder> unlisted;

  private:
    struct group {
        std::size_t first;  // index of its first file
        std::string folder; // the folder listed, or empty for files named by their own paths
        name_list names;
        std::vector<std::string> paths;
    };
    const group& group_of(std::size_t i) const;
    std::vector<group> groups_;
    std::size_t size_ = 0;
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
