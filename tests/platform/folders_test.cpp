// Folder listings as the browser shows them, and file deletion.
#include "platform/folders.h"
#include "platform/io_error.h"
#include "platform/paths.h"
#include "support/temp_folder.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace zeziver {
namespace {

using testing::temp_folder;

// Builds small folder trees and compares what the listing, deleting, entering and path functions
// make of them with answers written out in full. list_folder gives one flat vector that starts
// with "..", while list_folder_groups gives the same names as a folder group and a file group
// without that entry. The listing tests settle first which names appear, then their order, then
// the regular-file marks, the root, missing folders and odd names. No test relies on what another
// left behind.
TEST(ListFolder, FoldersFirstThenFilesWithTheHiddenAndFilterRules)
{
    temp_folder folder;
    folder.make_folder("roms");
    folder.make_folder(".hidden_folder");
    folder.make_folder("x.nes");
    folder.write("game.nes", "");
    folder.write("GAME2.NeS", "");
    folder.write(".hidden.nes", "");
    folder.write("notes.txt", "");
    folder.write("game.nes.bak", "");
    // These bytes are not valid UTF-8; the name must come back unchanged, so a listing may not
    // decode or repair names.
    folder.write("\xff\xfe.nes", "");
    // A link to a folder has to be listed among the folders, which means the link is followed to
    // decide its group.
    std::filesystem::create_symlink(folder / "roms", folder / "link");

    // The filter may change the files only: the folder list expected below is the same in both
    // rounds, x.nes included.
    for (const bool only_nes : {true, false}) {
        SCOPED_TRACE(only_nes);
        const auto names = list_folder(folder.path(), only_nes);
        // ".." leads whatever order the file system enumerates in.
        ASSERT_FALSE(names.empty());
        EXPECT_EQ(names.front(), "..");
        // Everything before the first file counts as a folder. The all_of check then proves that
        // no folder follows a file.
        const auto first_file = std::find_if(
            names.begin(), names.end(), [&](const std::string& n) { return is_file(folder / n); });
        EXPECT_TRUE(std::all_of(first_file, names.end(),
                                [&](const std::string& n) { return is_file(folder / n); }));
        // Both halves are sorted by plain bytes because this test is about which names appear; the
        // order has a test of its own.
        std::vector<std::string> folders(names.begin(), first_file);
        std::vector<std::string> files(first_file, names.end());
        std::sort(folders.begin(), folders.end());
        std::sort(files.begin(), files.end());
        // .hidden_folder is missing in both rounds although .hidden.nes is listed in both: the
        // leading dot hides folders, not files.
        EXPECT_EQ(folders, (std::vector<std::string>{"..", "link", "roms", "x.nes"}));
        // The filter looks at the last extension and ignores case, so GAME2.NeS stays and
        // game.nes.bak goes.
        std::vector<std::string> expected_files = {".hidden.nes", "GAME2.NeS", "game.nes",
                                                   "\xff\xfe.nes"};
        if (!only_nes)
            expected_files = {".hidden.nes",  "GAME2.NeS", "game.nes",
                              "game.nes.bak", "notes.txt", "\xff\xfe.nes"};
        EXPECT_EQ(files, expected_files);
    }
}

TEST(ListFolder, ByNameCaseInsensitiveThenByBytesFoldersFirst)
{
    temp_folder folder;
    // Created out of order so that no file system hands them back sorted by chance.
    for (const char* name : {"b", "B", "a", "_z", "Zed"})
        folder.make_folder(name);
    // B.nes and b.nes are two files here, so the test needs a file system that tells case apart.
    for (const char* name : {"zelda.nes", "Zelda.nes", "a.NES", "B.nes", "b.nes", "10.nes", "1.nes",
                             ".hidden.nes", "\xc3\xa9.nes", "_x.nes"})
        folder.write(name, "");
    // Letters compare as lower case, which puts "_" (0x5f) before "a" (0x61). "1.nes" precedes
    // "10.nes" because "." (0x2e) is below "0" (0x30). B and b tie, and their bytes 0x42 and 0x62
    // decide.
    const std::vector<std::string> expected = {
        "..",     "_z",     "a",     "B",     "b",     "Zed",       ".hidden.nes", "1.nes",
        "10.nes", "_x.nes", "a.NES", "B.nes", "b.nes", "Zelda.nes", "zelda.nes",   "\xc3\xa9.nes"};
    EXPECT_EQ(list_folder(folder.path(), true), expected);
    // The groups have no "..", so the folders are entries 1 to 5 of the expected list and the
    // files are entries 6 to 15.
    const folder_listing groups = list_folder_groups(folder.path(), true);
    EXPECT_EQ(groups.folders.strings(),
              std::vector<std::string>(expected.begin() + 1, expected.begin() + 6));
    EXPECT_EQ(groups.files.strings(),
              std::vector<std::string>(expected.begin() + 6, expected.end()));
}

TEST(ListFolder, MarksTheFilesItsEntriesSayAreRegularAndSortsNamesOfEveryLength)
{
    temp_folder folder;
    // Names as long as the codes of capital letters, beside capitals, sort by their text.
    const std::string long_name = std::string(66, 'a') + ".nes";
    // 66 letters and ".nes" make 70 bytes, and 70 is also the code of "F".
    folder.write(long_name, "x");
    folder.write("B.nes", "x");
    // A FIFO is neither a folder nor a regular file; it is still listed with the files, but not
    // marked regular.
    ASSERT_EQ(::mkfifo((folder / "c.nes").c_str(), 0644), 0);
    // The link's target is a regular file, yet the mark stays false because it describes the entry
    // itself.
    std::filesystem::create_symlink("B.nes", folder / "d.nes");
    const folder_listing listing = list_folder_groups(folder.path(), true);
    EXPECT_EQ(listing.files.strings(),
              (std::vector<std::string>{long_name, "B.nes", "c.nes", "d.nes"}));
    const bool regular[] = {true, true, false, false};
    for (std::size_t i = 0; i < listing.files.size(); ++i)
        EXPECT_EQ(listing.files.is_regular(i), regular[i]) << listing.files[i];
}

TEST(NameOrder, ComparesCaseInsensitivelyThenByBytes)
{
    // "z" before "\x80" needs bytes compared as unsigned: as a signed char 0x80 is -128 and would
    // come first. "ab" before "AC" shows that case is ignored until the names tie.
    const struct {
        const char* first;
        const char* second;
    } cases[] = {
        {"a", "B"}, {"B", "b"}, {"ab", "AC"}, {"a", "ab"}, {"_", "Z"}, {"z", "\x80"}, {"", "a"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(name_order_less(c.first, c.second)) << c.first << " < " << c.second;
        EXPECT_FALSE(name_order_less(c.second, c.first)) << c.second << " < " << c.first;
    }
    // An order that called equal names less would break the strict ordering std::sort requires.
    EXPECT_FALSE(name_order_less("same", "same"));
}

TEST(ListFolder, RootHasNoParentEntryUnderAnySpelling)
{
    // "/usr/.." leads to the root too, so comparing the path's text with "/" would not be enough.
    for (const char* root : {"/", "/.", "/usr/.."}) {
        SCOPED_TRACE(root);
        const auto names = list_folder(root, false);
        EXPECT_EQ(std::count(names.begin(), names.end(), ".."), 0);
        EXPECT_EQ(std::count(names.begin(), names.end(), "."), 0);
    }
}

TEST(ListFolder, MissingFolderIsNotFound)
{
    temp_folder folder;
    const std::string file = folder.write("plain.nes", "x");
    // The second path goes through a plain file, which the system reports differently from a
    // missing name; the message must be the same.
    for (const std::string& path : {folder / "gone", file + "/inner"}) {
        SCOPED_TRACE(path);
        try {
            list_folder(path, true);
            // ADD_FAILURE records a failure without throwing io_error, so the handler below cannot
            // swallow it.
            ADD_FAILURE() << "no error";
        } catch (const io_error& error) {
            EXPECT_STREQ(error.what(), "File not found");
        }
    }
}

TEST(ListFolder, NamesWithNewlinesOrOfTheLongestLengthAreListedByTheirBytes)
{
    temp_folder folder;
    // 251 letters and ".nes" give 255 bytes, the longest name Linux file systems usually take. The
    // two names are already in byte order, so the sorted listing compares directly.
    const std::vector<std::string> names = {std::string(251, 'a') + ".nes", "two\nlines.nes"};
    for (const std::string& name : names)
        folder.write(name, "x");
    std::vector<std::string> listed = list_folder(folder.path(), true);
    // Drops the leading ".." entry, which was not created here.
    listed.erase(listed.begin());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, names);
}

TEST(DeleteFile, RemovesFilesAndNeverFolders)
{
    temp_folder folder;
    const std::string file = folder.write("\n strange \xff name.nes", "x");
    // The .nes ending must not make a folder count as a file.
    const std::string sub = folder.make_folder("keep.nes");
    EXPECT_TRUE(delete_file(file));
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(delete_file(sub));
    EXPECT_TRUE(std::filesystem::is_directory(sub));
    EXPECT_FALSE(delete_file(folder / "missing"));
}

TEST(EnteredFolder, NamesTheFolderAsTheSystemDoesOrRefusesIt)
{
    temp_folder folder;
    // The temporary folder may itself lie behind a symbolic link, so the expected paths start from
    // its resolved form.
    const std::string real = std::filesystem::canonical(folder.path()).string();
    folder.make_folder("sub");
    const std::string file = folder.write("a.nes", "x");
    std::filesystem::create_directory_symlink(folder / "sub", folder / "link");
    const struct {
        std::string given;
        std::string entered; // empty: refused with message
        const char* message;
    } cases[] = {
        {folder.path(), real, ""},
        {folder / "sub/..", real, ""},
        {folder / "link", real + "/sub", ""},
        {folder / "link/", real + "/sub", ""},
        {file, "", file_not_found},
        {folder / "missing", "", file_not_found},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        // An empty entered field selects the refusal branch.
        if (!c.entered.empty()) {
            EXPECT_EQ(entered_folder(c.given), c.entered);
            continue;
        }
        try {
            entered_folder(c.given);
            ADD_FAILURE() << "entered";
        } catch (const io_error& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
    EXPECT_EQ(current_folder(), std::filesystem::current_path().string());
    EXPECT_TRUE(is_folder(program_folder()));
    // A relative path is placed under the given base; an absolute one ignores it.
    EXPECT_EQ(absolute_path("a/b.nes", "/roms"), "/roms/a/b.nes");
    EXPECT_EQ(absolute_path("/a/b.nes", "/roms"), "/a/b.nes");
}

TEST(Paths, JoinSplitAndExtension)
{
    // The extension runs from the last dot of the name, in ASCII capitals: the dot in
    // "/r.d/readme" belongs to the folder and gives "", ".." gives ".", and the byte 0xe9 stays as
    // it is.
    const struct {
        const char* path;
        const char* folder;
        const char* name;
        const char* extension;
    } cases[] = {
        {"/roms/game.nes", "/roms", "game.nes", ".NES"},
        {"/game.Nes", "/", "game.Nes", ".NES"},
        {"/roms/game.nes.bak", "/roms", "game.nes.bak", ".BAK"},
        {"/r.d/readme", "/r.d", "readme", ""},
        {"/roms/..", "/roms", "..", "."},
        {"/roms/\xe9t\xe9.n\xe9s", "/roms", "\xe9t\xe9.n\xe9s", ".N\xe9S"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(folder_of(c.path), c.folder) << c.path;
        EXPECT_EQ(name_of(c.path), c.name) << c.path;
        EXPECT_EQ(upper_extension(c.path), c.extension) << c.path;
    }
    // The root already ends in a slash, so a second one must not be added.
    EXPECT_EQ(join_path("/", "a"), "/a");
    EXPECT_EQ(join_path("/x", "a"), "/x/a");
}

} // namespace
} // namespace zeziver
