// Folder enumeration and current-folder handling on POSIX.
#include "platform/folders.h"

#include "platform/io_error.h"
#include "platform/output_file.h"
#include "platform/paths.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <iterator>
#include <limits.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace zeziver {

namespace {

// Lists folders and answers questions about paths through POSIX calls. One pass over a directory
// stream splits its entries into folders and files, and the flat listing joins both groups behind
// "..". Listing and current-folder failures are thrown from errno, while the file tests and
// deletion answer false. The stream is held by a smart pointer, so it is closed even when reading
// throws.
struct dir_closer {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

// The entry's own type usually settles the matter without a further system call. Only a link, or a
// file system that reports no type, needs the path looked up.
bool entry_is_folder(const std::string& folder, const dirent& entry)
{
    if (entry.d_type == DT_DIR)
        return true;
    if (entry.d_type != DT_UNKNOWN && entry.d_type != DT_LNK)
        return false;
    // Links to folders browse like folders.
    return is_folder(join_path(folder, entry.d_name));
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

folder_listing list_folder_groups(const std::string& folder, bool only_nes)
{
    std::unique_ptr<DIR, dir_closer> dir(::opendir(folder.c_str()));
    if (!dir)
        throw_io_error(errno);
    folder_listing listing;
    for (;;) {
        // readdir returns null both at the end and on an error, and only errno tells them apart.
        // It is cleared each round because the lookups below may leave it set, for example on a
        // dangling link.
        errno = 0;
        const dirent* entry = ::readdir(dir.get());
        if (!entry) {
            if (errno != 0)
                throw_io_error(errno);
            break;
        }
        const std::string name = entry->d_name;
        if (name == "..")
            listing.has_parent = !is_system_root(folder);
        if (name == "." || name == "..")
            continue;
        // The hidden-name test is nested so that a hidden folder is dropped here; joined to this
        // condition, it would send such a folder to the files branch.
        if (entry_is_folder(folder, *entry)) {
            if (name.front() != '.')
                listing.folders.push_back(name);
        } else if ((!only_nes || has_nes_extension(name)) && !is_output_temporary(name)) {
            // A writer's temporary file is no file of the user's, even when a crash left it.
            listing.files.push_back(name);
        }
    }
    return listing;
}

std::vector<std::string> list_folder(const std::string& folder, bool only_nes)
{
    folder_listing listing = list_folder_groups(folder, only_nes);
    std::vector<std::string> names;
    names.reserve(listing.folders.size() + listing.files.size() + 1);
    // ".." leads the list whatever order the file system reports: the back operation
    // looks for it at entry 0.
    if (listing.has_parent)
        names.push_back("..");
    // The names are moved out, so listing must not be read after this.
    std::move(listing.folders.begin(), listing.folders.end(), std::back_inserter(names));
    std::move(listing.files.begin(), listing.files.end(), std::back_inserter(names));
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

std::string absolute_path(const std::string& path)
{
    if (!path.empty() && path.front() == '/')
        return path;
    return join_path(current_folder(), path);
}

void change_folder(const std::string& folder)
{
    if (::chdir(folder.c_str()) != 0)
        throw_io_error(errno);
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
