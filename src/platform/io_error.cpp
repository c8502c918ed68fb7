// Error number to message mapping.
#include "platform/io_error.h"

#include <cerrno>
#include <system_error>

namespace zeziver {

// Turns system error numbers into the user's messages and throws them as io_error. Several numbers
// share one text, and the rest become the prefix plus the number, so 5 gives "I/O error 5"; the
// functions that answer in words recognise that prefix and put the system's text in its place.
std::string io_message(int error_number)
{
    switch (error_number) {
    case ENOENT:
    case ENOTDIR:
        return file_not_found;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case ETXTBSY:
        return file_access_denied;
    case ENOSPC:
    case EDQUOT:
        return disk_full;
    default:
        return io_error_prefix + std::to_string(error_number);
    }
}

std::string system_words(int error_number)
{
    return std::generic_category().message(error_number);
}

std::string io_message_in_words(int error_number)
{
    const std::string message = io_message(error_number);
    return message.starts_with(io_error_prefix) ? system_words(error_number) : message;
}

std::string io_error::reason_in_words() const
{
    // A reason that came without an error number has no system text to look up and stays as it is.
    if (error_number_ != 0 && reason_.starts_with(io_error_prefix))
        return system_words(error_number_);
    return reason_;
}

io_error io_error::for_not_regular_file()
{
    return io_error(file_access_denied, EACCES, true);
}

io_error io_error::naming(const std::string& path) const
{
    // Built from the bare reason, so naming an already named failure replaces the path instead of
    // stacking a second one.
    return io_error(*this, path);
}

void throw_io_error(int error_number)
{
    throw io_error(io_message(error_number), error_number);
}

void throw_not_regular_file()
{
    throw io_error::for_not_regular_file();
}

} // namespace zeziver
