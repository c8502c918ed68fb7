// A file descriptor whose every operation is checked and turned into io_error.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace zeziver {

class checked_file {
  public:
    // An existing regular file opened for reading only, so that a file the user may only
    // read (a read-only volume, a file without write permission) still opens. Anything
    // else (folder, FIFO, socket, device, directly or through a link) is refused with
    // "File access denied" at once: the open never waits for a writer.
    static checked_file open_existing(const std::string& path);
    // The same for a name whose folder entry said it is a regular file: opened at once,
    // without asking its kind, and its size asked only when size_when_opened() needs it.
    static checked_file open_listed_regular(const std::string& path);
    // The same, opened read-write: only for writing into the file in place. A file that
    // cannot be written is refused with "File access denied".
    static checked_file open_for_update(const std::string& path);
    // Takes ownership of a descriptor opened elsewhere.
    static checked_file adopt(int fd) { return checked_file(fd); }

    checked_file(checked_file&& other) noexcept;
    checked_file& operator=(checked_file&& other) noexcept;
    checked_file(const checked_file&) = delete;
    checked_file& operator=(const checked_file&) = delete;
    ~checked_file();

    // Reads up to size bytes, fewer only at the end of the file; returns the count.
    std::size_t read_some(void* buffer, std::size_t size);
    // Reads exactly size bytes or throws "Read beyond end of file".
    void read_exact(void* buffer, std::size_t size);
    // Writes all bytes or throws ("Disk full" for a short write).
    void write_all(const void* data, std::size_t size);
    void seek(std::int64_t offset);
    std::int64_t size() const;
    // The size the file had when it was opened by open_existing or open_for_update (-1
    // otherwise): the header reader's size check needs no further system call. A file opened
    // by open_listed_regular asks its size here once.
    std::int64_t size_when_opened();
    // False until a file opened by open_listed_regular has had its size asked.
    bool size_known() const { return !size_pending_; }
    // Closes and reports a failing close; the destructor closes silently.
    void close();

    int descriptor() const { return fd_; }

  private:
    static checked_file open_regular(const std::string& path, int flags);
    explicit checked_file(int fd, std::int64_t size_when_opened = -1, bool size_pending = false)
        : fd_(fd), size_when_opened_(size_when_opened), size_pending_(size_pending)
    {
    }
    int fd_ = -1;
    std::int64_t size_when_opened_ = -1;
    bool size_pending_ = false; // size_when_opened_ is to be asked on first use
};

} // namespace zeziver
