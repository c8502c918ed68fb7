// The home trash and the trashes at the top of each mount.
#include "platform/trash.h"

#include "platform/checked_file.h"
#include "platform/folders.h"
#include "platform/io_error.h"
#include "platform/paths.h"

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

// Whether a trash may be reached through a symbolic link: the user's own home trash may, the
// trashes at a mount's top may not, as the standard asks.
enum class links { followed, refused };

// Makes folder and the folders missing above it with mode 0700 (a trash is private). Returns
// 0, or the error that stopped it; a name in the way that is no folder denies access.
int make_folders(const std::string& folder, links trash_links)
{
    struct stat info {};
    const int found = trash_links == links::followed ? ::stat(folder.c_str(), &info)
                                                     : ::lstat(folder.c_str(), &info);
    if (found == 0)
        return S_ISDIR(info.st_mode) ? 0 : EACCES;
    if (errno != ENOENT)
        return errno == ENOTDIR ? EACCES : errno;
    if (folder == "/" || folder == ".")
        return ENOENT;
    if (const int error = make_folders(folder_of(folder), links::followed))
        return error;
    if (::mkdir(folder.c_str(), 0700) == 0)
        return 0;
    return errno == EEXIST ? make_folders(folder, trash_links) : errno;
}

// Makes the trash and its two folders where they are missing; 0 or the error.
int ready_trash(const std::string& trash, links trash_links)
{
    int error = make_folders(trash, trash_links);
    for (const char* part : {"/files", "/info"})
        if (!error)
            error = make_folders(trash + part, trash_links);
    return error;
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

// How a trash that is there refused the file, for the user.
std::string cannot_hold(const std::string& message)
{
    return " cannot hold it (" + message + ").";
}

// Moves the file into the trash folder; shown_path is what its info file records. Returns
// why the trash could not take it, empty once it did (placed then names the file in the
// trash); a refused file leaves nothing in the trash.
std::string move_into(const std::string& trash, const std::string& path,
                      const std::string& shown_path, std::string& placed)
{
    const std::string info = "[Trash Info]\nPath=" + escaped_path(shown_path) +
                             "\nDeletionDate=" + deletion_date() + "\n";
    for (int number = 1; number < 10000; ++number) {
        const std::string name = trash_name(name_of(path), number);
        const std::string info_path = trash + "/info/" + name + std::string(info_suffix);
        const std::string file_path = trash + "/files/" + name;
        // The info file is made first, exclusively: it reserves the name.
        const int fd =
            ::open(info_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return cannot_hold(io_message(errno));
        }
        checked_file file = checked_file::adopt(fd);
        struct stat taken {};
        if (::lstat(file_path.c_str(), &taken) == 0) {
            file.close();
            ::unlink(info_path.c_str());
            continue;
        }
        try {
            file.write_all(info.data(), info.size());
            file.close();
        } catch (const io_error& error) {
            ::unlink(info_path.c_str());
            return cannot_hold(error.what());
        }
        if (::rename(path.c_str(), file_path.c_str()) == 0) {
            placed = file_path;
            return {};
        }
        const int error = errno;
        ::unlink(info_path.c_str());
        return error == EXDEV ? " is on another volume." : cannot_hold(io_message(error));
    }
    return cannot_hold(io_message(EEXIST));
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

trash_result move_to_trash(const std::string& path, const std::string& home_trash,
                           const std::vector<mounted_volume>& mounts)
{
    struct stat file {};
    if (!is_file(path) || ::lstat(path.c_str(), &file) != 0)
        return {};
    std::error_code error;
    const std::string folder = std::filesystem::canonical(folder_of(path), error).string();
    if (error)
        return {};
    const std::string name = name_of(path);
    const std::string absolute = join_path(folder, name);
    const auto refused = [&](const std::string& trash, const std::string& why) {
        return trash_result{
            trash_outcome::no_trash, "No trash can take " + name + ": " + trash + why, {}};
    };
    const auto cannot_be_made = [&](const std::string& trash, int error_number) {
        return refused(trash, " cannot be made (" + io_message(error_number) + ").");
    };
    const auto move_to = [&](const std::string& trash, links trash_links,
                             const std::string& shown_path) {
        if (const int error_number = ready_trash(trash, trash_links))
            return cannot_be_made(trash, error_number);
        std::string placed;
        const std::string why = move_into(trash, path, shown_path, placed);
        return why.empty() ? trash_result{trash_outcome::trashed, {}, placed} : refused(trash, why);
    };

    // The mount, not the device: a bind mount shares its device with another mount, and a
    // rename between the two fails.
    const std::string top = volume_root_of(folder, mounts);
    if (!home_trash.empty() && volume_root_of(home_trash, mounts) == top)
        return move_to(home_trash, links::followed, absolute);

    // Any other mount's files go to that mount's own trash, named relative to its top.
    const std::string uid = std::to_string(::getuid());
    const std::string relative = absolute.substr(top == "/" ? 1 : top.size() + 1);
    const std::string shared = join_path(top, ".Trash");
    struct stat shared_info {};
    if (::lstat(shared.c_str(), &shared_info) == 0 && S_ISDIR(shared_info.st_mode) &&
        (shared_info.st_mode & S_ISVTX)) {
        const trash_result result = move_to(join_path(shared, uid), links::refused, relative);
        if (result.outcome == trash_outcome::trashed)
            return result;
    }
    return move_to(join_path(top, ".Trash-" + uid), links::refused, relative);
}

void delete_permanently(const std::string& path)
{
    // A folder is refused by unlink itself (EISDIR).
    if (::unlink(path.c_str()) != 0)
        throw_io_error(errno);
}

} // namespace zeziver
