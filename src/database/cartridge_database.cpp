// Loading the databases and finding a ROM's entries.
#include "database/cartridge_database.h"

#include "platform/io_error.h"
#include "platform/refusal.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace zeziver {

// Gathers the entries of several XML files in one vector and finds them by CRC32 through a
// multimap of positions in that vector. Files are appended in turn, so a lower position means an
// earlier file, and a lookup relies on this to give its order. A lookup hands out pointers into
// the vector: a later add may move the entries and leave those pointers dangling, so loading has
// to be finished first.
void cartridge_database::add(database_contents contents)
{
    entries_.reserve(entries_.size() + contents.entries.size());
    for (cartridge_entry& entry : contents.entries) {
        // The size before push_back is the position the entry is about to take: with 3 entries
        // held, the next is recorded as 3. Swapping the two statements would make each key point
        // one too far.
        by_crc32_.emplace(entry.crc32, entries_.size());
        entries_.push_back(std::move(entry));
    }
}

std::vector<const cartridge_entry*> cartridge_database::entries_of(const rom_checksums& sums) const
{
    std::vector<std::size_t> found;
    const auto [first, last] = by_crc32_.equal_range(sums.crc32);
    for (auto it = first; it != last; ++it) {
        const cartridge_entry& entry = entries_[it->second];
        // An entry without a SHA-1 is accepted on its CRC32 alone. The SHA-1s are compared as
        // text, so both sides must use the same letter case.
        if (entry.sha1.empty() || entry.sha1 == sums.sha1)
            found.push_back(it->second);
    }
    // The multimap keeps no order among equal keys: the files' order decides.
    std::sort(found.begin(), found.end());
    std::vector<const cartridge_entry*> entries;
    for (const std::size_t index : found)
        entries.push_back(&entries_[index]);
    return entries;
}

loaded_databases load_databases(const std::vector<std::string>& files)
{
    loaded_databases loaded;
    for (const std::string& file : files) {
        try {
            loaded.database.add(read_database(file));
        } catch (const std::exception& error) {
            // A system error in words: this message has no number the user could look up.
            const auto* failure = dynamic_cast<const io_error*>(&error);
            loaded.skipped.emplace_back(
                "Cartridge database ", file,
                " skipped: " + shown_message(failure ? failure->reason_in_words() : error.what()),
                refusal::named_by::path);
        }
    }
    return loaded;
}

std::vector<std::string> default_database_files()
{
    namespace fs = std::filesystem;
    fs::path data_home;
    // The base directory standard: a relative $XDG_DATA_HOME is to be ignored. A relative
    // $HOME names no folder either: it would be read from wherever the process stands.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        data_home = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home == '/')
        data_home = fs::path(home) / ".local" / "share";

    std::vector<std::string> files;
    std::error_code error;
    if (!data_home.empty()) {
        for (fs::directory_iterator it(data_home / "zeziver", error), end; !error && it != end;
             it.increment(error)) {
            if (it->path().extension() == ".xml" && !it->is_directory(error))
                files.push_back(it->path().string());
        }
        std::sort(files.begin(), files.end());
    }
    if (fs::exists(nestopia_database_path, error))
        files.emplace_back(nestopia_database_path);
    return files;
}

} // namespace zeziver
