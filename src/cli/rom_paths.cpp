// Walking folders the way the browser lists them.
#include "cli/rom_paths.h"

#include "cli/failures.h"
#include "platform/checked_file.h"
#include "platform/folders.h"
#include "platform/io_error.h"
#include "platform/paths.h"
#include "platform/set_journal.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace zeziver::cli {

namespace {

class rom_walk {
  public:
    explicit rom_walk(walk_options options) : options_(options) {}

    void walk(const std::string& folder)
    {
        struct stat info {};
        // A link back to a folder above would otherwise be walked without end.
        if (::stat(folder.c_str(), &info) == 0 &&
            !walked_.insert({info.st_dev, info.st_ino}).second)
            return;
        folder_listing listing;
        try {
            listing = list_folder_groups(folder, true);
        } catch (const std::exception& error) {
            list.unlisted.push_back({list.files.size(), folder, failure_text(error)});
            return;
        }
        if (options_.recurse) {
            for (const std::string& name : listing.folders) {
                const std::string path = join_path(folder, name);
                // A link may lead out of the tree the user named: --fix would then write
                // into files that were never asked for.
                if (options_.follow_links || !is_symbolic_link(path))
                    walk(path);
            }
        }
        for (const std::string& name : listing.files)
            list.files.push_back(join_path(folder, name));
    }

    rom_list list;

  private:
    static bool is_symbolic_link(const std::string& path)
    {
        struct stat info {};
        return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
    }

    walk_options options_;
    std::set<std::pair<dev_t, ino_t>> walked_;
};

// Any readable file: a pipe from process substitution as well as a file on disk.
checked_file open_list(const std::string& source)
{
    // Standard input is duplicated, so the checked_file gets a descriptor of its own and not
    // descriptor 0.
    const int fd = source == "-" ? ::fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0)
                                 : ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw_io_error(errno);
    return checked_file::adopt(fd);
}

} // namespace

rom_list collect_rom_paths(std::vector<std::string> arguments, walk_options options)
{
    std::sort(arguments.begin(), arguments.end());
    rom_walk walk(options);
    for (const std::string& argument : arguments) {
        if (is_folder(argument)) {
            // A set of files that a crash cut short there is made whole first.
            recover_output_sets(argument);
            walk.walk(argument);
        } else
            walk.list.files.push_back(argument);
    }
    return std::move(walk.list);
}

std::vector<std::string> read_path_list(const std::string& source, bool null_separated)
{
    checked_file file = open_list(source);
    std::string text;
    constexpr std::size_t piece = std::size_t{1} << 16;
    for (;;) {
        const std::size_t had = text.size();
        text.resize(had + piece);
        const std::size_t got = file.read_some(text.data() + had, piece);
        text.resize(had + got);
        // A short piece counts as the end of the input, so a list of exactly 65536 bytes takes a
        // second, empty read.
        if (got < piece)
            break;
    }
    const char separator = null_separated ? '\0' : '\n';
    std::vector<std::string> names;
    // With "a\n\nb" the ranges are 0-1, 2-2 and 3-4: the empty middle one is skipped, and the last
    // name needs no separator after it.
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find(separator, start);
        if (end == std::string::npos)
            end = text.size();
        if (end > start)
            names.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

} // namespace zeziver::cli
