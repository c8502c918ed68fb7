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

} // namespace zeziver::testing
