// Generate's header: the record it stands for and the bytes it shows.
#include "editor/generated_header.h"
#include "editor/header_record.h"
#include "editor/hex_text.h"

#include <gtest/gtest.h>

namespace zeziver {
namespace {

// Pins down what Generate starts from: the whole decoded record is compared with a literal, then
// the sixteen header bytes are checked directly, as hex text, and read back from that hex, where
// each zero byte shows as a dot.
TEST(GeneratedHeader, IsACleanStandardHeaderWithAFifteenByteReference)
{
    const NES_class info = generated_header();
    // The values go in by position, so a member added to NES_class or moved within it shifts them.
    const NES_class expected{"NES\x1a",
                             0,
                             0,
                             0,
                             0,
                             "Horizontal",
                             false,
                             false,
                             false,
                             false,
                             true,
                             false,
                             "NES\x1a" + std::string(11, '\0'),
                             header_format::ines,
                             0,
                             0,
                             {}};
    EXPECT_EQ(info, expected);
    // The record's own string is 4 + 11 = 15 bytes and this one 4 + 12 = 16, so the two can never
    // compare equal.
    EXPECT_EQ(generated_header_bytes(), "NES\x1a" + std::string(12, '\0'));
    EXPECT_EQ(bytes_to_hex(generated_header_bytes()),
              "4E 45 53 1A 00 00 00 00 00 00 00 00 00 00 00 00 ");
    EXPECT_EQ(full_record(bytes_to_hex(generated_header_bytes())).text, "NES\x1a............");
}

} // namespace
} // namespace zeziver
