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

} // namespace

// Opens without blocking: a FIFO nobody writes to would hold the open or the first read
// forever. The kind is checked before the open, because opening a device can act on it (a
// watchdog starts counting). A name swapped for something else between the check and the
// open cannot block either: O_NONBLOCK stays on the descriptor, and reads and writes of a
// regular file ignore it. No second check on the descriptor: the open it would guard
// against has already happened by then, and each system call counts in a folder's worth of
// header reads.
checked_file checked_file::open_regular(const std::string& path, int flags)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        throw_io_error(errno);
    if (!S_ISREG(info.st_mode))
        throw_not_regular_file();
    const int fd = open_retrying(path, flags | O_NONBLOCK | O_NOCTTY);
    // A socket that took the name meanwhile refuses the open itself (ENXIO).
    if (fd < 0) {
        if (errno == ENXIO)
            throw_not_regular_file();
        throw_io_error(errno);
    }
    return checked_file(fd, info.st_size);
}

checked_file checked_file::open_existing(const std::string& path)
{
    return open_regular(path, O_RDONLY);
}

// The folder entry already said regular, so a header read costs its bare three system calls.
// The flags are those of open_regular: a name swapped for a FIFO since the listing still
// cannot block the open or a read.
checked_file checked_file::open_listed_regular(const std::string& path)
{
    const int fd = open_retrying(path, O_RDONLY | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENXIO)
            throw_not_regular_file();
        throw_io_error(errno);
    }
    return checked_file(fd, -1, true);
}

std::int64_t checked_file::size_when_opened()
{
    if (size_pending_) {
        size_pending_ = false;
        size_when_opened_ = size();
    }
    return size_when_opened_;
}

checked_file checked_file::open_for_update(const std::string& path)
{
    return open_regular(path, O_RDWR);
}

checked_file::checked_file(checked_file&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), size_when_opened_(other.size_when_opened_),
      size_pending_(other.size_pending_)
{
}

checked_file& checked_file::operator=(checked_file&& other) noexcept
{
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        size_when_opened_ = other.size_when_opened_;
        size_pending_ = other.size_pending_;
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
