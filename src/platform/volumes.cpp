// Volume filtering and naming for the drive selector.
#include "platform/volumes.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace zeziver {

namespace {

bool starts_with_folder(const std::string& path, std::string_view folder)
{
    return path == folder ||
           (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
            path[folder.size()] == '/');
}

template <std::size_t count>
bool is_one_of(const std::string& text, const std::array<std::string_view, count>& list)
{
    return std::find(list.begin(), list.end(), text) != list.end();
}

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

bool is_under_media(const std::string& root)
{
    return starts_with_folder(root, "/media") || starts_with_folder(root, "/run/media");
}

} // namespace

bool is_user_volume(const mounted_volume& volume)
{
    if (volume.root == "/")
        return true;
    if (is_one_of(volume.file_system, kernel_file_systems))
        return false;
    for (std::string_view folder : system_folders)
        if (starts_with_folder(volume.root, folder))
            return false;
    if (starts_with_folder(volume.root, "/run") && !starts_with_folder(volume.root, "/run/media"))
        return false;
    return true;
}

drive_type type_of_drive(const mounted_volume& volume, bool removable_disk)
{
    const std::string device_name = std::filesystem::path(volume.device).filename().string();
    if (volume.file_system == "iso9660" || volume.file_system == "udf" ||
        device_name.rfind("sr", 0) == 0)
        return drive_type::cdrom;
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
    const fs::path resolved = fs::canonical(device, error);
    if (error)
        return false;
    fs::path block = fs::canonical(fs::path("/sys/class/block") / resolved.filename(), error);
    if (error)
        return false;
    // A partition's removable flag sits with its disk, one folder up.
    if (fs::exists(block / "partition", error))
        block = block.parent_path();
    std::ifstream flag(block / "removable");
    char value = '0';
    return flag.get(value) && value == '1';
}

} // namespace zeziver
