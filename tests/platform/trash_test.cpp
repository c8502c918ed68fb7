// Deleting into the trash of the file's own mount, and never deleting for good on our own.
#include "platform/trash.h"

#include "platform/io_error.h"
#include "platform/rename_no_replace.h"
#include "support/scratch_mount.h"
#include "support/temp_folder.h"
#include "support/unprivileged_user.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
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
    // The old values are saved in the initializers, which run before the body changes the
    // environment. home_trash_folder follows these variables, so a test creates this object before
    // asking for the trash.
    explicit new_account(const std::string& home)
        : home_(save("HOME")), data_(save("XDG_DATA_HOME"))
    {
        ::setenv("HOME", home.c_str(), 1);
        ::unsetenv("XDG_DATA_HOME");
    }
    // Runs when a test leaves early as well, so a failed assertion or a skip does not pass the
    // changed HOME on to later tests.
    ~new_account()
    {
        restore("HOME", home_);
        restore("XDG_DATA_HOME", data_);
    }
    // A copy would restore the environment when it died, while the original was still in use.
    new_account(const new_account&) = delete;
    new_account& operator=(const new_account&) = delete;

  private:
    // Keeps "unset" apart from "set to nothing". The value is copied because a later setenv may
    // invalidate the pointer getenv returned.
    static std::optional<std::string> save(const char* name)
    {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    }
    // A variable that was unset is unset again; giving it an empty value would be a different
    // state.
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

// The date changes with each run, so its form is checked and not its value.
const std::regex deletion_date(R"(DeletionDate=\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\n$)");
// Part of the trash folder names at a volume's top, .Trash-uid and .Trash/uid.
const std::string uid = std::to_string(::getuid());

// The trash holds the file under name, and its info file records shown_path.
void expect_trashed(const std::string& trash, const std::string& name, const std::string& content,
                    const std::string& shown_path)
{
    EXPECT_EQ(read_all(trash + "/files/" + name), content);
    const std::string info = read_all(trash + "/info/" + name + ".trashinfo");
    // rfind from position 0 can match only at the start, so this is a prefix test. The newline
    // after the path keeps a longer recorded path from passing.
    EXPECT_EQ(info.rfind("[Trash Info]\nPath=" + shown_path + "\n", 0), 0u) << info;
    EXPECT_TRUE(std::regex_search(info, deletion_date)) << info;
}

// Every info file of a trash belongs to a file in it: a failed move leaves no info behind.
void expect_no_stray_info(const std::string& trash)
{
    // With the error code a missing folder does not throw. A trash that was never made, or is
    // itself a file, has no info folder and passes.
    std::error_code missing;
    if (!std::filesystem::is_directory(trash + "/info", missing))
        return;
    for (const std::string& info : sorted_entries(trash + "/info")) {
        // Cuts off the 10 bytes of ".trashinfo": game.nes.2.trashinfo must have files/game.nes.2
        // beside it.
        const std::string name = info.substr(0, info.size() - std::string(".trashinfo").size());
        EXPECT_TRUE(std::filesystem::exists(trash + "/files/" + name)) << info;
    }
}

mode_t mode_of(const std::string& path)
{
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    // The mask drops the file type but keeps the setuid, setgid and sticky bits, so a comparison
    // with 0700 also demands that those are clear.
    return info.st_mode & 07777;
}

