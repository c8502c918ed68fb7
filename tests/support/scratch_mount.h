// Small file systems for tests of full and read-only disks.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace zeziver::testing {

// Why a test mount could not be made here, for the skip message: not root, no mount
// namespace (an unprivileged container), or "/" no mount point (a chroot).
std::string why_test_mounts_fail();

// A tmpfs of the given size over folder for the object's lifetime, in a mount namespace
// of this test process alone, so that nothing outlives the process. Not mounted when the
// system does not allow it (not root, or no mount rights); the caller then skips.
class scratch_mount {
  public:
    scratch_mount(const std::string& folder, std::size_t bytes, bool read_only = false);
    ~scratch_mount();
    scratch_mount(const scratch_mount&) = delete;
    scratch_mount& operator=(const scratch_mount&) = delete;

    bool mounted() const { return mounted_; }

  private:
    std::string folder_;
    bool mounted_ = false;
};

// The folder source mounted again at target for the object's lifetime, read-only when asked
// (as a read-only share or a mounted image holds files): the same files, seen through a mount
// of their own. Not mounted when the system does not allow it; the caller then skips.
class bind_mount {
  public:
    bind_mount(const std::string& source, const std::string& target, bool read_only = false);
    ~bind_mount();
    bind_mount(const bind_mount&) = delete;
    bind_mount& operator=(const bind_mount&) = delete;

    bool mounted() const { return mounted_; }

  private:
    std::string target_;
    bool mounted_ = false;
};

// The folder's own content mounted over it again, read-only: everything in it reads, nothing
// writes, whoever asks.
class read_only_bind_mount : public bind_mount {
  public:
    explicit read_only_bind_mount(const std::string& folder) : bind_mount(folder, folder, true) {}
};

// Makes folder refuse new files for the object's lifetime: a read-only tmpfs over it when
// running as root (root ignores permission bits), otherwise its write permission removed.
class unwritable_folder {
  public:
    explicit unwritable_folder(const std::string& folder);
    ~unwritable_folder();
    unwritable_folder(const unwritable_folder&) = delete;
    unwritable_folder& operator=(const unwritable_folder&) = delete;

    bool ready() const { return ready_; }

  private:
    std::string folder_;
    std::optional<scratch_mount> mount_;
    bool ready_ = false;
};

} // namespace zeziver::testing
