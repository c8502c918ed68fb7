// Checked POSIX file access.
#include "platform/checked_file.h"

#include "platform/io_error.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace zeziver {

namespace {

int open_retrying(const std::string& path, int flags)
{
    int fd;
    do {
        fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

int open_checked(const std::string& path, int flags)
{
    const int fd = open_retrying(path, flags);
    if (fd < 0)
        throw_io_error(errno);
    return fd;
}

[[noreturn]] void throw_not_a_file(int fd)
{
    if (fd >= 0)
        ::close(fd);
    throw_io_error(EACCES);
}

// Opens without blocking: a FIFO nobody writes to would hold the open or the first read
// forever. The kind is checked before the open (opening a device can act on it) and on the
// descriptor again, in case the name changed in between.
int open_regular_file(const std::string& path, int flags)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        throw_io_error(errno);
    if (!S_ISREG(info.st_mode))
        throw_not_a_file(-1);
    const int fd = open_retrying(path, flags | O_NONBLOCK);
    // A socket that took the name meanwhile refuses the open itself (ENXIO).
    if (fd < 0)
        throw_io_error(errno == ENXIO ? EACCES : errno);
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        throw_not_a_file(fd);
    // O_NONBLOCK stays: reads and writes of a regular file never block whatever it says,
    // and leaving it saves two system calls on every header read of a folder's files.
    return fd;
}

} // namespace

checked_file checked_file::open_existing(const std::string& path)
{
    return checked_file(open_regular_file(path, O_RDONLY));
}

checked_file checked_file::open_for_update(const std::string& path)
{
    return checked_file(open_regular_file(path, O_RDWR));
}

checked_file checked_file::create(const std::string& path)
{
    return checked_file(open_checked(path, O_RDWR | O_CREAT | O_TRUNC));
}

checked_file::checked_file(checked_file&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

checked_file& checked_file::operator=(checked_file&& other) noexcept
{
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

checked_file::~checked_file()
{
    if (fd_ >= 0)
        ::close(fd_);
}

std::size_t checked_file::read_some(void* buffer, std::size_t size)
{
    auto* out = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = ::read(fd_, out + done, size - done);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw_io_error(errno);
        }
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

void checked_file::read_exact(void* buffer, std::size_t size)
{
    if (read_some(buffer, size) != size)
        throw io_error(read_beyond_end);
}

void checked_file::write_all(const void* data, std::size_t size)
{
    const auto* in = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t put = ::write(fd_, in + done, size - done);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            throw_io_error(errno);
        }
        if (put == 0)
            throw io_error(disk_full);
        done += static_cast<std::size_t>(put);
    }
}

void checked_file::seek(std::int64_t offset)
{
    if (::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0)
        throw_io_error(errno);
}

std::int64_t checked_file::size() const
{
    struct stat info {};
    if (::fstat(fd_, &info) != 0)
        throw_io_error(errno);
    return static_cast<std::int64_t>(info.st_size);
}

void checked_file::close()
{
    const int fd = std::exchange(fd_, -1);
    if (fd >= 0 && ::close(fd) != 0 && errno != EINTR)
        throw_io_error(errno);
}

} // namespace zeziver
