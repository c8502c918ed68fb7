// Header writes on real files: in place, as a new header file, and the cleaning of a dirty
// header. Every byte of the file is checked afterwards.
#include "editor/header_writer.h"
#include "header/ines_header.h"
#include "header/ines_rom.h"
#include "platform/io_error.h"
#include "support/rom_image.h"
#include "support/scratch_mount.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sys/resource.h>

namespace zeziver {
namespace {

using testing::bytes;
using testing::diskdude_header;
using testing::read_all;
using testing::rom_body;
using testing::standard_header;
using testing::temp_folder;

// Caps the size any write of this process may reach, so that a write fails part-way the
// way a full disk makes it fail.
class file_size_cap {
  public:
    // Saves the process's current limit and signal handler before it lowers anything, so that the
    // destructor can put both back. The cap holds for every file this process writes, not just the
    // one under test, so objects of this class should live briefly.
    explicit file_size_cap(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        // By default SIGXFSZ ends a process that writes past its size limit. Ignoring it before
        // the limit is lowered turns such a write into an ordinary EFBIG error that the code under
        // test can report.
        previous_signal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit cap = saved_;
        // Only the soft limit changes. The hard limit stays where it was, so the soft one can be
        // raised again later without privileges.
        cap.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &cap);
    }
    // Undoes the constructor in reverse order: the limit first, then the handler. The other way
    // round, a write between the two steps could still hit the cap and end the process.
    ~file_size_cap()
    {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_signal_);
    }
    // A copy would carry the same saved state and restore it when it dies, lifting the cap while
    // the first object still relies on it.
    file_size_cap(const file_size_cap&) = delete;
    file_size_cap& operator=(const file_size_cap&) = delete;

  private:
    rlimit saved_{};
    void (*previous_signal_)(int) = nullptr;
};

// Turns the outcome of a write into text, so that success and failure can be compared in one
// table. The action is a plain function pointer, so lambdas passed here must capture nothing; that
// is why the path is a separate argument. Exceptions other than io_error pass through and fail the
// test.
std::string io_message_of(void (*action)(const std::string&), const std::string& path)
{
    try {
        action(path);
    } catch (const io_error& error) {
        return error.what();
    }
    return "no error";
}

// Counts files and folders directly inside the folder, without descending. Tests use it to notice
// leftovers such as temporary files, whatever their names are.
int entries_in(const std::string& folder)
{
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++count;
    return count;
}

// States 32 KB of PRG and 8 KB of CHR. Byte 6 = 45h also sets the trainer bit (04h), although
// several files it is written to hold no trainer, so a writer that moved data to suit the new
// flags would be caught.
const std::string new_header =
    bytes({0x4E, 0x45, 0x53, 0x1A, 0x02, 0x01, 0x45, 0x40, 0x01, 0x01, 0, 0, 0, 0, 0, 0});

// Compares the whole file with the new header plus the old bytes from offset 16 on, which catches
// a changed length or a shifted body as well as a wrong header. The bare header covers the case
// where nothing follows those 16 bytes.
TEST(WriteHeader, ReplacesOnlyTheFirstSixteenBytes)
{
    const struct {
        const char* name;
        std::string before;
    } cases[] = {
        {"40 KB ROM", standard_header + rom_body({.prg_kb = 32, .chr_kb = 8})},
        {"ROM with a trainer",
         bytes({0x4E, 0x45, 0x53, 0x1A, 2, 1, 0x05, 0, 0, 0, 0, 0, 0, 0, 0, 0}) +
             rom_body({.prg_kb = 32, .chr_kb = 8, .trainer = true})},
        {"dirty ROM", diskdude_header + rom_body({.prg_kb = 128, .chr_kb = 128})},
        {"bare header", standard_header},
    };
    temp_folder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.write("game.nes", c.before);
        write_header(path, new_header);
        EXPECT_EQ(read_all(path), new_header + c.before.substr(16));
    }
}

// Bit 04h of byte 6 announces 512 trainer bytes between header and PRG. Setting and then clearing
// it must leave the body at offset 16 both times; inserting or removing trainer data would damage
// the ROM.
TEST(WriteHeader, TogglingTheTrainerFlagMovesNoData)
{
    temp_folder folder;
    const std::string body = rom_body({.prg_kb = 32, .chr_kb = 8});
    const std::string path = folder.write("game.nes", standard_header + body);
    std::string with_trainer = standard_header;
    with_trainer[6] = static_cast<char>(with_trainer[6] | 0x04);

    write_header(path, with_trainer);
    EXPECT_EQ(read_all(path), with_trainer + body);
    write_header(path, standard_header);
    EXPECT_EQ(read_all(path), standard_header + body);
}

