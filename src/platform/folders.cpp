// Folder enumeration and folder paths on POSIX.
#include "platform/folders.h"

#include "platform/checked_file.h"
#include "platform/io_error.h"
#include "platform/output_file.h"
#include "platform/paths.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace zeziver {

namespace {

// Entries are read a large piece at a time: a folder of 100,000 files takes a few dozen
// system calls, and the system's own work per call shrinks with them.
constexpr std::size_t entries_piece = std::size_t{256} << 10;

bool entry_is_folder(const std::string& folder, const dirent64& entry)
{
    if (entry.d_type == DT_DIR)
        return true;
    if (entry.d_type != DT_UNKNOWN && entry.d_type != DT_LNK)
        return false;
    // Links to folders browse like folders.
    return is_folder(join_path(folder, entry.d_name));
}

// Calls take for each entry of the folder, in the order the file system gives them.
template <typename Take> void read_entries(const std::string& folder, Take take)
{
    int fd;
    do {
        fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        throw_io_error(errno);
    const checked_file closer = checked_file::adopt(fd);
    const auto piece = std::make_unique_for_overwrite<char[]>(entries_piece);
    for (;;) {
        const ssize_t got = ::getdents64(fd, piece.get(), entries_piece);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw_io_error(errno);
        }
        if (got == 0)
            return;
        for (ssize_t at = 0; at < got;) {
            const auto* entry = reinterpret_cast<const dirent64*>(piece.get() + at);
            take(*entry);
            at += entry->d_reclen;
        }
    }
}

// True for "/" under any spelling ("/.", "/usr/..").
bool is_system_root(const std::string& folder)
{
    struct stat info {};
    struct stat root {};
    return ::stat(folder.c_str(), &info) == 0 && ::stat("/", &root) == 0 &&
           info.st_dev == root.st_dev && info.st_ino == root.st_ino;
}

} // namespace

bool name_order_less(const std::string& first, const std::string& second)
{
    const auto folded = [](char c) {
        return static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    };
    const std::size_t common = std::min(first.size(), second.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (folded(first[i]) != folded(second[i]))
            return folded(first[i]) < folded(second[i]);
    }
    if (first.size() != second.size())
        return first.size() < second.size();
    return first < second;
}

folder_listing list_folder_groups(const std::string& folder, bool only_nes)
{
    folder_listing listing;
    read_entries(folder, [&](const dirent64& entry) {
        const std::string_view name = entry.d_name;
        if (name == "..")
            listing.has_parent = !is_system_root(folder);
        if (name == "." || name == "..")
            return;
        if (entry_is_folder(folder, entry)) {
            if (name.front() != '.')
                listing.folders.add(name);
        } else if ((!only_nes || has_nes_extension(name)) &&
                   (name.front() != '.' || !is_output_temporary(std::string(name)))) {
            // A writer's temporary file is no file of the user's, even when a crash left it;
            // its name is hidden, so only such names are looked at closely.
            listing.files.add(name, entry.d_type == DT_REG);
        }
    });
    listing.folders.sort();
    listing.files.sort();
    return listing;
}

std::vector<std::string> list_folder(const std::string& folder, bool only_nes)
{
    const folder_listing listing = list_folder_groups(folder, only_nes);
    std::vector<std::string> names;
    names.reserve(listing.folders.size() + listing.files.size() + 1);
    // ".." leads the list: the back operation looks for it at entry 0.
    if (listing.has_parent)
        names.emplace_back("..");
    for (const name_list* group : {&listing.folders, &listing.files})
        for (std::size_t i = 0; i < group->size(); ++i)
            names.emplace_back((*group)[i]);
    return names;
}

std::string current_folder()
{
    std::string buffer(PATH_MAX, '\0');
    for (;;) {
        // Returning through c_str() ends the text at the terminator and drops the buffer's padding
        // zeros.
        if (::getcwd(buffer.data(), buffer.size()))
            return buffer.c_str();
        if (errno != ERANGE)
            throw_io_error(errno);
        // ERANGE means the path did not fit, so the call is repeated with twice the room.
        buffer.resize(buffer.size() * 2);
    }
}

std::string absolute_path(const std::string& path, const std::string& folder)
{
    if (!path.empty() && path.front() == '/')
        return path;
    return join_path(folder, path);
}

std::string absolute_path(const std::string& path)
{
    if (!path.empty() && path.front() == '/')
        return path;
    return absolute_path(path, current_folder());
}

std::string entered_folder(const std::string& folder)
{
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(folder.c_str(), nullptr),
                                                               &std::free);
    if (!resolved)
        throw_io_error(errno);
    struct stat info {};
    if (::stat(resolved.get(), &info) != 0)
        throw_io_error(errno);
    if (!S_ISDIR(info.st_mode))
        throw_io_error(ENOTDIR);
    // Entering needs search permission, which listing does not.
    if (::access(resolved.get(), X_OK) != 0)
        throw_io_error(errno);
    return resolved.get();
}

std::string program_folder()
{
    std::string buffer(PATH_MAX, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length <= 0)
        return current_folder();
    // readlink writes no terminator, so its returned length is what marks the end of the path.
    buffer.resize(static_cast<std::size_t>(length));
    return folder_of(buffer);
}

bool is_file(const std::string& path)
{
    struct stat info {};
    // stat follows links: a link to a folder is no file, and a dangling link is neither file nor
    // folder. Devices and FIFOs count as files here.
    return ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

bool is_folder(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool delete_file(const std::string& path)
{
    if (!is_file(path))
        return false;
    // For a link, unlink removes the link itself and leaves its target.
    return ::unlink(path.c_str()) == 0;
}

} // namespace zeziver
