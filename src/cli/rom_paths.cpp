// Walking folders the way the browser lists them.
#include "cli/rom_paths.h"

#include "platform/folders.h"
#include "platform/paths.h"

#include <set>
#include <sys/stat.h>
#include <utility>

namespace zeziver::cli {

namespace {

class rom_walk {
  public:
    rom_walk(bool recurse, failures& failed) : recurse_(recurse), failed_(failed) {}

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
            failed_.report(folder, error);
            return;
        }
        if (recurse_)
            for (const std::string& name : listing.folders)
                walk(join_path(folder, name));
        for (const std::string& name : listing.files)
            paths.push_back(join_path(folder, name));
    }

    std::vector<std::string> paths;

  private:
    bool recurse_;
    failures& failed_;
    std::set<std::pair<dev_t, ino_t>> walked_;
};

} // namespace

std::vector<std::string> collect_rom_paths(const std::vector<std::string>& arguments, bool recurse,
                                           failures& failed)
{
    rom_walk walk(recurse, failed);
    for (const std::string& argument : arguments) {
        if (is_folder(argument))
            walk.walk(argument);
        else
            walk.paths.push_back(argument);
    }
    return std::move(walk.paths);
}

} // namespace zeziver::cli
