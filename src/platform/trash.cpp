// The home trash and the trashes at the top of each mount.
#include "platform/trash.h"

#include "platform/checked_file.h"
#include "platform/folders.h"
#include "platform/io_error.h"
#include "platform/paths.h"
#include "platform/rename_no_replace.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace zeziver {

namespace {

constexpr std::string_view info_suffix = ".trashinfo";

// Whether a folder may be reached through a symbolic link: the user's own home trash may, the
// trashes at a mount's top may not, as the standard asks.
enum class links { followed, refused };

// The home trash is the user's own; a trash at a mount's top lies where others make folders.
enum class trash_place { home, volume_top };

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

// Opens the folder name in the folder at (a descriptor, or AT_FDCWD); with links::refused a
// link at its end is refused. 0 or the error; a name that is no folder denies access.
int open_folder(int at, const std::string& name, links trash_links,
                std::optional<checked_file>& opened)
{
    const int flags =
        O_RDONLY | O_DIRECTORY | O_CLOEXEC | (trash_links == links::refused ? O_NOFOLLOW : 0);
    const int fd = ::openat(at, name.c_str(), flags);
    if (fd < 0)
        return errno == ENOTDIR || errno == ELOOP ? EACCES : errno;
    opened = checked_file::adopt(fd);
    return 0;
}

// The same, made with mode 0700 first when missing.
int make_and_open_folder(const checked_file& at, const char* name, links trash_links,
                         std::optional<checked_file>& opened)
{
    if (::mkdirat(at.descriptor(), name, 0700) != 0 && errno != EEXIST)
        return errno;
    return open_folder(at.descriptor(), name, trash_links, opened);
}

// A trash at a volume's top lies where other users can make folders: it takes the user's
// files only when it is a folder of the user's own that nobody else may enter.
bool is_private_folder(const checked_file& folder)
{
    struct stat info {};
    return ::fstat(folder.descriptor(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::getuid() && (info.st_mode & 0777) == 0700;
}

// A trash ready for a move: its files and info folders held open, so that the folders checked
// are the ones written into, whatever is renamed meanwhile.
struct open_trash {
    std::optional<checked_file> files;
    std::optional<checked_file> info;
};

// Makes the trash and its two folders where they are missing and opens them. Returns why the
// trash cannot take a file, empty when it can.
std::string ready_trash(const std::string& trash, trash_place place, open_trash& opened)
{
    const links trash_links = place == trash_place::home ? links::followed : links::refused;
    std::optional<checked_file> folder;
    int error = make_folders(trash, trash_links);
    if (!error)
        error = open_folder(AT_FDCWD, trash, trash_links, folder);
    if (!error && place == trash_place::volume_top && !is_private_folder(*folder))
        return " is not a private folder of this user.";
    if (!error)
        error = make_and_open_folder(*folder, "files", trash_links, opened.files);
    if (!error)
        error = make_and_open_folder(*folder, "info", trash_links, opened.info);
    return error ? " cannot be made (" + io_message_in_words(error) + ")." : std::string();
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

// Reserves name in the trash by making its info file, exclusively, with the text info. 0,
// EEXIST when another file has the name, or the error.
int reserve_name(const open_trash& trash, const std::string& info_name, const std::string& info)
{
    const int fd = ::openat(trash.info->descriptor(), info_name.c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno;
    checked_file file = checked_file::adopt(fd);
    try {
        file.write_all(info.data(), info.size());
        file.close();
    } catch (const io_error& error) {
        ::unlinkat(trash.info->descriptor(), info_name.c_str(), 0);
        return error.error_number() ? error.error_number() : ENOSPC;
    }
    return 0;
}

// Moves the file into the trash; shown_path is what its info file records. Returns why the
// trash could not take it, empty once it did (placed then holds its name in files/); a
// refused file leaves nothing in the trash.
std::string move_into(const open_trash& trash, const std::string& path,
                      const std::string& shown_path, std::string& placed)
{
    const std::string info = "[Trash Info]\nPath=" + escaped_path(shown_path) +
                             "\nDeletionDate=" + deletion_date() + "\n";
    for (int number = 1; number < 10000; ++number) {
        const std::string name = trash_name(name_of(path), number);
        const std::string info_name = name + std::string(info_suffix);
        if (const int error = reserve_name(trash, info_name, info)) {
            if (error == EEXIST)
                continue;
            return cannot_hold(io_message_in_words(error));
        }
        // A file of that name in files/ without an info file, however late it came, stays:
        // the move never replaces it and takes the next name instead.
        const int error =
            rename_no_replace(AT_FDCWD, path.c_str(), trash.files->descriptor(), name.c_str());
        if (error == 0) {
            placed = name;
            return {};
        }
        ::unlinkat(trash.info->descriptor(), info_name.c_str(), 0);
        if (error == EEXIST)
            continue;
        return error == EXDEV ? " is on another volume." : cannot_hold(io_message_in_words(error));
    }
    return cannot_hold(io_message_in_words(EEXIST));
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
    const auto move_to = [&](const std::string& trash, trash_place place,
                             const std::string& shown_path) {
        open_trash opened;
        std::string placed;
        std::string why = ready_trash(trash, place, opened);
        if (why.empty())
            why = move_into(opened, path, shown_path, placed);
        return why.empty()
                   ? trash_result{trash_outcome::trashed, {}, join_path(trash, "files/" + placed)}
                   : refused(trash, why);
    };

    // The mount, not the device: a bind mount shares its device with another mount, and a
    // rename between the two fails.
    const std::string top = volume_root_of(folder, mounts);
    if (!home_trash.empty() && volume_root_of(home_trash, mounts) == top)
        return move_to(home_trash, trash_place::home, absolute);

    // Any other mount's files go to that mount's own trash, named relative to its top.
    const std::string uid = std::to_string(::getuid());
    const std::string relative = absolute.substr(top == "/" ? 1 : top.size() + 1);
    const std::string shared = join_path(top, ".Trash");
    struct stat shared_info {};
    if (::lstat(shared.c_str(), &shared_info) == 0 && S_ISDIR(shared_info.st_mode) &&
        (shared_info.st_mode & S_ISVTX)) {
        const trash_result result =
            move_to(join_path(shared, uid), trash_place::volume_top, relative);
        if (result.outcome == trash_outcome::trashed)
            return result;
    }
    return move_to(join_path(top, ".Trash-" + uid), trash_place::volume_top, relative);
}

void delete_permanently(const std::string& path)
{
    // A folder is refused by unlink itself (EISDIR).
    if (::unlink(path.c_str()) != 0)
        throw_io_error(errno);
}

} // namespace zeziver
