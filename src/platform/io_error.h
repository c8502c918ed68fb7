// The refusal that carries every file failure to the user.
#pragma once

#include "platform/refusal.h"

#include <string>

namespace zeziver {

// reason() is exactly the text the window shows: "File not found", "File access denied",
// "Read beyond end of file", "Disk full" or "I/O error N", and for a header write refused in
// place "Not an iNES ROM." (header/ines_rom.h). A failure of one file among several names it:
// what() is then "NAME: reason" and path() the file's path. The system's error number behind
// it (0 when there is none) and whether the file was no regular file travel with it, so that
// the command line can word the failure its own way.
class io_error : public refusal {
  public:
    explicit io_error(const std::string& message, int error_number = 0,
                      bool not_regular_file = false)
        : refusal(message), reason_(message), error_number_(error_number),
          not_regular_file_(not_regular_file)
    {
    }
    // A folder, FIFO, socket or device where a file is read or written.
    static io_error for_not_regular_file();

    // The same failure told as one of the file at path: "NAME: reason".
    io_error naming(const std::string& path) const;

    const std::string& reason() const { return reason_; }
    // The reason, with the system's words ("Input/output error") where the window gives only
    // the number ("I/O error 5").
    std::string reason_in_words() const;
    int error_number() const { return error_number_; }
    bool not_regular_file() const { return not_regular_file_; }

  private:
    io_error(const io_error& failure, const std::string& path)
        : refusal("", path, ": " + failure.reason_), reason_(failure.reason_),
          error_number_(failure.error_number_), not_regular_file_(failure.not_regular_file_)
    {
    }

    std::string reason_;
    int error_number_;
    bool not_regular_file_;
};

inline constexpr const char* file_not_found = "File not found";
inline constexpr const char* file_access_denied = "File access denied";
inline constexpr const char* read_beyond_end = "Read beyond end of file";
inline constexpr const char* disk_full = "Disk full";
// What the window's text for an error number without words of its own begins with.
inline constexpr const char* io_error_prefix = "I/O error ";

// Maps a system error number onto the user's message.
std::string io_message(int error_number);
// The system's words for an error number ("Input/output error").
std::string system_words(int error_number);
// The user's message for an error number, in the system's words where the message would be
// only the number: for texts of our own that name a cause inside a sentence.
std::string io_message_in_words(int error_number);

[[noreturn]] void throw_io_error(int error_number);

// Runs step; an io_error it throws is told as one of the file at path (io_error::naming).
template <typename Step> decltype(auto) naming_failures(const std::string& path, Step&& step)
{
    try {
        return step();
    } catch (const io_error& error) {
        throw error.naming(path);
    }
}
[[noreturn]] void throw_not_regular_file();

} // namespace zeziver