// The rows approach the limit of what counts as a ROM from below. A bare signature has no complete
// header, two matching signature bytes are too few, and three are not enough when the body is one
// byte shorter than the header's sizes require. The explicit length in the last row keeps the zero
// byte of its signature.
TEST(WriteHeader, IntoAFileThatIsNoRomIsRefusedAndTheFileKept)
{
    const std::string header = standard_header;
    const std::string body = rom_body({.prg_kb = 32, .chr_kb = 8});
    const struct {
        const char* name;
        std::string before;
    } cases[] = {
        {"empty", ""},
        {"signature alone", "NES\x1a"},
        {"shorter than a header", std::string(15, 'x')},
        {"headerless PRG dump", testing::patterned(32 * 1024, 3)},
        {"text", "Things to do today:\n- dust the cartridges\n"},
        {"two signature bytes right", "NEZ\x1b" + header.substr(4) + body},
        {"three right but the data does not fit",
         std::string("NES\0", 4) + header.substr(4) + body.substr(1)},
    };
    temp_folder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.write("not a rom.nes", c.before);
        EXPECT_EQ(io_message_of([](const std::string& p) { write_header(p, new_header); }, path),
                  not_an_ines_rom);
        EXPECT_EQ(read_all(path), c.before);
    }
}

// The counterpart of the refusal test: each signature has three of four bytes right and the body
// has exactly the stated size, so the file is accepted and the full new header, signature
// included, replaces the damaged one.
TEST(WriteHeader, ADamagedSignatureWhoseSizesFitIsWritten)
{
    temp_folder folder;
    const std::string body = rom_body({.prg_kb = 32, .chr_kb = 8});
    for (const char* signature : {"NES.", "nES\x1a", "N\0S\x1a"}) {
        SCOPED_TRACE(signature);
        // The length 4 is needed because one signature contains a zero byte, at which a plain C
        // string conversion would stop after "N".
        const std::string before = std::string(signature, 4) + standard_header.substr(4) + body;
        const std::string path = folder.write("damaged.nes", before);
        write_header(path, new_header);
        EXPECT_EQ(read_all(path), new_header + body);
    }
}

TEST(WriteHeader, FailuresReportTheirMessageAndCreateNothing)
{
    temp_folder folder;
    // Uses a regular file as if it were a folder. The system reports this differently from a
    // missing name, yet the user is to see the same message.
    const std::string below_a_file = folder.write("plain.nes", standard_header) + "/x.nes";
    const struct {
        const char* name;
        std::string path;
        const char* message;
    } cases[] = {
        {"deleted after selection", folder / "gone.nes", file_not_found},
        {"below a file", below_a_file, file_not_found},
        {"a folder in its place", folder.make_folder("folder.nes"), file_access_denied},
        {"a device in its place", "/dev/full", file_access_denied},
    };
    // Taken after the fixtures exist and before the first attempt. An equal count at the end shows
    // that each failing call closed whatever it had opened.
    const int descriptors = testing::open_descriptor_count();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(io_message_of([](const std::string& p) { write_header(p, new_header); }, c.path),
                  c.message);
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "gone.nes"));
    EXPECT_EQ(read_all(folder / "plain.nes"), standard_header);
    EXPECT_EQ(testing::open_descriptor_count(), descriptors);
}

TEST(WriteHeader, AFullDiskDoesNotStopIt)
{
    // The write never grows the file, so it needs no space the file does not have.
    temp_folder folder;
    // Declared after the folder it is mounted on, so it is destroyed first and the mount is gone
    // before the folder is removed.
    const testing::scratch_mount small(folder.path(), 64 * 1024);
    if (!small.mounted())
        GTEST_SKIP() << "cannot mount a small file system here: "
                     << testing::why_test_mounts_fail();
    const std::string body = rom_body({.prg_kb = 16});
    const std::string path = folder.write("game.nes", standard_header + body);
    // Asks for 128 KB on a 64 KB file system, so the stream runs out of space and takes what is
    // left. Its failure is expected and not checked. The temporary stream closes at the end of the
    // statement, before the header is written.
    std::ofstream(folder / "filler", std::ios::binary) << std::string(128 * 1024, 'f');
    write_header(path, new_header);
    EXPECT_EQ(read_all(path), new_header + body);
}

