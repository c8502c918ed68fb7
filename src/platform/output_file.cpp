// Temporary-file-and-rename output writer.
#include "platform/output_file.h"

#include "platform/io_error.h"
#include "platform/paths.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace zeziver {

namespace {

std::atomic<unsigned> temporary_counter{0};

} // namespace

output_file::output_file(const std::string& target_path) : target_(target_path)
{
    const std::string folder = folder_of(target_path);
    const std::string name = name_of(target_path);
    // Hidden so that a listing taken during the write does not show it; unique per
    // process and writer so that two writers never share a temporary file.
    for (;;) {
        std::string temporary_name = ".";
        temporary_name += name.substr(0, 200);
        temporary_name += ".zeziver-";
        temporary_name += std::to_string(::getpid());
        temporary_name += '-';
        temporary_name += std::to_string(temporary_counter++);
        temporary_ = join_path(folder, temporary_name);
        const int fd = ::open(temporary_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            file_.emplace(checked_file::adopt(fd));
            return;
        }
        if (errno != EEXIST && errno != EINTR)
            throw_io_error(errno);
    }
}

output_file::~output_file()
{
    if (file_) {
        file_.reset();
        ::unlink(temporary_.c_str());
    }
}

void output_file::write_all(const void* data, std::size_t size)
{
    file_->write_all(data, size);
}

void output_file::commit()
{
    // A file that replaces another must be on disk before the rename, or a crash could
    // leave neither; a new file risks nothing, and skipping the flush keeps it as fast as cp.
    struct stat existing {};
    if (::lstat(target_.c_str(), &existing) == 0 && ::fdatasync(file_->descriptor()) != 0 &&
        errno != EINVAL)
        throw_io_error(errno);
    file_->close();
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
        const int error = errno;
        file_.reset();
        ::unlink(temporary_.c_str());
        throw_io_error(error);
    }
    file_.reset();
}

} // namespace zeziver
