// Folder enumeration and current-folder handling on POSIX.
#include "platform/folders.h"

#include "platform/io_error.h"
#include "platform/output_file.h"
#include "platform/paths.h"

#include <cerrno>
#include <dirent.h>
#include <limits.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace zeziver {

namespace {

struct dir_closer {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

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

std::vector<std::string> list_folder(const std::string& folder, bool only_nes)
{
    std::unique_ptr<DIR, dir_closer> dir(::opendir(folder.c_str()));
    if (!dir)
        throw_io_error(errno);
    bool has_parent = false;
    std::vector<std::string> folders;
    std::vector<std::string> files;
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(dir.get());
        if (!entry) {
            if (errno != 0)
                throw_io_error(errno);
            break;
        }
        const std::string name = entry->d_name;
        if (name == "..")
            has_parent = !is_system_root(folder);
        if (name == "." || name == "..")
            continue;
        if (entry_is_folder(folder, *entry)) {
            if (name.front() != '.')
                folders.push_back(name);
        } else if ((!only_nes || has_nes_extension(name)) && !is_output_temporary(name)) {
            // A writer's temporary file is no file of the user's, even when a crash left it.
            files.push_back(name);
        }
    }
    // ".." leads the list whatever order the file system reports: the back operation
    // looks for it at entry 0.
    if (has_parent)
        folders.insert(folders.begin(), "..");
    folders.insert(folders.end(), std::make_move_iterator(files.begin()),
                   std::make_move_iterator(files.end()));
    return folders;
}

std::string current_folder()
{
    std::string buffer(PATH_MAX, '\0');
    for (;;) {
        if (::getcwd(buffer.data(), buffer.size()))
            return buffer.c_str();
        if (errno != ERANGE)
            throw_io_error(errno);
        buffer.resize(buffer.size() * 2);
    }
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
    buffer.resize(static_cast<std::size_t>(length));
    return folder_of(buffer);
}

bool is_file(const std::string& path)
{
    struct stat info {};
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
    return ::unlink(path.c_str()) == 0;
}

} // namespace zeziver
