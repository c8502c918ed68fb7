// Running a step of a test as a user whom permissions bind.
#pragma once

#include <functional>
#include <string>

namespace zeziver::testing {

// The user and group "nobody".
inline constexpr unsigned unprivileged_id = 65534;

// Runs action as the unprivileged user and returns the text it returns (or the message of
// what it threw). As root it runs in a child process that drops to unprivileged_id first,
// so that permission bits bind it as they bind a normal user; otherwise it runs here.
std::string as_unprivileged_user(const std::function<std::string()>& action);

// While it lives, the calling thread's file permission checks are the unprivileged user's
// (setfsuid and setfsgid), so that a step of a window test, which cannot leave its process for
// a child, is bound by permission bits as root is not. For other users it changes nothing.
class unprivileged_file_access {
  public:
    unprivileged_file_access();
    ~unprivileged_file_access();
    unprivileged_file_access(const unprivileged_file_access&) = delete;
    unprivileged_file_access& operator=(const unprivileged_file_access&) = delete;

  private:
    bool dropped_ = false;
};

} // namespace zeziver::testing
