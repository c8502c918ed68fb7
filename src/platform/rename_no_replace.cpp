// Renames that never replace: renameat2's RENAME_NOREPLACE, or link and unlink.
#include "platform/rename_no_replace.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace zeziver {

int rename_no_replace(int from_folder, const char* from_name, int to_folder, const char* to_name)
{
    if (::renameat2(from_folder, from_name, to_folder, to_name, RENAME_NOREPLACE) == 0)
        return 0;
    // EINVAL: this file system (some FUSE and network ones) does not take the flag.
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    return link_then_unlink(from_folder, from_name, to_folder, to_name);
}

int link_then_unlink(int from_folder, const char* from_name, int to_folder, const char* to_name)
{
    if (::linkat(from_folder, from_name, to_folder, to_name, 0) != 0)
        return errno;
    if (::unlinkat(from_folder, from_name, 0) == 0)
        return 0;
    // The file stays where it was, and only there.
    const int error = errno;
    ::unlinkat(to_folder, to_name, 0);
    return error;
}

} // namespace zeziver
