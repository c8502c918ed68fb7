// Temporary-file-and-rename output writer.
#include "platform/output_file.h"

#include "platform/interrupt_cleanup.h"
#include "platform/io_error.h"
#include "platform/paths.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace zeziver {

namespace {

std::atomic<unsigned> temporary_counter{0};

constexpr std::string_view temporary_mark = "zeziver-";

// The writer's process id in a temporary file's name, 0 for any other name. The name is
// "." NAME ".zeziver-" PID "-" N, or ".zeziver-" PID "-" N.
long temporary_owner(std::string_view name)
{
    const std::size_t mark = name.rfind(temporary_mark);
    if (name.empty() || name[0] != '.' || mark == std::string::npos || mark == 0 ||
        name[mark - 1] != '.')
        return 0;
    const std::string numbers(name.substr(mark + temporary_mark.size()));
    const std::size_t dash = numbers.find('-');
    const auto all_digits = [](const std::string& text) {
        return !text.empty() && text.size() <= 10 &&
               text.find_first_not_of("0123456789") == std::string::npos;
    };
    if (dash == std::string::npos || !all_digits(numbers.substr(0, dash)) ||
        !all_digits(numbers.substr(dash + 1)))
        return 0;
    const long pid = std::strtol(numbers.c_str(), nullptr, 10);
    return pid <= INT_MAX ? pid : 0;
}

std::string temporary_name(const std::string& name)
{
    std::string suffix(temporary_mark);
    suffix += std::to_string(::getpid());
    suffix += '-';
    suffix += std::to_string(temporary_counter++);
    // The long form names the file it belongs to; a name near the length limit gets the
    // short one instead.
    if (name.size() + suffix.size() + 2 <= NAME_MAX)
        return "." + name + "." + suffix;
    return "." + suffix;
}

// Where a chain of symbolic links ends: the file a plain write through the name would reach.
std::string follow_links(std::string path)
{
    for (int hops = 0;; ++hops) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return path;
        if (hops == 40)
            throw_io_error(ELOOP);
        std::string text(PATH_MAX, '\0');
        const ssize_t length = ::readlink(path.c_str(), text.data(), text.size());
        if (length < 0)
            throw_io_error(errno);
        text.resize(static_cast<std::size_t>(length));
        path = text.front() == '/' ? text : join_path(folder_of(path), text);
    }
}

checked_file open_folder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        throw_io_error(errno);
    return checked_file::adopt(fd);
}

// Removes the temporary files of writers that are gone (a crash, a kill) from the folder.
void remove_abandoned_temporaries(int folder)
{
    const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return;
    }
    std::vector<std::string> abandoned;
    while (const dirent* entry = ::readdir(dir)) {
        const long pid = temporary_owner(entry->d_name);
        if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
            abandoned.emplace_back(entry->d_name);
    }
    for (const std::string& name : abandoned) {
        struct stat info {};
        if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(info.st_mode))
            ::unlinkat(folder, name.c_str(), 0);
    }
    ::closedir(dir);
}

// Gives the new file the replaced file's owner and group where the system lets this user
// (root can; others may keep a group they belong to).
void keep_owner(int fd, const struct stat& existing)
{
    if (::fchown(fd, existing.st_uid, existing.st_gid) != 0 &&
        ::fchown(fd, static_cast<uid_t>(-1), existing.st_gid) != 0) {
        // Otherwise the file becomes this user's, as any new file would.
    }
}

} // namespace

bool is_output_temporary(std::string_view name)
{
    return temporary_owner(name) > 0;
}

output_file::output_file(const std::string& target_path)
    : target_(target_path), folder_(checked_file::adopt(-1))
{
    const std::string real_target = follow_links(target_path);
    name_ = name_of(real_target);
    // Names are used relative to the open folder, so that the temporary file's name fits
    // wherever the target's does, however long the folder's path.
    folder_ = open_folder(folder_of(real_target));
    remove_abandoned_temporaries(folder_.descriptor());
    // Hidden so that a listing taken during the write does not show it; unique per
    // process and writer so that two writers never share a temporary file.
    for (;;) {
        temporary_ = temporary_name(name_);
        const int fd = ::openat(folder_.descriptor(), temporary_.c_str(),
                                O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            file_.emplace(checked_file::adopt(fd));
            track_temporary(this, folder_.descriptor(), temporary_);
            return;
        }
        if (errno != EEXIST && errno != EINTR)
            throw_io_error(errno);
    }
}

