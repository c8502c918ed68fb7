// Generate's header: the bytes it shows.
#include "editor/generated_header.h"
#include "editor/header_record.h"
#include "editor/hex_text.h"

#include <gtest/gtest.h>

namespace zeziver {
namespace {

TEST(GeneratedHeader, IsTheStandardSignatureAndTwelveZeroBytes)
{
    EXPECT_EQ(generated_header_bytes(), "NES\x1a" + std::string(12, '\0'));
    EXPECT_EQ(bytes_to_hex(generated_header_bytes()),
              "4E 45 53 1A 00 00 00 00 00 00 00 00 00 00 00 00 ");
    EXPECT_EQ(full_record(bytes_to_hex(generated_header_bytes())).text, "NES\x1a............");
}

} // namespace
} // namespace zeziver
