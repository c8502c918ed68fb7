// An output set's commit and its recovery, both driven by the journal beside the files.
#include "platform/set_journal.h"

#include "platform/checked_file.h"
#include "platform/hidden_names.h"
#include "platform/interrupt_cleanup.h"
#include "platform/io_error.h"
#include "platform/paths.h"
#include "platform/refusal.h"
#include "platform/trash.h"
#include "platform/volumes.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace zeziver {

namespace {

std::atomic<commit_step_check> step_check{nullptr};

int check_step(commit_step step)
{
    const commit_step_check check = step_check.load();
    return check ? check(step) : 0;
}

// Journals this process is committing now: their writer is alive but not gone astray.
std::mutex commits_lock;
std::set<std::string> commits_running;

// Layout: the first line, then for every entry its folder, name, temporary and previous names,
// each ended by a zero byte (file names hold any byte but "/" and zero), then "end" and a zero.
constexpr std::string_view journal_first_line = "zeziver output set 1\n";
constexpr std::string_view journal_end = "end";
// A journal of thousands of entries is no journal this program wrote.
constexpr std::int64_t largest_journal = std::int64_t{1} << 20;

std::string journal_text(const std::vector<placed_entry>& entries)
{
    std::string text(journal_first_line);
    for (const placed_entry& placed : entries) {
        for (const std::string* field : {&placed.entry.folder, &placed.entry.name,
                                         &placed.entry.temporary, &placed.entry.previous}) {
            text += *field;
            text += '\0';
        }
    }
    text += journal_end;
    text += '\0';
    return text;
}

bool plain_name(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

// A hidden name of the kind expected, or none where none may be.
bool hidden_of_kind(const std::string& name, hidden_kind kind, bool may_be_empty)
{
    if (name.empty())
        return may_be_empty;
    const std::optional<hidden_owner> owner = hidden_name_owner(name);
    return plain_name(name) && owner && owner->kind == kind;
}

// The entries of a journal, nothing for a text this program did not write: only names of
// this program's forms are ever renamed or removed.
std::optional<std::vector<set_entry>> parse_journal(const std::string& text)
{
    if (!text.starts_with(journal_first_line))
        return std::nullopt;
    std::vector<std::string> fields;
    std::size_t at = journal_first_line.size();
    while (at < text.size()) {
        const std::size_t end = text.find('\0', at);
        if (end == std::string::npos)
            return std::nullopt;
        fields.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    if (fields.empty() || fields.back() != journal_end || (fields.size() - 1) % 4 != 0)
        return std::nullopt;
    std::vector<set_entry> entries;
    for (std::size_t i = 0; i + 1 < fields.size(); i += 4) {
        set_entry entry{fields[i], fields[i + 1], fields[i + 2], fields[i + 3]};
        const bool moved_out = entry.temporary.empty();
        if ((!entry.folder.empty() && entry.folder.front() != '/') || !plain_name(entry.name) ||
            !hidden_of_kind(entry.temporary, hidden_kind::temporary, true) ||
            !hidden_of_kind(entry.previous, hidden_kind::previous, true) ||
            (moved_out && !entry.previous.empty()))
            return std::nullopt;
        entries.push_back(std::move(entry));
    }
    return entries;
}

void flush_folder(int folder)
{
    const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        throw_io_error(errno);
    checked_file held = checked_file::adopt(fd);
    if (::fsync(fd) != 0 && errno != EINVAL)
        throw_io_error(errno);
}

// The journal reaches its name only complete (and, for a durable set, on disk), so a journal
// under that name always tells the whole plan.
void write_journal(int folder, const std::string& journal, const std::string& text, bool durable)
{
    const std::string temporary = hidden_name(hidden_kind::temporary, journal);
    const int fd = ::openat(folder, temporary.c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        throw_io_error(errno);
    try {
        checked_file file = checked_file::adopt(fd);
        file.write_all(text.data(), text.size());
        if (durable && ::fsync(fd) != 0 && errno != EINVAL)
            throw_io_error(errno);
        file.close();
        if (const int error = check_step(commit_step::write_journal))
            throw_io_error(error);
        if (::renameat(folder, temporary.c_str(), folder, journal.c_str()) != 0)
            throw_io_error(errno);
    } catch (const io_error&) {
        ::unlinkat(folder, temporary.c_str(), 0);
        throw;
    }
    if (durable)
        flush_folder(folder);
}

std::optional<struct stat> entry_at(int folder, const std::string& name)
{
    struct stat info {};
    if (name.empty() || ::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    return info;
}

bool exists_at(int folder, const std::string& name)
{
    return entry_at(folder, name).has_value();
}

bool is_new_file(const set_entry& entry)
{
    return !entry.temporary.empty();
}

// Every new file of the set stands under its name: the set is complete.
bool all_in_place(const std::vector<placed_entry>& entries)
{
    for (const placed_entry& placed : entries) {
        if (is_new_file(placed.entry) && exists_at(placed.folder, placed.entry.temporary))
            return false;
    }
    return true;
}

// A failed step of putting back or finishing, and the file it concerned.
struct step_failure {
    int error = 0;
    const placed_entry* entry = nullptr;
};

int made_or_error(bool made)
{
    return made ? 0 : errno;
}

// Puts one name back as it was before the set: the earlier file under its name, or no file
// where there was none; the new file goes. Decided by what the folder holds now, so that it
// serves a commit that failed half-way and one that a crash stopped anywhere.
int put_back(const placed_entry& placed)
{
    const set_entry& entry = placed.entry;
    const int folder = placed.folder;
    if (!is_new_file(entry))
        return 0;
    if (const int error = check_step(commit_step::put_back))
        return error;
    const std::optional<struct stat> earlier = entry_at(folder, entry.previous);
    if (earlier) {
        const std::optional<struct stat> now = entry_at(folder, entry.name);
        // Still two names of the earlier file: the new file never went in.
        if (now && now->st_dev == earlier->st_dev && now->st_ino == earlier->st_ino) {
            if (::unlinkat(folder, entry.previous.c_str(), 0) != 0)
                return errno;
        } else if (::renameat(folder, entry.previous.c_str(), folder, entry.name.c_str()) != 0) {
            return errno;
        }
    } else if (entry.previous.empty() && !exists_at(folder, entry.temporary) &&
               exists_at(folder, entry.name)) {
        // The name held nothing before the set.
        if (::unlinkat(folder, entry.name.c_str(), 0) != 0)
            return errno;
    }
    if (exists_at(folder, entry.temporary) && ::unlinkat(folder, entry.temporary.c_str(), 0) != 0)
        return errno;
    return 0;
}

step_failure put_all_back(const std::vector<placed_entry>& entries)
{
    // Every name is tried, so that one that fails leaves as few others changed as can be.
    step_failure first;
    for (const placed_entry& placed : entries) {
        if (const int error = put_back(placed); error && !first.error)
            first = {error, &placed};
    }
    return first;
}

// Once every new file is in place: the earlier copies go, the pieces moved out go to the
// trash. A copy that cannot be removed keeps the journal (the next writer tries again); a
// piece no trash takes stays where it is, and why is returned.
struct finish_result {
    bool keep_journal = false;
    std::vector<std::string> pieces_left; // the trash's reason for each
};

finish_result finish_set(const std::vector<placed_entry>& entries)
{
    finish_result result;
    for (const placed_entry& placed : entries) {
        const set_entry& entry = placed.entry;
        if (entry.previous.empty() || !exists_at(placed.folder, entry.previous))
            continue;
        int error = check_step(commit_step::remove_previous);
        if (!error)
            error = made_or_error(::unlinkat(placed.folder, entry.previous.c_str(), 0) == 0);
        if (error)
            result.keep_journal = true;
    }
    std::optional<std::vector<mounted_volume>> mounts;
    for (const placed_entry& placed : entries) {
        const set_entry& entry = placed.entry;
        const std::optional<struct stat> piece = entry_at(placed.folder, entry.name);
        if (is_new_file(entry) || !piece || !S_ISREG(piece->st_mode))
            continue;
        if (check_step(commit_step::move_out) != 0) {
            result.keep_journal = true;
            continue;
        }
        if (!mounts)
            mounts = read_mount_info();
        const trash_result trashed =
            move_to_trash(join_path(placed.folder_path, entry.name), home_trash_folder(), *mounts);
        if (trashed.outcome == trash_outcome::no_trash)
            result.pieces_left.push_back(trashed.problem);
    }
    return result;
}

bool remove_journal(int folder, const std::string& journal)
{
    if (check_step(commit_step::remove_journal) != 0)
        return false;
    return ::unlinkat(folder, journal.c_str(), 0) == 0;
}

// Where each file of a set stands after a put-back that failed, for the user.
std::string whereabouts(const std::vector<placed_entry>& entries)
{
    std::string text;
    for (const placed_entry& placed : entries) {
        const set_entry& entry = placed.entry;
        if (!is_new_file(entry))
            continue;
        std::string where;
        const bool new_waits = exists_at(placed.folder, entry.temporary);
        const bool earlier_aside = exists_at(placed.folder, entry.previous);
        const bool named = exists_at(placed.folder, entry.name);
        if (earlier_aside && !new_waits)
            where = entry.name + " is the new file, the earlier one is " + entry.previous;
        else if (earlier_aside && !named)
            where = "the earlier " + entry.name + " is " + entry.previous;
        else if (!new_waits && entry.previous.empty() && named)
            where = entry.name + " is the new file";
        if (!where.empty())
            text += (text.empty() ? "" : "; ") + where;
    }
    return text;
}

class running_commit {
  public:
    explicit running_commit(std::string journal) : journal_(std::move(journal))
    {
        std::lock_guard lock(commits_lock);
        commits_running.insert(journal_);
    }
    ~running_commit()
    {
        std::lock_guard lock(commits_lock);
        commits_running.erase(journal_);
    }
    running_commit(const running_commit&) = delete;
    running_commit& operator=(const running_commit&) = delete;

  private:
    std::string journal_;
};

bool commit_is_running(const std::string& journal)
{
    std::lock_guard lock(commits_lock);
    return commits_running.contains(journal);
}

// Keeps the earlier file of the entry's name under its previous name: as a second name where
// the folder allows (the name never stands empty), else moved there.
void keep_previous(const placed_entry& placed)
{
    const set_entry& entry = placed.entry;
    const int folder = placed.folder;
    int error = check_step(commit_step::link_previous);
    if (!error)
        error = made_or_error(
            ::linkat(folder, entry.name.c_str(), folder, entry.previous.c_str(), 0) == 0);
    if (!error)
        return;
    // FAT and exFAT have no hard links, and some folders refuse them (EPERM): move instead.
    error = check_step(commit_step::move_previous);
    if (!error)
        error = made_or_error(
            ::renameat(folder, entry.name.c_str(), folder, entry.previous.c_str()) == 0);
    if (error)
        throw_io_error(error);
}

void put_in_place(const placed_entry& placed)
{
    const set_entry& entry = placed.entry;
    int error = check_step(commit_step::put_in_place);
    if (!error)
        error = made_or_error(::renameat(placed.folder, entry.temporary.c_str(), placed.folder,
                                         entry.name.c_str()) == 0);
    if (error)
        throw_io_error(error);
}

void flush_folders(const std::vector<placed_entry>& entries)
{
    std::set<int> flushed;
    for (const placed_entry& placed : entries) {
        if (flushed.insert(placed.folder).second)
            flush_folder(placed.folder);
    }
}

// Opens the folders of a journal's entries; nothing when one cannot be opened.
struct opened_entries {
    std::vector<checked_file> folders;
    std::vector<placed_entry> entries;
};

std::optional<opened_entries> open_entries(int folder, const std::string& folder_path,
                                           const std::vector<set_entry>& entries)
{
    opened_entries opened;
    for (const set_entry& entry : entries) {
        placed_entry placed{entry, folder, folder_path, join_path(folder_path, entry.name)};
        if (!entry.folder.empty()) {
            const int fd = ::open(entry.folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
            if (fd < 0)
                return std::nullopt;
            opened.folders.push_back(checked_file::adopt(fd));
            placed.folder = fd;
            placed.folder_path = entry.folder;
            placed.shown_path = join_path(entry.folder, entry.name);
        }
        opened.entries.push_back(std::move(placed));
    }
    return opened;
}

// The journal's entries, nothing for a file that is no journal of this user's.
std::optional<std::vector<set_entry>> read_journal(int folder, const std::string& name)
{
    const int fd = ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    checked_file file = checked_file::adopt(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid() ||
        info.st_size > largest_journal)
        return std::nullopt;
    std::string text(static_cast<std::size_t>(info.st_size), '\0');
    try {
        file.read_exact(text.data(), text.size());
    } catch (const io_error&) {
        return std::nullopt;
    }
    return parse_journal(text);
}

void hold_names(const std::vector<set_entry>& entries, std::set<std::string>& held)
{
    for (const set_entry& entry : entries) {
        if (entry.folder.empty()) {
            held.insert(entry.name);
            held.insert(entry.temporary);
            held.insert(entry.previous);
        }
    }
    held.erase(std::string());
}

} // namespace

void set_commit_step_check(commit_step_check check)
{
    step_check.store(check);
}

bool is_durable(const std::vector<placed_entry>& entries)
{
    return std::any_of(entries.begin(), entries.end(), [](const placed_entry& placed) {
        return !placed.entry.previous.empty() || !is_new_file(placed.entry);
    });
}

void commit_set(int journal_folder, std::vector<placed_entry> entries)
{
    // A set that replaces or moves out no earlier file risks none: a power cut can cost only
    // new files, as for a single new file, and the flushes are spared.
    const bool durable = is_durable(entries);
    const std::string journal = hidden_name(hidden_kind::journal, std::string());
    const running_commit running(journal);
    // From the journal to its removal no interrupt ends the process: a Ctrl-C there waits
    // until the set is whole.
    const interrupts_held held;
    const placed_entry* current = &entries.front();
    try {
        write_journal(journal_folder, journal, journal_text(entries), durable);
        for (const placed_entry& placed : entries) {
            current = &placed;
            if (!is_new_file(placed.entry))
                continue;
            if (!placed.entry.previous.empty())
                keep_previous(placed);
            put_in_place(placed);
        }
        current = &entries.front();
        // The renames are on disk before any earlier file goes: a power cut must find either.
        if (durable)
            flush_folders(entries);
    } catch (const io_error& error) {
        const io_error named = error.naming(current->shown_path);
        const step_failure failed = put_all_back(entries);
        if (!failed.error) {
            ::unlinkat(journal_folder, journal.c_str(), 0);
            throw named;
        }
        // Told in words: this message is the program's own, and the names matter more here
        // than any number.
        throw io_error(named.reason_in_words() + ". Putting the earlier files back failed too (" +
                           system_words(failed.error) + " at " + failed.entry->entry.name + "): " +
                           whereabouts(entries) + ". The next write into the folder puts them back",
                       error.error_number())
            .naming(current->shown_path);
    }
    const finish_result finished = finish_set(entries);
    if (!finished.keep_journal)
        remove_journal(journal_folder, journal);
    if (!finished.pieces_left.empty()) {
        std::string text;
        for (const std::string& problem : finished.pieces_left)
            text += shown_message(problem) + " ";
        throw refusal(text + "It stays beside the new files, which are in place.");
    }
}

std::set<std::string> recover_output_sets(int folder, const std::string& folder_path,
                                          const std::vector<hidden_entry>& hidden)
{
    std::set<std::string> held;
    for (const auto& [journal, owner] : hidden) {
        if (owner.kind != hidden_kind::journal)
            continue;
        const bool writer_gone =
            owner.pid == ::getpid() ? !commit_is_running(journal) : process_is_gone(owner.pid);
        const std::optional<std::vector<set_entry>> entries = read_journal(folder, journal);
        if (!entries)
            continue;
        if (!writer_gone) {
            hold_names(*entries, held);
            continue;
        }
        const interrupts_held interrupts;
        std::optional<opened_entries> opened = open_entries(folder, folder_path, *entries);
        bool done = false;
        if (opened) {
            if (all_in_place(opened->entries))
                done = !finish_set(opened->entries).keep_journal;
            else
                done = put_all_back(opened->entries).error == 0;
        }
        if (!done || !remove_journal(folder, journal))
            hold_names(*entries, held);
    }
    return held;
}

void recover_output_sets(const std::string& folder_path)
{
    const int fd = ::open(folder_path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    const checked_file folder = checked_file::adopt(fd);
    recover_output_sets(fd, folder_path, hidden_entries_in(fd));
}

} // namespace zeziver
