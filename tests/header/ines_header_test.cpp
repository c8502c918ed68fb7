// The header reader: decoding, the dirty rule and the failures.
#include "header/ines_header.h"
#include "platform/io_error.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace zeziver {
namespace {

using testing::temp_folder;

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
    NES_class expected;
};

NES_class record(std::string signature, int prg, int chr, int ram, int mapper,
                 std::string mirroring, bool battery, bool trainer, bool four, bool vs, bool ntsc,
                 bool dirty, std::string raw)
{
    // Bytes 12-15 holding anything make a header that is not NES 2.0 archaic.
    const bool archaic = raw.size() == 16 && raw.substr(12) != std::string(4, '\0');
    return NES_class{std::move(signature),
                     prg,
                     chr,
                     ram,
                     mapper,
                     std::move(mirroring),
                     battery,
                     trainer,
                     four,
                     vs,
                     ntsc,
                     dirty,
                     std::move(raw),
                     archaic ? header_format::archaic : header_format::ines,
                     std::int64_t{prg} * 1024,
                     std::int64_t{chr} * 1024,
                     {}};
}

TEST(ReadInesHeader, DecodesEveryFieldOfCleanAndDirtyHeaders)
{
    const std::string nes = "NES\x1a";
    const std::string standard = nes + header({2, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    const std::string mapper65 = nes + header({1, 1, 0x12, 0x40, 0, 0, 0, 0, 0, 0, 0, 0});
    const std::string diskdude = nes + header({8, 16, 0x01}) + "DiskDude!";
    // Marked NES 2.0, but its 256 KB of PRG do not fit the file: read as iNES.
    const std::string flag7_8 = nes + header({0x10, 0, 0x0C, 0x08, 2, 0, 0, 0, 0, 0, 0, 0});
    const std::string pal = nes + header({1, 0, 0, 0x01, 0, 1, 0, 0, 0, 0, 0, 0});
    const std::string pal_dirty = nes + header({1, 0, 0, 0, 3, 3, 0, 0, 0, 0, 0, 0});
    const std::string ram = nes + header({0xFF, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0});
    const std::string zero_sig = header({0, 'E', 'S', 0x1a, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});

    const decode_case cases[] = {
        {"standard", standard,
         record(nes, 32, 8, 0, 0, "Vertical", false, false, false, false, true, false, standard)},
        {"mapper 65 battery", mapper65,
         record(nes, 16, 8, 0, 65, "Horizontal", true, false, false, false, true, false, mapper65)},
        {"DiskDude text is no mapper digit", diskdude,
         record(nes + " DiskDude!", 128, 128, 0, 0, "Vertical", false, false, false, false, true,
                true, diskdude)},
        {"byte 7 bit 3 alone is dirty when NES 2.0 sizes exceed the file", flag7_8,
         record(nes + " " + std::string("\x08\x02.......", 9), 256, 0, 0, 0, "Horizontal", false,
                true, true, false, true, true, flag7_8)},
        {"PAL", pal,
         record(nes, 16, 0, 0, 0, "Horizontal", false, false, false, true, false, false, pal)},
        {"byte 9 = 3 is dirty and NTSC", pal_dirty,
         record(nes + " .\x03\x03......", 16, 0, 0, 0, "Horizontal", false, false, false, false,
                true, true, pal_dirty)},
        {"PRG 4080 and RAM 16", ram,
         record(nes, 4080, 0, 16, 0, "Horizontal", false, false, false, false, true, false, ram)},
        {"zero byte in signature", zero_sig,
         record(".ES\x1a", 16, 8, 0, 0, "Horizontal", false, false, false, false, true, false,
                std::string(zero_sig).replace(0, 1, "."))},
    };
    temp_folder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.write("game.nes", c.bytes + std::string(40 * 1024, 'x'));
        NES_class info;
        std::string rom_file;
        read_ines_header(path, info, rom_file);
        EXPECT_EQ(rom_file, path);
        EXPECT_EQ(info, c.expected);
        EXPECT_EQ(info.raw_header.size(), 16u);
    }
}

TEST(ReadInesHeader, FailuresGiveTheUserMessageAndKeepWhatWasRead)
{
    temp_folder folder;
    struct failure_case {
        const char* name;
        std::string path;
        const char* message;
        std::string signature_so_far;
    };
    const failure_case cases[] = {
        {"empty file", folder.write("empty.nes", ""), read_beyond_end, ""},
        {"15 bytes", folder.write("short.nes", "NES\x1a" + std::string(11, '\0')), read_beyond_end,
         "NES\x1a"},
        {"two bytes", folder.write("two.nes", "NE"), read_beyond_end, "NE"},
        {"missing", folder / "missing.nes", file_not_found, ""},
        {"below a file", folder.write("plain.nes", std::string(16, '\0')) + "/x.nes",
         file_not_found, ""},
        {"folder", folder.make_folder("x.nes"), file_access_denied, ""},
    };
    const int descriptors = testing::open_descriptor_count();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NES_class info;
        info.prg_kb = 99;
        std::string rom_file = "previous";
        try {
            read_ines_header(c.path, info, rom_file);
            ADD_FAILURE() << "no error";
        } catch (const io_error& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
        EXPECT_EQ(rom_file, c.path);
        EXPECT_EQ(info.signature, c.signature_so_far);
        EXPECT_EQ(info.prg_kb, 0);
    }
    EXPECT_EQ(testing::open_descriptor_count(), descriptors);
}

TEST(ReadInesHeader, ExactlySixteenBytesReadWithoutError)
{
    temp_folder folder;
    const std::string path = folder.write("exact.nes", "NES\x1a" + std::string(12, '\0'));
    NES_class info;
    std::string rom_file;
    read_ines_header(path, info, rom_file);
    EXPECT_EQ(info.raw_header, "NES\x1a" + std::string(12, '\0'));
}

TEST(ReadInesHeader, NameThatIsNotUtf8ReadsLikeAnyOther)
{
    temp_folder folder;
    const std::string path =
        folder.write("\xff\xfe game.nes", "NES\x1a\x01\x01" + std::string(10, '\0'));
    NES_class info;
    std::string rom_file;
    read_ines_header(path, info, rom_file);
    EXPECT_EQ(info.prg_kb, 16);
}

} // namespace
} // namespace zeziver
