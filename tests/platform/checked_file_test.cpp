// Checked file access and the output writer.
#include "platform/checked_file.h"
#include "platform/folders.h"
#include "platform/io_error.h"
#include "platform/output_file.h"
#include "platform/paths.h"
#include "support/temp_folder.h"
#include "support/unprivileged_user.h"

#include <algorithm>
#include <climits>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zeziver {
namespace {

using testing::read_all;
using testing::sorted_entries;
using testing::temp_folder;

// Turns the outcome into a string, so that one comparison covers both the failure and its wording.
// Only io_error is caught: any other exception leaves the function and fails the test. "no error"
// stands for success and can be expected as well.
std::string message_of(const std::function<void()>& action)
{
    try {
        action();
    } catch (const io_error& error) {
        return error.what();
    }
    return "no error";
}

TEST(CheckedFile, ReadsExactlyAndReportsAShortRead)
{
    temp_folder folder;
    const std::string path = folder.write("data.bin", "0123456789");
    checked_file file = checked_file::open_existing(path);
    char buffer[8];
    file.read_exact(buffer, 4);
    EXPECT_EQ(std::string(buffer, 4), "0123");
    EXPECT_EQ(file.size(), 10);
    // From offset 8 of 10 only two bytes are left. read_some reports that as a count of 2 and not
    // as an error.
    file.seek(8);
    EXPECT_EQ(file.read_some(buffer, 8), 2u);
    // Four bytes are left from offset 6, so asking read_exact for five must throw.
    file.seek(6);
    EXPECT_EQ(message_of([&] { file.read_exact(buffer, 5); }), "Read beyond end of file");
}

TEST(CheckedFile, OpenFailuresGiveTheUserMessages)
{
    temp_folder folder;
    const std::string file_path = folder.write("plain", "x");
    // A path that leads through a plain file fails with ENOTDIR, not ENOENT, but gets the same
    // message as a missing file. The name of 300 characters exceeds the 255 that Linux allows and
    // gives ENAMETOOLONG, number 36, which has no wording of its own.
    const struct {
        const char* name;
        std::string path;
        const char* message;
    } cases[] = {
        {"missing", folder / "missing", "File not found"},
        {"below a file", file_path + "/inner", "File not found"},
        {"folder", folder.path(), "File access denied"},
        {"name too long", folder / std::string(300, 'n'), "I/O error 36"},
    };
    // A refusal can come after the descriptor is already open, as with a folder, which the system
    // lets one open for reading. The count shows that such a descriptor is closed again.
    const int descriptors = testing::open_descriptor_count();
    for (const auto& c : cases)
        EXPECT_EQ(message_of([&] { checked_file::open_existing(c.path); }), c.message) << c.name;
    EXPECT_EQ(testing::open_descriptor_count(), descriptors);
}

TEST(CheckedFile, FilesThatAreNoRegularFilesAreRefusedWithoutWaiting)
{
    temp_folder folder;
    const std::string fifo = folder / "x.nes";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const std::string socket_path = folder / "socket.nes";
    const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // Zeroing the structure ends the path with a null byte, which copy() does not write. The size
    // check below keeps room for it.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(socket_path.size(), sizeof address.sun_path);
    socket_path.copy(address.sun_path, socket_path.size());
    // Binding is what creates the socket's entry in the folder. Nothing listens on it or connects
    // to it.
    ASSERT_EQ(::bind(server, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    // The links check that the type is taken from the file a link leads to and not from the link
    // itself.
    std::filesystem::create_symlink(fifo, folder / "fifo link.nes");
    std::filesystem::create_symlink("/dev/null", folder / "device link.nes");
    const std::string cases[] = {
        fifo,        socket_path,  folder / "fifo link.nes", folder / "device link.nes",
        "/dev/null", folder.path()};
    // Counted after the server socket is opened, and compared before it is closed, so the socket
    // is in both counts.
    const int descriptors = testing::open_descriptor_count();
    for (const std::string& path : cases) {
        // Nobody writes into the FIFO: an open or read that waits would never return.
        EXPECT_EQ(message_of([&] { checked_file::open_existing(path).read_some(nullptr, 0); }),
                  "File access denied")
            << path;
        // Opening for update needs its own check, as Linux lets a FIFO be opened for reading and
        // writing at once without a partner.
        EXPECT_EQ(message_of([&] { checked_file::open_for_update(path); }), "File access denied")
            << path;
        // Opened once more because message_of keeps only the text, while the flag is on the
        // exception itself.
        try {
            checked_file::open_existing(path);
        } catch (const io_error& error) {
            // The command line words it apart from a permission problem.
            EXPECT_TRUE(error.not_regular_file()) << path;
        }
    }
    EXPECT_EQ(testing::open_descriptor_count(), descriptors);
    ::close(server);
}

// Reading must ask for no more rights than reading needs: neither the missing write bit of the
// file nor that of its folder may get in the way. The temporary folder is opened to 0755 so that
// the other user can reach the files at all.
TEST(CheckedFile, FilesTheUserMayOnlyReadOpenForReadingButNotForUpdate)
{
    temp_folder folder;
    ::chmod(folder.path().c_str(), 0755);
    const std::string locked = folder.write("locked.nes", "0123456789abcdef");
    ::chmod(locked.c_str(), 0444);
    const std::string shelf = folder.make_folder("shelf");
    const std::string shelved = folder.write("shelf/game.nes", "0123456789abcdef");
    ::chmod(shelf.c_str(), 0555);
    for (const std::string& path : {locked, shelved}) {
        const auto read_it = [&] {
            char bytes[16];
            checked_file::open_existing(path).read_exact(bytes, sizeof bytes);
            return std::string(bytes, sizeof bytes);
        };
        EXPECT_EQ(testing::as_unprivileged_user(read_it), "0123456789abcdef") << path;
        // Only the locked file has to refuse an update. The mode of the shelf governs which
        // entries can be added or removed, not whether a file in it can be written.
        if (path == locked) {
            EXPECT_EQ(testing::as_unprivileged_user([&] {
                          checked_file::open_for_update(path);
                          return std::string("opened");
                      }),
                      "File access denied");
        }
    }
}

TEST(CheckedFile, WritingToAFullDiskSaysDiskFull)
{
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    // Each write to /dev/full fails with ENOSPC. The descriptor is opened here and handed over
    // because open_existing refuses devices.
    checked_file file = checked_file::adopt(::open("/dev/full", O_WRONLY | O_CLOEXEC));
    const std::string block(4096, 'x');
    EXPECT_EQ(message_of([&] { file.write_all(block.data(), block.size()); }), "Disk full");
}

TEST(OutputFile, AppearsOnlyWhenCommitted)
{
    temp_folder folder;
    const std::string target = folder.write("out.bin", "old content");
    {
        output_file out(target);
        out.write_all("new", 3);
        // Before the commit the new bytes must not show under the target's name, so a reader sees
        // either the old content or the complete new one.
        EXPECT_EQ(read_all(target), "old content");
        out.commit();
    }
    EXPECT_EQ(read_all(target), "new");
    // The iterator also returns hidden entries, so a count of one proves that no temporary is left
    // beside the target.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(OutputFile, AbandonedWriterLeavesTheOldFileAndNoTemporary)
{
    temp_folder folder;
    const std::string target = folder.write("out.bin", "old content");
    {
        // The writer leaves its scope without a commit, as it would when an exception passes
        // through. Its destructor then has to remove what was written.
        output_file out(target);
        out.write_all("partial", 7);
    }
    EXPECT_EQ(read_all(target), "old content");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(OutputFile, FolderThatCannotBeWrittenIsRefused)
{
    temp_folder folder;
    const std::string target_folder = folder.make_folder("locked");
    ::chmod(target_folder.c_str(), 0555);
    if (::geteuid() == 0) {
        // Root writes anyway; the rename onto a folder still fails.
        folder.make_folder("locked/out.bin");
        // For root the constructor succeeds and the refusal comes only from the commit. For an
        // ordinary user the constructor below already throws, so callers must expect the same
        // message from either step.
        output_file out(target_folder + "/out.bin");
        out.write_all("x", 1);
        EXPECT_EQ(message_of([&] { out.commit(); }), "File access denied");
        return;
    }
    EXPECT_EQ(message_of([&] { output_file out(target_folder + "/out.bin"); }),
              "File access denied");
}

TEST(OutputFile, MissingFolderIsNotFound)
{
    temp_folder folder;
    // The constructor itself must fail here. The missing folder is not created, and the caller
    // learns of it before writing any data.
    EXPECT_EQ(message_of([&] { output_file out(folder / "none/out.bin"); }), "File not found");
}

// Returns a string so that it can run under as_unprivileged_user, whose result is compared either
// with this word or with the message of the error.
std::string write_output(const std::string& target, const std::string& bytes)
{
    output_file out(target);
    out.write_all(bytes.data(), bytes.size());
    out.commit();
    return "written";
}

// The same written as a set of one file; its failure names the file.
std::string write_set_output(const std::string& target, const std::string& bytes)
{
    // add() returns what write_all needs to pick the file within the set. The files take their
    // names only with the commit of the set.
    output_set set;
    set.write_all(set.add(target), bytes.data(), bytes.size());
    set.commit();
    return "written";
}

// Replacing by rename asks for rights on the folder, not on the file, so it could succeed where a
// plain write is refused. In the 0777 folder the system would let the user rename over a read-only
// file or one owned by root, and the writer has to refuse by itself.
TEST(OutputFile, ReplacingNeverOverridesWhatAPlainWriteCouldNot)
{
    // The third case is the reverse: the file has mode 0666 and could be written in place, but the
    // sticky bit forbids replacing another user's entry. That must end as a refusal too, with the
    // old content untouched.
    const struct {
        const char* name;
        mode_t folder_mode;
        mode_t file_mode;
        bool foreign; // owned by root rather than by the writing user
    } cases[] = {
        {"read-only file of the user's own", 0777, 0444, false},
        {"someone else's file in a shared sticky folder", 01777, 0644, true},
        {"someone else's writable file in a shared sticky folder", 01777, 0666, true},
        {"someone else's file in a folder open to all", 0777, 0644, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only root can make a file of another user.
        if (c.foreign && ::geteuid() != 0)
            continue;
        temp_folder folder;
        ::chmod(folder.path().c_str(), 0755);
        const std::string shared = folder.make_folder("shared");
        const std::string target = folder.write("shared/game.nes", "old content");
        // Root created the file, so it is handed to the user who will write. Without root the file
        // already belongs to the right user.
        if (!c.foreign && ::geteuid() == 0) {
            ASSERT_EQ(::chown(target.c_str(), testing::unprivileged_id, testing::unprivileged_id),
                      0);
        }
        ::chmod(target.c_str(), c.file_mode);
        ::chmod(shared.c_str(), c.folder_mode);
        EXPECT_EQ(testing::as_unprivileged_user([&] { return write_output(target, "new"); }),
                  "File access denied");
        // A set keeps the earlier file as a second name before the rename: nothing of it may
        // stay behind when the rename is refused.
        EXPECT_EQ(testing::as_unprivileged_user([&] { return write_set_output(target, "new"); }),
                  "game.nes: File access denied");
        EXPECT_EQ(read_all(target), "old content");
        // Checked after both attempts, so a leftover temporary or second name from either one
        // would show up.
        EXPECT_EQ(sorted_entries(shared), std::vector<std::string>{"game.nes"});
    }
}

// The replacement is a new file and would otherwise carry the mode it was created with. Each mode
// in the list includes the owner's write bit, because without it the writer refuses, as the test
// above shows.
TEST(OutputFile, ReplacedFileKeepsItsPermissionBits)
{
    temp_folder folder;
    // The setuid, setgid and sticky bits too: the file is the user's own.
    for (const mode_t mode : {0600, 0640, 0755, 02755, 04750, 01644}) {
        const std::string target = folder.write("out.bin", "old");
        ::chmod(target.c_str(), mode);
        write_output(target, "new");
        struct stat info {};
        ASSERT_EQ(::stat(target.c_str(), &info), 0);
        // st_mode also holds the file type. The mask 07777 keeps the nine permission bits together
        // with setuid, setgid and sticky.
        EXPECT_EQ(info.st_mode & 07777, mode);
        EXPECT_EQ(read_all(target), "new");
    }
}

// A rename onto the link's own name would replace the link with a plain file and leave the real
// file old. The links therefore have to be followed to the end first.
TEST(OutputFile, WritesThroughSymbolicLinks)
{
    temp_folder folder;
    const std::string real = folder.make_folder("real");
    const std::string names = folder.make_folder("names");
    folder.write("real/game.nes", "old");
    // A relative target counts from the folder of the link, not from the working directory. The
    // chained link leads through this one, and the dangling link names a file that the write has
    // to create.
    std::filesystem::create_symlink("../real/game.nes", names + "/relative.nes");
    std::filesystem::create_symlink(names + "/relative.nes", names + "/chained.nes");
    std::filesystem::create_symlink("../real/new.nes", names + "/dangling.nes");
    const struct {
        const char* link;
        const char* file;
    } cases[] = {
        {"relative.nes", "game.nes"},
        {"chained.nes", "game.nes"},
        {"dangling.nes", "new.nes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        const std::string link = names + "/" + c.link;
        // The link's name serves as content, so the second write to game.nes can be told from the
        // first.
        write_output(link, c.link);
        EXPECT_TRUE(std::filesystem::is_symlink(link));
        EXPECT_EQ(read_all(real + "/" + c.file), c.link);
    }
    EXPECT_EQ(sorted_entries(real), (std::vector<std::string>{"game.nes", "new.nes"}));
    EXPECT_EQ(sorted_entries(names),
              (std::vector<std::string>{"chained.nes", "dangling.nes", "relative.nes"}));
}

// The new content arrives as a separate file under the old name. The backup keeps the earlier
// data, and the target's link count drops from 2 to 1.
TEST(OutputFile, OtherHardLinksKeepTheEarlierContent)
{
    temp_folder folder;
    const std::string target = folder.write("game.nes", "old");
    std::filesystem::create_hard_link(target, folder / "backup.nes");
    write_output(target, "new");
    EXPECT_EQ(read_all(target), "new");
    EXPECT_EQ(read_all(folder / "backup.nes"), "old");
    EXPECT_EQ(std::filesystem::hard_link_count(target), 1u);
}

TEST(OutputFile, TemporaryNameFitsWhereverTheTargetFits)
{
    temp_folder folder;
    // A folder so deep that the target's path is just within the system's limit.
    std::string deep = folder.path();
    // Each round adds 201 characters and the loop stops 300 below the limit, which leaves room for
    // a slash and the file name.
    while (deep.size() < PATH_MAX - 300)
        deep += "/" + std::string(200, 'd');
    std::filesystem::create_directories(deep);
    // The first path comes to PATH_MAX - 1 characters, the longest that still fits with its
    // terminating null. The second has a name of the full NAME_MAX length. In both a temporary
    // called after the target plus a suffix would be too long, so a shorter name has to be used.
    const std::string cases[] = {
        deep + "/" + std::string(PATH_MAX - 2 - deep.size(), 'n'),
        folder / std::string(NAME_MAX, 'n'),
    };
    for (const std::string& target : cases) {
        SCOPED_TRACE(target.size());
        EXPECT_EQ(message_of([&] { write_output(target, "new"); }), "no error");
        EXPECT_EQ(read_all(target), "new");
        // The second target lies in the temporary folder itself, next to the first of the nested
        // folders, hence two entries. The deep folder holds nothing but its target.
        EXPECT_EQ(sorted_entries(folder_of(target)).size(), target == cases[0] ? 1u : 2u);
    }
}

TEST(OutputFile, TemporariesOfWritersThatAreGoneAreRemovedAndNeverListed)
{
    temp_folder folder;
    // The child ends at once and is then waited for. Until that wait its process id would still
    // exist, and the writer would seem alive.
    const pid_t gone = ::fork();
    if (gone == 0)
        ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    const std::string dead = std::to_string(gone);
    const std::string alive = std::to_string(::getpid());
    // Two names are temporaries of the dead process, one with the target's name in it and one
    // without. One belongs to this running process. The last two are ordinary files: a hidden one,
    // and one that has the suffix but lacks the leading dot.
    for (const std::string& name : {".game.nes.zeziver-" + dead + "-0", ".zeziver-" + dead + "-7",
                                    ".other.nes.zeziver-" + alive + "-99",
                                    std::string(".hidden.nes"), "plain.zeziver-" + dead + "-1"})
        folder.write(name, "x");
    // The listing leaves out temporaries whether or not their writer is alive. It is sorted
    // because a folder is read in no fixed order.
    std::vector<std::string> listed = list_folder(folder.path(), false);
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed,
              (std::vector<std::string>{"..", ".hidden.nes", "plain.zeziver-" + dead + "-1"}));
    // After a write to an unrelated target the leftovers of the dead process are gone, whichever
    // file they were meant for. The temporary of the living process has to stay, since its writer
    // may still commit it.
    write_output(folder / "out.bin", "new");
    EXPECT_EQ(sorted_entries(folder.path()),
              (std::vector<std::string>{".hidden.nes", ".other.nes.zeziver-" + alive + "-99",
                                        "out.bin", "plain.zeziver-" + dead + "-1"}));
}

} // namespace
} // namespace zeziver
