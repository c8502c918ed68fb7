// The one error type that carries every file failure to the user.
#pragma once

#include <stdexcept>
#include <string>

namespace zeziver {

// what() is exactly the text the user sees: "File not found", "File access denied",
// "Read beyond end of file", "Disk full" or "I/O error N", and for a header write refused in
// place "Not an iNES ROM." (header/ines_rom.h).
class io_error : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

inline constexpr const char* file_not_found = "File not found";
inline constexpr const char* file_access_denied = "File access denied";
inline constexpr const char* read_beyond_end = "Read beyond end of file";
inline constexpr const char* disk_full = "Disk full";

// Maps a system error number onto the user's message.
std::string io_message(int error_number);

[[noreturn]] void throw_io_error(int error_number);

// An error's text as the user is shown it: with a full stop added when it has none.
std::string shown_message(const std::string& what);

} // namespace zeziver
