// Volume filtering and naming for the drive selector.
#include "platform/volumes.h"

#include "platform/folders.h"
#include "platform/paths.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string_view>
#include <sys/stat.h>

namespace zeziver {

namespace {

// Parses the system's mount table into volumes, sorts out the ones a user would browse, gives each
// a type and a text, and finds the volume that holds a path. In offered_volumes() these steps
// meet: it filters a parsed table through is_user_volume(), then adds the root and the volume
// volume_root_of() reports for the listed folder. The table is passed in as an argument and
// nothing is kept between calls. Folder tests compare text alone, so volume_root_of() resolves
// links before it makes them.
bool starts_with_folder(const std::string& path, std::string_view folder)
{
    // The character after the prefix has to be a slash: "/media" holds "/media/usb" but not
    // "/mediastore".
    return path == folder ||
           (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
            path[folder.size()] == '/');
}

template <std::size_t count>
bool is_one_of(const std::string& text, const std::array<std::string_view, count>& list)
{
    return std::find(list.begin(), list.end(), text) != list.end();
}

// The count has to match the names: a larger one would leave empty entries, which match a volume
// without a file system type. tmpfs is absent on purpose of the filter below, so one mounted
// outside the system folders stays and is typed as RAM.
constexpr std::array<std::string_view, 26> kernel_file_systems{
    "proc",       "sysfs",  "devtmpfs",  "devpts",    "cgroup",      "cgroup2",
    "securityfs", "pstore", "bpf",       "debugfs",   "tracefs",     "configfs",
    "fusectl",    "mqueue", "hugetlbfs", "autofs",    "binfmt_misc", "efivarfs",
    "rpc_pipefs", "nsfs",   "squashfs",  "selinuxfs", "fuse.portal", "fuse.gvfsd-fuse",
    "nfsd",       "rootfs"};

constexpr std::array<std::string_view, 4> system_folders{"/proc", "/sys", "/dev", "/snap"};

constexpr std::array<std::string_view, 14> network_file_systems{
    "nfs", "nfs4", "cifs",      "smb3",  "smbfs",       "fuse.sshfs", "sshfs",
    "9p",  "ceph", "glusterfs", "davfs", "fuse.davfs2", "afs",        "ncpfs"};

// The mount table writes a blank, tab, newline and backslash in a field as \ and three octal
// digits.
std::string unescaped_mount_field(const std::string& field)
{
    std::string text;
    for (std::size_t i = 0; i < field.size(); ++i) {
        const auto is_octal = [&](std::size_t at) {
            return at < field.size() && field[at] >= '0' && field[at] <= '7';
        };
        // "\040" gives 0 * 64 + 4 * 8 + 0 = 32, a blank. A backslash without three octal digits
        // after it is copied as it stands.
        if (field[i] == '\\' && is_octal(i + 1) && is_octal(i + 2) && is_octal(i + 3)) {
            text += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 +
                                      (field[i + 3] - '0'));
            // Skips the digits, the loop's own step then passes the last one. The decoded
            // character is not read again, so "\134040" becomes the text "\040" and not a blank.
            i += 3;
        } else {
            text += field[i];
        }
    }
    return text;
}

bool is_under_media(const std::string& root)
{
    return starts_with_folder(root, "/media") || starts_with_folder(root, "/run/media");
}

} // namespace

bool is_user_volume(const mounted_volume& volume)
{
    // Comes before the other tests because the root itself may be on a listed file system, such as
    // squashfs or rootfs.
    if (volume.root == "/")
        return true;
    if (is_one_of(volume.file_system, kernel_file_systems))
        return false;
    for (std::string_view folder : system_folders)
        if (starts_with_folder(volume.root, folder))
            return false;
    // Drops "/run/user/1000" but keeps "/run/media/user/stick", where desktops mount removable
    // disks.
    if (starts_with_folder(volume.root, "/run") && !starts_with_folder(volume.root, "/run/media"))
        return false;
    return true;
}

drive_type type_of_drive(const mounted_volume& volume, bool removable_disk)
{
    // The last part of "/dev/sr0" is "sr0", which marks an optical drive whatever file system the
    // disc has.
    const std::string device_name = std::filesystem::path(volume.device).filename().string();
    if (volume.file_system == "iso9660" || volume.file_system == "udf" ||
        device_name.rfind("sr", 0) == 0)
        return drive_type::cdrom;
    // The order of the tests decides: a network share mounted below /media is remote, as the
    // folder is looked at last.
    if (is_one_of(volume.file_system, network_file_systems))
        return drive_type::remote;
    if (volume.file_system == "tmpfs" || volume.file_system == "ramfs")
        return drive_type::ram;
    if (removable_disk || is_under_media(volume.root))
        return drive_type::removable;
    return drive_type::fixed;
}

const char* drive_type_text(drive_type type)
{
    switch (type) {
    case drive_type::removable:
        return "Removable";
    case drive_type::remote:
        return "Remote";
    case drive_type::cdrom:
        return "CDROM";
    case drive_type::ram:
        return "RAM";
    case drive_type::fixed:
        // Leaves the switch for the shared return below, which also answers for a value outside
        // the enum.
        break;
    }
    return "Fixed";
}

std::string drive_entry(const mounted_volume& volume, drive_type type)
{
    return volume.root + " [" + (volume.label.empty() ? drive_type_text(type) : volume.label) + "]";
}

