// The home trash and the volumes' trashes.
#include "platform/trash.h"

#include "platform/checked_file.h"
#include "platform/folders.h"
#include "platform/io_error.h"
#include "platform/paths.h"
#include "platform/volumes.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace zeziver {

namespace {

constexpr std::string_view info_suffix = ".trashinfo";

bool same_file(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Makes folder and the missing folders above it (mode 0700: a trash is private), never one
// directly inside the folder the deleted file comes from.
bool make_folders(const std::string& folder, const struct stat& forbidden)
{
    struct stat info {};
    if (::stat(folder.c_str(), &info) == 0)
        return S_ISDIR(info.st_mode);
    if (errno != ENOENT || folder == "/" || folder == ".")
        return false;
    const std::string parent = folder_of(folder);
    if (!make_folders(parent, forbidden) || ::stat(parent.c_str(), &info) != 0 ||
        same_file(info, forbidden))
        return false;
    return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

// The path as a URL path: bytes other than letters, digits, "/" and -_.!~*'() escaped %XX.
std::string escaped_path(const std::string& path)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string text;
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
            (byte >= '0' && byte <= '9') ||
            std::string_view("/-_.!~*'()").find(c) != std::string_view::npos) {
            text += c;
        } else {
            text += '%';
            text += hex[byte >> 4];
            text += hex[byte & 15];
        }
    }
    return text;
}

std::string deletion_date()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

// The name in the trash: the file's own, or with ".N" for the Nth of that name; cut so that
// its info file's name still fits the system's limit.
std::string trash_name(const std::string& name, int number)
{
    const std::string suffix = number == 1 ? std::string() : "." + std::to_string(number);
    const std::size_t room = NAME_MAX - info_suffix.size() - suffix.size();
    return name.substr(0, room) + suffix;
}

// Moves the file into the trash folder; shown_path is what its info file records.
bool move_into(const std::string& trash, const std::string& path, const std::string& shown_path)
{
    const std::string info = "[Trash Info]\nPath=" + escaped_path(shown_path) +
                             "\nDeletionDate=" + deletion_date() + "\n";
    for (int number = 1; number < 10000; ++number) {
        const std::string name = trash_name(name_of(path), number);
        const std::string info_path = trash + "/info/" + name + std::string(info_suffix);
        const std::string file_path = trash + "/files/" + name;
        // The info file is made first, exclusively: it reserves the name.
        const int fd = ::open(info_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return false;
        }
        struct stat taken {};
        if (::lstat(file_path.c_str(), &taken) == 0) {
            ::close(fd);
            ::unlink(info_path.c_str());
            continue;
        }
        try {
            checked_file file = checked_file::adopt(fd);
            file.write_all(info.data(), info.size());
            file.close();
        } catch (const io_error&) {
            ::unlink(info_path.c_str());
            return false;
        }
        if (::rename(path.c_str(), file_path.c_str()) == 0)
            return true;
        ::unlink(info_path.c_str());
        return false;
    }
    return false;
}

// Makes the trash's two folders where they are missing; false when it cannot be had.
bool ready_trash(const std::string& trash, const struct stat& forbidden)
{
    return make_folders(trash + "/files", forbidden) && make_folders(trash + "/info", forbidden);
}

bool on_device(const std::string& folder, dev_t device)
{
    struct stat info {};
    return ::stat(folder.c_str(), &info) == 0 && info.st_dev == device;
}

} // namespace

std::string home_trash_folder()
{
    const char* data_home = std::getenv("XDG_DATA_HOME");
    if (data_home && data_home[0] == '/')
        return join_path(data_home, "Trash");
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return join_path(home, ".local/share/Trash");
    return {};
}

bool move_to_trash(const std::string& path, const std::string& home_trash)
{
    struct stat file {};
    if (!is_file(path) || ::lstat(path.c_str(), &file) != 0)
        return false;
    std::error_code error;
    const std::string folder = std::filesystem::canonical(folder_of(path), error).string();
    struct stat folder_info {};
    if (!error && ::stat(folder.c_str(), &folder_info) == 0) {
        const std::string absolute = join_path(folder, name_of(path));
        if (!home_trash.empty() && ready_trash(home_trash, folder_info) &&
            on_device(home_trash, file.st_dev))
            return move_into(home_trash, path, absolute) || delete_file(path);
        // Another volume's files go to that volume's own trash, named relative to its top.
        const std::string top = volume_top_of(folder);
        const std::string shared = join_path(top, ".Trash");
        const std::string uid = std::to_string(::getuid());
        struct stat shared_info {};
        const bool shared_usable = ::lstat(shared.c_str(), &shared_info) == 0 &&
                                   S_ISDIR(shared_info.st_mode) && (shared_info.st_mode & S_ISVTX);
        const std::string relative = absolute.substr(top == "/" ? 1 : top.size() + 1);
        for (const std::string& trash : {shared_usable ? join_path(shared, uid) : std::string(),
                                         join_path(top, ".Trash-" + uid)})
            if (!top.empty() && !trash.empty() && ready_trash(trash, folder_info) &&
                on_device(trash, file.st_dev))
                return move_into(trash, path, relative) || delete_file(path);
    }
    return delete_file(path);
}

} // namespace zeziver