TEST(Trash, HomeVolumeFilesGoToTheHomeTrashMadeWithItsParents)
{
    temp_folder folder;
    const std::string home = folder.make_folder("home");
    const std::string roms = folder.make_folder("roms");
    folder.make_folder("more roms");

    // Has to exist before home_trash_folder is called below, because that path comes from HOME.
    const new_account account(home);
    const std::string trash = home + "/.local/share/Trash";
    EXPECT_EQ(home_trash_folder(), trash);

    // The name in the trash keeps its raw bytes, while the recorded path is escaped: space becomes
    // %20, "%" becomes %25 and 0xff becomes %FF. A name of NAME_MAX (255) bytes is cut to 245,
    // since its info file needs 10 more for ".trashinfo" and has the same limit.
    const struct {
        std::string file;
        std::string trash_name;
        std::string shown_path;
    } cases[] = {
        // Directly in a home that has no ~/.local yet: the trash is made with its parents.
        {"home/top.nes", "top.nes", home + "/top.nes"},
        {"roms/game.nes", "game.nes", roms + "/game.nes"},
        {"more roms/game.nes", "game.nes.2", folder.path() + "/more%20roms/game.nes"},
        {"roms/a b%\xff.nes", "a b%\xff.nes", roms + "/a%20b%25%FF.nes"},
        {"roms/" + std::string(NAME_MAX, 'n'), std::string(NAME_MAX - 10, 'n'),
         roms + "/" + std::string(NAME_MAX, 'n')},
    };
    // The rows share one trash and depend on their order: the second game.nes becomes game.nes.2
    // because the row before it took the name.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trash_name);
        // The content includes the file's own path, so two files swapped in the trash would be
        // noticed.
        const std::string file = folder.write(c.file, "rom " + c.file);
        const trash_result result = move_to_trash(file, home_trash_folder(), read_mount_info());
        EXPECT_EQ(result.outcome, trash_outcome::trashed) << result.problem;
        EXPECT_FALSE(std::filesystem::exists(file));
        expect_trashed(trash, c.trash_name, "rom " + c.file, c.shown_path);
    }
    // Of the home folder's content just the new .local is left; top.nes has gone into it.
    EXPECT_EQ(sorted_entries(home), std::vector<std::string>{".local"});
    EXPECT_TRUE(sorted_entries(roms).empty());
    for (const std::string& made : {home + "/.local", home + "/.local/share", trash})
        EXPECT_EQ(mode_of(made), 0700u) << made;
}

TEST(Trash, FolderIsNeverRemoved)
{
    temp_folder folder;
    const std::string sub = folder.make_folder("sub.nes");
    for (const std::string& path : {sub, folder / "missing.nes"}) {
        SCOPED_TRACE(path);
        // A folder and a missing path give the same outcome, without an exception.
        EXPECT_EQ(move_to_trash(path, folder / "home/Trash", read_mount_info()).outcome,
                  trash_outcome::not_a_file);
    }
    EXPECT_TRUE(std::filesystem::is_directory(sub));
    // What is to be deleted is checked before a trash is made, so a refused call leaves no empty
    // trash behind.
    EXPECT_FALSE(std::filesystem::exists(folder / "home"));
    // delete_permanently reports the same folder by throwing, unlike move_to_trash, which returns
    // an outcome.
    EXPECT_THROW(delete_permanently(sub), io_error);
    EXPECT_TRUE(std::filesystem::is_directory(sub));
}

TEST(Trash, DeletingForGoodUnlinksOnlyAFile)
{
    temp_folder folder;
    const std::string file = folder.write("game.nes", "rom");
    const std::string sub = folder.make_folder("sub.nes");
    delete_permanently(file);
    EXPECT_FALSE(std::filesystem::exists(file));
    // The two refusals differ in their message: a folder is denied, a missing file is not found.
    const struct {
        std::string path;
        const char* message;
    } refusals[] = {{sub, file_access_denied}, {folder / "gone.nes", file_not_found}};
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.path);
        try {
            delete_permanently(refusal.path);
            ADD_FAILURE() << "not refused";
        } catch (const io_error& error) {
            EXPECT_STREQ(error.what(), refusal.message);
        }
    }
    EXPECT_TRUE(std::filesystem::is_directory(sub));
}

