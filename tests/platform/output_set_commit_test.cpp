// An output set stopped at any step of its commit (a kill, an interrupt, a failed rename), in a
// folder with or without hard links, is whole again after the next writer looked: the folder
// holds exactly the earlier set or exactly the new one, and no file only under a hidden name.
#include "platform/interrupt_cleanup.h"
#include "platform/io_error.h"
#include "platform/output_file.h"
#include "platform/set_journal.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <map>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace zeziver {
namespace {

using testing::read_all;
using testing::sorted_entries;
using testing::temp_folder;

enum class fault { kill, interrupt, fail, fail_and_put_back_fails };

const char* fault_name(fault kind)
{
    switch (kind) {
    case fault::kill:
        return "killed";
    case fault::interrupt:
        return "interrupted";
    case fault::fail:
        return "failed";
    case fault::fail_and_put_back_fails:
        return "failed, and putting back failed";
    }
    return "";
}

int interrupt_at(int step)
{
    return step % 2 == 0 ? SIGINT : SIGTERM;
}

// What the step check does: the fault at one step, and EPERM for every hard link where the
// folder is to take none (as FAT and exFAT refuse link()).
struct fault_plan {
    int at = -1;
    fault kind = fault::fail;
    bool without_links = false;
    int count = 0;
    std::vector<commit_step> steps;
};
fault_plan plan;

int planned_step(commit_step step)
{
    if (step == commit_step::put_back) {
        return plan.kind == fault::fail_and_put_back_fails && plan.count > plan.at ? EIO : 0;
    }
    const int number = plan.count++;
    plan.steps.push_back(step);
    if (number == plan.at) {
        switch (plan.kind) {
        case fault::kill:
            ::raise(SIGKILL);
            break;
        case fault::interrupt:
            // Ctrl-C at even steps, a kill's SIGTERM at odd ones.
            ::raise(interrupt_at(number));
            return 0;
        case fault::fail:
        case fault::fail_and_put_back_fails:
            return EIO;
        }
    }
    if (plan.without_links && step == commit_step::link_previous)
        return EPERM;
    return 0;
}

using folder_state = std::map<std::string, std::string>;

folder_state state_of(const std::string& folder)
{
    folder_state state;
    for (const std::string& name : sorted_entries(folder))
        state[name] = read_all(folder + "/" + name);
    return state;
}

const folder_state earlier_set{{"a.bin", "earlier a"}, {"b.bin", "earlier b"}, {"d.bin", "d"}};
// a and b replaced, c new where there was none, d moved out to the trash.
const folder_state new_set{{"a.bin", "new a"}, {"b.bin", "new b"}, {"c.bin", "new c"}};

void commit_new_set(const std::string& folder)
{
    output_set set;
    for (const auto& [name, content] : new_set)
        set.write_all(set.add(folder + "/" + name), content.data(), content.size());
    set.move_out(folder + "/d.bin");
    set.commit();
}

// A folder holding the earlier set; the trash for the pieces moved out lies on the same
// mount, outside it.
struct earlier_set_folder {
    earlier_set_folder()
    {
        ::setenv("XDG_DATA_HOME", (work / "data").c_str(), 1);
        for (const auto& [name, content] : earlier_set)
            work.write("set/" + name, content);
    }
    ~earlier_set_folder()
    {
        set_commit_step_check(nullptr);
        ::unsetenv("XDG_DATA_HOME");
    }
    earlier_set_folder(const earlier_set_folder&) = delete;
    earlier_set_folder& operator=(const earlier_set_folder&) = delete;

