// The header reader: decoding, the dirty rule and the failures.
#include "header/header_summary.h"
#include "header/ines_header.h"
#include "header/ines_rom.h"
#include "platform/io_error.h"
#include "support/rom_image.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace zeziver {
namespace {

using testing::temp_folder;

// Writes small iNES and NES 2.0 files into a temporary folder, reads them back with
// read_ines_header and compares the decoded record with expected values. The file's length is part
// of the input, because the reader weighs the sizes a header gives against the bytes present
// before it accepts the NES 2.0 mark. Changing the padding after the 16 header bytes can therefore
// change the expected format. Failed reads must give the right io_error text and leave the count
// of open descriptors as it was.
std::string header(std::initializer_list<int> bytes)
{
    std::string result;
    for (int b : bytes)
        result += static_cast<char>(b);
    return result;
}

struct decode_case {
    const char* name;
    std::string bytes;
    // Four characters, then for a dirty header a space and bytes 7-15; zero bytes show as dots.
    std::string shown_signature;
    NES_class expected;
};

constexpr mirroring_type vertical = mirroring_type::vertical;
constexpr mirroring_type horizontal = mirroring_type::horizontal;

// Builds the expected record from sizes in KB. It can only give the iNES or archaic format, so NES
// 2.0 cases check single fields instead. The caller sets file_size, which depends on the padding.
NES_class record(int prg, int chr, int ram, int mapper, mirroring_type mirroring, bool battery,
                 bool trainer, bool four, bool vs, bool ntsc, bool dirty, const std::string& raw)
{
    // Bytes 12-15 holding anything make a header that is not NES 2.0 archaic.
    const bool archaic = raw.size() == 16 && raw.substr(12) != std::string(4, '\0');
    // Values meet the fields of NES_class by position, so the order here must follow its
    // declaration; swapping two of the neighbouring bools would still compile.
    return NES_class{prg,
                     chr,
                     ram,
                     mapper,
                     mirroring,
                     battery,
                     trainer,
                     four,
                     vs,
                     ntsc,
                     dirty,
                     header_bytes_of(raw),
                     archaic ? header_format::archaic : header_format::ines,
                     std::int64_t{prg} * 1024,
                     std::int64_t{chr} * 1024,
                     {}};
}

TEST(ReadInesHeader, DecodesEveryFieldOfCleanAndDirtyHeaders)
{
    const std::string nes = "NES\x1a";
    // Two 16 KB PRG units and one 8 KB CHR unit make 40 KB, exactly the padding written below. Bit
    // 0 of byte 6 gives vertical mirroring.
    const std::string standard = nes + header({2, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // The mapper is split over two bytes: the upper digit of byte 6 gives 1 and that of byte 7
    // gives 0x40, so 64 + 1 = 65. Bit 1 of byte 6 is the battery.
    const std::string mapper65 = nes + header({1, 1, 0x12, 0x40, 0, 0, 0, 0, 0, 0, 0, 0});
    // The text fills bytes 7-15, so the mapper comes from byte 6 alone: 0x01 >> 4 = 0. Counting
    // "D" (0x44) as a digit would give 64.
    const std::string diskdude = nes + header({8, 16, 0x01}) + "DiskDude!";
    // Marked NES 2.0, but its 256 KB of PRG do not fit the file, which lacks more than its
    // last block (the CHR): read as iNES.
    const std::string flag7_8 = nes + header({0x10, 1, 0x0C, 0x08, 2, 0, 0, 0, 0, 0, 0, 0});
    const std::string pal = nes + header({1, 0, 0, 0x01, 0, 1, 0, 0, 0, 0, 0, 0});
    // Byte 8 would mean 3 * 8 = 24 KB of RAM, but in a dirty header RAM reads as 0 and the system
    // as NTSC.
    const std::string pal_dirty = nes + header({1, 0, 0, 0, 3, 3, 0, 0, 0, 0, 0, 0});
    // The largest iNES PRG size, 255 * 16 = 4080 KB, and 2 * 8 = 16 KB of RAM.
    const std::string ram = nes + header({0xFF, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0});
    // A wrong signature is no error: the other fields decode as usual.
    const std::string zero_sig = header({0, 'E', 'S', 0x1a, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});

    const decode_case cases[] = {
        {"standard", standard, nes,
         record(32, 8, 0, 0, vertical, false, false, false, false, true, false, standard)},
        {"mapper 65 battery", mapper65, nes,
         record(16, 8, 0, 65, horizontal, true, false, false, false, true, false, mapper65)},
        {"DiskDude text is no mapper digit", diskdude, nes + " DiskDude!",
         record(128, 128, 0, 0, vertical, false, false, false, false, true, true, diskdude)},
        {"byte 7 bit 3 alone is dirty when NES 2.0 sizes exceed the file", flag7_8,
         nes + " " + std::string("\x08\x02.......", 9),
         record(256, 8, 0, 0, horizontal, false, true, true, false, true, true, flag7_8)},
        {"PAL", pal, nes,
         record(16, 0, 0, 0, horizontal, false, false, false, true, false, false, pal)},
        {"byte 9 = 3 is dirty and NTSC", pal_dirty, nes + " .\x03\x03......",
         record(16, 0, 0, 0, horizontal, false, false, false, false, true, true, pal_dirty)},
        {"PRG 4080 and RAM 16", ram, nes,
         record(4080, 0, 16, 0, horizontal, false, false, false, false, true, false, ram)},
        {"zero byte in signature", zero_sig, ".ES\x1a",
         record(16, 8, 0, 0, horizontal, false, false, false, false, true, false, zero_sig)},
    };
    temp_folder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.write("game.nes", c.bytes + std::string(40 * 1024, 'x'));
        const NES_class info = read_ines_header(path);
        NES_class expected = c.expected;
        // 16 + 40960 = 40976 bytes, header included.
        expected.file_size = static_cast<std::int64_t>(c.bytes.size()) + 40 * 1024;
        EXPECT_EQ(info, expected);
        EXPECT_EQ(shown_signature(info), c.shown_signature);
    }
}

TEST(ReadInesHeader, PlayChoiceIsAFlagOfItsOwn)
{
    const std::string nes = "NES\x1a";
    // PlayChoice is bit 1 of byte 7. "B" (0x42) has that bit set too, so the last case passes only
    // if text over byte 7 is not read as flags.
    const struct {
        const char* name;
        std::string bytes;
        bool playchoice;
        bool dirty;
        int ram_kb;
    } cases[] = {
        {"PlayChoice with 8 KB RAM", nes + header({2, 1, 0, 0x02, 1, 0, 0, 0, 0, 0, 0, 0}), true,
         false, 8},
        {"VS and PlayChoice", nes + header({2, 1, 0, 0x13, 0, 0, 0, 0, 0, 0, 0, 0}), true, false,
         0},
        {"PlayChoice beside a dirty bit", nes + header({2, 1, 0, 0x06, 1, 0, 0, 0, 0, 0, 0, 0}),
         true, true, 0},
        {"text over byte 7 is no flag", nes + header({2, 1, 0}) + "Bad dump!", false, true, 0},
    };
    temp_folder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.write("pc10.nes", c.bytes + std::string(40 * 1024, 'x'));
        const NES_class info = read_ines_header(path);
        EXPECT_EQ(info.playchoice, c.playchoice);
        EXPECT_EQ(info.dirty, c.dirty);
        EXPECT_EQ(info.ram_kb, c.ram_kb);
        // The raw 16 bytes are kept as read, even where dirty fields were reset.
        EXPECT_EQ(raw_header_string(info), c.bytes);
    }
}

TEST(ReadInesHeader, ANes2FileCutShortStaysNes2AndSaysWhatIsMissing)
{
    using testing::make_header;
    // Mapper 300, submapper 1, PAL, 8 KB PRG RAM, an expansion device: bytes 12-15 hold data.
    const std::string mapper300 = make_header({.prg_kb = 128,
                                               .chr_kb = 128,
                                               .mapper = 300,
                                               .nes2 = true,
                                               .submapper = 1,
                                               .prg_ram_shift = 7,
                                               .timing = 1,
                                               .expansion_device = 1});
    const std::string chr_ram = make_header({.prg_kb = 64, .mapper = 300, .nes2 = true});
    const std::int64_t whole = 16 + 256 * 1024;
    // Old tools' marks over bytes 7 and 12-15: byte 7 ("H") happens to carry the NES 2.0 mark
    // and byte 9 leaves the sizes as iNES gives them, so only bytes 12-15 tell.
    const std::string tagged = make_header({.prg_kb = 128, .chr_kb = 128}).substr(0, 7) + "H" +
                               std::string(4, '\0') + "Ripp";
    // The limit is the last block: CHR, or PRG when there is no CHR. With 128 KB of CHR, 131071
    // missing bytes still pass as NES 2.0 and 131072 do not. Mapper 300 is 0x12C, so the archaic
    // reading keeps only its low digit, 12.
    const struct {
        const char* name;
        std::string header;
        std::int64_t size;
        header_format format;
        int mapper;
        std::int64_t missing;
    } cases[] = {
        {"one byte short", mapper300, whole - 1, header_format::nes2, 300, 1},
        {"short by most of the CHR", mapper300, whole - 128 * 1024 + 1, header_format::nes2, 300,
         128 * 1024 - 1},
        {"whole", mapper300, whole, header_format::nes2, 300, 0},
        {"CHR RAM, short inside the PRG", chr_ram, 16 + 64 * 1024 - 100, header_format::nes2, 300,
         100},
        {"the whole CHR missing is no cut NES 2.0", mapper300, whole - 128 * 1024,
         header_format::archaic, 12, 128 * 1024},
        {"a tag whose byte 7 looks like the mark", tagged, whole - 1, header_format::archaic, 0, 1},
    };
    temp_folder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // size counts the whole file, so the 16 header bytes come off the padding.
        const std::string path = folder.write(
            "cut.nes", c.header + std::string(static_cast<std::size_t>(c.size - 16), 'x'));
        const NES_class info = read_ines_header(path);
        EXPECT_EQ(info.format, c.format);
        EXPECT_EQ(info.mapper, c.mapper);
        EXPECT_EQ(missing_bytes(info), c.missing);
        EXPECT_EQ(info.dirty, c.format != header_format::nes2);
    }
}

