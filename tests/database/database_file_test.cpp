/*
 * Checks how Nestopia and NES 2.0 database XML turns into cartridge entries, how database files
 * are found and loaded, and how entries are looked up by checksum. Small XML texts, keyed from the
 * two rom_options constants below, go through parse_database, while load_databases reads files
 * from a temporary folder and reports the failures beside the entries it could read. Two tests
 * change environment variables, and one of them the current folder too; that state belongs to the
 * whole process, so the order of saving, calling and restoring matters there. The last two tests
 * read the installed Nestopia database and skip themselves where it is absent.
 */
#include "database/board_knowledge.h"
#include "database/cartridge_database.h"
#include "database/database_file.h"
#include "database/entry_header.h"
#include "header/ines_header.h"
#include "platform/io_error.h"
#include "support/database_fixture.h"
#include "support/temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace zeziver {
namespace {

using namespace testing;

// The keys written into the XML and the checksums expected back are both computed from these
// options, so changing a size or seed moves both sides together. The sizes spelled out in the XML
// texts and the expected byte counts do not follow and must be changed by hand.
const rom_options tlrom{.prg_kb = 128, .chr_kb = 128, .mapper = 4, .seed = 1};
const rom_options chr_ram_game{.prg_kb = 128, .chr_kb = 0, .mapper = 2, .seed = 2};

// Three games also give three entries, but not one each: the first gives one, the second gives two
// (an arcade board and a Dendy cartridge), and the third gives none because its crc is not
// hexadecimal. The game still counts, so games and entries.size() are separate checks.
TEST(NestopiaDatabase, ReadsBoardSizesRamMirroringAndSystem)
{
    const std::string xml = nestopia_database({
        "<cartridge system=\"NES-PAL-B\" dump=\"ok\" " + nestopia_keys(tlrom) +
            "><board type=\"NES-TLROM\" mapper=\"4\"><prg size=\"128k\"/><chr size=\"128k\"/>"
            "<wram size=\"8k\" battery=\"1\"/><chip type=\"MMC3B\"/><chip type=\"CIC\"/>"
            "</board></cartridge>",
        "<arcade system=\"VS-Unisystem\" " + nestopia_keys(chr_ram_game) +
            "><board mapper=\"2\"><prg size=\"128k\"/><vram size=\"8k\"/><wram size=\"2k\"/>"
            "<pad h=\"1\" v=\"0\"/></board></arcade>"
            "<cartridge system=\"Dendy\" crc=\"0123ABCD\"><board type=\"NES-DRROM\" "
            "mapper=\"206\"><prg size=\"32k\"/>"
            "<chr size=\"8k\"/><vram size=\"2k\"/><pad h=\"0\" v=\"1\"/></board></cartridge>",
        "<cartridge system=\"Famicom\" crc=\"not hex\"><board mapper=\"0\"/></cartridge>",
    });
    const database_contents contents = parse_database(xml);
    EXPECT_EQ(contents.games, 3);
    // An ASSERT, because the references below index the vector and would read past its end if an
    // entry were lost.
    ASSERT_EQ(contents.entries.size(), 3u);

    const cartridge_entry& first = contents.entries[0];
    EXPECT_EQ(first.crc32, data_checksums(tlrom).crc32);
    EXPECT_EQ(first.sha1, data_checksums(tlrom).sha1);
    EXPECT_EQ(first.board, "NES-TLROM");
    EXPECT_EQ(first.chips, (std::vector<std::string>{"MMC3B", "CIC"}));
    EXPECT_EQ(first.mapper, 4);
    // Sizes with a "k" suffix are multiplied out to bytes: "128k" becomes 131072.
    EXPECT_EQ(first.prg_bytes, 128 * 1024);
    EXPECT_EQ(first.chr_bytes, 128 * 1024);
    // The 8k wram element has battery="1", so it counts entirely as PRG NVRAM and leaves plain PRG
    // RAM at 0.
    EXPECT_EQ(first.prg_ram_bytes, 0);
    EXPECT_EQ(first.prg_nvram_bytes, 8 * 1024);
    EXPECT_TRUE(first.battery);
    // This board has no pad element, so mirroring stays an empty optional: unknown, not
    // horizontal.
    EXPECT_FALSE(first.mirroring);
    // The one system text "NES-PAL-B" sets two fields, the timing here and the console on the next
    // line.
    EXPECT_EQ(first.timing, cpu_ppu_timing::pal);
    EXPECT_EQ(first.console, console_type::nes_famicom);

    const cartridge_entry& vs = contents.entries[1];
    // The console comes from system="VS-Unisystem" on an arcade element, which is read as an entry
    // just like a cartridge.
    EXPECT_EQ(vs.console, console_type::vs_system);
    // There is no chr element here, so the 8k of vram is the board's CHR RAM. The 2k wram has no
    // battery attribute and therefore lands in PRG RAM.
    EXPECT_EQ(vs.chr_ram_bytes, 8 * 1024);
    EXPECT_EQ(vs.prg_ram_bytes, 2 * 1024);
    EXPECT_FALSE(vs.battery);
    // A pad with h="1" means vertical mirroring, the reverse of what the letter suggests.
    EXPECT_EQ(vs.mirroring, board_mirroring::vertical);
    EXPECT_EQ(vs.board, "");

    // 2 KB of video RAM beside CHR ROM is the nametable RAM of four-screen mirroring.
    const cartridge_entry& dendy = contents.entries[2];
    EXPECT_EQ(dendy.crc32, "0123ABCD");
    EXPECT_EQ(dendy.sha1, "");
    EXPECT_EQ(dendy.timing, cpu_ppu_timing::dendy);
    // The 2k of vram must not be counted a second time as CHR RAM. The same element also decides
    // the mirroring, overriding the pad, which would otherwise choose one of the two-screen
    // layouts.
    EXPECT_EQ(dendy.chr_ram_bytes, 0);
    EXPECT_EQ(dendy.mirroring, board_mirroring::four_screen);
}

TEST(Nes20Database, ReadsTitleKeysAndEveryField)
{
    // The first game carries checksums on prgrom and chrrom as well as on rom. The placeholders
    // "1" and "2" would show up in the key if the reader took a part's checksum while the whole
    // ROM's is there.
    const std::string xml = nes20db_database({
        "<!-- \\NES\\Licensed\\Some Game (USA).nes --><prgrom size=\"131072\" crc32=\"1\"/>"
        "<chrrom size=\"131072\" crc32=\"2\"/><rom size=\"262144\" " +
            nes20db_keys(tlrom) +
            "/><prgnvram size=\"8192\"/><chrram size=\"8192\"/>"
            "<pcb mapper=\"4\" submapper=\"1\" mirroring=\"V\" battery=\"1\"/>"
            "<console type=\"1\" region=\"2\"/><vs hardware=\"2\" ppu=\"3\"/>"
            "<expansion type=\"1\"/>",
        "<prgrom size=\"131072\" " + nes20db_keys(chr_ram_game) +
            "/><pcb mapper=\"2\" submapper=\"0\" mirroring=\"4\" battery=\"0\"/>"
            "<console type=\"0\" region=\"0\"/>",
    });
    const database_contents contents = parse_database(xml);
    ASSERT_EQ(contents.entries.size(), 2u);
    const cartridge_entry& game = contents.entries[0];
    // The title comes from the XML comment in front of the elements: the folders up to the last
    // backslash and the .nes ending are cut away.
    EXPECT_EQ(game.title, "Some Game (USA)");
    EXPECT_EQ(game.crc32, data_checksums(tlrom).crc32);
    EXPECT_EQ(game.sha1, data_checksums(tlrom).sha1);
    EXPECT_EQ(game.mapper, 4);
    EXPECT_EQ(game.submapper, 1);
    EXPECT_EQ(game.prg_bytes, 128 * 1024);
    EXPECT_EQ(game.chr_bytes, 128 * 1024);
    EXPECT_EQ(game.prg_nvram_bytes, 8192);
    // This game has CHR ROM and 8192 bytes of CHR RAM together, and both sizes are kept.
    EXPECT_EQ(game.chr_ram_bytes, 8192);
    EXPECT_TRUE(game.battery);
    // The mirroring attribute mixes letters and digits: "V" is vertical here and "4" is
    // four-screen in the second game.
    EXPECT_EQ(game.mirroring, board_mirroring::vertical);
    EXPECT_EQ(game.console, console_type::vs_system);
    // Region 2 stands for a game that runs on multiple regions, so it has a timing value of its
    // own and is not left open.
    EXPECT_EQ(game.timing, cpu_ppu_timing::multiple);
    EXPECT_EQ(game.vs_hardware_type, 2);
    EXPECT_EQ(game.vs_ppu_type, 3);
    EXPECT_EQ(game.expansion_device, 1);

    // Without <rom>, a game without CHR ROM is keyed by its PRG ROM's checksums.
    const cartridge_entry& chr_ram = contents.entries[1];
    EXPECT_EQ(chr_ram.crc32, data_checksums(chr_ram_game).crc32);
    EXPECT_EQ(chr_ram.sha1, data_checksums(chr_ram_game).sha1);
    EXPECT_EQ(chr_ram.mirroring, board_mirroring::four_screen);
}

// The CRC-32 of PRG followed by CHR can be worked out from the two separate CRCs and the length of
// the second part, here 131072 bytes, without having the data. The entry must therefore match the
// checksum computed over the whole ROM data.
TEST(Nes20Database, KeysOnTheCombinedCrc32OfPrgAndChrWithoutRom)
{
    const auto crc32_of = [](rom_part part) {
        const std::string data = rom_data(tlrom, part);
        return checksums_of(reinterpret_cast<const unsigned char*>(data.data()), data.size()).crc32;
    };
    const database_contents contents = parse_database(nes20db_database({
        "<prgrom size=\"131072\" crc32=\"" + crc32_of(rom_part::prg) +
            "\"/><chrrom size=\"131072\" crc32=\"" + crc32_of(rom_part::chr) +
            "\"/><pcb mapper=\"4\"/>",
    }));
    ASSERT_EQ(contents.entries.size(), 1u);
    EXPECT_EQ(contents.entries[0].crc32, data_checksums(tlrom).crc32);
    // The XML gives no SHA-1, and unlike a CRC-32 the SHA-1 of joined data cannot be derived from
    // its parts, so the field stays empty.
    EXPECT_EQ(contents.entries[0].sha1, "");
}

// The first two cases fail as XML: a tag that is closed in the wrong order, and an empty text. The
// third is well-formed and is refused for its root element.
TEST(DatabaseFile, RefusesMalformedXmlAndOtherDocuments)
{
    const struct {
        std::string xml;
        std::string message;
    } cases[] = {
        {"<database><game></database>", "malformed XML at byte"},
        {"", "malformed XML at byte"},
        {"<catalog><game/></catalog>", "not a Nestopia or NES 2.0 cartridge database"},
    };
    for (const auto& c : cases) {
        // Catching the error gives access to its text. Reaching ADD_FAILURE means that nothing was
        // thrown, and an exception of another type is not caught here and fails the test.
        try {
            parse_database(c.xml);
            ADD_FAILURE() << c.xml;
        } catch (const database_error& error) {
            // Looks for the message anywhere in the text, since the byte position that follows "at
            // byte" differs between the malformed cases.
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

// The readable file comes last in the list, so its entry is found only if loading goes on after
// both failures. The skipped errors keep the order of the arguments: broken first, then missing.
TEST(DatabaseLoading, SkipsAFileThatCannotBeReadNamingItAndKeepsTheOthers)
{
    temp_folder folder;
    const std::string good = folder.write(
        "good.xml", nestopia_database({"<cartridge system=\"NES-NTSC\" " + nestopia_keys(tlrom) +
                                       "><board mapper=\"4\"><prg size=\"128k\"/>"
                                       "<chr size=\"128k\"/></board></cartridge>"}));
    const std::string broken = folder.write("broken.xml", "<nes20db><game>");
    const std::string missing = folder / "missing.xml";
    const loaded_databases loaded = load_databases({broken, missing, good});
    EXPECT_EQ(loaded.database.size(), 1u);
    ASSERT_EQ(loaded.skipped.size(), 2u);
    const std::string first = loaded.skipped[0].what();
    // rfind with position 0 can match only at the start, so this is a prefix test. The rest of the
    // message, with the place of the XML error, is left open.
    EXPECT_EQ(first.rfind("Cartridge database " + broken + " skipped: malformed XML", 0), 0u)
        << first;
    EXPECT_EQ(loaded.skipped[0].path(), broken);
    EXPECT_STREQ(loaded.skipped[1].what(),
                 ("Cartridge database " + missing + " skipped: File not found.").c_str());
    EXPECT_EQ(loaded.skipped[1].path(), missing);
    EXPECT_EQ(loaded.database.entries_of(data_checksums(tlrom)).size(), 1u);
}

// The CRC-32 has to match in every case; the SHA-1 can then only rule an entry out. Of three
// entries with the right CRC-32, the one with a different SHA-1 is dropped and the one without any
// SHA-1 is kept.
TEST(DatabaseLoading, MatchesOnCrc32AndOnSha1WhereTheEntryHasOne)
{
    const rom_checksums sums = data_checksums(tlrom);
    cartridge_database database;
    database_contents contents;
    contents.entries.push_back({.crc32 = sums.crc32, .sha1 = sums.sha1, .board = "right"});
    contents.entries.push_back({.crc32 = sums.crc32, .sha1 = std::string(40, '0'), .board = "x"});
    contents.entries.push_back({.crc32 = sums.crc32, .board = "no sha1"});
    // The contents are moved into the database, so the local variable must not be read after this
    // call.
    database.add(std::move(contents));
    const auto found = database.entries_of(sums);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]->board, "right");
    EXPECT_EQ(found[1]->board, "no sha1");
    // A matching SHA-1 does not help when the CRC-32 differs.
    EXPECT_TRUE(database.entries_of({"12345678", sums.sha1}).empty());
}

TEST(DatabaseLoading, LooksInTheUsersDataFolderThenTheNestopiaDatabase)
{
    temp_folder folder;
    folder.make_folder("zeziver");
    // b.xml is written before a.xml, so the expected order shows that the files are sorted by
    // name. notes.txt shows that other endings are passed over.
    folder.write("zeziver/b.xml", "");
    folder.write("zeziver/a.xml", "");
    folder.write("zeziver/notes.txt", "");
    const char* old = std::getenv("XDG_DATA_HOME");
    // The value is copied because the pointer from getenv may no longer be valid once setenv has
    // replaced the variable. The pointer itself is used later only to tell "was set" from "was not
    // set".
    const std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", folder.path().c_str(), 1);
    std::vector<std::string> expected{folder / "zeziver/a.xml", folder / "zeziver/b.xml"};
    // The system-wide database is expected only on machines that have it, and after the user's own
    // files.
    if (std::filesystem::exists(nestopia_database_path))
        expected.emplace_back(nestopia_database_path);
    // This must stay an EXPECT: an ASSERT would return from the test before the variable is
    // restored, and later tests would look in a deleted folder.
    EXPECT_EQ(default_database_files(), expected);
    // A variable that was not set is removed again, because set-but-empty is a different state
    // from unset.
    if (old)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

TEST(DatabaseLoading, ARelativeHomeNamesNoDataFolder)
{
    // A relative $HOME would name a folder under whatever folder the process stands in.
    temp_folder folder;
    // The file really exists at the place that the relative path leads to, so a lookup that
    // accepted HOME=home would list it and the comparison would fail.
    folder.make_folder("home/.local/share/zeziver");
    folder.write("home/.local/share/zeziver/a.xml", "");
    const std::filesystem::path here = std::filesystem::current_path();
    // The current folder has to be the temporary one during the call, otherwise "home" would lead
    // nowhere and the test would pass for the wrong reason.
    std::filesystem::current_path(folder.path());
    const char* old_home = std::getenv("HOME");
    const std::string saved_home = old_home ? old_home : "";
    const char* old_xdg = std::getenv("XDG_DATA_HOME");
    const std::string saved_xdg = old_xdg ? old_xdg : "";
    setenv("HOME", "home", 1);
    // XDG_DATA_HOME is removed so that the lookup has to fall back on HOME.
    unsetenv("XDG_DATA_HOME");
    std::vector<std::string> expected;
    if (std::filesystem::exists(nestopia_database_path))
        expected.emplace_back(nestopia_database_path);
    // The result is stored and compared at the very end, so the folder and the variables are
    // already put back whatever the outcome. Leaving the temporary folder also comes before its
    // object is destroyed.
    const std::vector<std::string> files = default_database_files();
    std::filesystem::current_path(here);
    setenv("HOME", saved_home.c_str(), 1);
    // There is no else branch: if the variable was unset at the start, it already is again.
    if (old_xdg)
        setenv("XDG_DATA_HOME", saved_xdg.c_str(), 1);
    EXPECT_EQ(files, expected);
}

// The database Debian's nestopia package installs: every game reads and every value is in
// its range.
TEST(NestopiaDatabase, ReadsEveryGameOfTheInstalledDatabase)
{
    // GTEST_SKIP returns from the test, so nothing below runs without the file.
    if (!std::filesystem::exists(nestopia_database_path))
        GTEST_SKIP() << nestopia_database_path << " is not installed (package nestopia)";
    const database_contents contents = read_database(nestopia_database_path);
    // The exact counts catch games or dumps that the reader drops silently. They belong to this
    // one data file, and a package with a different database needs new numbers.
    EXPECT_EQ(contents.games, 2926);
    // Some games list more than one dump; every <cartridge> and <arcade> is an entry.
    EXPECT_EQ(contents.entries.size(), 2983u);
    for (const cartridge_entry& entry : contents.entries) {
        SCOPED_TRACE(entry.crc32);
        EXPECT_EQ(entry.crc32.size(), 8u);
        EXPECT_TRUE(entry.sha1.size() == 40 || entry.sha1.empty());
        // An entry may leave its mapper open; value_or(0) lets such an entry pass the range check.
        EXPECT_LE(entry.mapper.value_or(0), entry_mapper_limit);
        EXPECT_GT(entry.prg_bytes, 0);
        EXPECT_LE(entry.prg_bytes, entry_rom_limit);
        EXPECT_EQ(entry.prg_bytes % 1024, 0);
        EXPECT_GE(entry.chr_bytes, 0);
        EXPECT_LE(entry.chr_bytes, entry_rom_limit);
        for (const std::int64_t ram : {entry.prg_ram_bytes, entry.prg_nvram_bytes,
                                       entry.chr_ram_bytes.value_or(0), entry.chr_nvram_bytes}) {
            EXPECT_GE(ram, 0);
            EXPECT_LE(ram, entry_ram_limit);
        }
        // Every system name in the file must be recognised, since an unknown one would leave
        // timing or console empty. Submappers, in contrast, are never given by this database.
        EXPECT_TRUE(entry.timing.has_value());
        EXPECT_TRUE(entry.console.has_value());
        EXPECT_FALSE(entry.submapper.has_value());
    }
}

// Whatever header a dump of an installed database's game has, the fix keeps a way to hold its
// CHR (ROM or RAM) and never makes the CHR RAM of a board four-screen nametables.
TEST(NestopiaDatabase, NoFixOfTheInstalledDatabaseLeavesABoardWithoutItsChr)
{
    if (!std::filesystem::exists(nestopia_database_path))
        GTEST_SKIP() << nestopia_database_path << " is not installed (package nestopia)";
    const database_contents contents = read_database(nestopia_database_path);
    int fixed = 0;
    for (const cartridge_entry& entry : contents.entries) {
        SCOPED_TRACE(entry.crc32 + " " + entry.board);
        // A board counts as having CHR RAM if it has no CHR ROM, or if its mapper and board name
        // say that its video RAM is used as CHR RAM beside the ROM.
        const bool chr_ram_board =
            entry.chr_bytes == 0 ||
            video_ram_use_of(entry.mapper, entry.board) == video_ram_use::chr_ram;
        const int prg_units = static_cast<int>(entry.prg_bytes / (16 * 1024));
        const int chr_units = static_cast<int>(entry.chr_bytes / (8 * 1024));
        // The divisions above round down, so multiplying back reveals a remainder: 24 KB of PRG
        // gives 1 unit, and 16 KB is not 24 KB, so the entry is passed over. Sizes above 255 units
        // are passed over too.
        if (prg_units * 16 * 1024 != entry.prg_bytes || chr_units * 8 * 1024 != entry.chr_bytes ||
            prg_units > 0xFF || chr_units > 0xFF)
            continue; // no header of either format gives these sizes in whole units
        // A header wrong in everything but its sizes, iNES and NES 2.0 with and without CHR RAM.
        const rom_options shapes[] = {
            {.vertical = true},
            {.nes2 = true},
            {.nes2 = true, .chr_ram_shift = 7},
        };
        // Each shape is taken by value, because the lines below fill in the entry's sizes and
        // mapper.
        for (rom_options rom : shapes) {
            rom.prg_kb = prg_units * 16;
            rom.chr_kb = chr_units * 8;
            // Adding one and wrapping at 256 gives a mapper that differs from the entry's: 4
            // becomes 5, 255 becomes 0 and 256 becomes 1. The fix therefore has a mapper to change
            // whenever the entry names one.
            rom.mapper = (entry.mapper.value_or(0) + 1) % 256;
            const NES_class before = decode_ines_header(make_header(rom));
            // The fixed bytes are decoded again, so the checks see what a reader of the file would
            // see and not what the fix intended.
            const NES_class after = decode_ines_header(
                entry_header_bytes(before, entry, fix_keeps_ines(before, entry)));
            // The two formats state CHR RAM differently. NES 2.0 has explicit sizes for volatile
            // and battery-backed CHR RAM, while in iNES a CHR ROM size of 0 is itself the sign for
            // CHR RAM.
            const bool nes2 = after.format == header_format::nes2;
            const bool chr_ram = nes2 ? after.nes2.chr_ram_bytes + after.nes2.chr_nvram_bytes > 0
                                      : after.chr_bytes == 0;
            EXPECT_TRUE(after.chr_bytes > 0 || chr_ram);
            EXPECT_FALSE(chr_ram_board && after.four_screen);
            ++fixed;
        }
    }
    // Guards against a loop that passes over nearly everything and still succeeds. With three
    // shapes per entry, 2983 entries give at most 8949 fixes, so more than 8000 means that at
    // least 2667 entries were tried.
    EXPECT_GT(fixed, 8000);
}

} // namespace
} // namespace zeziver
