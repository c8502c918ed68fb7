// Which mounted volumes the drive selector offers, and how it names them.
#pragma once

#include <string>
#include <vector>

namespace zeziver {

// One mounted volume as the system reports it.
struct mounted_volume {
    std::string root;        // mount point
    std::string device;      // e.g. "/dev/sdb1", "server:/export", "tmpfs"
    std::string file_system; // e.g. "ext4", "vfat", "nfs4", "tmpfs"
    std::string label;       // volume label, empty when it has none
};

enum class drive_type { removable, fixed, remote, cdrom, ram };

// False for pseudo and system mounts (/proc, /sys, /dev, /run but /run/media, snaps,
// squashfs images, kernel file systems); "/" is always offered.
bool is_user_volume(const mounted_volume& volume);

// The volume's kind; removable_disk tells whether its disk reports itself removable.
drive_type type_of_drive(const mounted_volume& volume, bool removable_disk);

// "Removable", "Fixed", "Remote", "CDROM" or "RAM".
const char* drive_type_text(drive_type type);

// The selector's text: mount point, " [", the label or else the type text, "]".
std::string drive_entry(const mounted_volume& volume, drive_type type);

// Whether the block device's disk says it is removable (/sys/block/<disk>/removable is 1).
bool disk_is_removable(const std::string& device);

// The top folder of the volume that holds folder, found from the file system itself (the
// highest folder above it on the same device), so that it holds where the mount table does
// not show the volume (a chroot, some containers). Empty when folder cannot be examined.
std::string volume_top_of(const std::string& folder);

// The mount point of the volume that holds path: the longest mount point of the table that
// contains the path's real location, or volume_top_of() where the table shows none.
std::string volume_root_of(const std::string& path, const std::vector<mounted_volume>& mounts);

// The mount table in the format of /proc/self/mountinfo: each mount's point (with the
// table's octal escapes such as \040 undone), source and file system type, in the table's
// order. Lines that do not have that format are left out.
std::vector<mounted_volume> parse_mount_info(const std::string& text);

// This process's mount table (/proc/self/mountinfo); empty when it cannot be read.
std::vector<mounted_volume> read_mount_info();

// The volumes the drive selector offers, in the table's order: the user's volumes of the
// mount table, then "/" and the volume of listed_folder where the table lacks them.
std::vector<mounted_volume> offered_volumes(const std::vector<mounted_volume>& mounts,
                                            const std::string& listed_folder);

} // namespace zeziver
