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

// The words a failure is shown in, with a full stop: the window's text where the window has
// words for it ("File not found."), the system's text for any other system error ("File
// name too long."), and "Not a regular file." for a folder, FIFO or device where a file is
// read or written, which the window calls "File access denied.".
std::string failure_text(const std::exception& error);
// The system's text for an error number, with a full stop.
std::string system_error_text(int error_number);

// Writes each failure on standard error as "SUBJECT: Message." and remembers that the run
// failed; the other files are still done. A failure that names the file it concerns (an
// output set's file) is told as "PATH: Message." instead.
class failures {
  public:
    void report(const std::string& subject, const std::exception& error);
    void report(const std::string& subject, const std::string& message);
    int exit_status() const { return failed_ ? exit_failure : exit_success; }

  private:
    bool failed_ = false;
};

// Whether folder is a folder to write into; when it is not, says why: "File not found." for
// nothing of that name, "Not a folder." for a file.
bool check_output_folder(const std::string& folder, failures& failed);

} // namespace zeziver::cli
