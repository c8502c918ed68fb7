// Byte, hex and bit text conversions.
#include "editor/hex_text.h"
#include "editor/integer_text.h"

#include <gtest/gtest.h>

namespace zeziver {
namespace {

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

TEST(HexToBits, FourBinaryDigitsPerHexDigit)
{
    EXPECT_EQ(hex_to_bits("0"), "0000");
    EXPECT_EQ(hex_to_bits("F"), "1111");
    EXPECT_EQ(hex_to_bits("a"), "1010");
    EXPECT_EQ(hex_to_bits("1F"), "00011111");
    EXPECT_EQ(hex_to_bits(""), "");
    try {
        hex_to_bits("1G");
        FAIL();
    } catch (const conversion_error& error) {
        EXPECT_STREQ(error.what(), "'$G' is not a valid integer value");
    }
}

TEST(BitsToHex, OneDigitPerGroupOfFourPaddedOnTheLeft)
{
    const struct {
        std::string bits;
        std::string hex;
    } cases[] = {
        {"", ""},      {"1", "1"},           {"00000001", "01"}, {"00011010", "1A"},
        {"101", "5"},  {"111111111", "1FF"}, {"0a01", "0a01"},   {"11110a01", "F0a01"},
        {"1111", "F"}, {"0000", "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bits_to_hex(c.bits), c.hex) << c.bits;
}

TEST(HexAndBits, RoundTripEveryByte)
{
    for (int value = 0; value < 256; ++value) {
        const std::string byte(1, static_cast<char>(value));
        const std::string hex = bytes_to_hex(byte).substr(0, 2);
        EXPECT_EQ(hex_to_bytes(hex), byte);
        EXPECT_EQ(bits_to_hex(hex_to_bits(hex)), hex);
    }
}

} // namespace
} // namespace zeziver