TEST(ReadInesHeader, FailuresGiveTheUserMessageAndLeaveNoFileOpen)
{
    temp_folder folder;
    struct failure_case {
        const char* name;
        std::string path;
        const char* message;
    };
    const failure_case cases[] = {
        {"empty file", folder.write("empty.nes", ""), read_beyond_end},
        {"15 bytes", folder.write("short.nes", "NES\x1a" + std::string(11, '\0')), read_beyond_end},
        {"two bytes", folder.write("two.nes", "NE"), read_beyond_end},
        {"missing", folder / "missing.nes", file_not_found},
        {"below a file", folder.write("plain.nes", std::string(16, '\0')) + "/x.nes",
         file_not_found},
        {"folder", folder.make_folder("x.nes"), file_access_denied},
    };
    // Counted after the case files are written and before the first read, so a descriptor left
    // open when a read throws shows up as a difference.
    const int descriptors = testing::open_descriptor_count();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            read_ines_header(c.path);
            ADD_FAILURE() << "no error";
        } catch (const io_error& error) {
            // Compares the text, not the pointers.
            EXPECT_STREQ(error.what(), c.message);
        }
    }
    EXPECT_EQ(testing::open_descriptor_count(), descriptors);
}

TEST(ReadInesHeader, ExactlySixteenBytesReadWithoutError)
{
    temp_folder folder;
    // The shortest file that reads: one byte less is the "15 bytes" failure above.
    const std::string path = folder.write("exact.nes", "NES\x1a" + std::string(12, '\0'));
    const NES_class info = read_ines_header(path);
    EXPECT_EQ(raw_header_string(info), "NES\x1a" + std::string(12, '\0'));
}

TEST(ReadInesHeader, NameThatIsNotUtf8ReadsLikeAnyOther)
{
    temp_folder folder;
    // 0xFF never occurs in UTF-8, so the name must reach the system byte for byte. The header
    // promises 16 KB of PRG and 8 KB of CHR that the file lacks, which is no read error.
    const std::string path =
        folder.write("\xff\xfe game.nes", "NES\x1a\x01\x01" + std::string(10, '\0'));
    const NES_class info = read_ines_header(path);
    EXPECT_EQ(info.prg_kb, 16);
}

} // namespace
} // namespace zeziver