TEST(Trash, UnusableHomeTrashKeepsTheFileAndSaysWhy)
{
    temp_folder folder;
    const std::string home = folder.make_folder("home");
    const new_account account(home);
    const std::string trash = home_trash_folder();
    const struct {
        const char* name;
        // Puts something in the way of the trash; it runs after .local was cleared and before the
        // file is trashed.
        std::function<void()> spoil;
    } cases[] = {
        {"the trash is a file",
         [&] {
             folder.make_folder("home/.local/share");
             folder.write("home/.local/share/Trash", "x");
         }},
        {"its info folder is a file",
         [&] {
             // Here files/ can be used and info/ cannot. A trash needs both, so the file must not
             // be moved in without its information.
             folder.make_folder("home/.local/share/Trash/files");
             folder.write("home/.local/share/Trash/info", "x");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the first row's plain file named Trash would still be in the way when the
        // second row makes folders under that path.
        std::filesystem::remove_all(home + "/.local");
        c.spoil();
        const std::string file = folder.write("home/game.nes", "rom");
        const trash_result result = move_to_trash(file, trash, read_mount_info());
        EXPECT_EQ(result.outcome, trash_outcome::no_trash);
        // Both rows expect the path of the trash itself, even where its info folder is what blocks
        // it.
        EXPECT_EQ(result.problem,
                  "No trash can take game.nes: " + trash + " cannot be made (File access denied).");
        EXPECT_EQ(read_all(file), "rom");
        expect_no_stray_info(trash);
    }
}

TEST(Trash, FileOnAnotherVolumeGoesToTheTrashAtThatVolumesTop)
{
    temp_folder home;
    temp_folder volume;
    // Declared after the folder it covers, so it is destroyed first, while that folder still
    // exists.
    const testing::scratch_mount mount(volume.path(), 1 << 20);
    // Mounting needs rights that a test run may lack; the test is then skipped, not failed.
    if (!mount.mounted())
        GTEST_SKIP() << "no second volume: " << testing::why_test_mounts_fail();
    const std::string trash = volume / (".Trash-" + uid);
    volume.make_folder("roms");
    // The recorded paths are relative to the volume's top, so they still hold when the volume is
    // mounted elsewhere.
    const struct {
        std::string file;
        std::string shown_path;
    } cases[] = {
        // At the top of the volume (a USB stick) the volume's trash is made beside the file.
        {"top.nes", "top.nes"},
        {"roms/game.nes", "roms/game.nes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string file = volume.write(c.file, "rom");
        // The home trash is offered as usual, but it lies on another mount and must be passed
        // over.
        const trash_result result = move_to_trash(file, home / "Trash", read_mount_info());
        EXPECT_EQ(result.outcome, trash_outcome::trashed) << result.problem;
        expect_trashed(trash, std::filesystem::path(c.file).filename(), "rom", c.shown_path);
    }
    EXPECT_EQ(mode_of(trash), 0700u);
    // The top holds the new trash and roms; top.nes is gone, and no .Trash was made.
    EXPECT_EQ(sorted_entries(volume.path()), (std::vector<std::string>{".Trash-" + uid, "roms"}));
    EXPECT_TRUE(sorted_entries(volume / "roms").empty());
    // The home trash is not even created when a file goes elsewhere.
    EXPECT_FALSE(std::filesystem::exists(home / "Trash"));

    // A shared trash that the administrator made sticky takes each user's files in its own
    // folder.
    volume.make_folder(".Trash");
    ::chmod((volume / ".Trash").c_str(), 01777);
    // .Trash-uid exists by now and could take the file too, so this also shows that a sticky
    // .Trash comes first.
    const std::string file = volume.write("roms/shared.nes", "rom");
    EXPECT_EQ(move_to_trash(file, home / "Trash", read_mount_info()).outcome,
              trash_outcome::trashed);
    expect_trashed(volume / (".Trash/" + uid), "shared.nes", "rom", "roms/shared.nes");
}

TEST(Trash, BindMountIsAVolumeOfItsOwn)
{
    temp_folder folder;
    const std::string home = folder.make_folder("home");
    const std::string shelf = folder.make_folder("shelf");
    const std::string view = folder.make_folder("view");
    // shelf and view now show the same files through two mounts.
    const testing::bind_mount bound(shelf, view);
    if (!bound.mounted())
        GTEST_SKIP() << "no bind mount: " << testing::why_test_mounts_fail();
    const new_account account(home);
    // Same device as the home trash, but another mount: a rename there fails with EXDEV.
    const std::string file = folder.write("view/game.nes", "rom");
    const trash_result result = move_to_trash(file, home_trash_folder(), read_mount_info());
    EXPECT_EQ(result.outcome, trash_outcome::trashed) << result.problem;
    // The recorded path counts from the bind mount's top, which is view, so it is the bare name.
    expect_trashed(view + "/.Trash-" + uid, "game.nes", "rom", "game.nes");
    // Not even .local was made, so the home trash was ruled out before anything was created in it.
    EXPECT_TRUE(sorted_entries(home).empty());
}

TEST(Trash, NoTrashOnTheFilesMountKeepsTheFileAndSaysWhy)
{
    temp_folder folder;
    const std::string home = folder.make_folder("home");
    const new_account account(home);
    const std::string home_trash = home_trash_folder();
    const std::string bound = folder.make_folder("bound");
    const std::string shelf = folder.make_folder("shelf");
    const std::string full = folder.make_folder("full");
    // Written before shelf becomes read-only below; the same file is later reached through bound
    // as well.
    folder.write("shelf/game.nes", "rom");
    // The order matters: bound is attached while shelf is still writable, and the read-only mount
    // is then laid on shelf.
    const testing::bind_mount bind(shelf, bound);
    const testing::read_only_bind_mount read_only(shelf);
    const testing::scratch_mount small(full, 64 * 1024);
    if (!bind.mounted() || !read_only.mounted() || !small.mounted())
        GTEST_SKIP() << "no test mounts: " << testing::why_test_mounts_fail();
    // The small volume filled to its last byte.
    folder.write("full/game.nes", "rom");
    const int filler = ::open((full + "/filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(filler, 0);
    // Blocks are written until a write returns 0 or fails. A short write is above 0, so the loop
    // goes on and uses up what little space is left.
    const std::string block(4096, 'x');
    while (::write(filler, block.data(), block.size()) > 0) {
    }
    ::close(filler);

    // The rows are built after the mounts, so read_mount_info already sees them. They fail at
    // different stages: moving across mounts, making the trash, and storing something in it.
    const struct {
        const char* name;
        std::string file;
        // The mount table is an argument of move_to_trash, which lets the first row pass one that
        // knows the root alone.
        std::vector<mounted_volume> mounts;
        std::string trash;
        std::string why;
    } cases[] = {
        // A table that misses the bind mount sends the file to the home trash, across mounts.
        {"bind mount missing from the table",
         bound + "/game.nes",
         {{"/", "/dev/root", "ext4", ""}},
         home_trash,
         " is on another volume."},
        {"read-only volume", shelf + "/game.nes", read_mount_info(), shelf + "/.Trash-" + uid,
         " cannot be made (File access denied)."},
        {"full disk", full + "/game.nes", read_mount_info(), full + "/.Trash-" + uid,
         " cannot hold it (Disk full)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const trash_result result = move_to_trash(c.file, home_trash, c.mounts);
        EXPECT_EQ(result.outcome, trash_outcome::no_trash);
        // The message names the trash that was tried, which in the first row is the home trash and
        // in the others the one at the volume's top.
        EXPECT_EQ(result.problem, "No trash can take game.nes: " + c.trash + c.why);
        EXPECT_EQ(read_all(c.file), "rom");
        // An information file written ahead of a failed move has to be taken away again.
        expect_no_stray_info(c.trash);
    }
}

TEST(Trash, TrashAtAVolumesTopTakesFilesOnlyWhenPrivateToTheUser)
{
    // Giving folders to another user with chown needs root.
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can make another user's trash";
    const std::string user = std::to_string(testing::unprivileged_id);
    const struct {
        const char* name;
        std::function<void(const temp_folder&)> prepare;
        std::string used_trash; // empty: none takes it
        std::string refused_trash;
    } cases[] = {
        {"another user's trash open to all",
         [&](const temp_folder& volume) {
             ::chmod(volume.make_folder(".Trash-" + user).c_str(), 0777);
         },
         "", ".Trash-" + user},
        {"the user's own trash open to all",
         [&](const temp_folder& volume) {
             // Right owner, wrong mode: owning the folder is not enough while others can write to
             // it. In the row above the owner is wrong as well.
             const std::string trash = volume.make_folder(".Trash-" + user);
             ASSERT_EQ(::chown(trash.c_str(), testing::unprivileged_id, testing::unprivileged_id),
                       0);
             ::chmod(trash.c_str(), 0777);
         },
         "", ".Trash-" + user},
        // The shared trash's folder for the user, made by another user for all, is passed
        // over for the next choice.
        {"a user's folder of the shared trash open to all",
         [&](const temp_folder& volume) {
             ::chmod(volume.make_folder(".Trash").c_str(), 01777);
             ::chmod(volume.make_folder(".Trash/" + user).c_str(), 0777);
         },
         ".Trash-" + user, ".Trash/" + user},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new volume for each row, so no trash made in one row can serve the next.
        temp_folder volume;
        ::chmod(volume.path().c_str(), 0755);
        const testing::scratch_mount mount(volume.path(), 1 << 20);
        if (!mount.mounted())
            GTEST_SKIP() << "no second volume: " << testing::why_test_mounts_fail();
        const std::string roms = volume.make_folder("roms");
        const std::string file = volume.write("roms/game.nes", "rom");
        // Moving a file out needs write access to its folder, so the user gets roms as well as the
        // file.
        for (const std::string& mine : {roms, file})
            ASSERT_EQ(::chown(mine.c_str(), testing::unprivileged_id, testing::unprivileged_id), 0);
        c.prepare(volume);

        // The result comes back as text, either "trashed" or the problem, and the checks on it are
        // made out here.
        const std::string outcome = testing::as_unprivileged_user([&] {
            // The home trash path does not exist; the file lies on the scratch volume, so that
            // path should play no part.
            const trash_result result =
                move_to_trash(file, "/nonexistent/Trash", read_mount_info());
            return result.outcome == trash_outcome::trashed ? std::string("trashed")
                                                            : result.problem;
        });
        if (c.used_trash.empty()) {
            // Being refused must keep the file: there is no fallback to deleting it or to the home
            // trash.
            EXPECT_EQ(outcome, "No trash can take game.nes: " + (volume / c.refused_trash) +
                                   " is not a private folder of this user.");
            EXPECT_EQ(read_all(file), "rom");
        } else {
            EXPECT_EQ(outcome, "trashed");
            // The shared folder was passed over and a new .Trash-uid made beside it, with the path
            // still counted from the volume's top.
            expect_trashed(volume / c.used_trash, "game.nes", "rom", "roms/game.nes");
            struct stat made {};
            ASSERT_EQ(::stat((volume / c.used_trash).c_str(), &made), 0);
            // Owner and mode together are what makes a trash private to the user; the new one must
            // have both, unlike the folders refused above.
            EXPECT_EQ(made.st_uid, testing::unprivileged_id);
            EXPECT_EQ(made.st_mode & 07777, 0700u);
        }
        // Nothing of the user's went into the folder that others can reach.
        EXPECT_TRUE(sorted_entries(volume / c.refused_trash).empty());
    }
}

TEST(Trash, NameTakenInTheTrashWithoutItsInfoStaysAndTheNextNameIsTaken)
{
    temp_folder folder;
    const std::string home = folder.make_folder("home");
    const new_account account(home);
    const std::string trash = home_trash_folder();
    // What a file that came between the choice of its name and the move leaves: a file in
    // files/ whose info file is not there.
    std::filesystem::create_directories(trash + "/files");
    std::filesystem::create_directories(trash + "/info");
    // The name is taken in files/ while info/ looks free, so a choice based on the info files
    // alone would pick game.nes.
    folder.write("home/.local/share/Trash/files/game.nes", "someone else's");
    const std::string file = folder.write("home/game.nes", "rom");
    const trash_result result = move_to_trash(file, trash, read_mount_info());
    EXPECT_EQ(result.outcome, trash_outcome::trashed) << result.problem;
    EXPECT_EQ(read_all(trash + "/files/game.nes"), "someone else's");
    // The file gets the next name, and its information is stored under that name too, since the
    // two are matched by name.
    expect_trashed(trash, "game.nes.2", "rom", home + "/game.nes");
    // An information file left from the try with game.nes would describe the stranger's file, and
    // a restore would send that file to the wrong place.
    EXPECT_EQ(sorted_entries(trash + "/info"), std::vector<std::string>{"game.nes.2.trashinfo"});
}

// The move into the trash's files/ folder, as it meets a name that appeared after the name was
// chosen: refused, nothing replaced, the file where it was.
TEST(RenameNoReplace, NameThatAppearedIsNeverReplaced)
{
    // The two ways must behave alike: same parameters, and the error number itself as the result,
    // with 0 for success.
    const struct {
        const char* name;
        int (*move)(int, const char*, int, const char*);
    } ways[] = {
        {"renameat2", rename_no_replace},
        {"link and unlink", link_then_unlink},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        temp_folder folder;
        const std::string file = folder.write("game.nes", "rom");
        const std::string taken = folder.write("taken.nes", "other");
        // A plain rename would replace taken.nes and report success; here the call fails and both
        // files keep their content.
        EXPECT_EQ(way.move(AT_FDCWD, file.c_str(), AT_FDCWD, taken.c_str()), EEXIST);
        EXPECT_EQ(read_all(file), "rom");
        EXPECT_EQ(read_all(taken), "other");

        // The same source is used again, which works because the refused move left it in place.
        const std::string free = folder / "free.nes";
        EXPECT_EQ(way.move(AT_FDCWD, file.c_str(), AT_FDCWD, free.c_str()), 0);
        EXPECT_EQ(read_all(free), "rom");
        // game.nes must be gone: a link whose unlink did not follow would leave the file under
        // both names.
        EXPECT_EQ(sorted_entries(folder.path()),
                  (std::vector<std::string>{"free.nes", "taken.nes"}));
    }
}

} // namespace
} // namespace zeziver
