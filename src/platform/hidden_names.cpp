// Making and reading the hidden names of output writers.
#include "platform/hidden_names.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <unistd.h>

namespace zeziver {

namespace {

// Builds hidden names from a marker, a kind word, the process id and a counter, and parses them
// back so that a folder scan can tell which process made an entry. hidden_name and
// hidden_name_owner must agree on this layout; both take the kind words from kind_word. The
// counter is atomic, so threads naming files at once draw different numbers.
std::atomic<unsigned> hidden_counter{0};

constexpr std::string_view mark = "zeziver-";

std::string_view kind_word(hidden_kind kind)
{
    switch (kind) {
    case hidden_kind::previous:
        return "old-";
    case hidden_kind::journal:
        return "set-";
    case hidden_kind::temporary:
        break;
    }
    return "";
}

bool all_digits(std::string_view text)
{
    // Ten digits hold the largest 32-bit counter value, 4294967295; a process id above INT_MAX is
    // refused later by the range check.
    return !text.empty() && text.size() <= 10 &&
           text.find_first_not_of("0123456789") == std::string_view::npos;
}

} // namespace

std::string hidden_name(hidden_kind kind, const std::string& name)
{
    std::string suffix(mark);
    suffix += kind_word(kind);
    suffix += std::to_string(::getpid());
    suffix += '-';
    suffix += std::to_string(hidden_counter++);
    // The 2 counts both dots: with the 14-byte suffix "zeziver-1234-0" and a NAME_MAX of 255,
    // names up to 239 bytes are kept.
    if (kind != hidden_kind::journal && name.size() + suffix.size() + 2 <= NAME_MAX)
        return "." + name + "." + suffix;
    return "." + suffix;
}

std::optional<hidden_owner> hidden_name_owner(const std::string& name)
{
    // "." [NAME "."] "zeziver-" [KIND "-"] PID "-" N
    const std::size_t at = name.rfind(mark);
    if (name.empty() || name[0] != '.' || at == std::string::npos || at == 0 || name[at - 1] != '.')
        return std::nullopt;
    std::string_view rest = std::string_view(name).substr(at + mark.size());
    hidden_owner owner;
    // The temporary kind is not tried, as its empty word would match every name.
    for (const hidden_kind kind : {hidden_kind::previous, hidden_kind::journal}) {
        if (rest.starts_with(kind_word(kind))) {
            owner.kind = kind;
            rest.remove_prefix(kind_word(kind).size());
            break;
        }
    }
    // A journal names no file.
    if (owner.kind == hidden_kind::journal && at != 1)
        return std::nullopt;
    const std::size_t dash = rest.find('-');
    if (dash == std::string_view::npos || !all_digits(rest.substr(0, dash)) ||
        !all_digits(rest.substr(dash + 1)))
        return std::nullopt;
    owner.pid = std::strtol(std::string(rest.substr(0, dash)).c_str(), nullptr, 10);
    if (owner.pid <= 0 || owner.pid > INT_MAX)
        return std::nullopt;
    return owner;
}

std::vector<hidden_entry> hidden_entries_in(int folder)
{
    std::vector<hidden_entry> entries;
    // A fresh descriptor has its own read position, and closedir can close it while the caller's
    // folder stays open.
    const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return entries;
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return entries;
    }
    while (const dirent* found = ::readdir(dir))
        if (const std::optional<hidden_owner> owner = hidden_name_owner(found->d_name))
            entries.push_back({found->d_name, *owner});
    ::closedir(dir);
    return entries;
}

bool process_is_gone(long pid)
{
    // Signal 0 delivers nothing and only tests; EPERM means the process exists, so ESRCH alone
    // counts as gone.
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

} // namespace zeziver
