// tmpfs mounts in a private mount namespace.
#include "support/scratch_mount.h"

#include <cerrno>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zeziver::testing {

namespace {

std::string system_text(const char* call)
{
    return std::string(call) + " failed: " + std::strerror(errno);
}

// Why no private mount namespace could be entered; empty once entered.
const std::string& mount_namespace_problem()
{
    static const std::string problem = []() -> std::string {
        if (::geteuid() != 0)
            return "mounting needs root";
        if (::unshare(CLONE_NEWNS) != 0)
            return system_text("unshare(CLONE_NEWNS)");
        // Without this, mounts would still propagate to the shared root. In a chroot "/" is
        // no mount point, so this fails, and mounting there would reach the host's namespace.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return system_text("making \"/\" a private mount (no mount point in a chroot)");
        return {};
    }();
    return problem;
}

bool enter_private_mount_namespace()
{
    return mount_namespace_problem().empty();
}

} // namespace

std::string why_test_mounts_fail()
{
    const std::string& problem = mount_namespace_problem();
    return problem.empty() ? std::string("the mount itself was refused") : problem;
}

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

bind_mount::bind_mount(const std::string& source, const std::string& target, bool read_only)
    : target_(target)
{
    if (!enter_private_mount_namespace() ||
        ::mount(source.c_str(), target.c_str(), nullptr, MS_BIND, nullptr) != 0)
        return;
    mounted_ = true;
    // A bind mount takes the read-only flag only on a second, remounting call.
    if (read_only &&
        ::mount(nullptr, target.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
        ::umount2(target.c_str(), MNT_DETACH);
        mounted_ = false;
    }
}

bind_mount::~bind_mount()
{
    if (mounted_)
        ::umount2(target_.c_str(), MNT_DETACH);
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
