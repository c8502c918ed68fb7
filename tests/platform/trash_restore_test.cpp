// Putting a trashed file back where it was, never over another file.
#include "platform/trash_restore.h"

#include "platform/refusal.h"
#include "platform/trash.h"
#include "support/temp_folder.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

namespace zeziver {
namespace {

using testing::read_all;
using testing::sorted_entries;
using testing::temp_folder;

// Puts files into a trash, through move_to_trash or by laying the trash out by hand, then has
// restore_from_trash bring them back and compares folder, trash and message. A restore is given
// the path of a file in files/ and finds the original place in the info file of the same name in
// info/. One test uses absolute recorded paths, one paths relative to a volume's top, and one the
// refusals, which must change nothing.
const std::string uid = std::to_string(::getuid());

// The info file beside a file in a trash's files/ folder.
std::string info_of(const std::string& trashed)
{
    const std::filesystem::path file(trashed);
    // The suffix is added to the whole name: Trash/files/game.nes.2 belongs to
    // Trash/info/game.nes.2.trashinfo.
    return (file.parent_path().parent_path() / "info" / file.filename()).string() + ".trashinfo";
}

// What restore_from_trash threw, empty when it returned.
std::string refusal_of(const std::string& trashed_file)
{
    // Other exceptions pass through and fail the test, so they cannot be taken for a refusal.
    try {
        restore_from_trash(trashed_file);
    } catch (const refusal& refused) {
        return refused.what();
    }
    return {};
}

TEST(TrashRestore, TrashedFileGoesBackByteForByteAndLeavesNoInfo)
{
    temp_folder folder;
    const std::string trash = folder.make_folder("Trash");
    folder.make_folder("roms");
    folder.make_folder("more roms");
    // The length is given because the text holds two zero bytes: 8 header bytes, 8 of "rom data"
    // and the final 0xff make 17.
    const std::string rom("NES\x1a\x01\x01\0\0rom data\xff", 17);
    // The first name comes again at the end to show that a file can be trashed and restored a
    // second time. The space, "%" and 0xff in the second name must survive being escaped in the
    // info file.
    for (const char* name : {"roms/game.nes", "more roms/a b%\xff.nes", "roms/game.nes"}) {
        SCOPED_TRACE(name);
        const std::string file = folder.write(name, rom + name);
        const trash_result result = move_to_trash(file, trash, read_mount_info());
        ASSERT_EQ(result.outcome, trash_outcome::trashed) << result.problem;
        // If the file were still there, the restore would be refused because its name is taken.
        ASSERT_FALSE(std::filesystem::exists(file));
        EXPECT_EQ(restore_from_trash(result.trashed_file), file);
        EXPECT_EQ(read_all(file), rom + name);
        EXPECT_TRUE(sorted_entries(trash + "/files").empty());
        EXPECT_TRUE(sorted_entries(trash + "/info").empty());
    }
}

TEST(TrashRestore, AVolumesTrashRecordsPathsFromTheVolumesTop)
{
    temp_folder top;
    top.make_folder("roms");
    for (const std::string& trash : {".Trash-" + uid, ".Trash/" + uid}) {
        SCOPED_TRACE(trash);
        top.make_folder(trash);
        top.make_folder(trash + "/files");
        top.make_folder(trash + "/info");
        // The name in the trash differs from the recorded one on purpose: the file must go back
        // under the name in Path, with %C3%A4 turned into the bytes 0xc3 0xa4.
        const std::string trashed = top.write(trash + "/files/game.nes.2", "rom");
        top.write(trash + "/info/game.nes.2.trashinfo",
                  "[Trash Info]\nPath=roms/g%C3%A4me.nes\nDeletionDate=2024-01-02T03:04:05\n");
        // The top is the folder that holds .Trash-uid, but two levels above the user's folder in
        // .Trash/uid.
        EXPECT_EQ(restore_from_trash(trashed), top / "roms/g\xc3\xa4me.nes");
        EXPECT_EQ(read_all(top / "roms/g\xc3\xa4me.nes"), "rom");
        EXPECT_TRUE(sorted_entries(top / (trash + "/info")).empty());
        // Frees the name, or the second round would be refused because a file is there.
        std::filesystem::remove(top / "roms/g\xc3\xa4me.nes");
    }
}

TEST(TrashRestore, WhatCannotGoBackStaysInTheTrashAndNothingIsReplaced)
{
    namespace fs = std::filesystem;
    const struct {
        const char* name;
        // What happened after the file went to the trash, to its folder and its trash entry.
        std::function<void(const std::string& folder, const std::string& trashed)> meanwhile;
        // Whether the trashed file stays in the trash, with its info file when that was kept.
        bool file_stays;
        std::string why;
    } cases[] = {
        {"name taken",
         [](const std::string& folder, const std::string&) {
             std::ofstream(folder + "/game.nes") << "new";
         },
         true, "game.nes cannot be put back: a file of that name is there now."},
        {"name taken by a folder",
         [](const std::string& folder, const std::string&) {
             fs::create_directory(folder + "/game.nes");
         },
         true, "game.nes cannot be put back: a file of that name is there now."},
        {"folder gone",
         [](const std::string& folder, const std::string&) {
             fs::rename(folder, folder + " moved");
         },
         true, "game.nes cannot be put back: its folder is gone."},
        {"info file gone",
         [](const std::string&, const std::string& trashed) { fs::remove(info_of(trashed)); }, true,
         "game.nes cannot be put back: its trash information is lost."},
        {"broken escape",
         [](const std::string&, const std::string& trashed) {
             // "%2" lacks its second hex digit, so the path cannot be decoded and counts as lost.
             std::ofstream(info_of(trashed)) << "[Trash Info]\nPath=/roms/x%2\n";
         },
         true, "game.nes cannot be put back: its trash information is lost."},
        {"trash emptied",
         [](const std::string&, const std::string& trashed) { fs::remove(trashed); }, false,
         "game.nes is no longer in the trash."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        temp_folder folder;
        const std::string trash = folder.make_folder("Trash");
        const std::string roms = folder.make_folder("roms");
        const trash_result result =
            move_to_trash(folder.write("roms/game.nes", "rom"), trash, read_mount_info());
        ASSERT_EQ(result.outcome, trash_outcome::trashed) << result.problem;
        // Runs between trashing and restoring, so the restore meets a folder or trash that changed
        // in the meantime.
        c.meanwhile(roms, result.trashed_file);
        // Read after the change, so a broken info file is compared with its broken text; empty
        // when there is none.
        const std::string info_before =
            fs::exists(info_of(result.trashed_file)) ? read_all(info_of(result.trashed_file)) : "";

        // A restore that succeeded gives an empty string and fails here too.
        EXPECT_EQ(refusal_of(result.trashed_file), c.why);
        EXPECT_EQ(fs::exists(result.trashed_file), c.file_stays);
        if (c.file_stays) {
            EXPECT_EQ(read_all(result.trashed_file), "rom");
        }
        // The info file may be missing, but where one is left its text must be untouched.
        if (fs::exists(info_of(result.trashed_file))) {
            EXPECT_EQ(read_all(info_of(result.trashed_file)), info_before);
        }
        // A regular file stands here in the "name taken" case; still reading "new" proves the
        // restore did not overwrite it.
        if (fs::is_regular_file(roms + "/game.nes")) {
            EXPECT_EQ(read_all(roms + "/game.nes"), "new");
        }
    }
}

} // namespace
} // namespace zeziver
