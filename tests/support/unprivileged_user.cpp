// A forked child that drops root before the test step runs.
#include "support/unprivileged_user.h"

#include <exception>
#include <grp.h>
#include <stdexcept>
#include <sys/fsuid.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zeziver::testing {

namespace {

// Turns an exception into its message, so a caller gets text either way. In the forked child this
// also keeps the exception from unwinding into the copied test code, since only bytes sent through
// the pipe reach the parent.
std::string run_caught(const std::function<std::string()>& action)
{
    try {
        return action();
    } catch (const std::exception& error) {
        return error.what();
    }
}

} // namespace

std::string as_unprivileged_user(const std::function<std::string()>& action)
{
    if (::geteuid() != 0)
        return run_caught(action);
    int channel[2];
    if (::pipe(channel) != 0)
        return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        // The order matters: groups and group ids change first, because a process that has given
        // up user id 0 may no longer change them. Setting the real, effective and saved ids
        // together leaves no root id to return to.
        const std::string result =
            ::setgroups(0, nullptr) == 0 &&
                    ::setresgid(unprivileged_id, unprivileged_id, unprivileged_id) == 0 &&
                    ::setresuid(unprivileged_id, unprivileged_id, unprivileged_id) == 0
                ? run_caught(action)
                : "cannot drop root";
        // After this write the child leaves through _exit, which skips the exit handlers and
        // static destructors it inherited from the test process.
        [[maybe_unused]] const ssize_t written = ::write(channel[1], result.data(), result.size());
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string result;
    char buffer[256];
    ssize_t got;
    // The read returns 0 only once no write end is open, so the parent has closed its own copy
    // first. Draining the pipe before waitpid lets a result larger than the pipe's buffer through;
    // otherwise the child would block in write while the parent waited.
    while ((got = ::read(channel[0], buffer, sizeof buffer)) > 0)
        result.append(buffer, static_cast<std::size_t>(got));
    ::close(channel[0]);
    // Checked only here because a failed fork leaves no writer: the loop ends at once, and both
    // pipe ends are closed by now.
    if (child < 0)
        return "no child";
    int status = 0;
    ::waitpid(child, &status, 0);
    return result;
}

unprivileged_file_access::unprivileged_file_access()
{
    if (::geteuid() != 0)
        return;
    ::setfsgid(unprivileged_id);
    ::setfsuid(unprivileged_id);
    // Both calls return the previous value; asking again tells whether the change took.
    if (::setfsuid(unprivileged_id) != static_cast<int>(unprivileged_id) ||
        ::setfsgid(unprivileged_id) != static_cast<int>(unprivileged_id))
        throw std::runtime_error("cannot check files as the unprivileged user");
    // Set last, and only when starting from effective user 0, which is why the destructor may
    // restore plain 0 for both ids.
    dropped_ = true;
}

unprivileged_file_access::~unprivileged_file_access()
{
    if (!dropped_)
        return;
    ::setfsuid(0);
    ::setfsgid(0);
}

} // namespace zeziver::testing
