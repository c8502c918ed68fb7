// tmpfs mounts in a private mount namespace.
#include "support/scratch_mount.h"

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zeziver::testing {

namespace {

bool enter_private_mount_namespace()
{
    static const bool entered = [] {
        if (::geteuid() != 0 || ::unshare(CLONE_NEWNS) != 0)
            return false;
        // Without this, mounts would still propagate to the shared root.
        return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    }();
    return entered;
}

} // namespace

scratch_mount::scratch_mount(const std::string& folder, std::size_t bytes, bool read_only)
    : folder_(folder)
{
    const std::string options = "size=" + std::to_string(bytes);
    mounted_ =
        enter_private_mount_namespace() &&
        ::mount("tmpfs", folder.c_str(), "tmpfs", read_only ? MS_RDONLY : 0, options.c_str()) == 0;
}

scratch_mount::~scratch_mount()
{
    if (mounted_)
        ::umount2(folder_.c_str(), MNT_DETACH);
}

unwritable_folder::unwritable_folder(const std::string& folder) : folder_(folder)
{
    if (::geteuid() == 0) {
        mount_.emplace(folder, 4096, true);
        ready_ = mount_->mounted();
    } else {
        ready_ = ::chmod(folder.c_str(), 0555) == 0;
    }
}

unwritable_folder::~unwritable_folder()
{
    if (!mount_ && ready_)
        ::chmod(folder_.c_str(), 0755);
}

} // namespace zeziver::testing
