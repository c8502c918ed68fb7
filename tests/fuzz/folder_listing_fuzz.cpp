// Fuzz target: listing, and writing into, a folder of files and folders with arbitrary byte names.
#include "platform/folders.h"
#include "platform/io_error.h"
#include "platform/output_file.h"
#include "platform/paths.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Turns the input into files and folders with raw byte names in one scratch folder, then checks
// the listing against the names that were really made. The first pass builds the two name lists,
// the second compares list_folder with them, with and without the NES filter, and the third
// replaces one file through output_file. The scratch folder outlives a run, so each completed run
// removes its own entries before returning.
const std::string& scratch_folder()
{
    // The static initialiser runs once per process, so later inputs reuse the same folder.
    static const std::string folder = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "zeziver-fuzz-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, which is why it gets the writable buffer
        // and the same string is returned.
        if (!::mkdtemp(pattern.data()))
            std::abort();
        return pattern;
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace zeziver;
    const std::string& folder = scratch_folder();
    // Names are separated by zero bytes; a name's first byte says file (even) or folder (odd).
    std::vector<std::string> files;
    std::vector<std::string> folders;
    std::string name;
    // Running i up to size itself treats the end of the input as one more zero byte, so a last
    // name without a separator still counts.
    for (std::size_t i = 0; i <= size && files.size() + folders.size() < 16; ++i) {
        if (i < size && data[i] != 0) {
            // A slash would turn the name into a path, so it is dropped. The limit is the kind
            // byte plus NAME_MAX name bytes; what follows is ignored up to the next zero.
            if (data[i] != '/' && name.size() < NAME_MAX + 1)
                name += static_cast<char>(data[i]);
            continue;
        }
        // Duplicates are skipped because open without O_EXCL succeeds on an existing file, which
        // would enter the name twice and spoil the expected count.
        if (name.size() > 1 && name.size() <= NAME_MAX + 1 && name != "..." &&
            std::find(files.begin(), files.end(), name.substr(1)) == files.end() &&
            std::find(folders.begin(), folders.end(), name.substr(1)) == folders.end()) {
            const bool is_folder_name = name[0] & 1;
            const std::string entry = name.substr(1);
            const std::string path = join_path(folder, entry);
            // Only names the file system accepted are recorded. A failed open hands -1 to close,
            // which fails too, so one comparison with 0 covers both calls.
            if (entry != "." && entry != ".." &&
                (is_folder_name ? ::mkdir(path.c_str(), 0700)
                                : ::close(::open(path.c_str(), O_CREAT | O_WRONLY, 0600))) == 0)
                (is_folder_name ? folders : files).push_back(entry);
        }
        name.clear();
    }

    for (const bool only_nes : {false, true}) {
        const std::vector<std::string> listed = list_folder(folder, only_nes);
        if (listed.empty() || listed[0] != "..")
            std::abort();
        for (std::size_t i = 1; i < listed.size(); ++i) {
            const std::string& entry = listed[i];
            const bool made_folder =
                std::find(folders.begin(), folders.end(), entry) != folders.end();
            const bool made_file = std::find(files.begin(), files.end(), entry) != files.end();
            if ((!made_folder && !made_file) || entry == ".." || is_output_temporary(entry) ||
                (made_folder && entry[0] == '.') ||
                (made_file && only_nes && !has_nes_extension(entry)))
                std::abort();
        }
        // Every file the user could see is listed, every folder that is not hidden too.
        std::size_t expected = 1;
        // The count starts at 1 for the ".." entry. Folders ".a" and "b" without files give 2, so
        // an entry missing from the listing is caught here, which the loop above cannot do.
        for (const std::string& entry : folders)
            expected += entry[0] != '.';
        for (const std::string& entry : files)
            expected += !is_output_temporary(entry) && (!only_nes || has_nes_extension(entry));
        if (listed.size() != expected)
            std::abort();
    }

    // An output under the first file's name replaces it and leaves no temporary file behind.
    if (!files.empty() && !is_output_temporary(files[0])) {
        try {
            output_file out(join_path(folder, files[0]));
            out.write_all("rom", 3);
            out.commit();
        } catch (const io_error&) {
            std::abort();
        }
        // A leftover temporary would show up as a name that is in neither list.
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            const std::string made = entry.path().filename().string();
            if (std::find(files.begin(), files.end(), made) == files.end() &&
                std::find(folders.begin(), folders.end(), made) == folders.end())
                std::abort();
        }
    }

    // Anything left here would appear in the next run's listing as an entry that run did not make,
    // and abort it.
    for (const std::string& entry : files)
        ::unlink(join_path(folder, entry).c_str());
    for (const std::string& entry : folders)
        ::rmdir(join_path(folder, entry).c_str());
    return 0;
}