bool disk_is_removable(const std::string& device)
{
    namespace fs = std::filesystem;
    std::error_code error;
    // Follows links such as those in /dev/disk/by-label to the real device name, which is the one
    // sysfs knows. A source that is no path to an existing file ends here as not removable.
    const fs::path resolved = fs::canonical(device, error);
    if (error)
        return false;
    // The entries of /sys/class/block are links. Without resolving them, the parent folder would
    // be /sys/class/block instead of the partition's disk.
    fs::path block = fs::canonical(fs::path("/sys/class/block") / resolved.filename(), error);
    if (error)
        return false;
    // A partition's removable flag sits with its disk, one folder up.
    if (fs::exists(block / "partition", error))
        block = block.parent_path();
    std::ifstream flag(block / "removable");
    char value = '0';
    // A flag file that is missing or empty makes the read fail, which counts as not removable.
    return flag.get(value) && value == '1';
}

std::string volume_top_of(const std::string& folder)
{
    std::error_code error;
    // On failure the path is empty and error is set, which is tested before the stat result
    // counts.
    std::string top = std::filesystem::canonical(folder, error).string();
    struct stat info {};
    if (error || ::stat(top.c_str(), &info) != 0)
        return {};
    // Climbs while the parent has the same device number. With a disk mounted at /mnt/data,
    // "/mnt/data/a/b" climbs to "/mnt/data" and stops, as /mnt has another number. The root ends
    // the climb, having no parent to compare.
    while (top != "/") {
        const std::string parent = folder_of(top);
        struct stat above {};
        if (::stat(parent.c_str(), &above) != 0 || above.st_dev != info.st_dev)
            break;
        top = parent;
    }
    return top;
}

std::string volume_root_of(const std::string& path, const std::vector<mounted_volume>& mounts)
{
    // A folder that went away is on the volume of the nearest folder above it that is left.
    std::error_code error;
    std::string real = path;
    // Shortens the path until it resolves; a successful call clears the error of the one before.
    for (;;) {
        const std::string found = std::filesystem::canonical(real, error).string();
        if (!error) {
            real = found;
            break;
        }
        // These two have no folder above them to try, so the loop would not end without this test.
        if (real == "/" || real == ".")
            return "/";
        real = folder_of(real);
    }
    // Points into mounts. With "/media" and "/media/usb" both in the table, "/media/usb/x" belongs
    // to the longer one; among equal roots the first stays.
    const mounted_volume* best = nullptr;
    for (const mounted_volume& volume : mounts)
        if (starts_with_folder(real, volume.root) &&
            (!best || volume.root.size() > best->root.size()))
            best = &volume;
    if (best)
        return best->root;
    const std::string top = volume_top_of(real);
    return top.empty() ? std::string("/") : top;
}

std::vector<mounted_volume> offered_volumes(const std::vector<mounted_volume>& mounts,
                                            const std::string& listed_folder)
{
    std::vector<mounted_volume> offered;
    // Searches the list as it is at the time of the call. Use the result at once, since adding a
    // volume may invalidate it.
    const auto find = [&](const std::string& root) {
        return std::find_if(offered.begin(), offered.end(),
                            [&](const mounted_volume& volume) { return volume.root == root; });
    };
    // The first entry for a mount point wins and later ones are dropped. The test by name comes
    // first, so filtered system mounts are not looked up on disk.
    for (const mounted_volume& volume : mounts)
        // Bind mounts of single files (as containers make them) are no volumes to browse.
        if (is_user_volume(volume) && is_folder(volume.root) && find(volume.root) == offered.end())
            offered.push_back(volume);
    // Goes to the front, with device and file system left empty because the table gave none.
    if (find("/") == offered.end())
        offered.insert(offered.begin(), mounted_volume{"/", {}, {}, {}});
    // The volume the program stands on is offered even where it counts as a system mount.
    const std::string current_root = volume_root_of(listed_folder, mounts);
    // Takes the table's own entry when there is one, to keep its device and file system for the
    // type.
    if (find(current_root) == offered.end()) {
        const auto listed = std::find_if(mounts.begin(), mounts.end(), [&](const auto& volume) {
            return volume.root == current_root;
        });
        offered.push_back(listed != mounts.end() ? *listed
                                                 : mounted_volume{current_root, {}, {}, {}});
    }
    return offered;
}

std::vector<mounted_volume> parse_mount_info(const std::string& text)
{
    std::vector<mounted_volume> mounts;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::vector<std::string> before;
        std::string field;
        // The number of optional fields before the "-" varies, so the separator is searched for.
        // In "36 35 8:1 / /mnt/data rw - ext4 /dev/sda1 rw" the mount point is before[4]. A line
        // without a separator leaves its last word in field.
        while (fields >> field && field != "-")
            before.push_back(field);
        std::string file_system;
        std::string source;
        // ID, parent ID, device, root and mount point come before the separator, then the
        // file system type and the source.
        if (field != "-" || before.size() < 5 || !(fields >> file_system >> source))
            continue;
        // Unescaping has to follow the splitting, or a blank in a folder name would break the
        // field in two. The label stays empty, as the table has none.
        mounts.push_back({unescaped_mount_field(before[4]),
                          unescaped_mount_field(source),
                          unescaped_mount_field(file_system),
                          {}});
    }
    return mounts;
}

std::vector<mounted_volume> read_mount_info()
{
    std::ifstream table("/proc/self/mountinfo");
    // Reads to the end of the stream, because files under /proc do not report their size. A failed
    // open gives empty text and so no volumes.
    return parse_mount_info(std::string(std::istreambuf_iterator<char>(table), {}));
}

} // namespace zeziver
