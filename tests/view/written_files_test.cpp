// The word after a tool wrote files.
#include "view/written_files.h"

#include <gtest/gtest.h>

namespace zeziver {
namespace {

int byte_width(const std::string& text)
{
    return static_cast<int>(text.size());
}

TEST(WrittenFilesText, NamesTheFilesAndShortensOnlyTheFolder)
{
    const std::vector<std::string> names{"Game_prg.bin", "Game_chr.bin"};
    const std::string said = "Wrote Game_prg.bin, Game_chr.bin to "; // 36
    struct {
        int width;
        std::string expected;
    } const cases[] = {
        {100, said + "/home/ana/chips"},
        {36 + 15, said + "/home/ana/chips"},
        {36 + 14, said + "/.../ana/chips"},
        {36 + 9, said + ".../chips"},
        // Too narrow even for the names: the last folder name still shows whole.
        {10, said + "chips"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(written_files_text(names, "/home/ana/chips", c.width, byte_width), c.expected);
    }
    EXPECT_EQ(written_files_text({"Joined.nes"}, "/", 100, byte_width), "Wrote Joined.nes to /");
}

} // namespace
} // namespace zeziver
