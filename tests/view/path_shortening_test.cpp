// Shortening the current folder's text to a label's width.
#include "view/path_shortening.h"

#include <gtest/gtest.h>

namespace zeziver {
namespace {

// One pixel a byte keeps the expected widths readable.
int byte_width(const std::string& text)
{
    return static_cast<int>(text.size());
}

// The full text is 18 bytes, so it survives at 18 and loses /home at 17, where /.../ana/NES/Roms
// fits exactly. The root slash goes only when /.../Roms, 9 bytes, is too wide. Below 8 the bare
// last name remains, even when the width is smaller than it or negative.
TEST(ShortenPath, DropsLeadingFoldersThenTheRootButNeverCutsTheLastName)
{
    const std::string path = "/home/ana/NES/Roms"; // 18
    struct {
        int width;
        const char* expected;
    } const cases[] = {
        {100, "/home/ana/NES/Roms"},
        {18, "/home/ana/NES/Roms"},
        {17, "/.../ana/NES/Roms"},
        {16, "/.../NES/Roms"},
        {12, "/.../Roms"},
        {8, ".../Roms"},
        {7, "Roms"},
        {1, "Roms"},
        {-20, "Roms"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(shorten_path(path, c.width, byte_width), c.expected);
    }
}

// A shortened form can be longer than the path: /a/Roms is 7 bytes, but .../Roms is 8, so at width
// 6 only Roms is left.
TEST(ShortenPath, ShortPathsAndTheRoot)
{
    struct {
        const char* path;
        int width;
        const char* expected;
    } const cases[] = {
        {"/", 0, "/"},
        {"/Roms", 3, "Roms"},
        {"/a/Roms", 6, "Roms"},
        {"/abcdef/Roms", 9, "/.../Roms"},
        {"/abcdef/Roms", 8, ".../Roms"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(shorten_path(c.path, c.width, byte_width), c.expected);
    }
}

} // namespace
} // namespace zeziver
