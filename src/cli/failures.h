// How a command tells the user that a file failed, and the exit status that follows.
#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace zeziver::cli {

inline constexpr int exit_success = 0;
inline constexpr int exit_failure = 1;
inline constexpr int exit_usage = 2;

// A command line that asks for something the program cannot do; what() is the message
// shown above the command's usage line (exit status 2).
class usage_error : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Writes each failure on standard error as "SUBJECT: Message." with the window's text of
// the error, and remembers that the run failed; the other files are still done.
class failures {
  public:
    void report(const std::string& subject, const std::exception& error);
    void report(const std::string& subject, const std::string& message);
    int exit_status() const { return failed_ ? exit_failure : exit_success; }

  private:
    bool failed_ = false;
};

} // namespace zeziver::cli