output_file::~output_file()
{
    if (file_) {
        file_.reset();
        ::unlinkat(folder_.descriptor(), temporary_.c_str(), 0);
    }
    if (!previous_.empty())
        ::unlinkat(folder_.descriptor(), previous_.c_str(), 0);
    // Once renamed into place the temporary name is gone: removing it on an interrupt up to
    // here finds nothing.
    forget_temporary(this);
}

void output_file::write_all(const void* data, std::size_t size)
{
    file_->write_all(data, size);
}

void output_file::abandon(int error_number)
{
    file_.reset();
    ::unlinkat(folder_.descriptor(), temporary_.c_str(), 0);
    throw_io_error(error_number);
}

void output_file::prepare()
{
    const int folder = folder_.descriptor();
    const int fd = file_->descriptor();
    struct stat existing {};
    if (::fstatat(folder, name_.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0) {
        // Only a regular file is replaced, and only one that a plain write could change: a
        // read-only file, or someone else's in a shared folder, stays as it was.
        if (S_ISDIR(existing.st_mode))
            abandon(EISDIR);
        if (!S_ISREG(existing.st_mode))
            abandon(EACCES);
        if (::faccessat(folder, name_.c_str(), W_OK, AT_EACCESS) != 0)
            abandon(errno);
        if (existing.st_uid != ::geteuid() || existing.st_gid != ::getegid())
            keep_owner(fd, existing);
        if (::fchmod(fd, existing.st_mode & 0777) != 0)
            abandon(errno);
        // A file that replaces another must be on disk before the rename, or a crash could
        // leave neither; a new file risks nothing, and skipping the flush keeps it as fast as
        // cp.
        if (::fdatasync(fd) != 0 && errno != EINVAL)
            abandon(errno);
    }
    try {
        file_->close();
    } catch (const io_error&) {
        file_.reset();
        ::unlinkat(folder, temporary_.c_str(), 0);
        throw;
    }
}

void output_file::put_in_place(bool keep_previous)
{
    const int folder = folder_.descriptor();
    struct stat existing {};
    const bool replaced = ::fstatat(folder, name_.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0;
    bool moved_away = false;
    if (keep_previous && replaced) {
        previous_ = temporary_name(name_);
        // A hard link keeps the earlier file whole under the hidden name; where the file
        // system has none, the earlier file moves there instead.
        if (::linkat(folder, name_.c_str(), folder, previous_.c_str(), 0) != 0) {
            if (::renameat(folder, name_.c_str(), folder, previous_.c_str()) != 0) {
                const int error = errno;
                previous_.clear();
                abandon(error);
            }
            moved_away = true;
        }
    }
    if (::renameat(folder, temporary_.c_str(), folder, name_.c_str()) != 0) {
        const int error = errno;
        if (moved_away)
            ::renameat(folder, previous_.c_str(), folder, name_.c_str());
        forget_previous();
        abandon(error);
    }
    file_.reset();
}

void output_file::put_back()
{
    const int folder = folder_.descriptor();
    if (!previous_.empty())
        ::renameat(folder, previous_.c_str(), folder, name_.c_str());
    else
        ::unlinkat(folder, name_.c_str(), 0);
    previous_.clear();
}

void output_file::forget_previous()
{
    if (!previous_.empty())
        ::unlinkat(folder_.descriptor(), previous_.c_str(), 0);
    previous_.clear();
}

void output_file::commit()
{
    prepare();
    put_in_place(false);
}

namespace {

// Runs one step on a file of a set; its failure names the file.
template <typename Step> void naming_failure(const std::string& path, Step&& step)
{
    try {
        step();
    } catch (const io_error& error) {
        throw error.naming(path);
    }
}

} // namespace

output_file& output_set::add(const std::string& target_path)
{
    naming_failure(target_path,
                   [&] { files_.push_back(std::make_unique<output_file>(target_path)); });
    return *files_.back();
}

void output_set::write_all(output_file& file, const void* data, std::size_t size)
{
    naming_failure(file.target_path(), [&] { file.write_all(data, size); });
}

void output_set::commit()
{
    // A name that cannot be replaced (a folder, someone else's file) is found before any
    // earlier file of the set is touched.
    for (const auto& file : files_)
        naming_failure(file->target_path(), [&] { file->prepare(); });
    for (std::size_t i = 0; i < files_.size(); ++i) {
        try {
            naming_failure(files_[i]->target_path(),
                           [&] { files_[i]->put_in_place(i + 1 < files_.size()); });
        } catch (const io_error&) {
            for (std::size_t done = i; done-- > 0;)
                files_[done]->put_back();
            throw;
        }
    }
    for (const auto& file : files_)
        file->forget_previous();
}

} // namespace zeziver
