// Checked file access and the output writer.
#include "platform/checked_file.h"
#include "platform/io_error.h"
#include "platform/output_file.h"
#include "support/temp_folder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zeziver {
namespace {

using testing::read_all;
using testing::temp_folder;

std::string message_of(const std::function<void()>& action)
{
    try {
        action();
    } catch (const io_error& error) {
        return error.what();
    }
    return "no error";
}

TEST(CheckedFile, ReadsExactlyAndReportsAShortRead)
{
    temp_folder folder;
    const std::string path = folder.write("data.bin", "0123456789");
    checked_file file = checked_file::open_existing(path);
    char buffer[8];
    file.read_exact(buffer, 4);
    EXPECT_EQ(std::string(buffer, 4), "0123");
    EXPECT_EQ(file.size(), 10);
    file.seek(8);
    EXPECT_EQ(file.read_some(buffer, 8), 2u);
    file.seek(6);
    EXPECT_EQ(message_of([&] { file.read_exact(buffer, 5); }), "Read beyond end of file");
}

TEST(CheckedFile, OpenFailuresGiveTheUserMessages)
{
    temp_folder folder;
    const std::string file_path = folder.write("plain", "x");
    const struct {
        const char* name;
        std::string path;
        const char* message;
    } cases[] = {
        {"missing", folder / "missing", "File not found"},
        {"below a file", file_path + "/inner", "File not found"},
        {"folder", folder.path(), "File access denied"},
        {"name too long", folder / std::string(300, 'n'), "I/O error 36"},
    };
    const int descriptors = testing::open_descriptor_count();
    for (const auto& c : cases)
        EXPECT_EQ(message_of([&] { checked_file::open_existing(c.path); }), c.message) << c.name;
    EXPECT_EQ(testing::open_descriptor_count(), descriptors);
}

TEST(CheckedFile, ReadOnlyFileIsRefusedForUsersWithoutOverride)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may open read-only files for writing";
    temp_folder folder;
    const std::string path = folder.write("locked.nes", std::string(16, '\0'));
    ::chmod(path.c_str(), 0444);
    EXPECT_EQ(message_of([&] { checked_file::open_existing(path); }), "File access denied");
}

TEST(CheckedFile, WritingToAFullDiskSaysDiskFull)
{
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    checked_file file = checked_file::open_existing("/dev/full");
    const std::string block(4096, 'x');
    EXPECT_EQ(message_of([&] { file.write_all(block.data(), block.size()); }), "Disk full");
}

TEST(OutputFile, AppearsOnlyWhenCommitted)
{
    temp_folder folder;
    const std::string target = folder.write("out.bin", "old content");
    {
        output_file out(target);
        out.write_all("new", 3);
        EXPECT_EQ(read_all(target), "old content");
        out.commit();
    }
    EXPECT_EQ(read_all(target), "new");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(OutputFile, AbandonedWriterLeavesTheOldFileAndNoTemporary)
{
    temp_folder folder;
    const std::string target = folder.write("out.bin", "old content");
    {
        output_file out(target);
        out.write_all("partial", 7);
    }
    EXPECT_EQ(read_all(target), "old content");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(OutputFile, FolderThatCannotBeWrittenIsRefused)
{
    temp_folder folder;
    const std::string target_folder = folder.make_folder("locked");
    ::chmod(target_folder.c_str(), 0555);
    if (::geteuid() == 0) {
        // Root writes anyway; the rename onto a folder still fails.
        folder.make_folder("locked/out.bin");
        output_file out(target_folder + "/out.bin");
        out.write_all("x", 1);
        EXPECT_EQ(message_of([&] { out.commit(); }), "File access denied");
        return;
    }
    EXPECT_EQ(message_of([&] { output_file out(target_folder + "/out.bin"); }),
              "File access denied");
}

TEST(OutputFile, MissingFolderIsNotFound)
{
    temp_folder folder;
    EXPECT_EQ(message_of([&] { output_file out(folder / "none/out.bin"); }), "File not found");
}

} // namespace
} // namespace zeziver
