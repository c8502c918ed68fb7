// Temporary folders and file helpers for tests.
#include "support/temp_folder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace zeziver::testing {

temp_folder::temp_folder()
{
    // mkdtemp replaces the X characters in place, so the pattern has to be a writable string. If
    // it fails, the constructor throws and the destructor does not run.
    std::string pattern = (std::filesystem::temp_directory_path() / "zeziver-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

temp_folder::~temp_folder()
{
    // Cleanup is best effort: errors reported through this object do not fail the test. Each entry
    // gets its owner rights back before the iterator steps into it, so a locked subfolder can
    // still be entered.
    std::error_code ignored;
    // Permissions a test took away would stop the removal.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored))
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::string temp_folder::operator/(const std::string& name) const
{
    return path_ + "/" + name;
}

std::string temp_folder::write(const std::string& name, const std::string& bytes) const
{
    const std::string path = *this / name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
    return path;
}

std::string temp_folder::make_folder(const std::string& name) const
{
    const std::string path = *this / name;
    // Missing parent folders are created too, and a folder that already exists is no error.
    std::filesystem::create_directories(path);
    return path;
}

std::string read_all(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    // Stream buffer iterators copy raw bytes; formatted reading would skip whitespace.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int open_descriptor_count()
{
    int count = 0;
    // The iterator's own descriptor on the folder is counted as well, so compare two results of
    // this function instead of expecting an absolute number.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

std::vector<std::string> sorted_entries(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no defined order, and comparisons against a fixed list need one.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace zeziver::testing
