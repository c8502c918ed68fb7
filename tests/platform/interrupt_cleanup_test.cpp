// An interrupted writer leaves no temporary file behind.
#include "platform/interrupt_cleanup.h"
#include "platform/output_file.h"
#include "support/temp_folder.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zeziver {
namespace {

using testing::sorted_entries;
using testing::temp_folder;

// Forks a child that writes output files, interrupts it, and has the parent check the exit status
// and the folder. The first test raises each signal with one file committed and two half written;
// the second sends SIGINT from outside at varying moments. The child installs the cleanup before
// opening a file, and the parent waits for its end before listing.
TEST(InterruptCleanup, TheSignalRemovesTheTemporaryAndEndsWith128PlusItsNumber)
{
    for (const int signal_number : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal_number);
        temp_folder folder;
        folder.write("kept.nes", "old");
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            remove_temporaries_on_interrupt();
            output_file finished(folder / "done.bin");
            finished.write_all("x", 1);
            finished.commit();
            // Two writers are open at once, one over an existing file, so the cleanup must remove
            // several temporaries and leave the old content alone.
            output_file first(folder / "kept.nes");
            output_file second(folder / "new.bin");
            first.write_all("half", 4);
            second.write_all("half", 4);
            ::raise(signal_number);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        // SIGINT gives 130 and SIGTERM 143; reaching the _exit(0) would give 0.
        EXPECT_EQ(WEXITSTATUS(status), 128 + signal_number);
        EXPECT_EQ(sorted_entries(folder.path()),
                  (std::vector<std::string>{"done.bin", "kept.nes"}));
        EXPECT_EQ(testing::read_all(folder / "kept.nes"), "old");
    }
}

TEST(InterruptCleanup, AnInterruptAtAnyMomentOfAWriteLeavesNoTemporary)
{
    // Writers started and dropped in a loop, interrupted at moments spread over it: each
    // interrupt must find every temporary file that exists already recorded.
    temp_folder folder;
    // The delay grows by 13 microseconds and wraps: attempt 10 waits 330, attempt 77 waits 201
    // because 1001 % 1000 is 1.
    for (int attempt = 0; attempt < 150; ++attempt) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            remove_temporaries_on_interrupt();
            // Sent after the cleanup is installed: an earlier SIGINT would kill the child by
            // default and fail the WIFEXITED check.
            [[maybe_unused]] const ssize_t told = ::write(ready[1], "r", 1);
            for (;;) {
                output_file file(folder / "game.bin");
                file.write_all("x", 1);
            }
        }
        ::close(ready[1]);
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        ::usleep(static_cast<useconds_t>(200 + attempt * 13 % 1000));
        ::kill(child, SIGINT);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "attempt " << attempt;
        ASSERT_EQ(sorted_entries(folder.path()), std::vector<std::string>{})
            << "attempt " << attempt;
    }
}

} // namespace
} // namespace zeziver
