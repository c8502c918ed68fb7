// Summary lines of decoded headers.
#include "header/header_summary.h"
#include "header/ines_header.h"

#include <gtest/gtest.h>

namespace zeziver {
namespace {

// Decodes hand-written headers and compares the summary text made from them, byte for byte in most
// cases. The helper puts the four signature bytes in front of its values, so twelve values, or
// three and a nine-letter text, make a full 16-byte header. The later tests split such a text into
// lines and look for the line about missing bytes, which needs a file size passed to the decoder.
std::string bytes(std::initializer_list<int> values)
{
    std::string result = "NES\x1a";
    for (int v : values)
        result += static_cast<char>(v);
    return result;
}

TEST(HeaderSummaryText, OneLinePerFieldEachEndingInCrLf)
{
    // In the VS case, flag bytes 0x4E and 0x11 give mapper 4 + 16 = 20. The low digit E sets
    // battery, trainer and four-screen but leaves bit 0 clear, hence Horizontal. Byte 8 = 2 gives
    // 16 KB of RAM and byte 9 = 1 gives PAL.
    const struct {
        const char* name;
        std::string header;
        std::string text;
    } cases[] = {
        {"standard NROM", bytes({2, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
         "HDR: NES\x1a\r\nMapper: 0\r\nMirroring: Vertical\r\nPRG: 32Kb (2x16kb)\r\n"
         "CHR: 8Kb (1x8kb)\r\nBattery: N/A\r\nTrainer: N/A\r\n4 Scr VRAM: N/A\r\n"
         "Region: NTSC\r\n"},
        {"VS, CHR RAM, RAM, every flag, PAL", bytes({3, 0, 0x4E, 0x11, 2, 1, 0, 0, 0, 0, 0, 0}),
         "HDR: NES\x1a\r\nVS Unisystem\r\nMapper: 20\r\nMirroring: Horizontal\r\n"
         "PRG: 48Kb (3x16kb)\r\nCHR: Static RAM\r\nRAM: 16Kb (2x8kb)\r\nBattery: YES\r\n"
         "Trainer: Installed\r\n4 Scr VRAM: YES\r\nRegion: PAL\r\n"},
        {"archaic: byte 7 text gives no mapper digit", bytes({0, 2, 0}) + "DiskDude!",
         "HDR: NES\x1a DiskDude!\r\nMapper: 0\r\nMirroring: Horizontal\r\n"
         "PRG: 0Kb (0x16kb)\r\nCHR: 16Kb (2x8kb)\r\nBattery: N/A\r\nTrainer: N/A\r\n"
         "4 Scr VRAM: N/A\r\nRegion: NTSC\r\n"},
        {"PlayChoice-10 on a line of its own, RAM kept",
         bytes({2, 1, 1, 0x02, 1, 0, 0, 0, 0, 0, 0, 0}),
         "HDR: NES\x1a\r\nPlayChoice-10\r\nMapper: 0\r\nMirroring: Vertical\r\n"
         "PRG: 32Kb (2x16kb)\r\nCHR: 8Kb (1x8kb)\r\nRAM: 8Kb (1x8kb)\r\nBattery: N/A\r\n"
         "Trainer: N/A\r\n4 Scr VRAM: N/A\r\nRegion: NTSC\r\n"},
        {"a zero signature byte shows as a dot",
         std::string("NES\0\x02\x01\x01", 7) + std::string(9, '\0'),
         "HDR: NES.\r\nMapper: 0\r\nMirroring: Vertical\r\nPRG: 32Kb (2x16kb)\r\n"
         "CHR: 8Kb (1x8kb)\r\nBattery: N/A\r\nTrainer: N/A\r\n4 Scr VRAM: N/A\r\n"
         "Region: NTSC\r\n"},
        {"no signature", "Dear diary, toda", "Not an iNES ROM.\r\n"},
    };
    // No file size is passed here, so the expected texts hold no line about missing bytes.
    for (const auto& c : cases)
        EXPECT_EQ(header_summary_text(decode_ines_header(c.header)), c.text) << c.name;
}

// Only the pair CR LF ends a line, because the signature is copied into the summary and may itself
// hold either byte alone.
TEST(SummaryLines, EndAtEachCrLfAndKeepLoneBytesOfTheHeader)
{
    const struct {
        const char* summary;
        std::vector<std::string> lines;
        const char* with_line_feeds;
    } cases[] = {
        {"HDR: NES\x1a\r\nMapper: 0\r\n",
         {"HDR: NES\x1a", "Mapper: 0"},
         "HDR: NES\x1a\nMapper: 0\n"},
        // A lone CR or LF is a header byte: it stays in its line.
        {"HDR: A\rB\nC\r\nMapper: 1\r\n",
         {"HDR: A\rB\nC", "Mapper: 1"},
         "HDR: A\rB\nC\nMapper: 1\n"},
        {"", {}, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(summary_lines(c.summary), c.lines) << c.summary;
        EXPECT_EQ(summary_with_line_feeds(c.summary), c.with_line_feeds) << c.summary;
    }
}

TEST(HeaderSummaryText, ANes2FileCutShortSaysHowManyBytesAreMissing)
{
    // Mapper 300 is spread over three bytes: 12 from the high digit of 0xC1, 32 from that of 0x28
    // and 256 from the low digit of 0x11. The 8 in 0x28 is the NES 2.0 mark.
    const std::string header = bytes({8, 16, 0xC1, 0x28, 0x11, 0, 0x07, 0, 1, 0, 0, 1});
    // 8 x 16 KB of PRG and 16 x 8 KB of CHR make the 256 KB after the header.
    const std::int64_t whole = 16 + 256 * 1024;
    // Both cuts are far smaller than the 128 KB CHR block, so the header still counts as NES 2.0.
    // One missing byte checks the singular wording.
    const struct {
        std::int64_t file_size;
        const char* line; // nullptr: no such line
    } cases[] = {{whole - 1, "Missing: 1 byte\r\n"},
                 {whole - 1000, "Missing: 1000 bytes\r\n"},
                 {whole, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file_size);
        const std::string text = header_summary_text(decode_ines_header(header, c.file_size));
        EXPECT_NE(text.find("NES 2.0"), std::string::npos) << text;
        EXPECT_NE(text.find("Mapper: 300"), std::string::npos) << text;
        // For the whole file the word itself must be absent, so a line saying 0 bytes would fail
        // as well.
        if (c.line)
            EXPECT_NE(text.find(c.line), std::string::npos) << text;
        else
            EXPECT_EQ(text.find("Missing"), std::string::npos) << text;
    }
}

} // namespace
} // namespace zeziver
