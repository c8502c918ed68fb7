// Which mounts the drive selector offers and how it names them.
#include "platform/volumes.h"

#include "support/scratch_mount.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <vector>

namespace zeziver {
namespace {

// Each row is a mount as the table would give it. An offered one is shown as its mount point with
// the label in brackets, or with the kind of drive where the label is empty.
TEST(Volumes, OffersUserVolumesAndNamesThemByLabelOrType)
{
    struct {
        mounted_volume volume;
        // Given by the row rather than asked of the system, so the result doesn't depend on the
        // machine's disks. It turns an ext4 mount from Fixed into Removable, yet the stick under
        // /run/media is Removable even with false.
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
        // The type alone doesn't decide: tmpfs is offered at /tmp but not at /dev/shm or /run.
        EXPECT_EQ(is_user_volume(c.volume), c.offered);
        if (c.offered) {
            EXPECT_EQ(drive_entry(c.volume, type_of_drive(c.volume, c.removable_disk)), c.entry);
        }
    }
}

// An empty name, a file system's name, a network source and a missing device must all give a plain
// false, not an error.
TEST(Volumes, DeviceWithoutBlockEntryIsNotRemovable)
{
    for (const char* device : {"", "tmpfs", "server:/export", "/dev/does-not-exist"}) {
        SCOPED_TRACE(device);
        EXPECT_FALSE(disk_is_removable(device));
    }
}

// The mount point is the fifth field, and the type and source follow the lone "-", since the
// number of optional fields before it varies. Octal escapes are decoded: \040 is a blank, \011 a
// tab and \134 a backslash.
TEST(Volumes, MountTableLinesGiveMountPointsSourcesAndTypes)
{
    const std::string table =
        "27 1 254:0 / / rw,relatime - ext4 /dev/vda rw\n"
        // Optional fields before the separator; a blank in the mount point.
        "28 27 8:17 / /media/ana/MY\\040STICK rw shared:5 master:1 - vfat /dev/sdb1 rw\n"
        // A bind mount: a folder of another mount shown again at its own point.
        "29 27 254:0 /home/ana/roms /mnt/roms rw - ext4 /dev/vda rw\n"
        "30 27 0:40 / /mnt/tab\\011and\\134slash rw - fuse.sshfs ana@host:/x rw\n"
        "broken line\n"
        "31 27 0:41 / /mnt/no-separator rw ext4 /dev/x rw\n"
        "32 27 0:42 / /mnt/last rw - tmpfs tmpfs rw";
    // Five of the seven lines remain. The broken one and the one without a separator are passed
    // over without ending the reading, and the last counts although no newline follows it.
    const std::vector<mounted_volume> expected = {
        {"/", "/dev/vda", "ext4", ""},
        {"/media/ana/MY STICK", "/dev/sdb1", "vfat", ""},
        {"/mnt/roms", "/dev/vda", "ext4", ""},
        {"/mnt/tab\tand\\slash", "ana@host:/x", "fuse.sshfs", ""},
        {"/mnt/last", "tmpfs", "tmpfs", ""},
    };
    const std::vector<mounted_volume> mounts = parse_mount_info(table);
    // Stops the test on a different count, as the loop below indexes both lists by the same
    // number.
    ASSERT_EQ(mounts.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].root);
        EXPECT_EQ(mounts[i].root, expected[i].root);
        EXPECT_EQ(mounts[i].device, expected[i].device);
        EXPECT_EQ(mounts[i].file_system, expected[i].file_system);
        // The mount table has no labels, so parsing leaves them empty.
        EXPECT_EQ(mounts[i].label, "");
    }
    EXPECT_TRUE(parse_mount_info("").empty());
}

std::vector<std::string> roots_of(const std::vector<mounted_volume>& volumes)
{
    // Keeps the order of the list, so the comparison below covers the order of the offers too.
    std::vector<std::string> roots;
    for (const mounted_volume& volume : volumes)
        roots.push_back(volume.root);
    return roots;
}

TEST(Volumes, RootAndTheCurrentVolumeAreOfferedWhateverTheMountTableShows)
{
    testing::temp_folder folder;
    const std::string current = folder.make_folder("roms");
    // Found from the file system alone, as where the table shows nothing.
    const std::string top = volume_top_of(current);
    ASSERT_FALSE(top.empty());
    const mounted_volume proc{"/proc", "proc", "proc", ""};
    // The test mounts nothing here, so a result with this path shows that the table is believed
    // before the file system is asked.
    const mounted_volume tmp{folder.path(), "tmpfs", "tmpfs", ""};
    const struct {
        const char* name;
        std::vector<mounted_volume> mounts;
        std::vector<std::string> offered;
        std::string current_root;
    } cases[] = {
        // A chroot shows no "/" and no volume of the current folder.
        {"empty table", {}, {"/", top}, top},
        {"only kernel mounts", {proc}, {"/", top}, top},
        {"the folder's volume listed", {tmp}, {"/", folder.path()}, folder.path()},
        {"root listed",
         {{"/", "overlay", "overlay", ""}, tmp},
         {"/", folder.path()},
         folder.path()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> offered = roots_of(offered_volumes(c.mounts, current));
        // "/" is the volume top too where the folder is on the root volume.
        std::vector<std::string> expected = c.offered;
        // If the folder lies on the root volume, top is "/" and the row would read "/", "/"; the
        // second is dropped because the root is offered once.
        if (expected.back() == "/")
            expected.pop_back();
        EXPECT_EQ(offered, expected);
        // Without a listed volume that holds the folder, as with only /proc, the answer falls back
        // to top.
        EXPECT_EQ(volume_root_of(current, c.mounts), c.current_root);
    }
}

// A real mount gives the folder a top of its own, which must be found from paths alone.
TEST(Volumes, VolumeTopIsFoundWithoutTheMountTable)
{
    testing::temp_folder folder;
    const testing::scratch_mount mount(folder.path(), 1 << 20);
    if (!mount.mounted())
        GTEST_SKIP() << "no second volume: " << testing::why_test_mounts_fail();
    const std::string inside = folder.make_folder("x/y");
    EXPECT_EQ(volume_top_of(inside), folder.path());
    // With an empty table and a path that doesn't exist, the search has to climb past "away" and
    // "gone" to a folder that does.
    EXPECT_EQ(volume_root_of(inside + "/gone/away", {}), folder.path());
    // The root has no folder above it, so the climb must end there.
    EXPECT_EQ(volume_top_of("/"), "/");
}

} // namespace
} // namespace zeziver
