// Byte, hex and bit text conversions.
#include "editor/hex_text.h"

#include <gtest/gtest.h>

namespace zeziver {
namespace {

// The blank follows the last byte too, so the text is three characters per byte and 16 bytes give
// 48. Inputs with a zero byte need an explicit length, or they would end there.
TEST(BytesToHex, TwoUpperCaseDigitsAndABlankPerByte)
{
    const struct {
        std::string bytes;
        std::string hex;
    } cases[] = {
        {"", ""},
        {std::string(1, '\0'), "00 "},
        {"NES\x1a", "4E 45 53 1A "},
        {std::string("\x00\xff\x0a", 3), "00 FF 0A "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bytes_to_hex(c.bytes), c.hex);
    EXPECT_EQ(bytes_to_hex(std::string(16, '\x7f')).size(), 48u);
}

// Text is taken two characters at a time with no blanks skipped: in "4E 45" the second pair is "
// 4", so only "N" results. A lone last digit is dropped. One literal is split because "\045" would
// be read as a single octal escape.
TEST(HexToBytes, ReadsLeadingPairsUpToTheFirstBadPair)
{
    const struct {
        std::string text;
        std::string bytes;
    } cases[] = {
        {"4E ", "N"},
        {"4e", "N"},
        {"1A ", "\x1a"},
        {"1a", "\x1a"},
        {"G1", ""},
        {"", ""},
        {"4", ""},
        {"4E 45", "N"},
        {"4E45", "NE"},
        {"4E4", "N"},
        {std::string("4E\0"
                     "45",
                     5),
         "N"},
        {"00", std::string(1, '\0')},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hex_to_bytes(c.text), c.bytes) << c.text;
}

TEST(HexText, RoundTripsEveryByte)
{
    // The counter is an int because an unsigned char would wrap to 0 and never reach 256.
    for (int value = 0; value < 256; ++value) {
        const std::string byte(1, static_cast<char>(value));
        const std::string hex = bytes_to_hex(byte).substr(0, 2);
        EXPECT_EQ(hex_to_bytes(hex), byte);
    }
}

} // namespace
} // namespace zeziver
