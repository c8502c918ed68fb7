// Generate's header: the bytes it shows and what they decode to.
#include "editor/generated_header.h"
#include "editor/header_record.h"
#include "editor/hex_text.h"
#include "header/ines_header.h"

#include <gtest/gtest.h>

namespace zeziver {
namespace {

TEST(GeneratedHeader, IsACleanStandardHeader)
{
    // Four signature bytes and twelve zeros make the 16 bytes. The length is given because a
    // literal would end at its first zero.
    EXPECT_EQ(generated_header_bytes(), "NES\x1a" + std::string(12, '\0'));
    EXPECT_EQ(bytes_to_hex(generated_header_bytes()),
              "4E 45 53 1A 00 00 00 00 00 00 00 00 00 00 00 00 ");
    // The text view shows each zero byte as a dot and leaves the signature as it is.
    EXPECT_EQ(full_record(header_bytes_of(generated_header_bytes())), "NES\x1a............");
    const NES_class info = decode_ines_header(generated_header_bytes());
    EXPECT_EQ(info.format, header_format::ines);
    EXPECT_FALSE(info.dirty);
    EXPECT_EQ(info.mirroring, mirroring_type::horizontal);
    EXPECT_TRUE(info.ntsc);
    // One sum checks that all four numbers are 0.
    EXPECT_EQ(info.prg_kb + info.chr_kb + info.ram_kb + info.mapper, 0);
}

} // namespace
} // namespace zeziver
