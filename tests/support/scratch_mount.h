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

// The folder's own content mounted over it again, read-only, for the object's lifetime (as a
// read-only share or a mounted image holds files): everything in it reads, nothing writes,
// whoever asks. Not mounted when the system does not allow it; the caller then skips.
class read_only_bind_mount {
  public:
    explicit read_only_bind_mount(const std::string& folder);
    ~read_only_bind_mount();
    read_only_bind_mount(const read_only_bind_mount&) = delete;
    read_only_bind_mount& operator=(const read_only_bind_mount&) = delete;

    bool mounted() const { return mounted_; }

  private:
    std::string folder_;
    bool mounted_ = false;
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