    temp_folder work;
    std::string folder = work.make_folder("set");
};

// The steps of one commit as the check sees them.
std::vector<commit_step> steps_of_commit(const std::string& folder, bool without_links)
{
    plan = fault_plan{};
    plan.without_links = without_links;
    set_commit_step_check(planned_step);
    commit_new_set(folder);
    set_commit_step_check(nullptr);
    return plan.steps;
}

TEST(OutputSetCommit, EveryStepStoppedEndsInTheEarlierOrTheNewSetAfterTheNextWrite)
{
    for (const bool without_links : {false, true}) {
        const std::vector<commit_step> steps =
            steps_of_commit(earlier_set_folder().folder, without_links);
        int last_put = -1;
        for (std::size_t i = 0; i < steps.size(); ++i)
            if (steps[i] == commit_step::put_in_place)
                last_put = static_cast<int>(i);
        ASSERT_GT(last_put, 0);

        for (const fault kind : {fault::kill, fault::interrupt, fault::fail}) {
            for (int at = 0; at < static_cast<int>(steps.size()); ++at) {
                SCOPED_TRACE(std::string(without_links ? "no hard links, " : "hard links, ") +
                             fault_name(kind) + " at step " + std::to_string(at));
                const earlier_set_folder set;
                const std::string& folder = set.folder;
                plan = fault_plan{at, kind, without_links, 0, {}};
                // A failure that leaves the set as it was is the one the user is told of.
                const bool refused =
                    kind == fault::fail && (steps[at] == commit_step::write_journal ||
                                            steps[at] == commit_step::move_previous ||
                                            steps[at] == commit_step::put_in_place);
                if (kind == fault::fail) {
                    set_commit_step_check(planned_step);
                    bool threw = false;
                    try {
                        commit_new_set(folder);
                    } catch (const io_error& error) {
                        threw = true;
                        EXPECT_NE(error.path(), "");
                    }
                    set_commit_step_check(nullptr);
                    EXPECT_EQ(threw, refused);
                } else {
                    const pid_t child = ::fork();
                    ASSERT_GE(child, 0);
                    if (child == 0) {
                        remove_temporaries_on_interrupt();
                        set_commit_step_check(planned_step);
                        commit_new_set(folder);
                        ::_exit(0);
                    }
                    int status = 0;
                    ASSERT_EQ(::waitpid(child, &status, 0), child);
                    if (kind == fault::kill) {
                        ASSERT_TRUE(WIFSIGNALED(status));
                    } else {
                        // The interrupt waits until the set is whole.
                        ASSERT_TRUE(WIFEXITED(status));
                        EXPECT_EQ(WEXITSTATUS(status), 128 + interrupt_at(at));
                    }
                }
                // The next write into the folder, which is given up.
                {
                    output_file next(folder + "/other.bin");
                }
                const bool finished =
                    kind == fault::interrupt || (kind == fault::kill ? at > last_put : !refused);
                EXPECT_EQ(state_of(folder), finished ? new_set : earlier_set);
            }
        }
    }
}

TEST(OutputSetCommit, APutBackThatFailsKeepsTheJournalSaysWhereEachFileIsAndIsFinishedNextTime)
{
    const std::vector<commit_step> steps = steps_of_commit(earlier_set_folder().folder, true);
    const earlier_set_folder set;
    const std::string& folder = set.folder;
    // b's rename in place fails after a went in; a cannot be put back then.
    int second_put = -1;
    for (int i = 0, puts = 0; i < static_cast<int>(steps.size()); ++i)
        if (steps[i] == commit_step::put_in_place && ++puts == 2)
            second_put = i;
    ASSERT_GT(second_put, 0);
    plan = fault_plan{second_put, fault::fail_and_put_back_fails, true, 0, {}};
    set_commit_step_check(planned_step);
    try {
        commit_new_set(folder);
        ADD_FAILURE() << "the commit succeeded";
    } catch (const io_error& error) {
        const std::string message = error.what();
        EXPECT_EQ(error.path(), folder + "/b.bin");
        EXPECT_NE(message.find("b.bin: Input/output error. Putting the earlier files back failed "
                               "too (Input/output error at a.bin)"),
                  std::string::npos)
            << message;
        EXPECT_NE(message.find("a.bin is the new file, the earlier one is .a.bin.zeziver-old-"),
                  std::string::npos)
            << message;
    }
    set_commit_step_check(nullptr);
    EXPECT_EQ(read_all(folder + "/a.bin"), "new a");
    {
        output_file next(folder + "/other.bin");
    }
    EXPECT_EQ(state_of(folder), earlier_set);
}

TEST(OutputSetCommit, APieceMovedOutGoesToTheTrash)
{
    const earlier_set_folder set;
    commit_new_set(set.folder);
    EXPECT_EQ(state_of(set.folder), new_set);
    EXPECT_EQ(read_all(set.work / "data/Trash/files/d.bin"), "d");
}

} // namespace
} // namespace zeziver
