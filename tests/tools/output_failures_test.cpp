// Split and splice meet a folder they may not write into, or a full disk, the same way: the
// failure is named, every earlier file stays as it was and no partial file is left.
#include "header/ines_header.h"
#include "platform/io_error.h"
#include "support/rom_image.h"
#include "support/scratch_mount.h"
#include "support/temp_folder.h"
#include "tools/splice_rom.h"
#include "tools/split_rom.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zeziver {
namespace {

using testing::read_all;
using testing::sorted_entries;
using testing::temp_folder;

void no_progress(std::int64_t, std::int64_t) {}

// Runs a tool on inputs written into one folder, its output going into another.
using tool_run = std::function<void(temp_folder& inputs, const std::string& output)>;

tool_run split_of(int prg_kb, bool write_header)
{
    return [=](temp_folder& inputs, const std::string& output) {
        const std::string rom = inputs.write("Game.nes", testing::make_rom(prg_kb, 8));
        split_rom({rom, output, write_header, read_ines_header(rom), 1, 1}, no_progress);
    };
}

tool_run splice_of(std::size_t prg_bytes)
{
    return [=](temp_folder& inputs, const std::string& output) {
        splice_rom({inputs.write("h", std::string(16, 'h')),
                    inputs.write("p", std::string(prg_bytes, 'p')), std::nullopt,
                    output + "/out.nes"},
                   no_progress);
    };
}

TEST(ToolOutputFailures, NameTheFailureAndLeaveEveryEarlierFile)
{
    const struct {
        const char* name;
        tool_run run;
        bool full_disk;           // else a folder the user may not write into
        const char* earlier_file; // an output of an earlier run, or nullptr
        std::string message;
    } cases[] = {
        {"split into a folder without write permission", split_of(16, false), false, nullptr,
         std::string("Game_prg.bin: ") + file_access_denied},
        {"splice into a folder without write permission", splice_of(1), false, nullptr,
         file_access_denied},
        {"split onto a full disk", split_of(128, true), true, "Game_prg.bin",
         std::string("Game_prg.bin: ") + disk_full},
        {"splice onto a full disk", splice_of(128 * 1024), true, "out.nes", disk_full},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        temp_folder inputs;
        temp_folder output;
        std::optional<testing::unwritable_folder> unwritable;
        std::optional<testing::scratch_mount> small;
        if (c.full_disk) {
            small.emplace(output.path(), 64 * 1024);
            if (!small->mounted())
                GTEST_SKIP() << "cannot mount a small file system here: "
                             << testing::why_test_mounts_fail();
        } else {
            unwritable.emplace(output.path());
            if (!unwritable->ready())
                GTEST_SKIP() << "cannot make a folder unwritable here: "
                             << testing::why_test_mounts_fail();
        }
        std::vector<std::string> before;
        if (c.earlier_file) {
            output.write(c.earlier_file, "earlier");
            before.emplace_back(c.earlier_file);
        }
        try {
            c.run(inputs, output.path());
            ADD_FAILURE() << "no error";
        } catch (const io_error& error) {
            EXPECT_EQ(error.what(), c.message);
        }
        EXPECT_EQ(sorted_entries(output.path()), before);
        if (c.earlier_file) {
            EXPECT_EQ(read_all(output / c.earlier_file), "earlier");
        }
    }
}

} // namespace
} // namespace zeziver
