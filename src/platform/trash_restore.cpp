// Restoring a trashed file from its info file, never over another file.
#include "platform/trash_restore.h"

#include "platform/checked_file.h"
#include "platform/hex_digit.h"
#include "platform/io_error.h"
#include "platform/paths.h"
#include "platform/rename_no_replace.h"

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace zeziver {

namespace {

constexpr std::string_view path_key = "Path=";

// A URL path back to its bytes; nothing when an escape is broken or gives a zero byte.
std::optional<std::string> unescaped_path(std::string_view text)
{
    std::string path;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            path += text[i];
            continue;
        }
        const int high = i + 2 < text.size() ? hex_digit_value(text[i + 1]) : -1;
        const int low = high < 0 ? -1 : hex_digit_value(text[i + 2]);
        if (low < 0 || (high == 0 && low == 0))
            return std::nullopt;
        path += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return path;
}

// The Path key of a [Trash Info] group, undecoded; empty when there is none.
std::string recorded_path(const std::string& info)
{
    bool in_group = false;
    std::size_t start = 0;
    while (start < info.size()) {
        std::size_t end = info.find('\n', start);
        if (end == std::string::npos)
            end = info.size();
        const std::string_view line(info.data() + start, end - start);
        if (!line.empty() && line.front() == '[')
            in_group = line == "[Trash Info]";
        else if (in_group && line.substr(0, path_key.size()) == path_key)
            return std::string(line.substr(path_key.size()));
        start = end + 1;
    }
    return {};
}

std::string read_small_file(const std::string& path)
{
    checked_file file = checked_file::open_existing(path);
    std::string text;
    char buffer[4096];
    // An info file is a few lines; a larger one is no info file of ours.
    while (text.size() < 64 * 1024) {
        const std::size_t got = file.read_some(buffer, sizeof buffer);
        if (got == 0)
            break;
        text.append(buffer, got);
    }
    return text;
}

// The folder a trash's relative paths start from: the mount's top, which holds .Trash-UID
// itself or .Trash/UID.
std::string top_of(const std::string& trash)
{
    const std::string above = folder_of(trash);
    return name_of(trash).rfind(".Trash-", 0) == 0 ? above : folder_of(above);
}

} // namespace

std::string restore_from_trash(const std::string& trashed_file)
{
    const std::string files = folder_of(trashed_file);
    const std::string trash = folder_of(files);
    const std::string info_path = join_path(trash, "info/" + name_of(trashed_file) + ".trashinfo");
    std::optional<std::string> recorded;
    try {
        recorded = unescaped_path(recorded_path(read_small_file(info_path)));
    } catch (const io_error&) {
        // Told below as a lost entry, whatever kept the info file from being read.
    }
    if (!recorded || recorded->empty())
        throw refusal("", trashed_file, " cannot be put back: its trash information is lost.");
    const std::string original =
        recorded->front() == '/' ? *recorded : join_path(top_of(trash), *recorded);

    struct stat trashed {};
    if (::lstat(trashed_file.c_str(), &trashed) != 0)
        throw refusal("", original, " is no longer in the trash.");
    switch (const int error =
                rename_no_replace(AT_FDCWD, trashed_file.c_str(), AT_FDCWD, original.c_str())) {
    case 0:
        break;
    case EEXIST:
        throw refusal("", original, " cannot be put back: a file of that name is there now.");
    case ENOENT:
        throw refusal("", original, " cannot be put back: its folder is gone.");
    default:
        throw io_error(io_message(error), error).naming(original);
    }
    // The file is back; an info file left over would only list a file the trash lacks.
    ::unlink(info_path.c_str());
    return original;
}

} // namespace zeziver
