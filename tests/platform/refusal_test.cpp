// A refusal keeps the file it names apart from its words, and its text whole.
#include "platform/refusal.h"

#include "platform/io_error.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <stdexcept>

namespace zeziver {
namespace {

// The rows hold different exception types as exception_ptr, so one table can cover them. Each is
// rethrown and caught as std::exception, then its text, its path and its shown pieces are compared
// with the same row.
TEST(Refusal, KeepsItsTextWholeAndTheFileItNamesApart)
{
    const io_error full(disk_full, ENOSPC);
    const struct {
        const char* what;
        std::exception_ptr error;
        // What what() gives: the file by its last name, or by its whole path with named_by::path,
        // and no full stop added.
        std::string text;
        // The whole path even where the text has just the name; empty where no file is named.
        std::string path;
        // The text cut around the file's name, with a full stop at the end if there was none.
        // "Cannot read " with "/roms/a.nes" and nothing after it becomes "Cannot read ", "a.nes"
        // and ".".
        shown_refusal shown;
    } cases[] = {
        {"words alone",
         std::make_exception_ptr(refusal("The game list is empty")),
         "The game list is empty",
         "",
         {"The game list is empty.", "", ""}},
        {"a game by its name",
         std::make_exception_ptr(
             refusal("\"", "/roms/Pokémon.nes", "\" is shorter than its header says")),
         "\"Pokémon.nes\" is shorter than its header says",
         "/roms/Pokémon.nes",
         {"\"", "Pokémon.nes", "\" is shorter than its header says."}},
        {"a file by its whole path",
         std::make_exception_ptr(refusal("Cartridge database ", "/data/db.xml",
                                         " skipped: File not found.", refusal::named_by::path)),
         "Cartridge database /data/db.xml skipped: File not found.",
         "/data/db.xml",
         {"Cartridge database ", "/data/db.xml", " skipped: File not found."}},
        {"the name last: the full stop follows it",
         std::make_exception_ptr(refusal("Cannot read ", "/roms/a.nes", "")),
         "Cannot read a.nes",
         "/roms/a.nes",
         {"Cannot read ", "a.nes", "."}},
        {"a file failure",
         std::make_exception_ptr(io_error(file_not_found, ENOENT)),
         "File not found",
         "",
         {"File not found.", "", ""}},
        {"a file failure naming an output file",
         std::make_exception_ptr(full.naming("/out/Game_chr.bin")),
         "Game_chr.bin: Disk full",
         "/out/Game_chr.bin",
         {"", "Game_chr.bin", ": Disk full."}},
        {"any other exception",
         std::make_exception_ptr(std::runtime_error("odd")),
         "odd",
         "",
         {"odd.", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            std::rethrow_exception(c.error);
        } catch (const std::exception& error) {
            EXPECT_EQ(error.what(), c.text);
            // Null for an exception that isn't a refusal, such as the runtime_error row, which
            // then counts as naming no file. An io_error given a name passes the cast, or its row
            // could not show a path.
            const auto* told = dynamic_cast<const refusal*>(&error);
            EXPECT_EQ(told ? told->path() : std::string(), c.path);
            const shown_refusal shown = shown_pieces(error);
            EXPECT_EQ(shown.words_before, c.shown.words_before);
            EXPECT_EQ(shown.file_text, c.shown.file_text);
            EXPECT_EQ(shown.words_after, c.shown.words_after);
        }
    }
}

TEST(ShownMessage, AddsAFullStopOnlyWhereThereIsNone)
{
    EXPECT_EQ(shown_message("File not found"), "File not found.");
    EXPECT_EQ(shown_message("Select NES file."), "Select NES file.");
    // Empty text doesn't end in a full stop either, so it gets one.
    EXPECT_EQ(shown_message(""), ".");
}

// Adding the file's name must carry over the reason, the number and the flag. No system call fails
// here: EACCES comes with for_not_regular_file itself.
TEST(IoError, NamingAFileKeepsTheFailureBehindIt)
{
    const io_error named = io_error::for_not_regular_file().naming("/out/x.bin");
    EXPECT_EQ(named.reason(), file_access_denied);
    EXPECT_EQ(named.error_number(), EACCES);
    EXPECT_TRUE(named.not_regular_file());
}

} // namespace
} // namespace zeziver