// Each row has its own file name, so the four rows must leave four entries; a fifth would be a
// forgotten temporary file. A row without previous content starts with no file, which differs from
// starting with an empty one.
TEST(WriteHeaderFile, TheFileHoldsExactlyTheSixteenBytes)
{
    temp_folder folder;
    const struct {
        const char* name;
        std::string name_in_folder;
        std::optional<std::string> before;
    } cases[] = {
        {"new file", "RER_header.nes", std::nullopt},
        {"replaces a larger file", "old.nes",
         standard_header + rom_body({.prg_kb = 16, .chr_kb = 8})},
        {"replaces an empty file", "empty.bin", std::string()},
        {"name that is not UTF-8", "\xff\xfe hdr.bin", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path =
            c.before ? folder.write(c.name_in_folder, *c.before) : folder / c.name_in_folder;
        write_header_file(path, new_header);
        EXPECT_EQ(read_all(path), new_header);
    }
    // No temporary file is left beside them.
    EXPECT_EQ(entries_in(folder.path()), 4);
}

// Contrasts the two ways of writing under the same 8-byte cap. In place, 8 of the 16 header bytes
// arrive and the result is a mix of new and old; a new header file must leave the earlier file
// untouched.
TEST(HeaderWrites, AWriteThatStopsPartWayIsReportedAndTouchesNothingElse)
{
    const std::string before = standard_header + rom_body({.prg_kb = 32, .chr_kb = 8});
    const struct {
        const char* name;
        void (*write)(const std::string&);
        std::string after;
    } cases[] = {
        // In place: the first bytes went in, nothing behind the header was touched.
        {"in place", [](const std::string& p) { write_header(p, new_header); },
         new_header.substr(0, 8) + before.substr(8)},
        // A new file: the file the user chose to replace is still whole.
        {"new file", [](const std::string& p) { write_header_file(p, new_header); }, before},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        temp_folder folder;
        const std::string path = folder.write("game.nes", before);
        std::string message;
        {
            // The inner block limits the cap to the one write. The fixture has to be written
            // before it, and the checks come after it because the test framework's own output to a
            // file would be capped too.
            const file_size_cap cap(8);
            message = io_message_of(c.write, path);
        }
        EXPECT_EQ(message, "I/O error 27"); // EFBIG: no user text of its own
        EXPECT_EQ(read_all(path), c.after);
        // One entry means that the failed attempt removed any temporary file it had made.
        EXPECT_EQ(entries_in(folder.path()), 1);
    }
}

TEST(WriteHeaderFile, FailuresReportTheirMessage)
{
    temp_folder folder;
    const struct {
        const char* name;
        std::string path;
        const char* message;
    } cases[] = {
        {"missing folder", folder / "no/such/RER_header.nes", file_not_found},
        {"a folder of that name", folder.make_folder("taken.nes"), file_access_denied},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(
            io_message_of([](const std::string& p) { write_header_file(p, new_header); }, c.path),
            c.message);
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder / "taken.nes"));
    EXPECT_EQ(entries_in(folder.path()), 1);
}

