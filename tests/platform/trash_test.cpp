// Deleting into the home trash and the volumes' trashes, never into the browsed folder.
#include "platform/trash.h"

#include "support/scratch_mount.h"
#include "support/temp_folder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <regex>
#include <sys/stat.h>
#include <unistd.h>

namespace zeziver {
namespace {

using testing::read_all;
using testing::sorted_entries;
using testing::temp_folder;

// HOME set to a new empty folder and XDG_DATA_HOME unset for one test, as on a new account.
class new_account {
  public:
    explicit new_account(const std::string& home)
        : home_(save("HOME")), data_(save("XDG_DATA_HOME"))
    {
        ::setenv("HOME", home.c_str(), 1);
        ::unsetenv("XDG_DATA_HOME");
    }
    ~new_account()
    {
        restore("HOME", home_);
        restore("XDG_DATA_HOME", data_);
    }
    new_account(const new_account&) = delete;
    new_account& operator=(const new_account&) = delete;

  private:
    static std::optional<std::string> save(const char* name)
    {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    }
    static void restore(const char* name, const std::optional<std::string>& value)
    {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    std::optional<std::string> home_;
    std::optional<std::string> data_;
};

const std::regex deletion_date(R"(DeletionDate=\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\n$)");

TEST(Trash, NewAccountGetsAHomeTrashAndTheBrowsedFolderStaysClean)
{
    temp_folder folder;
    const std::string home = folder.make_folder("home");
    const std::string roms = folder.make_folder("roms");
    const std::string other_roms = folder.make_folder("more roms");

    const new_account account(home);
    const std::string trash = home + "/.local/share/Trash";
    EXPECT_EQ(home_trash_folder(), trash);

    const struct {
        std::string folder;
        std::string name;
        std::string trash_name;
        std::string shown_path;
    } cases[] = {
        {"roms", "game.nes", "game.nes", roms + "/game.nes"},
        {"more roms", "game.nes", "game.nes.2", folder.path() + "/more%20roms/game.nes"},
        {"roms", "a b%\xff.nes", "a b%\xff.nes", roms + "/a%20b%25%FF.nes"},
        {"roms", std::string(NAME_MAX, 'n'), std::string(NAME_MAX - 10, 'n'),
         roms + "/" + std::string(NAME_MAX, 'n')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trash_name);
        const std::string file = folder.write(c.folder + "/" + c.name, "rom " + c.name);
        EXPECT_TRUE(move_to_trash(file, home_trash_folder()));
        EXPECT_FALSE(std::filesystem::exists(file));
        EXPECT_EQ(read_all(trash + "/files/" + c.trash_name), "rom " + c.name);
        const std::string info = read_all(trash + "/info/" + c.trash_name + ".trashinfo");
        EXPECT_EQ(info.rfind("[Trash Info]\nPath=" + c.shown_path + "\n", 0), 0u) << info;
        EXPECT_TRUE(std::regex_search(info, deletion_date)) << info;
    }
    EXPECT_TRUE(sorted_entries(roms).empty());
    EXPECT_TRUE(sorted_entries(other_roms).empty());
    struct stat info {};
    ASSERT_EQ(::stat(trash.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST(Trash, FolderIsNeverRemoved)
{
    temp_folder folder;
    const std::string sub = folder.make_folder("sub.nes");
    EXPECT_FALSE(move_to_trash(sub, folder / "home/Trash"));
    EXPECT_TRUE(std::filesystem::is_directory(sub));
    EXPECT_FALSE(std::filesystem::exists(folder / "home"));
}

TEST(Trash, FileOnAnotherVolumeGoesToThatVolumesTrashOrIsUnlinked)
{
    temp_folder home;
    temp_folder volume;
    const testing::scratch_mount mount(volume.path(), 1 << 20);
    if (!mount.mounted())
        GTEST_SKIP() << "no second volume: " << testing::why_test_mounts_fail();
    const std::string trash = volume / (".Trash-" + std::to_string(::getuid()));
    // At the volume's top both trashes would be made in the browsed folder (the home trash
    // too, here): the file is unlinked and nothing is made.
    const std::string top_file = volume.write("top.nes", "rom");
    EXPECT_TRUE(move_to_trash(top_file, volume / "Trash"));
    EXPECT_EQ(sorted_entries(volume.path()), std::vector<std::string>{});
    // Below it, the volume's own trash is made and records the path from the volume's top.
    volume.make_folder("roms");
    const std::string file = volume.write("roms/game.nes", "rom");
    EXPECT_TRUE(move_to_trash(file, home / "Trash"));
    EXPECT_EQ(read_all(trash + "/files/game.nes"), "rom");
    EXPECT_EQ(
        read_all(trash + "/info/game.nes.trashinfo").rfind("[Trash Info]\nPath=roms/game.nes\n", 0),
        0u);
    EXPECT_TRUE(sorted_entries(volume / "roms").empty());
}

} // namespace
} // namespace zeziver
