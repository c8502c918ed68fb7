// Temporary-file-and-rename output writer.
#include "platform/output_file.h"

#include "platform/folders.h"
#include "platform/hidden_names.h"
#include "platform/interrupt_cleanup.h"
#include "platform/io_error.h"
#include "platform/paths.h"
#include "platform/refusal.h"
#include "platform/set_journal.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace zeziver {

namespace {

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

// Removes the temporary files of writers that are gone (a crash, a kill) from the folder,
// but none that the journal of an unfinished set holds.
// Temporaries of writers that are gone, as the folder held them before any set was recovered:
// one a recovery has renamed or removed since is no longer there to remove.
void remove_abandoned_temporaries(int folder, const std::vector<hidden_entry>& hidden,
                                  const std::set<std::string>& held)
{
    for (const auto& [name, owner] : hidden) {
        if (owner.kind != hidden_kind::temporary || !process_is_gone(owner.pid) ||
            held.contains(name))
            continue;
        struct stat info {};
        if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(info.st_mode))
            ::unlinkat(folder, name.c_str(), 0);
    }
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

// In a shared sticky folder (/tmp) only the file's or the folder's owner may replace a file,
// whatever its mode says: the rename would fail after the earlier file got its second name.
bool may_replace_in(int folder, const struct stat& existing)
{
    struct stat info {};
    if (::fstat(folder, &info) != 0 || !(info.st_mode & S_ISVTX))
        return true;
    const uid_t user = ::geteuid();
    return user == 0 || existing.st_uid == user || info.st_uid == user;
}

// The replaced file's permission bits, and its setuid, setgid and sticky bits where it is the
// user's own file (for someone else's, they would be the user's to give).
mode_t kept_mode(const struct stat& existing)
{
    return existing.st_mode & (existing.st_uid == ::geteuid() ? 07777 : 0777);
}

bool same_folder(int first, int second)
{
    struct stat one {};
    struct stat other {};
    return ::fstat(first, &one) == 0 && ::fstat(second, &other) == 0 &&
           one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

} // namespace

bool is_output_temporary(const std::string& name)
{
    return hidden_name_owner(name).has_value();
}

output_file::output_file(const std::string& target_path)
    : target_(target_path), folder_(checked_file::adopt(-1))
{
    const std::string real_target = follow_links(target_path);
    name_ = name_of(real_target);
    // Names are used relative to the open folder, so that the temporary file's name fits
    // wherever the target's does, however long the folder's path.
    folder_path_ = absolute_path(folder_of(real_target));
    folder_ = open_folder(folder_path_);
    // An earlier set cut short is made whole (old or new) before anything else is written
    // here; one that still cannot be keeps every name it holds.
    // One reading of the folder's hidden names serves the recovery and the clean-up.
    const std::vector<hidden_entry> hidden = hidden_entries_in(folder_.descriptor());
    const std::set<std::string> held =
        recover_output_sets(folder_.descriptor(), folder_path_, hidden);
    if (held.contains(name_))
        throw refusal("", target_path,
                      " belongs to a set of files whose replacement is unfinished; it is left as "
                      "it is until that set is put back");
    remove_abandoned_temporaries(folder_.descriptor(), hidden, held);
    // Hidden so that a listing taken during the write does not show it; unique per
    // process and writer so that two writers never share a temporary file.
    for (;;) {
        temporary_ = hidden_name(hidden_kind::temporary, name_);
        // Between its creation and its record an interrupt would leave the file behind.
        const interrupts_held held;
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

bool output_file::prepare(bool flush_always)
{
    const int folder = folder_.descriptor();
    const int fd = file_->descriptor();
    struct stat existing {};
    const bool replaces = ::fstatat(folder, name_.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0;
    if (replaces) {
        // Only a regular file is replaced, and only one that a plain write could change: a
        // read-only file, or someone else's in a shared folder, stays as it was.
        if (S_ISDIR(existing.st_mode))
            abandon(EISDIR);
        if (!S_ISREG(existing.st_mode))
            abandon(EACCES);
        if (::faccessat(folder, name_.c_str(), W_OK, AT_EACCESS) != 0)
            abandon(errno);
        if (!may_replace_in(folder, existing))
            abandon(EACCES);
        if (existing.st_uid != ::geteuid() || existing.st_gid != ::getegid())
            keep_owner(fd, existing);
        if (::fchmod(fd, kept_mode(existing)) != 0)
            abandon(errno);
    }
    // A file that replaces another must be on disk before the rename, or a crash could leave
    // neither; a new file alone risks nothing, and skipping the flush keeps it as fast as cp.
    // A set flushes every file: its journal may finish it after a power cut.
    if ((replaces || flush_always) && ::fdatasync(fd) != 0 && errno != EINVAL)
        abandon(errno);
    try {
        file_->close();
    } catch (const io_error&) {
        file_.reset();
        ::unlinkat(folder, temporary_.c_str(), 0);
        throw;
    }
    return replaces;
}

bool output_file::replaces() const
{
    struct stat existing {};
    return ::fstatat(folder_.descriptor(), name_.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0;
}

void output_file::commit()
{
    prepare(false);
    if (::renameat(folder_.descriptor(), temporary_.c_str(), folder_.descriptor(), name_.c_str()) !=
        0)
        abandon(errno);
    file_.reset();
}

output_file& output_set::add(const std::string& target_path)
{
    naming_failures(target_path,
                    [&] { files_.push_back(std::make_unique<output_file>(target_path)); });
    return *files_.back();
}

void output_set::write_all(output_file& file, const void* data, std::size_t size)
{
    naming_failures(file.target_path(), [&] { file.write_all(data, size); });
}

void output_set::move_out(const std::string& path)
{
    moved_out_.push_back(path);
}

void output_set::commit()
{
    if (files_.empty())
        return;
    // A name that cannot be replaced (a folder, someone else's file) is found before any
    // earlier file of the set is touched.
    // Every file of a set that replaces an earlier file goes to disk before the journal: the
    // journal may finish the set after a power cut.
    const bool durable =
        !moved_out_.empty() || std::any_of(files_.begin(), files_.end(),
                                           [](const auto& file) { return file->replaces(); });
    std::vector<placed_entry> entries;
    for (const auto& file : files_) {
        bool replaces = false;
        naming_failures(file->target_path(), [&] { replaces = file->prepare(durable); });
        entries.push_back({{"", file->name_, file->temporary_,
                            replaces ? hidden_name(hidden_kind::previous, file->name_) : ""},
                           file->folder_.descriptor(),
                           file->folder_path_,
                           file->target_path()});
    }
    std::vector<checked_file> folders;
    for (const std::string& path : moved_out_) {
        folders.push_back(open_folder(folder_of(path)));
        entries.push_back({{"", name_of(path), "", ""},
                           folders.back().descriptor(),
                           absolute_path(folder_of(path)),
                           path});
    }
    // The journal lies in the first file's folder; a name elsewhere (through a link) is
    // recorded with its folder's path.
    const int journal_folder = files_.front()->folder_.descriptor();
    for (placed_entry& placed : entries) {
        if (!same_folder(placed.folder, journal_folder))
            placed.entry.folder = placed.folder_path;
    }
    // From here the journal answers for the temporary files: an interrupt must not remove
    // one that it still names.
    const interrupts_held held;
    for (const auto& file : files_)
        forget_temporary(file.get());
    try {
        commit_set(journal_folder, std::move(entries));
    } catch (...) {
        for (const auto& file : files_)
            file->file_.reset();
        throw;
    }
    for (const auto& file : files_)
        file->file_.reset();
}

} // namespace zeziver
