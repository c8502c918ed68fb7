// Which mounts the drive selector offers and how it names them.
#include "platform/volumes.h"

#include <gtest/gtest.h>

namespace zeziver {
namespace {

TEST(Volumes, OffersUserVolumesAndNamesThemByLabelOrType)
{
    struct {
        mounted_volume volume;
        bool removable_disk;
        bool offered;
        const char* entry;
    } const cases[] = {
        {{"/", "overlay", "overlay", ""}, false, true, "/ [Fixed]"},
        {{"/", "/dev/sda2", "ext4", "system"}, false, true, "/ [system]"},
        {{"/home", "/dev/sda3", "ext4", ""}, false, true, "/home [Fixed]"},
        {{"/media/ana/USB", "/dev/sdb1", "vfat", "KINGSTON"},
         true,
         true,
         "/media/ana/USB [KINGSTON]"},
        {{"/run/media/ana/STICK", "/dev/sdc1", "exfat", ""},
         false,
         true,
         "/run/media/ana/STICK [Removable]"},
        {{"/mnt/backup", "/dev/sdd1", "ext4", ""}, true, true, "/mnt/backup [Removable]"},
        {{"/mnt/dvd", "/dev/sr0", "iso9660", ""}, false, true, "/mnt/dvd [CDROM]"},
        {{"/mnt/bd", "/dev/sr1", "udf", "MOVIE"}, false, true, "/mnt/bd [MOVIE]"},
        {{"/mnt/share", "server:/export", "nfs4", ""}, false, true, "/mnt/share [Remote]"},
        {{"/mnt/win", "//pc/c", "cifs", ""}, false, true, "/mnt/win [Remote]"},
        {{"/tmp", "tmpfs", "tmpfs", ""}, false, true, "/tmp [RAM]"},
        {{"/proc", "proc", "proc", ""}, false, false, ""},
        {{"/sys/fs/cgroup", "cgroup2", "cgroup2", ""}, false, false, ""},
        {{"/dev/shm", "shm", "tmpfs", ""}, false, false, ""},
        {{"/run", "tmpfs", "tmpfs", ""}, false, false, ""},
        {{"/run/user/1000", "tmpfs", "tmpfs", ""}, false, false, ""},
        {{"/snap/core/123", "/dev/loop0", "squashfs", ""}, false, false, ""},
        {{"/opt/image", "/dev/loop1", "squashfs", ""}, false, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.volume.root + " " + c.volume.file_system);
        EXPECT_EQ(is_user_volume(c.volume), c.offered);
        if (c.offered) {
            EXPECT_EQ(drive_entry(c.volume, type_of_drive(c.volume, c.removable_disk)), c.entry);
        }
    }
}

TEST(Volumes, DeviceWithoutBlockEntryIsNotRemovable)
{
    for (const char* device : {"", "tmpfs", "server:/export", "/dev/does-not-exist"}) {
        SCOPED_TRACE(device);
        EXPECT_FALSE(disk_is_removable(device));
    }
}

} // namespace
} // namespace zeziver
