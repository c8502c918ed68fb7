// Typed numbers: the forms accepted and the texts refused.
#include "editor/integer_text.h"

#include <gtest/gtest.h>

#include <optional>

namespace zeziver {
namespace {

// The text is quoted even when it is empty, so the user can see that nothing was typed.
TEST(ConversionError, QuotesTheRejectedText)
{
    EXPECT_STREQ(conversion_error("abc").what(), "'abc' is not a valid integer value");
    EXPECT_STREQ(conversion_error("").what(), "'' is not a valid integer value");
}

// The sign stands before the dollar, so "-$10" is -16. The smallest value is written as a
// subtraction because 2147483648 does not fit an int literal.
TEST(TextToInt, AcceptsDecimalSignsLeadingBlanksAndDollarHex)
{
    const struct {
        std::string text;
        int value;
    } cases[] = {
        {"0", 0},
        {"100", 100},
        {"0042", 42},
        {"  7", 7},
        {"+5", 5},
        {"-1", -1},
        {"-0", 0},
        {"$FF", 255},
        {"$ff", 255},
        {"-$10", -16},
        {" $7", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"$7FFFFFFF", 2147483647},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(text_to_int(c.text), c.value);
    }
}

// Blanks are allowed in front but not behind, and only one sign may appear. Numbers one beyond
// either int limit are refused, not wrapped, and the message repeats the input with its blanks.
TEST(TextToInt, RefusesEverythingElseNamingTheWholeText)
{
    const std::string refused[] = {
        "",    "abc", "-",  "+",   " ",   "   ",        "$",           "12a",        "1 ",  "1 2",
        "5e3", "0x1", "$G", "--1", "+-1", "2147483648", "-2147483649", "$100000000", "1.5",
    };
    for (const auto& text : refused) {
        SCOPED_TRACE(text);
        try {
            text_to_int(text);
            // Reached only when the call returned normally, so a text that is accepted cannot pass
            // unnoticed.
            ADD_FAILURE() << "accepted";
        } catch (const conversion_error& error) {
            EXPECT_EQ(error.what(), "'" + text + "' is not a valid integer value");
        }
    }
}

} // namespace
} // namespace zeziver
