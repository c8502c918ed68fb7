// Header writes in place never damage a file: over random headers, random data and files
// without a signature, each write either is refused with the file as it was, or changes only
// the bytes it is documented to change.
#include "editor/header_writer.h"
#include "header/ines_rom.h"
#include "header/nes_class.h"
#include "platform/io_error.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <random>

namespace zeziver {
namespace {

using testing::read_all;
using testing::temp_folder;

// A file as a ROM tool may meet one: a header whose signature is whole, damaged or absent,
// sizes that mostly fit the data, then data that is a little longer, shorter or exact.
class random_files {
  public:
    std::string next()
    {
        std::string header(16, '\0');
        for (char& byte : header)
            byte = static_cast<char>(pick(0, 255));
        switch (pick(0, 3)) {
        case 0:
            header.replace(0, 4, "NES\x1a");
            break;
        case 1:
            header.replace(0, 4, "NES\x1a");
            header[static_cast<std::size_t>(pick(0, 3))] = static_cast<char>(pick(0, 255));
            break;
        default: // whatever the random bytes say: almost never a signature
            break;
        }
        // Small sizes, so that the data can match them.
        header[4] = static_cast<char>(pick(0, 2));
        header[5] = static_cast<char>(pick(0, 2));
        if (pick(0, 1) == 0)
            header[9] = 0; // a NES 2.0 mark then reads the same sizes
        const int claimed =
            ((header[6] & 0x04) ? 512 : 0) + header[4] * 16 * 1024 + header[5] * 8 * 1024;
        const int length = std::max(0, claimed + pick(-2, 2) * pick(0, 600));
        std::string file = header + std::string(static_cast<std::size_t>(length), '\0');
        for (std::size_t i = 16; i < file.size(); ++i)
            file[i] = static_cast<char>(pick(0, 255));
        // Now and then a file shorter than a header.
        if (pick(0, 15) == 0)
            file.resize(static_cast<std::size_t>(pick(0, 15)));
        return file;
    }

  private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }
    std::mt19937 engine_{20261216};
};

int signature_bytes_right(const std::string& file)
{
    const std::string standard = "NES\x1a";
    int right = 0;
    for (std::size_t i = 0; i < standard.size() && i < file.size(); ++i)
        right += file[i] == standard[i];
    return right;
}

// Whether after differs from before only at the offsets changeable allows; the length kept.
bool changed_only(const std::string& before, const std::string& after, bool (*changeable)(int))
{
    if (after.size() != before.size())
        return false;
    for (std::size_t i = 0; i < before.size(); ++i)
        if (before[i] != after[i] && !changeable(static_cast<int>(i)))
            return false;
    return true;
}

TEST(HeaderWriteSafety, SaveIntoTheFileIsRefusedOrWritesTheSixteenBytesOnly)
{
    const std::string header = std::string("NES\x1a\x01\x01", 6) + std::string(10, '\0');
    random_files files;
    temp_folder folder;
    int written = 0;
    for (int round = 0; round < 600; ++round) {
        const std::string before = files.next();
        SCOPED_TRACE(round);
        const std::string path = folder.write("game.nes", before);
        try {
            write_header(path, header);
            ++written;
            ASSERT_GE(before.size(), 16u);
            ASSERT_GE(signature_bytes_right(before), 3);
            ASSERT_EQ(read_all(path), header + before.substr(16));
        } catch (const io_error& error) {
            ASSERT_STREQ(error.what(), not_an_ines_rom);
            ASSERT_TRUE(before.size() < 16 || signature_bytes_right(before) < 4);
            ASSERT_EQ(read_all(path), before);
        }
    }
    // The random files hold both kinds in numbers.
    EXPECT_GT(written, 100);
    EXPECT_LT(written, 500);
}

TEST(HeaderWriteSafety, ClearIsRefusedOrChangesOnlyTheSignatureAndBytesSevenToFifteen)
{
    random_files files;
    temp_folder folder;
    int cleaned = 0;
    for (int round = 0; round < 600; ++round) {
        const std::string before = files.next();
        SCOPED_TRACE(round);
        const std::string path = folder.write("game.nes", before);
        NES_class record;
        try {
            record = clear_header(path);
        } catch (const io_error& error) {
            ASSERT_TRUE(std::string(error.what()) == not_an_ines_rom ||
                        std::string(error.what()) == read_beyond_end)
                << error.what();
            ASSERT_EQ(read_all(path), before);
            continue;
        }
        const std::string after = read_all(path);
        if (after == before)
            continue;
        ++cleaned;
        ASSERT_GE(signature_bytes_right(before), 3);
        ASSERT_TRUE(record.dirty);
        ASSERT_TRUE(changed_only(before, after, [](int i) { return i < 4 || (i >= 7 && i < 16); }));
        NES_class again;
        ASSERT_NO_THROW(again = clear_header(path));
        ASSERT_FALSE(again.dirty);
        ASSERT_EQ(read_all(path), after);
    }
    EXPECT_GT(cleaned, 50);
}

} // namespace
} // namespace zeziver
