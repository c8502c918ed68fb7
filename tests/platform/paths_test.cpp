// Comparing names the way a saved file is found again in the list.
#include "platform/paths.h"

#include <gtest/gtest.h>

namespace zeziver {
namespace {

TEST(SameNameIgnoringCase, FoldsOnlyAsciiLetters)
{
    struct name_case {
        const char* a;
        const char* b;
        bool same;
    };
    const name_case cases[] = {
        {"RER_header.nes", "rer_HEADER.NES", true},
        {"a.nes", "a.nes", true},
        {"", "", true},
        {"a.nes", "a.ne", false},
        {"a.nes", "b.nes", false},
        // Only A-Z fold: "@" and "`" sit next to the letters and stay themselves.
        {"@", "`", false},
        {"[x]", "{x}", false},
        // Bytes beyond ASCII are compared as they are.
        {"\xc3\x89t\xc3\xa9.nes", "\xc3\xa9T\xc3\xa9.NES", false},
        {"\xc3\x89t\xc3\xa9.nes", "\xc3\x89T\xc3\xa9.NES", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(same_name_ignoring_case(c.a, c.b), c.same) << c.a << " / " << c.b;
}

} // namespace
} // namespace zeziver