// In these rows, junk in bytes 12-15 makes all of byte 7 worthless, while with those bytes zero
// its upper digit and two lowest bits survive. So 0Fh becomes 00h beside 7Fh in byte 15, but 03h
// without it, and 26h becomes 22h. For the DiskDude row, taking "D" (44h) as a mapper digit would
// give mapper 64 instead of 0.
TEST(ClearHeader, CleansBytesSevenToFifteenAndKeepsTheMapperShownAndVs)
{
    const std::string nes = "NES\x1a";
    const struct {
        const char* name;
        std::string header;
        std::string cleaned;
        int mapper_read; // as the reader saw it before cleaning
    } cases[] = {
        // Byte 7 holds the text's "D", not a mapper digit: the game stays mapper 0.
        {"DiskDude text keeps mapper 0", diskdude_header,
         bytes({0x4E, 0x45, 0x53, 0x1A, 0x08, 0x10, 0x01, 0x00, 0, 0, 0, 0, 0, 0, 0, 0}), 0},
        {"archaic text over mapper 2 keeps 2",
         nes + bytes({1, 1, 0x20, 0x0F, 0, 0, 0, 0, 0, 0, 0, 0x7F}),
         nes + bytes({1, 1, 0x20, 0x00, 0, 0, 0, 0, 0, 0, 0, 0}), 2},
        {"byte 7 = 0Fh keeps VS and PlayChoice",
         nes + bytes({1, 1, 0x20, 0x0F, 0, 0, 0, 0, 0, 0, 0, 0}),
         nes + bytes({1, 1, 0x20, 0x03, 0, 0, 0, 0, 0, 0, 0, 0}), 2},
        {"byte 9 = 03h becomes NTSC", nes + bytes({1, 1, 0x00, 0x00, 0x02, 0x03, 0, 0, 0, 0, 0, 0}),
         nes + bytes({1, 1, 0x00, 0x00, 0, 0, 0, 0, 0, 0, 0, 0}), 0},
        {"a damaged signature becomes the standard one",
         bytes({0x4E, 0, 0x53, 0x1A, 1, 1, 0xB3, 0xC0, 0, 0, 0, 0x7F, 0, 0, 0, 0}),
         nes + bytes({1, 1, 0xB3, 0xC0, 0, 0, 0, 0, 0, 0, 0, 0}), 0xCB},
        {"PlayChoice stays", nes + bytes({1, 1, 0x10, 0x26, 1, 0, 0, 0, 0, 0, 0, 0}),
         nes + bytes({1, 1, 0x10, 0x22, 0, 0, 0, 0, 0, 0, 0, 0}), 0x21},
    };
    temp_folder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The damaged-signature row states one PRG and one CHR unit, which is exactly this 16 KB
        // plus 8 KB. The trainer follows the header's flag so that a row that sets it gets a
        // matching body.
        const std::string body =
            rom_body({.prg_kb = 16, .chr_kb = 8, .trainer = (c.header[6] & 0x04) != 0});
        const std::string path = folder.write("dirty.nes", c.header + body);
        const NES_class record = clear_header(path);
        EXPECT_EQ(read_all(path), c.cleaned + body);
        EXPECT_EQ(record.mapper, c.mapper_read);

        // Reads the file again instead of relying on the returned record. The cleaned header must
        // no longer count as dirty, and it must give the mapper that was shown before, so cleaning
        // twice changes nothing.
        const NES_class after = read_ines_header(path);
        EXPECT_FALSE(after.dirty);
        EXPECT_EQ(after.mapper, c.mapper_read);
    }
}

// Separates two reasons for leaving a file alone: it is no ROM, which is an error, or its header
// has no junk, which is not. The NES 2.0 row matters most, since bytes 12-15 hold real values
// there and cleaning them as junk would lose data even though the file is one byte short.
TEST(ClearHeader, WritesNothingWhereThereIsNothingToClean)
{
    const std::string dump = testing::patterned(32 * 1024, 5);
    // Mapper 300 with bytes 12-15 in use, one byte short of its CHR.
    const std::string cut_nes2 = testing::make_rom({.prg_kb = 16,
                                                    .chr_kb = 8,
                                                    .mapper = 300,
                                                    .nes2 = true,
                                                    .timing = 1,
                                                    .expansion_device = 1});
    const struct {
        const char* name;
        std::string before;
        const char* message; // nullptr: no error, nothing to do
    } cases[] = {
        {"headerless PRG dump", dump, not_an_ines_rom},
        {"text file", "Dear diary, today I cleaned a cartridge.", not_an_ines_rom},
        {"clean header", standard_header + rom_body({.prg_kb = 32, .chr_kb = 8}), nullptr},
        {"NES 2.0 cut short", cut_nes2.substr(0, cut_nes2.size() - 1), nullptr},
        {"PlayChoice alone", testing::make_rom({.prg_kb = 16, .chr_kb = 8, .playchoice = true}),
         nullptr},
    };
    temp_folder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.write("x.nes", c.before);
        std::string message = "no error";
        try {
            clear_header(path);
        } catch (const io_error& error) {
            message = error.what();
        }
        EXPECT_EQ(message, c.message ? c.message : "no error");
        EXPECT_EQ(read_all(path), c.before);
    }
}

// Covers failures before any cleaning can be decided. An empty content marks the rows that have no
// file; the final count then proves that neither of them was created.
TEST(ClearHeader, AHeaderThatCannotBeReadIsNotWritten)
{
    temp_folder folder;
    const struct {
        const char* name;
        std::string path;
        std::string content; // what the path holds before and after; empty for no file
        const char* message;
    } cases[] = {
        {"shorter than a header", folder.write("short.nes", "NES\x1a\x01"), "NES\x1a\x01",
         read_beyond_end},
        {"deleted", folder / "gone.nes", "", file_not_found},
        {"no file selected", "", "", file_not_found},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            clear_header(c.path);
            ADD_FAILURE() << "no error";
        } catch (const io_error& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
        if (!c.content.empty()) {
            EXPECT_EQ(read_all(c.path), c.content);
        }
    }
    EXPECT_EQ(entries_in(folder.path()), 1);
}

} // namespace
} // namespace zeziver
