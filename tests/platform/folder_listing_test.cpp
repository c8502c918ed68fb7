// Folder listing as the browser shows it.
#include "platform/folders.h"
#include "platform/io_error.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zeziver {
namespace {

using testing::temp_folder;

// Checks list_folder against real temporary folders: which entries it returns, how they are
// grouped, and how it fails. The parent entry comes first where there is one, then folders, then
// files, and names are returned byte for byte. Failures arrive as io_error with a user message.
TEST(ListFolder, ParentFirstThenVisibleFoldersThenFilesUnderTheFilter)
{
    temp_folder folder;
    folder.write("GAME.NES", "x");
    folder.write("game.nes.bak", "x");
    folder.write("readme.txt", "x");
    folder.write(".hidden.nes", "x");
    folder.make_folder("Roms.nes");
    folder.make_folder("sub");
    folder.make_folder(".cache");

    // The filter applies to files alone: "sub" stays although it lacks the extension, and
    // "Roms.nes" counts as a folder despite having it. A leading dot hides folders but not files,
    // so ".cache" is missing from both rows while ".hidden.nes" is in both.
    struct {
        bool only_nes;
        std::vector<std::string> folders;
        std::vector<std::string> files;
    } const cases[] = {
        {true, {"Roms.nes", "sub"}, {"GAME.NES", ".hidden.nes"}},
        {false, {"Roms.nes", "sub"}, {"GAME.NES", "game.nes.bak", "readme.txt", ".hidden.nes"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.only_nes);
        const std::vector<std::string> names = list_folder(folder.path(), c.only_nes);
        // Stops the test on a wrong count, because the iterator sums below would run past the end
        // of a shorter list.
        ASSERT_EQ(names.size(), 1 + c.folders.size() + c.files.size());
        EXPECT_EQ(names.front(), "..");
        // Enumeration order within each group is the file system's; only grouping is fixed.
        std::vector<std::string> folders(names.begin() + 1, names.begin() + 1 + c.folders.size());
        std::vector<std::string> files(names.begin() + 1 + c.folders.size(), names.end());
        std::sort(folders.begin(), folders.end());
        std::vector<std::string> expected_files = c.files;
        std::sort(files.begin(), files.end());
        std::sort(expected_files.begin(), expected_files.end());
        EXPECT_EQ(folders, c.folders);
        EXPECT_EQ(files, expected_files);
    }
}

TEST(ListFolder, SystemRootHasNoParentEntryUnderAnySpelling)
{
    // "/usr/.." leads to the root as well, so the test for it has to go by the folder reached and
    // not by the text of the path.
    for (const char* root : {"/", "/.", "/usr/.."}) {
        SCOPED_TRACE(root);
        const std::vector<std::string> names = list_folder(root, true);
        EXPECT_EQ(std::count(names.begin(), names.end(), std::string("..")), 0);
        EXPECT_EQ(std::count(names.begin(), names.end(), std::string(".")), 0);
    }
}

TEST(ListFolder, MissingFolderAndFileFailWithTheirMessages)
{
    temp_folder folder;
    const std::string file = folder.write("plain.nes", "x");
    struct {
        std::string path;
        const char* message;
    } const cases[] = {
        {folder / "gone", "File not found"},
        {file + "/inner", "File not found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        try {
            list_folder(c.path, true);
            // Reached when nothing was thrown; without it a listing that wrongly succeeds would
            // pass.
            ADD_FAILURE() << "no error";
        } catch (const io_error& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST(ListFolder, NamesThatAreNotUtf8OrHoldNewlinesAreListedByTheirBytes)
{
    temp_folder folder;
    // The last name has 251 + 4 = 255 bytes, the longest a Linux file name can be.
    const std::vector<std::string> names = {"\xff\xfe.nes", "two\nlines.nes",
                                            std::string(251, 'a') + ".nes"};
    for (const std::string& name : names)
        folder.write(name, "x");
    std::vector<std::string> listed = list_folder(folder.path(), true);
    // Drops the leading "..", which is not among the names created.
    listed.erase(listed.begin());
    std::sort(listed.begin(), listed.end());
    std::vector<std::string> expected = names;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listed, expected);
}

} // namespace
} // namespace zeziver
