// Which files count as iNES ROMs, the rule that guards every header write in place.
#include "header/ines_header.h"
#include "header/ines_rom.h"
#include "support/rom_image.h"

#include <gtest/gtest.h>

namespace zeziver {
namespace {

using testing::bytes;
using testing::make_header;

TEST(IsInesRom, TheSignatureOrThreeOfItsBytesWithSizesThatFit)
{
    const std::string header = make_header({.prg_kb = 32, .chr_kb = 8});
    // The header claims 32 KB PRG and 8 KB CHR, so an exact fit is 16 + 40960 = 40976 bytes. A
    // damaged signature depends on that fit and fails with one byte less, while the full signature
    // passes even when the file is just 16 bytes long.
    const std::int64_t whole = 16 + 40 * 1024;
    // Swaps only the first four bytes, so the sizes and flags behind them stay as they were. The
    // cases with a zero byte pass the length 4, because a plain literal would end at the zero.
    const auto signed_as = [&header](std::string signature) {
        return signature + header.substr(4);
    };
    const struct {
        const char* name;
        std::string header;
        std::int64_t file_size;
        bool rom;
    } cases[] = {
        {"standard", header, whole, true},
        {"standard, shorter than its header says", header, 16, true},
        {"last signature byte zero", signed_as(std::string("NES\0", 4)), whole, true},
        {"first signature byte lost", signed_as(".ES\x1a"), whole + 100, true},
        {"three right but the data does not fit", signed_as(std::string("NES\0", 4)), whole - 1,
         false},
        {"two right", signed_as("NEZ\x1b"), whole, false},
        {"lower case", signed_as("nes\x1a"), whole, false},
        {"no signature at all",
         bytes({0x78, 0xD8, 0xA9, 0x10, 0x8D, 0, 0x20, 0xA2, 0xFF, 0x9A, 0xAD, 2, 0x20, 0x10, 0xFB,
                0xA9}),
         32 * 1024, false},
        {"text", "Shopping list:\n-", 16, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const NES_class record = decode_ines_header(c.header, c.file_size);
        EXPECT_EQ(is_ines_rom(record), c.rom);
    }
}

TEST(IsInesRom, ARecordWithoutHeaderBytesIsNoRom)
{
    // Plausible sizes must not be enough: with no raw bytes there is no signature to compare.
    NES_class record;
    record.prg_kb = 16;
    record.prg_bytes = 16 * 1024;
    EXPECT_FALSE(is_ines_rom(record));
}

} // namespace
} // namespace zeziver
