// The editor's number fields: empty and oversized values and refused texts.
#include "editor/header_fields.h"
#include "editor/integer_text.h"

#include <gtest/gtest.h>

namespace zeziver {
namespace {

// Checks how a number field's text becomes a value: normalise_field returns the text to show with
// its number, and field_number refuses the same texts. An empty text reads 0 and a value above the
// limit becomes the limit, while anything else accepted keeps its spelling.
TEST(NormaliseField, EmptyReadsZeroAndValuesAboveTheLimitBecomeTheLimit)
{
    // The size limits are the largest that still fit one byte of units: 4095 / 16 and 2047 / 8
    // both round down to 255.
    const struct {
        std::string text;
        int limit;
        std::string shown;
        int value;
    } cases[] = {
        {"", prg_kb_limit, "0", 0},
        {"100", prg_kb_limit, "100", 100},
        {"4095", prg_kb_limit, "4095", 4095},
        {"4096", prg_kb_limit, "4095", 4095},
        {"5000", prg_kb_limit, "4095", 4095},
        {"2048", chr_kb_limit, "2047", 2047},
        {"9999", ram_kb_limit, "2047", 2047},
        {"300", mapper_limit, "255", 255},
        {"255", mapper_limit, "255", 255},
        // Accepted forms keep the text as typed.
        {"$FF", mapper_limit, "$FF", 255},
        {" 16", prg_kb_limit, " 16", 16},
        {"+8", chr_kb_limit, "+8", 8},
        {"-0", ram_kb_limit, "-0", 0},
        {"$FFF", prg_kb_limit, "$FFF", 4095},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const normalised_field field = normalise_field(c.text, c.limit);
        EXPECT_EQ(field.text, c.shown);
        EXPECT_EQ(field.value, c.value);
    }
}

TEST(NormaliseField, NegativeNumbersAreRefusedLikeOtherNonSizes)
{
    // Only a truly empty text reads 0; two blanks are refused. "-0" is accepted above, as its
    // value is not negative.
    for (const std::string text : {"-1", "-$10", "-300", " -5", "abc", "-", "  ", "1x"}) {
        SCOPED_TRACE(text);
        try {
            normalise_field(text, mapper_limit);
            ADD_FAILURE() << "accepted";
        } catch (const conversion_error& error) {
            EXPECT_EQ(error.what(), "'" + text + "' is not a valid integer value");
        }
        EXPECT_THROW(field_number(text), conversion_error);
    }
}

} // namespace
} // namespace zeziver
