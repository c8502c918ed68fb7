// The system error numbers reach the user as these messages.
#include "platform/io_error.h"

#include <cerrno>
#include <gtest/gtest.h>

namespace zeziver {
namespace {

// Checks what becomes of a system error number on its way to the user. io_message maps it to a
// fixed text or to "I/O error" with the number, io_message_in_words uses the system's wording for
// that second case, and io_error carries text and number together.
TEST(IoMessage, MapsErrorNumbersToTheUserMessages)
{
    // The numbers in the texts are Linux's, such as 36 for ENAMETOOLONG.
    const struct {
        int error_number;
        const char* message;
    } cases[] = {
        {ENOENT, "File not found"},      {ENOTDIR, "File not found"},
        {EACCES, "File access denied"},  {EPERM, "File access denied"},
        {EISDIR, "File access denied"},  {EROFS, "File access denied"},
        {ETXTBSY, "File access denied"}, {ENOSPC, "Disk full"},
        {EDQUOT, "Disk full"},           {EIO, "I/O error 5"},
        {EBUSY, "I/O error 16"},         {ENAMETOOLONG, "I/O error 36"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(io_message(c.error_number), c.message) << c.error_number;
}

TEST(IoMessage, InWordsKeepsTheUserMessagesAndNamesTheRestAsTheSystemDoes)
{
    const struct {
        int error_number;
        const char* message;
    } cases[] = {
        {ENOENT, "File not found"},  {EACCES, "File access denied"},       {ENOSPC, "Disk full"},
        {EIO, "Input/output error"}, {EXDEV, "Invalid cross-device link"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(io_message_in_words(c.error_number), c.message) << c.error_number;
}

TEST(IoError, CarriesTheSystemErrorNumberBesideTheWindowText)
{
    const struct {
        int error_number;
        const char* message;
    } cases[] = {{ENOENT, "File not found"}, {EPIPE, "I/O error 32"}, {ELOOP, "I/O error 40"}};
    for (const auto& c : cases) {
        try {
            throw_io_error(c.error_number);
        } catch (const io_error& error) {
            EXPECT_STREQ(error.what(), c.message);
            // The text alone would lose the cause, since ENOENT and ENOTDIR share one message.
            EXPECT_EQ(error.error_number(), c.error_number);
            EXPECT_FALSE(error.not_regular_file());
        }
    }
    // An error built from a text has no system number and reports 0.
    const io_error plain(read_beyond_end);
    EXPECT_EQ(plain.error_number(), 0);
    // The text equals the one for EACCES, so the flag is what tells the two apart.
    const io_error odd = io_error::for_not_regular_file();
    EXPECT_STREQ(odd.what(), "File access denied");
    EXPECT_TRUE(odd.not_regular_file());
}

} // namespace
} // namespace zeziver
