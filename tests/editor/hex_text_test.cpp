// The byte, hex and bit text conversions of the header editor.
#include "editor/hex_text.h"
#include "platform/io_error.h"

#include <gtest/gtest.h>

namespace zeziver {
namespace {

TEST(HexText, BytesToHexGivesTwoDigitsAndABlankPerByte)
{
    const struct {
        std::string bytes;
        std::string hex;
    } cases[] = {
        {"", ""},
        {std::string(1, '\0'), "00 "},
        {"NES\x1a", "4E 45 53 1A "},
        {std::string("\0\xff\x0a", 3), "00 FF 0A "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(bytes_to_hex(c.bytes), c.hex);
        // Read back one piece at a time, as the editor reads its HEX record.
        for (std::size_t i = 0; i < c.bytes.size(); ++i)
            EXPECT_EQ(hex_to_bytes(c.hex.substr(i * 3, 3)), c.bytes.substr(i, 1));
    }
    EXPECT_EQ(bytes_to_hex(std::string(16, 'A')).size(), 48u);
}

TEST(HexText, HexToBytesStopsAtTheFirstPieceThatIsNoPair)
{
    const struct {
        std::string text;
        std::string bytes;
    } cases[] = {
        {"1A ", "\x1a"},
        {"1a", "\x1a"},
        {"G1", ""},
        {"4E 45", "N"},
        {"4", ""},
        {"", ""},
        {"4E45", "NE"},
        {std::string("4E\0"
                     "45",
                     5),
         "N"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hex_to_bytes(c.text), c.bytes) << c.text;
}

TEST(HexText, BitsAndHexDigits)
{
    const struct {
        std::string hex;
        std::string bits;
    } cases[] = {
        {"0", "0000"}, {"F", "1111"}, {"a", "1010"}, {"1F", "00011111"}, {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hex_to_bits(c.hex), c.bits) << c.hex;

    const struct {
        std::string bits;
        std::string hex;
    } back[] = {
        {"", ""},     {"1", "1"},           {"00000001", "01"}, {"0001x010", "1x010"},
        {"101", "5"}, {"111111111", "1FF"}, {"0a01", "0a01"},   {"00011010", "1A"},
    };
    for (const auto& c : back)
        EXPECT_EQ(bits_to_hex(c.bits), c.hex) << c.bits;

    try {
        hex_to_bits("1G");
        ADD_FAILURE() << "accepted";
    } catch (const conversion_error& error) {
        EXPECT_STREQ(error.what(), "'$G' is not a valid integer value");
    }
}

} // namespace
} // namespace zeziver
